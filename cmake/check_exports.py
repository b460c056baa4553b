#!/usr/bin/env python3
"""Compares what a shared library exports with what it is meant to export.

    check_exports.py LIBRARY --c NAME... [--c-from-headers HEADER...]
                     [--cxx-prefix PREFIX...] [--cxx SIGNATURE...]

Every defined dynamic symbol must be expected, and every expected C name must
be there.  C names may be listed, or read from headers (each function declared
with an *_API export marker).  C++ symbols are compared demangled: a class
prefix such as "VLCStringA::" admits its members, --cxx names one function.
"""
import argparse
import re
import subprocess
import sys

EXPORT_DECL = re.compile(r"\b[A-Z]+_API\b[^;{(]*?\b(\w+)\s*\(", re.S)
# Symbols that the C library already defines must never come from us.
FORBIDDEN = {"wcslen", "wcscat", "wcscmp", "strlen", "memcpy", "printf"}


def dynamic_symbols(library):
    out = subprocess.run(["nm", "-D", "--defined-only", library], check=True,
                         stdout=subprocess.PIPE, text=True).stdout
    raw = [line.split()[-1] for line in out.splitlines() if line.strip()]
    demangled = subprocess.run(["c++filt"], input="\n".join(raw), check=True,
                               stdout=subprocess.PIPE, text=True).stdout.splitlines()
    return list(zip(raw, demangled))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("library")
    ap.add_argument("--c", nargs="*", default=[])
    ap.add_argument("--c-from-headers", nargs="*", default=[])
    ap.add_argument("--cxx-prefix", nargs="*", default=[])
    ap.add_argument("--cxx", nargs="*", default=[])
    args = ap.parse_args()

    want_c = set(args.c)
    for header in args.c_from_headers:
        text = open(header, encoding="utf-8").read()
        text = re.sub(r"//[^\n]*|/\*.*?\*/", "", text, flags=re.S)
        text = re.sub(r"^\s*#[^\n]*", "", text, flags=re.M)
        want_c.update(n for n in EXPORT_DECL.findall(text) if not n.startswith("__"))

    problems = []
    seen_c = set()
    for raw, name in dynamic_symbols(args.library):
        if raw in FORBIDDEN:
            problems.append(f"exports {raw}, which clashes with the C library")
        if not raw.startswith("_Z"):
            seen_c.add(raw)
            if raw not in want_c:
                problems.append(f"unexpected C export {raw}")
        elif not (name in args.cxx or any(name.startswith(p) for p in args.cxx_prefix)):
            problems.append(f"unexpected C++ export {name}")
    for name in sorted(want_c - seen_c):
        problems.append(f"missing export {name}")
    for name in args.cxx:
        if not any(d == name for _, d in dynamic_symbols(args.library)):
            problems.append(f"missing C++ export {name}")

    for p in problems:
        print(p)
    print(f"{len(seen_c)} C exports checked, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
