#!/usr/bin/env bash
# varnel-verify against `wc -w` on generated scripts, in paired runs.
#
#   bench/compare-wc.sh [BUILD_DIR]        (default: build; ROUNDS=7, WARMUP=1 in the environment)
#
# Builds nothing: it needs BUILD_DIR/cli/varnel-verify and BUILD_DIR/bench/varnel-gen-script.
# The scripts are generated into a temporary folder that is removed at the end. Each round
# reads every script in turn into the page cache and then runs varnel-verify, `LC_ALL=C wc -w`
# and `LC_ALL=C.UTF-8 wc -w` on it one right after the other, in an order that turns each round, and takes each program's CPU
# time (user + system) and peak resident memory from the kernel's accounting of that one child,
# from its exec to its exit. Ratios are taken within a round, between runs moments apart, and
# the table shows their medians over the rounds, and the medians of the times:
#   verify/wc     CPU of varnel-verify over CPU of `LC_ALL=C wc -w`
#   verify/wcU8   the same against `LC_ALL=C.UTF-8 wc -w`
#   RSS/size      peak resident memory of varnel-verify over the file size (target: <= 1.5
#                 from 10 MB on)
#   target        the verify/wc target of the row: <= 0.5 for the benchmark shapes (many
#                 entities, chains, one deep chain), <= 2 for the scale shapes (hundreds of
#                 thousands of classes side by side, under one base, behind a long comment or
#                 a few long entities, in many deep chains); a script under 2 MB runs for a few
#                 milliseconds, mostly the program's start, and is held to its absolute time
# and, for each shape at two sizes, the CPU of the doubled script over that of the smaller
# (target: <= 2.2). SHAPES=scale or SHAPES=benchmark runs only one group.
#
# With WARMUP=1 (the default) every timed run follows an untimed run of the same command on the
# same script, as benchmark tools do. On a virtual machine that hands freed memory back to its
# host (free page reporting), the first program to touch memory after a pause waits for the
# host to supply it (bench/fresh-memory.sh shows how much; bench/README.md has figures). Without
# the warm-up, which runs pay for that depends on the order: the larger script of a pair follows
# the smaller one and finds only half its memory freed moments before. WARMUP=0 times every
# run as it comes; WARMUP=0 PAUSE=4 waits 4 seconds before each run of varnel-verify, so that
# every one of them waits for the host for all of its memory: the worst case, the same for
# both scripts of a pair.
set -euo pipefail

build=${1:-build}
rounds=${ROUNDS:-7}
warmup=${WARMUP:-1}
pause=${PAUSE:-0}
verify=$build/cli/varnel-verify
generate=$build/bench/varnel-gen-script
for program in "$verify" "$generate"; do
    if [[ ! -x $program ]]; then
        echo "compare-wc.sh: $program is missing; build it first:" >&2
        echo "  cmake --build $build --target varnel-verify varnel-gen-script" >&2
        exit 2
    fi
done
for locale in C C.UTF-8; do
    if ! LC_ALL=$locale locale >/dev/null 2>&1 || [[ -n $(LC_ALL=$locale locale 2>&1 >/dev/null) ]]
    then
        echo "compare-wc.sh: the $locale locale is not installed" >&2
        exit 2
    fi
done
command -v python3 >/dev/null || { echo "compare-wc.sh: needs python3" >&2; exit 2; }

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

# name, shape, size (megabytes, entities, levels or definitions)
benchmark_scripts=(
    "entities-200k entities 200000" "entities-400k entities 400000"
    "common-50MB common 50" "common-100MB common 100"
    "chains-50MB chains 50" "chains-100MB chains 100"
    "deep-10k deep 10000" "deep-20k deep 20000" "deep-40k deep 40000"
    "deep-80k deep 80000" "deep-160k deep 160000"
)
scale_scripts=()
for shape in top-level siblings sparse-head late-burst deep-chains; do
    scale_scripts+=("$shape-300k $shape 300000" "$shape-600k $shape 600000")
done
case ${SHAPES:-all} in
    benchmark) scripts=("${benchmark_scripts[@]}") ;;
    scale) scripts=("${scale_scripts[@]}") ;;
    *) scripts=("${benchmark_scripts[@]}" "${scale_scripts[@]}") ;;
esac
names=()
for entry in "${scripts[@]}"; do
    read -r name shape size <<<"$entry"
    "$generate" "$shape" "$size" >"$folder/$name.vnl"
    names+=("$name")
done

echo "varnel-verify: $verify ($(uname -m), $(nproc) cores); $rounds paired rounds per script"
if [[ $warmup == 1 ]]; then
    echo "each timed run follows an untimed run of the same command (WARMUP=1)"
else
    echo "every run timed as it comes, no warm-up run (WARMUP=0)"
fi
if [[ $pause != 0 ]]; then
    echo "a pause of $pause s before each run of varnel-verify (PAUSE=$pause)"
fi
echo "wc: $(wc --version | head -n 1), run as LC_ALL=C wc -w and LC_ALL=C.UTF-8 wc -w"
echo

PYTHONPATH="$(dirname "$0")" python3 - "$verify" "$folder" "$rounds" "$warmup" "$pause" \
    "${names[@]}" <<'PYTHON'
import os, statistics, sys, time
from measure_run import read_into_cache, run

verify, folder, rounds = sys.argv[1], sys.argv[2], int(sys.argv[3])
warmup, pause, names = sys.argv[4] == "1", float(sys.argv[5]), sys.argv[6:]

def path_of(name):
    return os.path.join(folder, name + ".vnl")

cpu = {name: {"verify": [], "wc": [], "wcU8": []} for name in names}
rss = {name: [] for name in names}
# Each round runs every script, so that the two sizes of a shape are timed moments apart, not a
# whole shape's rounds apart: on a shared machine the load changes in between.
for round in range(rounds):
    for name in names:
        path = path_of(name)
        read_into_cache(path)
        programs = [("verify", [verify, path], "C"), ("wc", ["wc", "-w", path], "C"),
                    ("wcU8", ["wc", "-w", path], "C.UTF-8")]
        shift = round % len(programs)
        for key, argv, locale in programs[shift:] + programs[:shift]:
            if warmup:
                run(argv, locale)
            if key == "verify" and pause:
                time.sleep(pause)
            seconds, kilobytes = run(argv, locale)
            cpu[name][key].append(seconds)
            if key == "verify":
                rss[name].append(kilobytes)

def paired(first, second):
    """The median over the rounds of one time over another taken in the same round."""
    return statistics.median(a / b for a, b in zip(first, second))

rows = {}
for name in names:
    size = os.path.getsize(path_of(name))
    rows[name] = {key: statistics.median(values) for key, values in cpu[name].items()}
    rows[name]["/wc"] = paired(cpu[name]["verify"], cpu[name]["wc"])
    rows[name]["/wcU8"] = paired(cpu[name]["verify"], cpu[name]["wcU8"])
    rows[name]["rss"] = statistics.median(rss[name]) * 1024 / size
    rows[name]["size"] = size

SCALE_SHAPES = ("top-level", "siblings", "sparse-head", "late-burst", "deep-chains")

def target(name, size):
    """The row's verify/wc target, or None where the absolute time counts."""
    if size < 2e6:
        return None
    return 2.0 if name.startswith(SCALE_SHAPES) else 0.5

def verdict(row, goal):
    if goal is None:
        return "abs.", ""
    cpu_met = row["/wc"] <= goal
    memory_met = row["size"] < 10e6 or row["rss"] <= 1.5
    return f"<={goal:g}", "" if cpu_met and memory_met else "  MISSED"

print(f"{'script':<17}{'MB':>7}{'verify s':>10}{'wc -w s':>10}{'wcU8 s':>10}"
      f"{'verify/wc':>11}{'verify/wcU8':>13}{'RSS/size':>10}{'target':>8}")
for name in names:
    row = rows[name]
    goal, note = verdict(row, target(name, row["size"]))
    print(f"{name:<17}{row['size'] / 1e6:>7.1f}{row['verify']:>10.3f}{row['wc']:>10.3f}"
          f"{row['wcU8']:>10.3f}{row['/wc']:>11.2f}"
          f"{row['/wcU8']:>13.2f}{row['rss']:>10.2f}{goal:>8}{note}")

print()
print("twice the script: CPU of varnel-verify on the larger over the smaller (target: <= 2.2)")
pairs = [("entities-200k", "entities-400k"), ("common-50MB", "common-100MB"),
         ("chains-50MB", "chains-100MB"), ("deep-10k", "deep-20k"), ("deep-20k", "deep-40k"),
         ("deep-40k", "deep-80k"), ("deep-80k", "deep-160k")]
pairs += [(shape + "-300k", shape + "-600k") for shape in SCALE_SHAPES]
for small, large in pairs:
    if small not in cpu or large not in cpu:
        continue
    ratio = paired(cpu[large]["verify"], cpu[small]["verify"])
    note = "" if ratio <= 2.2 else "  MISSED"
    print(f"  {small:>15} -> {large:<16}{ratio:>6.2f}{note}")
PYTHON
