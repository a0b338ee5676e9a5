#!/usr/bin/env bash
# Sets Varnel up on a Debian machine (missing packages are installed with apt-get),
# builds it and starts the editor. Arguments are passed on to the editor.
# Without a display, the bundled example scripts are verified with varnel-verify instead.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
varnel_install_missing "${VARNEL_BUILD_PACKAGES[@]}"

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target varnel varnel-verify

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "There is no display here (DISPLAY and WAYLAND_DISPLAY are not set), so the editor"
    echo "cannot open its window. Verifying the example scripts with varnel-verify instead:"
    echo
    status=0
    build/cli/varnel-verify examples/*.vnl || status=$?
    echo
    echo "varnel-verify finished with exit status $status (0: all verified, 1: a script failed)."
    echo "To see the editor without a screen, run it on a virtual one (Debian package xvfb):"
    echo "    xvfb-run ./run.sh"
    exit 0
fi
exec build/shell/varnel "$@"
