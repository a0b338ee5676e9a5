#!/usr/bin/env bash
# Typing and the check while typing of two builds, in alternating turns on one core, so that
# both see the same machine: the per-key ratio to a bare text control and the longest time the
# UI thread is held while a check runs (the mean over the checks of a run, and the longest).
#   bench/compare-editor-builds.sh OLD_BUILD_DIR NEW_BUILD_DIR [ROUNDS]
# Each build needs its typing_benchmark and live_check_stall_benchmark built.
set -euo pipefail
old=$1 new=$2 rounds=${3:-5}
export QT_QPA_PLATFORM=offscreen LC_ALL=C
core=${CORE:-1}
for round in $(seq "$rounds"); do
    for build in "$old" "$new"; do
        stall=$(taskset -c "$core" "$build/bench/live_check_stall_benchmark" 2>/dev/null |
            grep -oE '(mean_longest_cpu_ms|longest_stall_cpu_ms)=[0-9.]+' | tr '\n' ' ')
        typing=$(taskset -c "$core" "$build/bench/typing_benchmark" 2>/dev/null |
            grep -oE 'key_ratio=[0-9.]+' | head -1)
        echo "round $round  $build  $stall $typing"
    done
done
