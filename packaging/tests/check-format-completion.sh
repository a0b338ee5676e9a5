#!/usr/bin/env bash
# Drives the bash completion of varnel-format as bash does on Tab, in a folder of scripts.
# Usage: check-format-completion.sh COMPLETION_FILE VARNEL_FORMAT
set -uo pipefail
formatter=$2
source "$(dirname "$0")/completion-harness.sh" || exit 1
completion_harness "$1" varnel-format

# The options offered are those that --help lists, in every spelling, and "--".
help_options=$( ("$formatter" --help | grep -E '^ +-' | grep -oE -- '-{1,2}[a-z-]+'; echo --) |
    sort | paste -sd' ')

expect "$help_options" varnel-format -
expect "--check" varnel-format --c
expect "--diff" varnel-format --d
expect "base.vnl other.VNL" varnel-format ""
expect "base.vnl" varnel-format -i b
expect "base.vnl other.VNL" varnel-format --check base.vnl ""
expect "-draft.vnl" varnel-format -- -
expect "" varnel-format n
exit $status
