#!/usr/bin/env python3
"""Runs addrtool on sample addresses and shows its lines as readable text.

Usage: demo.py ADDRTOOL SAMPLES.tsv

addrtool reads each field as UTF-16 written in hexadecimal (four digits per
code unit) and prints the composed line the same way; this script converts
between that form and UTF-8.
"""
import subprocess
import sys


def to_hex(text):
    """UTF-8 text to the hexadecimal UTF-16 form addrtool reads."""
    units = text.encode("utf-16-be")
    return "".join(f"{units[i]:02X}{units[i + 1]:02X}" for i in range(0, len(units), 2))


def from_hex(hex_text):
    """addrtool's hexadecimal UTF-16 line back to text."""
    data = bytes.fromhex(hex_text)
    return data.decode("utf-16-be", errors="replace")


def main():
    program, samples = sys.argv[1], sys.argv[2]
    names = ("street", "city", "state", "zip", "country")
    with open(samples, encoding="utf-8") as f:
        rows = [line.rstrip("\n").split("\t") for line in f
                if line.strip() and not line.startswith("#")]
    problems = 0
    for label, *fields in rows:
        fields = (fields + [""] * 5)[:5]
        args = [to_hex(x) for x in fields]
        run = subprocess.run([program] + args, stdout=subprocess.PIPE, check=False)
        lines = run.stdout.decode("ascii").split("\n")
        line_hex = lines[-2] if len(lines) >= 2 else ""
        # addrtool echoes the arguments, prints the line and always exits 1.
        expected_echo = "".join(a + "\r\n" for a in args)
        if (run.returncode != 1 or not run.stdout.decode("ascii").startswith(expected_echo)
                or len(line_hex) % 4 != 0):
            print(f"!! unexpected output for {label}: {run.stdout!r}")
            problems += 1
            continue
        print(f"== {label}")
        for name, value in zip(names, fields):
            if value:
                print(f"   {name:8} {value}")
        print(f"   line     {from_hex(line_hex)}")
        print(f"   hex      {line_hex}")
        print(f"   exit     {run.returncode}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
