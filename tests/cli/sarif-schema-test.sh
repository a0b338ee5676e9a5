#!/usr/bin/env bash
# varnel-verify's SARIF reports validate against the SARIF 2.1.0 schema: the examples, a script
# with many errors, an empty and a missing file, and a path and messages with bytes above 127.
# A log broken on purpose must fail, so that a validator that accepts anything is caught.
# Usage: sarif-schema-test.sh VARNEL_VERIFY SCHEMA SOURCE_DIR PYTHON
set -uo pipefail
verifier=$1 schema=$2 source_dir=$3 python=$4

if [ ! -f "$schema" ]; then
    echo "No SARIF schema at $schema: scripts/packages.sh fetches it (varnel_fetch_sarif_schema)"
    exit 1
fi
validate() { "$python" "$source_dir/tests/cli/validate_sarif.py" "$schema" "$@"; }

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$source_dir" || exit 1
: >"$folder/empty.vnl"
printf '$DefNames [ "G" ]\n\xe9t\xe9 "caf\xe9"\n' >"$folder/caf"$'\xe9'".vnl"

status=0
"$verifier" --format=sarif --all-errors examples/*.vnl tests/data/*.vnl "$folder"/*.vnl \
    "$folder/missing.vnl" >"$folder/all.sarif"
[ $? -eq 2 ] || { echo "expected exit status 2 (a file is missing)"; status=1; }
"$verifier" --format=sarif examples/base-game.vnl >"$folder/clean.sarif" ||
    { echo "a valid script failed"; status=1; }
validate "$folder/all.sarif" "$folder/clean.sarif" || status=1

# The same log with a result level SARIF does not know.
sed 's/"level":"error"/"level":"fatal"/' "$folder/all.sarif" >"$folder/broken.sarif"
if validate "$folder/broken.sarif" >/dev/null; then
    echo "a log with the level \"fatal\" passed the validation"
    status=1
fi
"$python" -c 'import json, sys; sys.exit(not json.load(open(sys.argv[1]))["runs"][0]["results"])' \
    "$folder/all.sarif" || { echo "the log holds no results"; status=1; }
exit $status
