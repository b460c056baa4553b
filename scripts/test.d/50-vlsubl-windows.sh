#!/usr/bin/env bash
# The Windows console build of vlsubl (MinGW-w64 cross build, preset "mingw"),
# then its command-line cases run against the .exe under Wine, headless, in a
# throw-away Wine prefix.
set -euo pipefail
cd "$(dirname "$0")/../.."

scripts/build mingw
exe=$PWD/build/mingw/scrambler/vlsubl/vlsubl.exe
[ -f "$exe" ] || { echo "vlsubl.exe was not built" >&2; exit 1; }

if ! command -v wine >/dev/null; then
  echo "wine is missing (package wine): the Windows cases cannot run" >&2
  exit 1
fi
WINEPREFIX=$(mktemp -d)
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY=
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  rm -rf "$WINEPREFIX"
}
trap cleanup EXIT
# One server for all runs; the first run also creates the prefix.
wineserver -p >/dev/null 2>&1 || true
if [ "$(wine "$exe" encode 0A 2>/dev/null | wc -c)" -ne 6 ]; then
  echo "vlsubl.exe does not run under wine here" >&2
  exit 1
fi

export CLI_RUNNER_WRAP=wine
python3 cmake/run_cli_cases.py "$exe" scrambler/vlsubl/vlsubl_cases.tsv
python3 scrambler/vlsubl/token_cases.py "$exe"
