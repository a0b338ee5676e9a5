#!/usr/bin/env bash
# What fresh memory costs on this machine: MB megabytes (default 48, about the tree of a 100 MB
# script) touched after a pause of PAUSE seconds (default 4), then again right after, in ROUNDS
# rounds (default 5); PAGES=small touches 4 KB pages instead of huge pages.
#
#   bench/fresh-memory.sh [BUILD_DIR] [MB]
#
# On a virtual machine that hands freed memory back to its host (free page reporting), the run
# after the pause waits for the host to supply every page; the run right after finds the pages
# the first one freed. On a machine without that both cost about the same. Such a machine hands
# back only free blocks of 2 MB and more, so on some hosts 4 KB pages cost little while the guest
# has smaller free blocks left (see /proc/buddyinfo), and more than huge pages once they are used
# up; on others every 4 KB page costs about the same, whatever block it is cut from.
# bench/README.md keeps the figures of the hosts measured so far.
set -euo pipefail

build=${1:-build}
megabytes=${2:-48}
probe=$build/bench/touch_memory
if [[ ! -x $probe ]]; then
    echo "fresh-memory.sh: $probe is missing; build it: cmake --build $build --target touch_memory" >&2
    exit 2
fi
for round in $(seq "${ROUNDS:-5}"); do
    sleep "${PAUSE:-4}"
    echo "round $round, after a pause: $(taskset -c 0 "$probe" "$megabytes" ${PAGES:-})"
    echo "round $round, right after:   $(taskset -c 0 "$probe" "$megabytes" ${PAGES:-})"
done
