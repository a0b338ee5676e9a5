#!/usr/bin/env bash
# Two or more varnel-verify binaries and `wc -w` on the same scripts, in paired runs.
#
#   bench/compare-builds.sh VERIFY... -- SCRIPT...       (ROUNDS=9 in the environment)
#
# For a change to the checker: build the verifier before and after it (say, in two build
# folders) and give both. For every script each round reads it into the page cache and runs
# `LC_ALL=C wc -w` and every verifier one right after the other, in an order that turns each
# round, each counted from its exec to its exit (bench/measure_run.py). Prints, per script and
# program, the median CPU time, its ratio to `wc -w` and the median peak memory over the
# script's size.
set -euo pipefail

verifiers=()
while [[ $# -gt 0 && $1 != -- ]]; do
    verifiers+=("$1")
    shift
done
if [[ $# -lt 2 || ${#verifiers[@]} -eq 0 ]]; then
    echo "usage: bench/compare-builds.sh VERIFY... -- SCRIPT..." >&2
    exit 2
fi
shift
for program in "${verifiers[@]}"; do
    [[ -x $program ]] || { echo "compare-builds.sh: $program is not a program" >&2; exit 2; }
done

PYTHONPATH="$(dirname "$0")" python3 - "${ROUNDS:-9}" "${#verifiers[@]}" "${verifiers[@]}" "$@" \
    <<'PYTHON'
import os, statistics, sys
from measure_run import read_into_cache, run

rounds, count = int(sys.argv[1]), int(sys.argv[2])
verifiers, scripts = sys.argv[3:3 + count], sys.argv[3 + count:]
print(f"{rounds} paired rounds per script; CPU = user + system; LC_ALL=C wc -w")
print(f"{'script':<28}{'program':<40}{'CPU ms':>9}{'/wc':>7}{'RSS/size':>10}")
for script in scripts:
    programs = [("wc -w", ["wc", "-w", script])] + [(v, [v, script]) for v in verifiers]
    cpu = {name: [] for name, _ in programs}
    peak = {name: [] for name, _ in programs}
    for round in range(rounds):
        read_into_cache(script)
        shift = round % len(programs)
        for name, argv in programs[shift:] + programs[:shift]:
            seconds, kilobytes = run(argv, "C")
            cpu[name].append(seconds * 1000)
            peak[name].append(kilobytes * 1024)
    size = os.path.getsize(script)
    wc = statistics.median(cpu["wc -w"])
    for name, _ in programs:
        median = statistics.median(cpu[name])
        print(f"{os.path.basename(script):<28}{name[-39:]:<40}{median:>9.1f}"
              f"{median / wc:>7.2f}{statistics.median(peak[name]) / size:>10.2f}")
PYTHON
