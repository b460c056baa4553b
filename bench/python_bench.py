#!/usr/bin/env python3
"""The Python package's rows of scripts/bench, each measured side by side with
addrnorm in this one run and printed as a Markdown table with its method.

    python_bench.py ADDRNORM SITE CORPUS WORKDIR [--lines N] [--callgrind-lines N] [--rounds R]

SITE is the folder that holds the built package (build/<preset>/python/site);
CORPUS the bench corpus (bench/data/addresses.tsv), whose rows are repeated
to N lines (default 1,000,000).  Run with /usr/bin/python3.

  - instructions per address (callgrind, one thread): a child interpreter
    builds the columns, then does the work; the same child without the work
    is counted too, and the difference divided by the addresses is what an
    address costs (the interpreter's start and the columns' building are not
    in it).  normalize_many(threads=1) over lists of str, and one
    normalize() call per address in a Python loop, each against addrnorm's
    instructions per line (--threads 1, its start-up spread over the lines);
  - a DataFrame of N rows through cardaddr.pandas.normalize against addrnorm
    on the same rows as a TSV file, both on all cores: CPU time (the child's
    user + system time, from wait4) and wall time, medians of R interleaved
    rounds after one warm-up each; the DataFrame is built before the clock
    starts (read_csv is not the package's work);
  - the second thread, as the instructions bound it: under callgrind with
    --separate-threads, normalize_many(threads=2) gives the chunks' work E
    (inclusive cost of Batch::RunChunk on either thread: UTF-16 conversion
    and the engine) and the calling thread's own work S (gathering fields,
    making the result objects: what needs the GIL).  Either thread takes
    chunks, and the calling thread does S while the other runs chunks, so one
    thread takes S + E and two at best max(S, (S + E) / 2).  (Which thread ran
    how many chunks under callgrind, which runs one thread at a time, says
    nothing.)  And the wall time of threads=1 against
    threads=2 on the DataFrame, which a shared machine may blur.
"""
import argparse
import glob
import os
import re
import statistics
import subprocess
import sys
import time

# The corpus repeated to a line count, as addrnorm's own benchmark makes it.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "address", "addrnorm", "tools"))
from bench_addrnorm import repeat_corpus, timed  # noqa: E402

CHILD = r'''
import sys, time
sys.path.insert(0, sys.argv[1])
corpus, lines, mode = sys.argv[2], int(sys.argv[3]), sys.argv[4]
with open(corpus, encoding="utf-8") as f:
    body = [l.split("\t") for l in f.read().splitlines()[1:] if l.strip()]
rows = [tuple((r + [""] * 5)[:5]) for r in body]
import cardaddr
if mode.startswith("frame"):
    import pandas as pd, cardaddr.pandas
    frame = pd.DataFrame([rows[i % len(rows)] for i in range(lines)],
                         columns=["street", "city", "state", "zip", "country"])
    threads = None if mode == "frame" else int(mode[len("frame"):])
    start, cpu = time.perf_counter(), time.process_time()
    out = cardaddr.pandas.normalize(frame, threads=threads)
    print(time.perf_counter() - start, time.process_time() - cpu)
    sys.exit(0)
columns = [[rows[i % len(rows)][k] for i in range(lines)] for k in range(5)]
if mode == "many1":
    cardaddr.normalize_many(*columns, threads=1)
elif mode == "many2":
    cardaddr.normalize_many(*columns, threads=2)
elif mode == "single":
    normalize = cardaddr.normalize
    for s, c, st, z, co in zip(*columns):
        normalize(s, c, st, z, co)
elif mode == "loop":  # the same loop without the call: what the loop alone costs
    for s, c, st, z, co in zip(*columns):
        pass
'''


def callgrind(argv, out, separate=False):
    """Instructions of each thread (one total without --separate-threads)."""
    for old in glob.glob(out + "*"):
        os.remove(old)
    subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out] +
                   (["--separate-threads=yes"] if separate else []) + argv,
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    totals = {}
    for name in sorted(glob.glob(out + "*")):
        with open(name) as f:
            m = re.search(r"^(?:totals|summary): (\d+)", f.read(), re.M)
        if m:  # with --separate-threads the plain name holds no counts
            totals[name] = int(m.group(1))
    return [totals[k] for k in sorted(totals)]


def chunk_work(out):
    """Per thread: all its instructions, and those inside Batch::RunChunk (the
    engine's work on a chunk of rows, conversions to UTF-16 included)."""
    rows = []
    for name in sorted(glob.glob(out + "-*")):
        text = subprocess.run(["callgrind_annotate", "--inclusive=yes", "--threshold=100", name],
                              check=True, capture_output=True, text=True).stdout
        m = re.search(r"([\d,]+) \(100\.0%\)\s+PROGRAM TOTALS", text)
        total = int(m.group(1).replace(",", "")) if m else 0
        chunks = [int(r.group(1).replace(",", "")) for r in
                  re.finditer(r"^\s*([\d,]+) \([^)]*\)\s+\S*?:\S*\(anonymous namespace\)::Batch::RunChunk\(",
                              text, re.M)]
        rows.append((total, max(chunks, default=0)))
    return rows


def child(python, site, corpus, lines, mode):
    return [python, "-c", CHILD, site, corpus, str(lines), mode]


def frame_run(argv):
    out = subprocess.run(argv, check=True, capture_output=True, text=True).stdout.split()
    return float(out[0]), float(out[1])


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("addrnorm")
    ap.add_argument("site")
    ap.add_argument("corpus")
    ap.add_argument("work")
    ap.add_argument("--lines", type=int, default=1_000_000)
    ap.add_argument("--callgrind-lines", type=int, default=1_000_000)
    ap.add_argument("--rounds", type=int, default=5)
    a = ap.parse_args()
    py = sys.executable
    n, cn = a.lines, a.callgrind_lines
    tsv = os.path.join(a.work, "py-lines.tsv")
    ctsv = os.path.join(a.work, "py-callgrind-lines.tsv")
    repeat_corpus(a.corpus, tsv, n)
    repeat_corpus(a.corpus, ctsv, cn)
    cg = os.path.join(a.work, "py.callgrind")

    # Instructions per address.
    (addrnorm_total,) = callgrind([a.addrnorm, ctsv, "-q", "--threads", "1"], cg)
    per_line = addrnorm_total / cn
    (base,) = callgrind(child(py, a.site, a.corpus, cn, "none"), cg)
    (many,) = callgrind(child(py, a.site, a.corpus, cn, "many1"), cg)
    (loop,) = callgrind(child(py, a.site, a.corpus, cn, "loop"), cg)
    (single,) = callgrind(child(py, a.site, a.corpus, cn, "single"), cg)
    many_per = (many - base) / cn
    single_per = (single - base) / cn
    loop_per = (loop - base) / cn

    # The second thread by instructions.
    callgrind(child(py, a.site, a.corpus, cn, "many2"), cg, separate=True)
    per_thread = chunk_work(cg)
    engine = sum(chunks for _, chunks in per_thread)
    serial = per_thread[0][0] - base - per_thread[0][1]  # the calling thread's own work
    both = serial + engine
    bound = both / max(serial, both / 2)

    # CPU and wall time: the DataFrame against addrnorm, interleaved.
    runs = {"addrnorm": [], "addrnorm1": [], "addrnorm2": [], "frame": [], "frame1": [], "frame2": []}
    timed([a.addrnorm, tsv, "-q"])
    frame_run(child(py, a.site, a.corpus, n, "frame"))
    for _ in range(a.rounds):
        runs["addrnorm"].append(timed([a.addrnorm, tsv, "-q"]))
        # addrnorm's own second thread in the same minutes: how much a second
        # core the machine gave at all.
        for t in ("1", "2"):
            runs["addrnorm" + t].append(timed([a.addrnorm, tsv, "-q", "--threads", t]))
        for mode in ("frame", "frame1", "frame2"):
            runs[mode].append(frame_run(child(py, a.site, a.corpus, n, mode)))
    med = {k: (statistics.median(w for w, _ in v), statistics.median(c for _, c in v))
           for k, v in runs.items()}

    print(f"cardaddr (Python {sys.version.split()[0]}): {n:,} rows of the corpus for the timed rows "
          f"(medians of {a.rounds} interleaved rounds after one warm-up), {cn:,} under callgrind; "
          f"{os.cpu_count()} cores")
    print()
    print("| figure | result | target | method |")
    print("|---|---|---|---|")
    print(f"| `normalize_many` instructions per address vs `addrnorm` per line | "
          f"{many_per / per_line:.2f} × ({many_per:,.0f} vs {per_line:,.0f}) | ≤ 1.5 × | "
          f"callgrind, lists of str, threads=1; columns' building subtracted |")
    print(f"| one `normalize` call per address vs `addrnorm` per line | "
          f"{single_per / per_line:.2f} × ({single_per:,.0f} vs {per_line:,.0f}; the Python loop "
          f"alone {loop_per:,.0f}) | ≤ 4 × | callgrind, a `for` loop over the columns |")
    (aw, ac), (fw, fc) = med["addrnorm"], med["frame"]
    print(f"| DataFrame through `cardaddr.pandas.normalize` vs `addrnorm`: CPU time | {fc / ac:.2f} × "
          f"({fc:.2f} s vs {ac:.2f} s) | ≤ 2 × | user + system time; the frame built before, "
          f"addrnorm from a TSV file to /dev/null; all cores |")
    print(f"| the same: wall time | {fw / aw:.2f} × ({fw:.2f} s vs {aw:.2f} s) | | wall clock |")
    print(f"| second thread, as the instructions bound it | {bound:.2f} × (the calling thread's "
          f"own work {serial / cn:,.0f} per address, the chunks' {engine / cn:,.0f}) | ≥ 1.8 × | "
          f"callgrind per thread, `normalize_many(threads=2)`: one thread takes S + E, two at "
          f"best max(S, (S + E) / 2) |")
    (w1, c1), (w2, c2) = med["frame1"], med["frame2"]
    print(f"| second thread: DataFrame threads=2 vs threads=1 | {w1 / w2:.2f} × wall ({w1:.2f} s vs "
          f"{w2:.2f} s; CPU {c1:.2f} s vs {c2:.2f} s) | | wall clock |")
    (w1, c1), (w2, c2) = med["addrnorm1"], med["addrnorm2"]
    print(f"| the machine's second core, for comparison: `addrnorm --threads 2` vs `--threads 1` | "
          f"{w1 / w2:.2f} × wall ({w1:.2f} s vs {w2:.2f} s; CPU {c1:.2f} s vs {c2:.2f} s) | | "
          f"wall clock, same rounds |")


if __name__ == "__main__":
    main()
