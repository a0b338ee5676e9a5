#!/usr/bin/env bash
# varnel-verify's report formats, each run counted as a process from its exec to its exit (CPU
# time, peak memory; bench/measure_run.py), in paired rounds:
#   1. --all-errors beside the check that stops, on a valid generated script of MEGABYTES
#      (default 100): the ratio of their CPU times, taken within each round (target <= 1.05);
#   2. scripts of 100,000 and 200,000 errors, one per failing statement, each followed by a
#      valid entity, with --all-errors --max-errors=1000000 in the console, json and sarif
#      formats: how the CPU time grows when the errors double (target <= 2.2), and the peak
#      memory beside the console report's on the same script. The console report holds nothing
#      but the check's result; JSON and SARIF, written as they go, add the same few pages at
#      either size, while a document built in memory would add more with every error.
#
#   bench/compare-formats.sh BUILD          (ROUNDS=7, MEGABYTES=100 in the environment)
#
# BUILD needs the targets varnel-verify and varnel-gen-script. The scripts are generated into a
# temporary folder and read into the page cache before each round.
set -euo pipefail
build=${1:?usage: bench/compare-formats.sh BUILD}
for program in "$build/cli/varnel-verify" "$build/bench/varnel-gen-script"; do
    [[ -x $program ]] || { echo "compare-formats.sh: $program is missing; build it" >&2; exit 2; }
done

PYTHONPATH="$(dirname "$0")" python3 - "$build" "${ROUNDS:-7}" "${MEGABYTES:-100}" <<'PYTHON'
import os, statistics, subprocess, sys, tempfile
from measure_run import read_into_cache, run

build, rounds, megabytes = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
verify = f"{build}/cli/varnel-verify"
folder = tempfile.mkdtemp(prefix="varnel-formats-")

def generate(shape, size):
    path = f"{folder}/{shape}-{size}.vnl"
    with open(path, "wb") as script:
        subprocess.run([f"{build}/bench/varnel-gen-script", shape, str(size)], stdout=script,
                       check=True)
    return path

def paired(script, programs):
    """Median CPU ms and peak MB of each program, and each round's CPU ratio to the first."""
    cpu = {name: [] for name, _ in programs}
    peak = {name: [] for name, _ in programs}
    for round in range(rounds):
        read_into_cache(script)
        shift = round % len(programs)
        for name, argv in programs[shift:] + programs[:shift]:
            seconds, kilobytes = run(argv, "C")
            cpu[name].append(seconds * 1000)
            peak[name].append(kilobytes / 1024)
    first = programs[0][0]
    ratios = {name: statistics.median(c / f for c, f in zip(cpu[name], cpu[first]))
              for name, _ in programs}
    return ({name: statistics.median(values) for name, values in cpu.items()},
            {name: statistics.median(values) for name, values in peak.items()}, ratios)

try:
    print(f"{rounds} paired rounds; CPU = user + system, from exec to exit; medians")
    valid = generate("common", megabytes)
    size = os.path.getsize(valid) / 2**20
    cpu, peak, ratios = paired(valid, [("stops", [verify, valid]),
                                       ("--all-errors", [verify, "--all-errors", valid])])
    print(f"\nvalid script, {size:.1f} MB{'':<14}CPU ms   peak MB   /stops   target")
    for name in cpu:
        mark = "" if name == "stops" or ratios[name] <= 1.05 else "  MISSED"
        target = "" if name == "stops" else "<=1.05"
        print(f"  {name:<34}{cpu[name]:>8.1f}{peak[name]:>10.1f}{ratios[name]:>9.3f}"
              f"{target:>9}{mark}")

    formats = ["console", "json", "sarif"]
    results = {}
    for errors in (100000, 200000):
        script = generate("errors", errors)
        programs = [(f, [verify, "--all-errors", "--max-errors=1000000", f"--format={f}", script])
                    for f in formats]
        results[errors] = (os.path.getsize(script) / 2**20,) + paired(script, programs)
    print(f"\nerrors    MB  format    CPU ms   peak MB   peak - console's   CPU 200k/100k (<=2.2)")
    for errors, (size, cpu, peak, _) in results.items():
        for f in formats:
            growth = ""
            if errors == 200000:
                ratio = cpu[f] / results[100000][1][f]
                growth = f"{ratio:.2f}" + ("" if ratio <= 2.2 else "  MISSED")
            print(f"{errors:>7}{size:>6.1f}  {f:<8}{cpu[f]:>8.1f}{peak[f]:>10.1f}"
                  f"{peak[f] - peak['console']:>19.1f}   {growth:>10}")
finally:
    for name in os.listdir(folder):
        os.remove(os.path.join(folder, name))
    os.rmdir(folder)
PYTHON
