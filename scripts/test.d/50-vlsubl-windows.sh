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

# The archive Windows users get: CPack's ZIP of the same build, unpacked onto
# the Wine prefix's C: drive and run from there.
unpacked=$WINEPREFIX/drive_c/cardaddr
cpack --config build/mingw/CPackConfig.cmake -G ZIP -B "$unpacked.zip.d" >"$WINEPREFIX/cpack.log" 2>&1 ||
  { cat "$WINEPREFIX/cpack.log"; exit 1; }
archive=$(echo "$unpacked.zip.d"/cardaddr-vlsubl-*-win64.zip)
[ -f "$archive" ] || { echo "the Windows ZIP was not built" >&2; exit 1; }
python3 -m zipfile -l "$archive"
python3 -m zipfile -e "$archive" "$unpacked"
top=$(echo "$unpacked"/cardaddr-vlsubl-*-win64)
[ -f "$top/README.txt" ] || { echo "the ZIP holds no README.txt" >&2; exit 1; }
token=$(wine "$top/vlsubl.exe" encodet 48656C6C6F 2>/dev/null)
back=$(wine "$top/vlsubl.exe" decodet "$token" 2>/dev/null)
if [ "$back" != 48656C6C6F ]; then
  echo "vlsubl.exe from the ZIP: token '$token' came back as '$back'" >&2
  exit 1
fi
echo "vlsubl.exe from $(basename "$archive"): token $token reads back as $back"
