#!/usr/bin/env python3
"""Runs addrtool on generated streets for every kind of dispatch and checks
what must hold whatever the extractor decides.

Usage: street_properties.py ADDRTOOL

For each run: the exit status is 1, every argument is echoed, the composed
line is whole code units and at most 1023 of them, and - with only street and
country given - the line is a contiguous part of the street (for Korea, of
the street after Hanja conversion, so only its length is checked).  Under the
asan build this also drives every extractor over hostile streets.
"""
import random
import subprocess
import sys

# One country per extractor and script, plus countries without one.
COUNTRIES = ["KR", "KP", "JP", "TW", "CN", "HK", "SG", "US", "UK", "FR", "DE", "RU",
             "MY", "IN", "TR", "MO", "ZA", "GB", "us", ""]

# Pieces streets are made of: every script the dispatcher tells apart, digits
# of both widths, Chinese numerals, separators, keywords and punctuation.
PIECES = [
    "0", "1", "12", "345", "\uff11\uff12", "\u4e09", "\u5341", "-", ".", "/", "\\", "~",
    "\u4e4b", "\u306e", "\u30ce", " ", "  ", ",", ";", "#", "(", ")", "\u3001",
    "Street", "St.", "rue", "Stra\u00dfe", "avenue", "No", "Suite", "Floor", "Apt", "Bldg",
    "\u0443\u043b.", "\u0434.", "\u03bf\u03b4\u03cc\u03c2",
    "\ub85c", "\uae38", "\ub3d9", "\uce35", "\ud638", "\ubc88\uc9c0", "\uc11c\uc6b8",
    "\u8def", "\u8857", "\u865f", "\u6a13", "\u5e02", "\u5340", "\u4e01\u76ee", "\u756a\u5730",
    "\u30d3\u30eb", "\u968e", "\u53f7", "\u5df7", "\u5f04", "\u00e9", "\u0141", "\u017f",
    "\U0001f600", "\ufffd", "\x01", "A", "z",
]


def to_hex(text):
    units = text.encode("utf-16-be")
    return "".join(f"{units[i]:02X}{units[i + 1]:02X}" for i in range(0, len(units), 2))


def is_unit_aligned_part(part, whole):
    """True when the hex text `part` occurs in `whole` at a code-unit boundary."""
    at = whole.find(part)
    while at != -1 and at % 4 != 0:
        at = whole.find(part, at + 1)
    return at != -1


def street_of(rng, pieces):
    return "".join(rng.choice(PIECES) for _ in range(pieces))


def check(program, street, country):
    args = [to_hex(street), "", "", "", to_hex(country)]
    run = subprocess.run([program] + args, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                         check=False)
    out = run.stdout.decode("ascii", errors="replace")
    echo = "".join(a + "\r\n" for a in args)
    problems = []
    if run.returncode != 1:
        problems.append(f"exit status {run.returncode}: {run.stderr[-1500:]!r}")
    if not out.startswith(echo) or not out.endswith("\n"):
        problems.append("arguments not echoed or line not ended")
    else:
        line_hex = out[len(echo):-1]
        if len(line_hex) % 4 != 0 or len(line_hex) > 4 * 1023:
            problems.append(f"line of {len(line_hex)} hex digits")
        elif country in ("KR", "KP"):
            if len(line_hex) > len(args[0]):
                problems.append("line longer than the street")
        elif not is_unit_aligned_part(line_hex, args[0]):
            problems.append(f"line {line_hex[:80]} is not part of the street")
    for p in problems:
        print(f"{country or '(none)'} {street[:80]!r}: {p}")
    return not problems


def main():
    program = sys.argv[1]
    rng = random.Random(20261216)
    failures = total = 0
    for country in COUNTRIES:
        streets = [street_of(rng, rng.randint(1, 12)) for _ in range(8)]
        # The longest street one argument can carry.
        longest = street_of(rng, 4000)
        while len(to_hex(longest)) > 4 * 32767:
            longest = longest[:-1]
        streets.append(longest)
        for street in streets:
            total += 1
            if not check(program, street, country):
                failures += 1
    print(f"{total - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
