#!/usr/bin/env bash
# Drives the bash completion of varnel-verify as bash does on Tab, in a folder of scripts.
# Usage: check-completion.sh COMPLETION_FILE VARNEL_VERIFY
set -uo pipefail
verifier=$2
source "$(dirname "$0")/completion-harness.sh" || exit 1
completion_harness "$1" varnel-verify

# The options offered are those that --help lists, with "=" where a value follows, and "--".
help_options=$( ("$verifier" --help | grep -oE '^ +--[a-z-]+=?' | tr -d ' '; echo --) |
    sort | paste -sd' ')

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
