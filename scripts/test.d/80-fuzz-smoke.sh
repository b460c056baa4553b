# Fuzz smoke run: builds the libFuzzer targets (clang, ASan + UBSan) and runs
# each for a fixed number of inputs on its seed corpus.  Longer runs:
# scripts/fuzz.
set -euo pipefail
runs=${FUZZ_SMOKE_RUNS:-20000}
scripts/build fuzz
count=0
while read -r t; do
  [ -n "$t" ] || continue
  name=${t%_fuzz}
  echo "--> $t ($runs runs)"
  work=$(mktemp -d)
  build/fuzz/fuzz/"$t" -runs="$runs" -seed=1 "$work" "fuzz/corpus/$name" 2>&1 | tail -n 2
  rm -rf "$work"
  count=$((count + 1))
done < build/fuzz/fuzz-targets.txt
echo "fuzz smoke: $count targets passed"
