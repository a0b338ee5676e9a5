#!/usr/bin/env bash
# varnel-format against `wc -w` on generated scripts of the benchmark shapes, in paired runs.
#
#   bench/compare-format-wc.sh [BUILD_DIR]     (default: build; ROUNDS=5 in the environment)
#
# Builds nothing: it needs BUILD_DIR/format/varnel-format and BUILD_DIR/bench/varnel-gen-script.
# Each script is generated (they all verify, so every run formats and writes a whole script), and
# in every round read into the page cache and then given to `varnel-format FILE >/dev/null` and `LC_ALL=C wc -w FILE`
# one right after the other, in an order that turns each round. The table shows the medians:
#   format/wc   CPU (user + system) of varnel-format over that of `wc -w` (target: <= 1)
#   RSS/size    peak resident memory of varnel-format over the file size (target: <= 2)
# and, for each shape, the CPU of the doubled script over that of the smaller (target: <= 2.2).
set -euo pipefail

build=${1:-build}
rounds=${ROUNDS:-5}
format=$build/format/varnel-format
generate=$build/bench/varnel-gen-script
for program in "$format" "$generate"; do
    if [[ ! -x $program ]]; then
        echo "compare-format-wc.sh: $program is missing; build it first:" >&2
        echo "  cmake --build $build --target varnel-format varnel-gen-script" >&2
        exit 2
    fi
done

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

# name, shape, size; each shape at a size and twice that size
scripts=(
    "entities-200k entities 200000" "entities-400k entities 400000"
    "common-50MB common 50" "common-100MB common 100"
    "chains-50MB chains 50" "chains-100MB chains 100"
    "deep-80k deep 80000" "deep-160k deep 160000"
)
names=()
for entry in "${scripts[@]}"; do
    read -r name shape size <<<"$entry"
    "$generate" "$shape" "$size" >"$folder/$name.vnl"
    names+=("$name")
done

echo "varnel-format: $format ($(uname -m), $(nproc) cores); $rounds paired rounds per script"
echo "wc: $(wc --version | head -n 1), run as LC_ALL=C wc -w"
echo

PYTHONPATH="$(dirname "$0")" python3 - "$format" "$folder" "$rounds" "${names[@]}" <<'PYTHON'
import os, statistics, sys
from measure_run import read_into_cache, run

program, folder, rounds, names = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4:]
path_of = lambda name: os.path.join(folder, name + ".vnl")
cpu = {name: {"format": [], "wc": []} for name in names}
rss = {name: [] for name in names}
for round in range(rounds):
    for name in names:
        path = path_of(name)
        read_into_cache(path)
        programs = [("format", [program, path]), ("wc", ["wc", "-w", path])]
        if round % 2:
            programs.reverse()
        for key, argv in programs:
            seconds, kilobytes = run(argv, "C")
            cpu[name][key].append(seconds)
            if key == "format":
                rss[name].append(kilobytes)

print(f"{'script':18}{'MB':>8}{'format s':>10}{'wc -w s':>10}{'format/wc':>11}{'RSS/size':>10}")
for name in names:
    size = os.path.getsize(path_of(name))
    ratio = statistics.median(a / b for a, b in zip(cpu[name]["format"], cpu[name]["wc"]))
    memory = statistics.median(rss[name]) * 1024 / size
    miss = "  MISSED" if ratio > 1 or memory > 2 else ""
    print(f"{name:18}{size / 1e6:8.1f}{statistics.median(cpu[name]['format']):10.3f}"
          f"{statistics.median(cpu[name]['wc']):10.3f}{ratio:11.2f}{memory:10.2f}{miss}")
print()
print(f"{'doubling':34}{'CPU x':>8}")
for small, large in zip(names[0::2], names[1::2]):
    growth = statistics.median(cpu[large]["format"]) / statistics.median(cpu[small]["format"])
    print(f"{small + ' -> ' + large:34}{growth:8.2f}{'  MISSED' if growth > 2.2 else ''}")
PYTHON
