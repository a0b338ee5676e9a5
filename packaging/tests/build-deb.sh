#!/usr/bin/env bash
# Builds the Debian package from the build folder into a folder of its own, as
# `cpack -G DEB` does, and checks that it made exactly one varnel_*.deb.
# Usage: build-deb.sh CPACK CPACK_CONFIG OUTPUT_FOLDER
set -euo pipefail
cpack=$1
config=$2
output=$3

rm -rf "$output"
"$cpack" -G DEB --config "$config" -B "$output"
packages=("$output"/varnel_*.deb)
if [ ${#packages[@]} -ne 1 ] || [ ! -f "${packages[0]}" ]; then
    echo "expected one varnel_*.deb in $output, found: ${packages[*]}"
    exit 1
fi
