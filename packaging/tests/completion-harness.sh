# What the completion tests of the programs share; sourced by them, not run.
#   completion_harness COMPLETION_FILE PROGRAM
# loads the completion of PROGRAM (its name, as typed) as bash does, moves into a folder of
# scripts (base.vnl, other.VNL, notes.txt, -draft.vnl), and defines `expect EXPECTED WORDS...`,
# which compares the sorted candidates for the command line WORDS (the last word being
# completed) with EXPECTED and sets `status` to 1 on a difference.
completion_harness() {
    export LC_ALL=C
    program=$2
    source /usr/share/bash-completion/bash_completion || exit 1
    source "$1" || exit 1
    function=$(complete -p "$program" | grep -oE -- '-F [^ ]+' | cut -d' ' -f2)
    [ -n "$function" ] || { echo "$program has no completion function"; exit 1; }
    folder=$(mktemp -d)
    trap 'rm -rf "$folder"' EXIT
    cd "$folder" || exit 1
    touch -- base.vnl other.VNL notes.txt -draft.vnl
    status=0
}

complete_words() {
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE="$*"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    "$function" "$program" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd' '
}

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
