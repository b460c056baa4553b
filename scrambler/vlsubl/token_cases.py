#!/usr/bin/env python3
"""Command-line cases of vlsubl whose payloads the tool makes itself.

Usage: token_cases.py <vlsubl program>

Every case checks the exact standard output and the exit status 0.  Tokens of
a chosen age are made with "encode" on the ten stamp digits followed by the
data (which is what "encodet" does).  A case that depends on the clock is
repeated until the clock reads the expected second before and after the run,
so that the tool's clock is known exactly; nothing is timed.

Set CLI_RUNNER_WRAP (for example "wine") to run the program under a wrapper.
"""
import os
import random
import shlex
import subprocess
import sys
import time

PROGRAM = sys.argv[1]
WRAP = shlex.split(os.environ.get("CLI_RUNNER_WRAP", ""))
failures = []


def run(*args):
    done = subprocess.run(WRAP + [PROGRAM] + list(args), stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, timeout=120)
    if done.returncode != 0:
        failures.append(f"{args[:1]}: exit status {done.returncode}, want 0")
    return done.stdout.decode("latin-1")


def timed_run(*args):
    """Runs the tool once; returns (first, last second of the run, output).
    The tool read its clock somewhere in between."""
    before = int(time.time())
    out = run(*args)
    return before, int(time.time()), out


def check(name, got, want):
    if got != want:
        failures.append(f"{name}: want {want!r}, got {got!r}")


def stamp(seconds):
    return "%010d" % seconds


def token(seconds, data):
    return run("encode", stamp(seconds) + data)


def check_window(age, data, run_seconds):
    """A token aged `age` seconds at the reader's clock: made for the second
    at which decodet is expected to run, repeated until the reader's clock
    is known to the second (on a slow wrapper the result must at least fit
    some second of the run)."""
    for attempt in range(5):
        expected_start = int(time.time()) + run_seconds
        stamp_value = expected_start - age
        tok = token(stamp_value, data)
        first, last, out = timed_run("decodet", tok)
        if first == last == expected_start:
            check(f"decodet of a token aged {age} s", out, data if abs(age) <= 7200 else "")
            return
    possible = {data if abs(t - stamp_value) <= 7200 else "" for t in range(first, last + 1)}
    if out not in possible:
        failures.append(f"decodet of a token aged about {age} s: got {out!r}, want one of {possible}")


def main():
    data = "0A0B0C"

    payload = run("encode", data)
    check("encode prints data and checksum", len(payload), 10)
    check("encode upper-case hex", payload, payload.upper())
    check("decode gives the data back", run("decode", payload), data)
    check("lower-case digits give the same payload", run("encode", data.lower()), payload)

    # encodet is encode of stamp and data, at the second the tool read.
    first, last, timed = timed_run("encodet", data)
    run_seconds = last - first
    shown = run("decode", timed)
    check("encodet prints 20 digits", len(timed), 20)
    check("decode shows the stamp bytes, then the data", shown[10:], data)
    if not (shown[:10].isdigit() and first <= int(shown[:10]) <= last):
        failures.append(f"stamp {shown[:10]!r} is not a second in [{first}, {last}]")
    check("encodet is encode of stamp and data", token(int(shown[:10] or 0), data), timed)
    check("decodet of a fresh token", run("decodet", timed), data)

    # The window is 7200 seconds both ways.
    for age in (7200, 7201, -7200, -7201, 0, 86400, -86400):
        check_window(age, data, run_seconds)

    # One data character: a token with the stamp only.
    first, last, stamp_only = timed_run("encodet", "A")
    check("encodet of one character", len(stamp_only), 14)
    check("decodet of a stamp-only token", run("decodet", stamp_only), "")
    shown = run("decode", stamp_only)
    if not (shown.isdigit() and first <= int(shown) <= last):
        failures.append(f"stamp-only token decodes to {shown!r}, not a second in [{first}, {last}]")
    check("encode of one character", run("encode", "A"), "")

    # Any changed digit makes decoding fail, unless the sum happens to agree;
    # then other data comes out.
    for pos in range(len(payload)):
        digit = payload[pos]
        changed = payload[:pos] + ("0" if digit != "0" else "1") + payload[pos + 1:]
        out = run("decode", changed)
        if out == data:
            failures.append(f"changed digit {pos} still gave the original data")

    # The unscrambling buffer holds 4000 bytes: a 4000-byte payload decodes,
    # and encode refuses data whose payload would be longer, since no decode
    # could read it back.
    rng = random.Random(7)
    long_data = "".join("%02X" % rng.randrange(256) for _ in range(3998))
    long_payload = run("encode", long_data)
    check("payload of 4000 bytes", len(long_payload), 2 * 4000)
    check("decode of 4000 bytes", run("decode", long_payload), long_data)
    check("encode of 3999 bytes refused", run("encode", long_data + "5A"), "")
    check("encodet of 3994 bytes refused", run("encodet", long_data[:2 * 3994]), "")

    for failure in failures:
        print("FAILED:", failure)
    print("token cases:", "failed" if failures else "passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
