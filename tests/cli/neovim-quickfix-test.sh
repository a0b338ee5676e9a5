#!/usr/bin/env bash
# End to end with a real reader of the gnu format: Neovim's quickfix list, with its default
# 'errorformat', reads what `varnel-verify --format=gnu` prints, and every entry must name the
# file, line, column and text that the JSON report of the same scripts gives the finding. The
# scripts are the examples, a script with many errors, one with a quoted name over two lines in
# a file whose name has a blank, and one cut short, whose error is about no token.
#   neovim-quickfix-test.sh VARNEL_VERIFY SOURCE_DIR
# Exits 77 (CTest's "skipped") only when nvim is not installed.
set -euo pipefail
verifier=$1 source_dir=$2

if ! command -v nvim >/dev/null 2>&1; then
    echo "SKIPPED: nvim is not installed (Debian package neovim); ./test.sh installs it."
    exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_STATE_HOME=$work/state
export XDG_CACHE_HOME=$work/cache
cd "$work"
mkdir scripts
cp "$source_dir"/examples/*.vnl "$source_dir"/tests/data/many-errors.vnl scripts/
printf '$DefNames [ "G" ]\n$DefEnt [ "a" : NULL : @VIRTUAL ] : [] : [ G ] {\n def_att : owner : "ye\ns"\n}\n' \
    >"scripts/two lines.vnl"
printf '$DefNames [ "G" ]\n$DefEnt [ "b" ' >scripts/cut-short.vnl # an error about no token

"$verifier" --all-errors --format=gnu scripts/*.vnl >findings.txt || true
"$verifier" --all-errors --format=json scripts/*.vnl >findings.json || true

timeout 60 nvim --headless --clean -n \
    -c 'cfile findings.txt' \
    -c 'call writefile([json_encode(map(getqflist(), {_, e -> {"file": bufname(e.bufnr), "line": e.lnum, "col": e.col, "text": e.text, "valid": e.valid}}))], "quickfix.json")' \
    -c 'qall!' </dev/null

python3 - <<'PYTHON'
import json, sys

quickfix = json.load(open("quickfix.json"))
report = json.load(open("findings.json", encoding="utf-8"))
expected = []
for file in report["files"]:
    for finding in file["diagnostics"]:
        message = finding["message"].replace("\n", "\\n").replace("\r", "\\r")
        code = f" [{finding['code']}]" if finding["code"] else ""
        expected.append({"file": file["path"], "line": finding["line"],
                         "col": finding.get("column", 0),
                         "text": f" {finding['severity']}: {message}{code}", "valid": 1})
if not expected:
    sys.exit("the scripts gave no findings to compare")
if quickfix != expected:
    print("quickfix list:")
    for entry in quickfix:
        print("  ", entry)
    print("expected, from the JSON report:")
    for entry in expected:
        print("  ", entry)
    sys.exit(1)
print(f"Neovim's quickfix list holds the {len(expected)} findings where the JSON report puts them")
PYTHON
