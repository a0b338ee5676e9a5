#!/usr/bin/env bash
# Drives the bash completion of varnel-format as bash does on Tab, in a folder of scripts.
# Usage: check-format-completion.sh COMPLETION_FILE VARNEL_FORMAT
set -uo pipefail
export LC_ALL=C
completion=$1
formatter=$2

source /usr/share/bash-completion/bash_completion || exit 1
source "$completion" || exit 1
function=$(complete -p varnel-format | grep -oE -- '-F [^ ]+' | cut -d' ' -f2)
[ -n "$function" ] || { echo "varnel-format has no completion function"; exit 1; }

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
    "$function" varnel-format "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd' '
}

# The options offered are those that --help lists, in every spelling, and "--".
help_options=$( ("$formatter" --help | grep -E '^ +-' | grep -oE -- '-{1,2}[a-z-]+'; echo --) |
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
expect "$help_options" varnel-format -
expect "--check" varnel-format --c
expect "--diff" varnel-format --d
expect "base.vnl other.VNL" varnel-format ""
expect "base.vnl" varnel-format -i b
expect "base.vnl other.VNL" varnel-format --check base.vnl ""
expect "-draft.vnl" varnel-format -- -
expect "" varnel-format n
exit $status
