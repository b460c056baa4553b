# The command-line cases once more, each program run under Valgrind's
# memcheck: an invalid read or write, a use of uninitialised memory or a
# definite leak fails the case.  Only the cases driven by
# cmake/run_cli_cases.py honour the wrapper, so only they are selected; the
# other cli-labelled tests compare whole-program outputs and gain nothing.
set -euo pipefail
scripts/build default
pattern=$(ctest --test-dir build/default -L cli --show-only=json-v1 | python3 -c '
import json, re, sys
tests = json.load(sys.stdin)["tests"]
names = [t["name"] for t in tests
         if any("run_cli_cases.py" in part for part in t.get("command", []))]
print("^(" + "|".join(re.escape(n) for n in names) + ")$" if names else "")
')
if [ -z "$pattern" ]; then
  echo "valgrind: no command-line case tables found" >&2
  exit 1
fi
CLI_RUNNER_WRAP="valgrind --error-exitcode=99 -q --leak-check=full --errors-for-leak-kinds=definite" \
  ctest --test-dir build/default -R "$pattern" -j 2 --output-on-failure
