# Fuzz smoke run: builds the libFuzzer targets (preset `fuzz`: clang, ASan +
# UBSan; preset `fuzz-ubsan`: the block reads, which ASan compiles out, under
# UBSan alone) and runs each for a fixed number of inputs on its seed corpus.
# Longer runs: scripts/fuzz.
set -euo pipefail
runs=${FUZZ_SMOKE_RUNS:-20000}
count=0
for preset in fuzz fuzz-ubsan; do
  scripts/build "$preset"
  while read -r t; do
    [ -n "$t" ] || continue
    name=${t%_fuzz}
    echo "--> $t ($runs runs, $preset)"
    work=$(mktemp -d)
    build/"$preset"/fuzz/"$t" -runs="$runs" -seed=1 "$work" "fuzz/corpus/$name" 2>&1 | tail -n 2
    rm -rf "$work"
    count=$((count + 1))
  done < build/"$preset"/fuzz-targets.txt
done
echo "fuzz smoke: $count targets passed"
