#!/usr/bin/env bash
# Drives the bash completion of varnel-verify as bash does on Tab, in a folder of scripts.
# Usage: check-completion.sh COMPLETION_FILE VARNEL_VERIFY
set -uo pipefail
export LC_ALL=C
completion=$1
verifier=$2

source /usr/share/bash-completion/bash_completion || exit 1
source "$completion" || exit 1
function=$(complete -p varnel-verify | grep -oE -- '-F [^ ]+' | cut -d' ' -f2)
[ -n "$function" ] || { echo "varnel-verify has no completion function"; exit 1; }

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder" || exit 1
touch -- base.vnl other.VNL notes.txt -draft.vnl

# Prints the sorted candidates for the command line given as words; the last word is the one
# being completed.
complete_words() {
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE="$*"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    "$function" varnel-verify "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd' '
}

# The options offered are those that --help lists, with "=" where a value follows, and "--".
help_options=$( ("$verifier" --help | grep -oE '^ +--[a-z-]+=?' | tr -d ' '; echo --) |
    sort | paste -sd' ')

status=0
expect() {
    local expected=$1
    shift
    local actual
    actual=$(complete_words "$@")
    if [ "$actual" != "$expected" ]; then
        echo "completing '$*': expected '$expected', got '$actual'"
        status=1
    fi
}
expect "$help_options" varnel-verify -
expect "--tree" varnel-verify --t
expect "--all-errors" varnel-verify --a
expect "base.vnl" varnel-verify --all-errors --tree b
expect "base.vnl other.VNL" varnel-verify ""
expect "base.vnl" varnel-verify --tree b
expect "base.vnl other.VNL" varnel-verify base.vnl ""
expect "-draft.vnl" varnel-verify -- -
expect "" varnel-verify n
expect "--format=" varnel-verify --fo
expect "console github gnu json sarif" varnel-verify --format=
expect "sarif" varnel-verify --format=s
expect "json" varnel-verify --format j
expect "" varnel-verify -j ""
expect "" varnel-verify --max-errors=
expect "base.vnl" varnel-verify --format=gnu b
expect "base.vnl" varnel-verify -j 4 --jobs 2 b
exit $status
