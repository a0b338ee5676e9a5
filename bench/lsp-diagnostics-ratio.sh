#!/usr/bin/env bash
# How soon varnel-lsp publishes the diagnostics of a 1 MB script once its quiet period has
# ended, next to varnel-verify on the same file. Prints the median times and their ratios:
# in process on CPU time (the server's work against RunVerify), and as processes on wall
# time (a varnel-lsp child's notification less the quiet period, against running
# varnel-verify). Repetitions are interleaved at random, as the machine is shared.
#   bench/lsp-diagnostics-ratio.sh [BUILD_DIR] [REPETITIONS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
repetitions=${2:-10}
cmake --build "$build" -j2 --target lsp_benchmark varnel-lsp varnel-verify >/dev/null
"$build/bench/lsp_benchmark" --benchmark_repetitions="$repetitions" \
    --benchmark_enable_random_interleaving=true --benchmark_min_time=0.5 \
    --benchmark_report_aggregates_only=true
