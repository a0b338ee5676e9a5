#!/usr/bin/env bash
# A report that cannot be delivered never passes for one: in every format, standard output on a
# full disk (/dev/full) or on a pipe whose reader has gone ends in one message on standard error
# and exit status 2, not in success nor in a silent death by SIGPIPE.
#   write-failure-test.sh VARNEL_VERIFY SOURCE_DIR
set -uo pipefail
verifier=$1 source_dir=$2
cd "$source_dir" || exit 1
scripts=(examples/*.vnl tests/data/many-errors.vnl)

# Runs the verifier with standard output on a pipe whose reading end is closed already; prints
# its exit status, then what it wrote to standard error.
on_closed_pipe() {
    python3 -c '
import os, subprocess, sys
read_end, write_end = os.pipe()
os.close(read_end)
run = subprocess.run(sys.argv[1:], stdout=write_end, stderr=subprocess.PIPE)
print(run.returncode)
sys.stdout.write(run.stderr.decode())
' "$@"
}

status=0
expect() {
    local what=$1 actual=$2 expected=$3
    if [ "$actual" != "$expected" ]; then
        printf '%s:\n  expected: %s\n  actual:   %s\n' "$what" "$expected" "$actual"
        status=1
    fi
}
for format in console gnu json sarif github; do
    arguments=(--format="$format" --all-errors "${scripts[@]}")
    err=$("$verifier" "${arguments[@]}" 2>&1 >/dev/full)
    expect "$format on a full disk" "$?: $err" \
        "2: varnel-verify: cannot write the report: No space left on device"
    expect "$format on a closed pipe" "$(on_closed_pipe "$verifier" "${arguments[@]}" | paste -sd' ')" \
        "2 varnel-verify: cannot write the report: Broken pipe"
done
exit $status
