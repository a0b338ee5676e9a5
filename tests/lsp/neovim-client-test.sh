#!/usr/bin/env bash
# End-to-end test with a real client: Neovim's built-in LSP client runs varnel-lsp on a
# script and writes what it received; the result must equal the expected file.
#   neovim-client-test.sh VARNEL_LSP SCRIPT EXPECTED
# Exits 77 (CTest's "skipped") only when nvim is not installed.
set -euo pipefail
server=$1 script=$2 expected=$3
here=$(cd "$(dirname "$0")" && pwd)

if ! command -v nvim >/dev/null 2>&1; then
    echo "SKIPPED: nvim is not installed (Debian package neovim), so the Neovim client test"
    echo "cannot run. scripts/packages.sh lists it; ./test.sh installs it."
    exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Neovim keeps its logs and state under these; none of it may touch the user's folders.
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_STATE_HOME=$work/state
export XDG_CACHE_HOME=$work/cache
export VARNEL_LSP=$server VARNEL_SCRIPT=$script VARNEL_OUT=$work/received.txt

timeout 60 nvim --headless --clean -n -c "luafile $here/neovim_client.lua" </dev/null
diff -u "$expected" "$work/received.txt"
echo "Neovim received what was expected:"
cat "$work/received.txt"
