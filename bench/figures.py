#!/usr/bin/env python3
"""Figures of scripts/bench that are counts or ratios rather than raw timings.

  figures.py counts <instr_count program>
      Instruction counts under callgrind.  Each workload of bench/instr_count
      runs twice, with a small and a large repeat count; the difference of the
      two totals divided by the operations between them is the marginal cost
      of one operation, free of start-up, corpus loading and one-time set-up.
      Counts are exact and do not depend on the load of the machine.

  figures.py scrambler <benchmark JSON>
      Throughput of the scrambler and the RC4 / OpenSSL time ratio from a
      scrambler_bench run with repetitions: medians of the CPU time.
"""
import json
import re
import subprocess
import sys


def instructions(program, *args):
    run = subprocess.run(
        ["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null", program, *args],
        capture_output=True, text=True, check=True)
    match = re.search(r"Collected : (\d+)", run.stderr)
    if not match:
        sys.exit("callgrind printed no total:\n" + run.stderr)
    return int(match.group(1)), int(run.stdout.split()[0])


def marginal(program, workload, few, many, *args):
    """Instructions per repeat of the workload and operations per repeat."""
    low, per_repeat = instructions(program, workload, *args, str(few))
    high, _ = instructions(program, workload, *args, str(many))
    return (high - low) / (many - few), per_repeat


def counts(program):
    print("method: callgrind instruction counts, (run with many repeats - run with few)"
          " / operations between them")
    per_repeat, names = marginal(program, "lookup-sample", 100, 1100)
    print(f"country-name lookup, the engine benchmark's 8 names: "
          f"{per_repeat / names:,.0f} instr. per lookup")
    per_repeat, names = marginal(program, "lookup-table", 1, 3)
    print(f"country-name lookup, all {names:,} names of the table: "
          f"{per_repeat / names:,.0f} instr. per lookup")
    once, _ = instructions(program, "lookup-sample", "1")
    none, _ = instructions(program, "lookup-sample", "0")
    print(f"  (the first pass over the 8 names, with the index built on first use: "
          f"{once - none:,} instr., once per process)")

    pipeline, rows = marginal(program, "pipeline", 2, 12)
    print(f"pipeline (RunAddressPipeline: dispatcher, extractors, composer), mixed corpus of"
          f" {rows:,} addresses: {pipeline / rows:,.0f} instr. per address")

    compose, rows = marginal(program, "compose", 2, 12)
    clear, _ = marginal(program, "clear", 2, 12)
    print(f"composer (DumpGoogleMapAddr), mixed corpus of {rows:,} lines: "
          f"{(compose - clear) / rows:,.0f} instr. per line (the caller's clearing of the"
          f" line subtracted)")

    print("western streets, instr. per street unit at 100 and 4,000 units"
          " (flat: ratio at most 1.5):")
    for pattern, text in (("separators", '" , " repeated'), ("english", '"12 Main St, " repeated'),
                          ("european", '"Rue de la Paix 5, " repeated'),
                          ("words", '"Suite 100 Floor 3 Main Street " repeated')):
        for country in ("US", "DE", "TW"):
            short, _ = marginal(program, "street", 2, 12, pattern, "100", country)
            long_, _ = marginal(program, "street", 2, 12, pattern, "4000", country)
            print(f"  {text:<42} {country}: {short / 100:7,.0f} -> {long_ / 4000:7,.0f}"
                  f"  ({long_ / 4000 / (short / 100):.2f}x)")


def scrambler(path):
    with open(path) as f:
        rows = json.load(f)["benchmarks"]
    median = {r["run_name"]: r for r in rows if r.get("aggregate_name") == "median"}

    def cpu_ns(name):
        r = median[name]
        scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[r["time_unit"]]
        return r["cpu_time"] * scale

    def mb_per_s(name, size):
        return size / cpu_ns(name) * 1e3

    mib = 1 << 20
    print("method: Google Benchmark, median CPU time of the repetitions, 1 MiB of data,"
          " 17-byte URL key")
    print(f"scrambler encode: {mb_per_s(f'BM_ScramblerEncode/{mib}', mib):,.0f} MB/s,"
          f" decode: {mb_per_s(f'BM_ScramblerDecode/{mib}', mib):,.0f} MB/s"
          " (form chosen for this processor)")
    for r in rows:
        if r.get("aggregate_name") == "median" and r["run_name"].startswith("BM_ScramblerPassesByForm"):
            print(f"  passes only, {r.get('label', '')}: {mb_per_s(r['run_name'], mib):,.0f} MB/s")
    ours = cpu_ns(f"BM_RC4Works/{mib}")
    theirs = cpu_ns(f"BM_OpenSSL_RC4/{mib}")
    print(f"RC4: {mb_per_s(f'BM_RC4Works/{mib}', mib):,.0f} MB/s vs OpenSSL's RC4"
          f" {mb_per_s(f'BM_OpenSSL_RC4/{mib}', mib):,.0f} MB/s in the same program,"
          f" run one after the other: {ours / theirs:.2f}x its time")
    ratios = sorted(r["time_ratio"] for r in rows
                    if r["run_name"] == "BM_RC4TimeRatio" and r.get("run_type") == "iteration")
    if not ratios:
        ratios = [median["BM_RC4TimeRatio"]["time_ratio"]]
    print(f"RC4 vs OpenSSL's RC4 taking turns on 64 KiB (CPU time, summed over all turns):"
          f" {sorted(ratios)[len(ratios) // 2]:.2f}x its time (median of {len(ratios)} runs;"
          f" range {ratios[0]:.2f}-{ratios[-1]:.2f})")


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "counts":
        counts(sys.argv[2])
    elif len(sys.argv) == 3 and sys.argv[1] == "scrambler":
        scrambler(sys.argv[2])
    else:
        sys.exit(__doc__)
