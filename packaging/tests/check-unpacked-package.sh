#!/usr/bin/env bash
# Unpacks the package that build-deb.sh made into a scratch root, runs the verifier it
# installs on the example script it installs (the result must be the build's own), and
# validates the AppStream metadata against the unpacked tree (its desktop entry, its icon).
# Usage: check-unpacked-package.sh DEB_FOLDER BUILT_VARNEL_VERIFY
set -uo pipefail
deb_folder=$1
built_verifier=$2

deb=$(ls "$deb_folder"/varnel_*.deb) || exit 1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root" || exit 1

# The bus starts the editor by the path its service file names: the installed one.
service=$root/usr/share/dbus-1/services/com.kestrelforge.Varnel.service
if ! grep -qx 'Exec=/usr/bin/varnel.*' "$service"; then
    echo "the D-Bus service does not start the installed editor:"
    cat "$service"
    exit 1
fi

installed_verifier=$root/usr/bin/varnel-verify
example=$root/usr/share/doc/varnel/examples/base-game.vnl
output=$("$installed_verifier" "$example")
status=$?
expected=$("$built_verifier" "$example")
if [ $status -ne 0 ] || ! grep -q '^Verification of the .* script was successful!$' <<<"$output"
then
    echo "the installed varnel-verify exited with $status:"
    echo "$output"
    exit 1
fi
if [ "$output" != "$expected" ]; then
    echo "the installed varnel-verify differs from the build's:"
    diff <(echo "$expected") <(echo "$output")
    exit 1
fi

appstreamcli validate-tree --no-net --strict "$root"
