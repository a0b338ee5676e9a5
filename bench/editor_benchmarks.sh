#!/usr/bin/env bash
# The script view's costs beside a bare QPlainTextEdit, on a generated 10 MB script:
#   typing        per key, until the key is handled and until it is painted (paired turns)
#   opening       read, shown and painted once (paired turns, after one untimed pair)
#   live check    the longest the UI thread is held while a check while typing runs, and
#                 while a recovery copy is taken and written, beside the longest gap of the
#                 same heartbeat with nothing under way
# Every figure is the UI thread's CPU time unless it says "wall". Run from the project root
# after building (cmake --build build --target typing_benchmark open_script_benchmark
# live_check_stall_benchmark). With --xcb the runs go through an X server under xvfb-run.
set -euo pipefail
cd "$(dirname "$0")/.."
export LC_ALL=C
bench=build/bench
runner=()
if [[ "${1:-}" == --xcb ]]; then
    export QT_QPA_PLATFORM=xcb
    runner=(xvfb-run -a -s "-screen 0 1280x900x24")
else
    export QT_QPA_PLATFORM=offscreen
fi
unset VARNEL_BENCH_MEGABYTES

echo "== typing (key_ratio: handled; painted_ratio: handled and painted)"
"${runner[@]}" "$bench/typing_benchmark"
echo "== opening (ratio: editor / bare, shown and painted)"
"${runner[@]}" "$bench/open_script_benchmark" --benchmark_filter=Shown
echo "== check while typing and recovery copy (longest_stall_*: meanwhile; idle_longest_*: without)"
"${runner[@]}" "$bench/live_check_stall_benchmark"
