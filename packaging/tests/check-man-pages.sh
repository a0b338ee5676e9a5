#!/usr/bin/env bash
# Renders each manual page as man does, with every warning on, and fails on any warning or an
# empty page. The page of each PROGRAM given must describe each long option that its --help
# lists, on a line of its own (with its value and other spellings after it).
# Usage: check-man-pages.sh PROGRAM... -- PAGE.1...
set -uo pipefail
programs=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
    programs+=("$1")
    shift
done
shift
export LC_ALL=C.UTF-8 MANWIDTH=80 MANPAGER=cat PAGER=cat

warnings=$(mktemp)
trap 'rm -f "$warnings"' EXIT

status=0
for page in "$@"; do
    rendered=$(man --warnings -l "$page" 2>"$warnings")
    if [ -s "$warnings" ]; then
        echo "$page: renders with warnings:"
        cat "$warnings"
        status=1
    fi
    if ! grep -q '^NAME' <<<"$rendered"; then
        echo "$page: renders without a NAME section"
        status=1
    fi
    for program in "${programs[@]}"; do
        [ "$(basename "$page")" = "$(basename "$program").1" ] || continue
        options=$("$program" --help | grep -oE '^ +--[a-z-]+' | tr -d ' ')
        [ -n "$options" ] || { echo "$program --help lists no options"; status=1; }
        described=$(sed -n '/^OPTIONS/,/^[A-Z]/p' <<<"$rendered")
        for option in $options; do
            grep -qE "^ +$option([=, ].*)?\$" <<<"$described" ||
                { echo "$page: option $option is not described under OPTIONS"; status=1; }
        done
    done
done
exit $status
