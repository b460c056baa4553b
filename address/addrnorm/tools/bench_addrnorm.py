#!/usr/bin/env python3
"""addrnorm's rows of scripts/bench, each a ratio or a count measured side by
side in this one run, printed as a Markdown table with the method of each.

    bench_addrnorm.py ADDRNORM CORPUS WORKDIR [ROUNDS]

CORPUS is a TSV file with a header (bench/data/addresses.tsv); its lines are
repeated to one million.  Timed runs alternate between the programs compared,
ROUNDS times each (default 7), and the medians are compared: wall time, and
CPU time (user + system of the child, from wait4).  Output goes to /dev/null.

  - addrnorm (all cores) against `iconv -f UTF-8 -t UTF-16LE` on the same file;
  - the second thread: --threads 1 against --threads 2 (regular file in,
    /dev/null out: nothing waits on input or output);
  - allocations per line: a malloc-counting preload (count_allocations.c
    beside this script) over 100,000 and 1,000,000 lines; the difference
    divided by the 900,000 lines between is what a line costs in the steady
    state;
  - instructions per line (callgrind, one thread, 100,000 lines: start-up
    included, but as small beside the lines as in the timed runs) of addrnorm and iconv, and the share of addrnorm's that the
    engine's calls take (inclusive cost of DecideAddress, or of
    RunAddressPipeline, DecideCountryName and DecideFormatID where a build
    calls those);
  - the second thread's speed-up as the instruction counts bound it, which
    other work on a shared machine cannot blur: under callgrind with
    --threads 2 over the 100,000 lines, R instructions of the reading
    thread's own work (reading, cutting lines, writing) and W of processing
    lines, on either thread.  The reading thread also processes chunks
    while it would wait, so one thread takes R + W and two at best
    max(R, (R + W) / 2).
"""
import os
import re
import shutil
import statistics
import subprocess
import sys
import time

# The engine's entries: DecideAddress (the record layer's one call, the
# pipeline and both decisions) and the separate calls older builds made.
ENGINE_CALLS = ("DecideAddress", "RunAddressPipeline", "DecideCountryName", "DecideFormatID")


def repeat_corpus(corpus, path, lines):
    with open(corpus, "rb") as f:
        header = f.readline()
        body = [l for l in f.read().splitlines(keepends=True) if l.strip()]
    with open(path, "wb") as out:
        out.write(header)
        for i in range(lines):
            out.write(body[i % len(body)])


def timed(argv):
    """Wall and CPU seconds of one run with output to /dev/null."""
    with open(os.devnull, "wb") as null:
        start = time.perf_counter()
        p = subprocess.Popen(argv, stdout=null, stderr=subprocess.DEVNULL)
        _, status, usage = os.wait4(p.pid, 0)
        wall = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        # The first words name the run (a child's inline program would not).
        sys.exit("bench: failed: " + " ".join(argv[:3]))
    return wall, usage.ru_utime + usage.ru_stime


def compare(commands, rounds):
    """Median wall and CPU seconds of each command, runs interleaved."""
    walls = {name: [] for name in commands}
    cpus = {name: [] for name in commands}
    for name, argv in commands.items():  # one warm-up each: page cache, loader
        timed(argv)
    for _ in range(rounds):
        for name, argv in commands.items():
            w, c = timed(argv)
            walls[name].append(w)
            cpus[name].append(c)
    return ({n: statistics.median(v) for n, v in walls.items()},
            {n: statistics.median(v) for n, v in cpus.items()})


def allocations(addrnorm, shim, path, work):
    report = os.path.join(work, "allocations")
    env = dict(os.environ, LD_PRELOAD=shim, COUNT_ALLOCATIONS_TO=report)
    subprocess.run([addrnorm, path, "-q", "--threads", "2"], env=env, check=True,
                   stdout=subprocess.DEVNULL)
    with open(report) as f:
        return int(f.read().split()[0])


def instructions(argv, work, name):
    out = os.path.join(work, "callgrind." + name)
    subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out] + argv,
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    text = subprocess.run(["callgrind_annotate", "--inclusive=yes", "--threshold=100", out],
                          check=True, capture_output=True, text=True).stdout
    total = int(re.search(r"([\d,]+) \(100\.0%\)\s+PROGRAM TOTALS", text).group(1).replace(",", ""))
    # An entry point's inclusive cost is its largest row: callgrind also lists
    # the parts of it that were inlined from other files under its name.  C
    # entries are listed by name alone, C++ ones (addr::DecideAddress) with
    # their parameters.
    calls = {}
    for line in text.splitlines():
        m = re.match(r"\s*([\d,]+) \([^)]*\)\s+\S*:(\w+)(?:\(|\s|$)", line)
        if m and m.group(2) in ENGINE_CALLS:
            calls[m.group(2)] = max(calls.get(m.group(2), 0), int(m.group(1).replace(",", "")))
    return total, sum(calls.values())


def thread_split(argv, work):
    """Instructions of the reading thread's own work (reading, splitting,
    writing: everything but the chunks it processes while it would wait) and
    of the processing of lines, on whichever thread."""
    base = os.path.join(work, "threads.callgrind")
    subprocess.run(["valgrind", "--tool=callgrind", "--separate-threads=yes",
                    "--callgrind-out-file=" + base] + argv,
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    totals, processing = [], []
    for name in sorted(f for f in os.listdir(work) if f.startswith("threads.callgrind-")):
        text = subprocess.run(["callgrind_annotate", "--inclusive=yes", "--threshold=100",
                               os.path.join(work, name)],
                              check=True, capture_output=True, text=True).stdout
        m = re.search(r"([\d,]+) \(100\.0%\)\s+PROGRAM TOTALS", text)
        totals.append(int(m.group(1).replace(",", "")) if m else 0)
        runs = [int(r.group(1).replace(",", "")) for r in
                re.finditer(r"^\s*([\d,]+) \([^)]*\)\s+\S*:addrnorm::LineProcessor::Run\(", text, re.M)]
        processing.append(max(runs, default=0))
    reading = totals[0] - processing[0]
    return reading, sum(totals) - reading


def main():
    if len(sys.argv) not in (4, 5):
        sys.exit(__doc__)
    addrnorm, corpus, work = sys.argv[1:4]
    rounds = int(sys.argv[4]) if len(sys.argv) == 5 else 7
    here = os.path.dirname(os.path.abspath(__file__))
    million = os.path.join(work, "million.tsv")
    hundred_k = os.path.join(work, "hundred-k.tsv")
    repeat_corpus(corpus, million, 1_000_000)
    repeat_corpus(corpus, hundred_k, 100_000)
    shim = os.path.join(work, "count_allocations.so")
    subprocess.run(["cc", "-shared", "-fPIC", "-O2", "-o", shim,
                    os.path.join(here, "count_allocations.c")], check=True)
    iconv = shutil.which("iconv")

    walls, cpus = compare({
        "iconv": [iconv, "-f", "UTF-8", "-t", "UTF-16LE", million],
        "addrnorm": [addrnorm, million, "-q"],
    }, rounds)
    t_walls, t_cpus = compare({
        "1": [addrnorm, million, "-q", "--threads", "1"],
        "2": [addrnorm, million, "-q", "--threads", "2"],
    }, rounds)
    small = allocations(addrnorm, shim, hundred_k, work)
    large = allocations(addrnorm, shim, million, work)
    an_total, an_engine = instructions([addrnorm, hundred_k, "-q", "--threads", "1"], work, "addrnorm")
    reader, workers = thread_split([addrnorm, hundred_k, "-q", "--threads", "2"], work)
    iconv_total, _ = instructions([iconv, "-f", "UTF-8", "-t", "UTF-16LE", hundred_k], work, "iconv")

    per_line = lambda n: n / 100_000
    print(f"addrnorm: 1,000,000 lines of the corpus; medians of {rounds} interleaved runs "
          f"after one warm-up each; {os.cpu_count()} cores")
    print()
    print("| figure | result | method |")
    print("|---|---|---|")
    print(f"| CPU time vs `iconv -f UTF-8 -t UTF-16LE` | {cpus['addrnorm'] / cpus['iconv']:.2f} × "
          f"({cpus['addrnorm']:.2f} s vs {cpus['iconv']:.2f} s) | user + system time of the child (wait4) |")
    print(f"| wall time vs `iconv` (all cores) | {walls['addrnorm'] / walls['iconv']:.2f} × "
          f"({walls['addrnorm']:.2f} s vs {walls['iconv']:.2f} s) | wall clock |")
    print(f"| instructions per line vs `iconv` | {an_total / iconv_total:.2f} × "
          f"({per_line(an_total):,.0f} vs {per_line(iconv_total):,.0f}; the engine's calls "
          f"{per_line(an_engine):,.0f}, the rest {per_line(an_total - an_engine):,.0f}) | "
          f"callgrind, 100,000 lines, one thread, start-up included |")
    print(f"| allocations per line, steady state | {(large - small) / 900_000:.4f} "
          f"({small:,} at 100,000 lines, {large:,} at 1,000,000) | malloc-counting preload |")
    print(f"| second thread: `--threads 2` vs `--threads 1` | {t_walls['1'] / t_walls['2']:.2f} × "
          f"wall ({t_walls['1']:.2f} s vs {t_walls['2']:.2f} s; CPU {t_cpus['1']:.2f} s vs "
          f"{t_cpus['2']:.2f} s) | wall clock; file in, /dev/null out |")
    both = reader + workers
    print(f"| second thread, as the instructions bound it | {both / max(reader, both / 2):.2f} × "
          f"(the reading thread's own work {reader / both:.1%} of the instructions; it processes "
          f"chunks too while it would wait) | callgrind per thread, 100,000 lines, `--threads 2` |")


if __name__ == "__main__":
    main()
