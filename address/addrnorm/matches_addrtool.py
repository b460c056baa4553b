#!/usr/bin/env python3
"""Checks that addrnorm and addrtool compose the same line for every address
of a corpus (UTF-8 TSV with a header line).

    matches_addrtool.py ADDRNORM ADDRTOOL CORPUS [STEP]

With STEP, addrtool checks every STEP-th address only (for slow builds); addrnorm
still runs over the whole corpus.
"""
import subprocess
import sys


def addrtool_line(addrtool, fields):
    args = ["".join("%04X" % u for u in utf16_units(f)) for f in fields]
    out = subprocess.run([addrtool] + args, stdout=subprocess.PIPE, check=False).stdout
    last = out.split(b"\n")[-2].decode("ascii")
    units = [int(last[i:i + 4], 16) for i in range(0, len(last), 4)]
    return b"".join(u.to_bytes(2, "little") for u in units).decode("utf-16-le", "replace")


def utf16_units(text):
    data = text.encode("utf-16-le")
    return [int.from_bytes(data[i:i + 2], "little") for i in range(0, len(data), 2)]


def main():
    addrnorm, addrtool, corpus = sys.argv[1:4]
    step = int(sys.argv[4]) if len(sys.argv) > 4 else 1
    run = subprocess.run([addrnorm, corpus], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                         check=False)
    if run.returncode != 0:
        print(run.stderr.decode())
        return 1
    results = run.stdout.decode("utf-8").split("\n")[1:-1]
    rows = open(corpus, encoding="utf-8").read().split("\n")[1:-1]
    if len(results) != len(rows):
        print(f"{len(rows)} addresses but {len(results)} results")
        return 1
    failures = 0
    checked = list(zip(rows, results))[::step]
    for row, result in checked:
        fields = row.split("\t")
        want = addrtool_line(addrtool, fields)
        got = result.split("\t")[0]
        if got != want:
            failures += 1
            if failures <= 10:
                print(f"{row!r}: addrnorm {got!r}, addrtool {want!r}")
    print(f"{len(checked) - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
