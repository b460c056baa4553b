#!/usr/bin/env python3
"""Runs addrnorm over a table of card addresses and checks the street part of
each composed line.

Usage: check_card_streets.py ADDRNORM TABLE

TABLE is tab-separated: country, street, city, expected street part ('#'
starts a comment line).  The addresses go in as JSON Lines; the composed line
of each result must be the expected street part, then ", " and the city.
"""
import json
import subprocess
import sys

from table_rows import table_rows


def main():
    program, table = sys.argv[1], sys.argv[2]
    rows = []
    for number, cells in table_rows(table):
        if len(cells) != 4:
            sys.exit(f"{table}:{number}: expected 4 tab-separated cells")
        rows.append((number, *cells))

    records = "".join(
        json.dumps({"street": street, "city": city, "country": country}, ensure_ascii=False) + "\n"
        for _, country, street, city, _ in rows)
    run = subprocess.run([program, "--format", "jsonl"], input=records.encode("utf-8"),
                         capture_output=True, timeout=60)
    if run.returncode != 0:
        sys.exit(f"addrnorm exited with {run.returncode}: {run.stderr.decode(errors='replace')}")
    results = run.stdout.decode("utf-8").splitlines()
    if len(results) != len(rows):
        sys.exit(f"{len(rows)} addresses in, {len(results)} results out")

    failures = 0
    for (number, country, street, city, kept), result in zip(rows, results):
        line = json.loads(result)["line"]
        want = f"{kept}, {city}" if city else kept
        if line != want:
            failures += 1
            print(f"{table}:{number}: {country} {street!r}\n  got  {line!r}\n  want {want!r}")
    print(f"{len(rows) - failures} of {len(rows)} card addresses cut as expected")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
