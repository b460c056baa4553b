#!/usr/bin/env python3
"""Builds the Hanja reading table H2H from Unihan and libhangul's hanja list.

Usage: gen_h2h.py [--unihan DIR] [--hanja FILE] OUTPUT

Reads Unihan_Readings.txt.bz2 and Unihan_IRGSources.txt.bz2 (Debian package
unicode-data, /usr/share/unicode) and hanja.txt (Debian package
libhangul-data, /usr/share/libhangul/hanja) and writes a C++ source that
defines the 27,862 readings, one precomposed Hangul syllable per code point of
U+3400-U+9FA5 and U+F900-U+FA2F, or 0 for the code points without a reading.

For each code point the first rule that applies gives the reading:

  1. The 98 code points without a reading are 0: U+4DB6-U+4DFF (the ten
     late additions to Extension A, which neither source reads, and the
     hexagram symbols) and 24 code points of the compatibility block.
  2. A compatibility ideograph (it has a kCompatibilityVariant) takes its own
     kHangul reading; each has exactly one.
  3. A unified ideograph of KS X 1001 (kIRG_KSource "K0-...") takes its
     kHangul readings of source 0, minus every reading that a compatibility
     ideograph pointing to it carries.  Exactly one must remain: the
     compatibility ideographs were added to KS X 1001 for the other readings.
  4. Otherwise the single-character entries of hanja.txt: one reading gives
     that reading; several give the first in file order that kHangul also
     lists, or else the first in file order.

The script stops with an error when a code point outside rule 1 ends up
without a syllable or when rule 3 leaves other than one reading, so a new
release of the data cannot silently change the table's shape.
"""
import argparse
import bz2
import os
import sys
from collections import defaultdict

UNIFIED_FIRST, UNIFIED_LAST = 0x3400, 0x9FA5
COMPAT_FIRST, COMPAT_LAST = 0xF900, 0xFA2F
TABLE_SIZE = (UNIFIED_LAST - UNIFIED_FIRST + 1) + (COMPAT_LAST - COMPAT_FIRST + 1)
HANGUL_FIRST, HANGUL_LAST = 0xAC00, 0xD7A3

# Rule 1: code points that have no Korean reading in the table.
NO_READING = set(range(0x4DB6, 0x4DFF + 1)) | {
    0xFA0C, 0xFA0D, 0xFA10, 0xFA12, *range(0xFA15, 0xFA1E + 1),
    0xFA20, 0xFA22, 0xFA25, 0xFA26, *range(0xFA2A, 0xFA2F + 1),
}


def code_points():
    yield from range(UNIFIED_FIRST, UNIFIED_LAST + 1)
    yield from range(COMPAT_FIRST, COMPAT_LAST + 1)


def table_index(cp):
    if cp <= UNIFIED_LAST:
        return cp - UNIFIED_FIRST
    return cp - 0x8D5A


def is_syllable(text):
    return len(text) == 1 and HANGUL_FIRST <= ord(text) <= HANGUL_LAST


def read_unihan(path, fields):
    """Returns {field: {code point: value}} for the wanted fields."""
    found = {f: {} for f in fields}
    with bz2.open(path, "rt", encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            cp, field, value = line.rstrip("\n").split("\t", 2)
            if field in found:
                found[field][int(cp[2:], 16)] = value
    return found


def parse_hangul(value):
    """kHangul "금:0E 김:0N" -> [("금", "0E"), ("김", "0N")]."""
    readings = []
    for item in value.split():
        syllable, _, sources = item.partition(":")
        readings.append((syllable, sources))
    return readings


def read_hanja_list(path):
    """Readings of single-character entries of hanja.txt, in file order."""
    readings = defaultdict(list)
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or ":" not in line:
                continue
            reading, hanja = line.rstrip("\n").split(":", 2)[:2]
            if len(hanja) != 1 or not is_syllable(reading):
                continue
            if reading not in readings[ord(hanja)]:
                readings[ord(hanja)].append(reading)
    return readings


class DataError(Exception):
    pass


class ReadingData:
    """The parts of Unihan and hanja.txt that the rules read."""

    def __init__(self, hangul, compat_of, ks_source, hanja_list):
        self.hangul = hangul          # code point -> [(syllable, sources)]
        self.compat_of = compat_of    # compatibility ideograph -> unified one
        self.ks_source = ks_source    # code point -> kIRG_KSource value
        self.hanja_list = hanja_list  # code point -> hanja.txt readings in file order
        # Readings carried by the compatibility ideographs of each unified one.
        self.compat_readings = defaultdict(set)
        for cp, unified in compat_of.items():
            for syllable, _ in hangul.get(cp, []):
                self.compat_readings[unified].add(syllable)


def load_data(unihan_dir, hanja_path):
    readings = read_unihan(os.path.join(unihan_dir, "Unihan_Readings.txt.bz2"),
                           ["kHangul"])
    sources = read_unihan(os.path.join(unihan_dir, "Unihan_IRGSources.txt.bz2"),
                          ["kCompatibilityVariant", "kIRG_KSource"])
    return ReadingData(
        hangul={cp: parse_hangul(v) for cp, v in readings["kHangul"].items()},
        compat_of={cp: int(v[2:], 16) for cp, v in sources["kCompatibilityVariant"].items()},
        ks_source=sources["kIRG_KSource"],
        hanja_list=read_hanja_list(hanja_path))


def choose_reading(cp, data):
    """The table entry of `cp`: a syllable's code point, or 0 (rule 1)."""
    # Rule 1: no reading.
    if cp in NO_READING:
        return 0
    # Rule 2: a compatibility ideograph reads as its own single reading.
    if cp in data.compat_of:
        own = [s for s, _ in data.hangul.get(cp, [])]
        if len(own) != 1:
            raise DataError(f"U+{cp:04X}: compatibility ideograph with readings {own}")
        reading = own[0]
    # Rule 3: KS X 1001 ideograph, minus the readings of its compatibility forms.
    elif data.ks_source.get(cp, "").startswith("K0-"):
        left = [s for s, src in data.hangul.get(cp, [])
                if "0" in src and s not in data.compat_readings[cp]]
        if len(left) != 1:
            raise DataError(f"U+{cp:04X}: KS X 1001 ideograph leaves readings {left}")
        reading = left[0]
    # Rule 4: the hanja list, preferring a reading that kHangul confirms.
    else:
        listed = data.hanja_list.get(cp, [])
        confirmed = {s for s, _ in data.hangul.get(cp, [])}
        preferred = [s for s in listed if s in confirmed]
        reading = (preferred or listed or [None])[0]
    if reading is None or not is_syllable(reading):
        raise DataError(f"U+{cp:04X}: no Hangul syllable")
    return ord(reading)


def build_table(data):
    table = [0] * TABLE_SIZE
    errors = []
    for cp in code_points():
        try:
            table[table_index(cp)] = choose_reading(cp, data)
        except DataError as e:
            errors.append(str(e))
    if errors:
        raise DataError("\n".join(errors))
    return table


def render(table):
    lines = [
        "// Generated by `tools/datagen/gen_h2h.py address/east_asia/h2h_table.inc`; do not edit.",
        "// Sources: Unihan (Debian unicode-data) and hanja.txt (Debian libhangul-data).",
        "// Included by east_asia/h2h_table.h, which gives the index rule.",
        "",
        "inline constexpr char16_t H2H[kH2HSize] = {",
    ]
    per_line = 12
    for start in range(0, len(table), per_line):
        chunk = table[start:start + per_line]
        lines.append("    " + " ".join(f"0x{v:04X}," for v in chunk))
    lines += ["};", ""]
    return "\n".join(lines)


def data_installed(unihan_dir, hanja_path):
    needed = [os.path.join(unihan_dir, name)
              for name in ("Unihan_Readings.txt.bz2", "Unihan_IRGSources.txt.bz2")]
    return all(os.path.isfile(p) for p in needed + [hanja_path])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--unihan", default="/usr/share/unicode")
    parser.add_argument("--hanja", default="/usr/share/libhangul/hanja/hanja.txt")
    parser.add_argument("--compare", metavar="COMMITTED",
                        help="after writing OUTPUT, fail unless it equals COMMITTED; "
                             "exit 77 (skipped) when the source data is not installed")
    parser.add_argument("output")
    args = parser.parse_args()
    if args.compare and not data_installed(args.unihan, args.hanja):
        print("gen_h2h.py: unicode-data or libhangul-data not installed; skipped")
        return 77
    try:
        table = build_table(load_data(args.unihan, args.hanja))
    except DataError as e:
        print(f"gen_h2h.py: the data does not give one reading per code point:\n{e}",
              file=sys.stderr)
        return 1
    zeros = sum(1 for v in table if v == 0)
    if zeros != len(NO_READING):
        print(f"gen_h2h.py: {zeros} zero entries, want {len(NO_READING)}", file=sys.stderr)
        return 1
    text = render(table)
    with open(args.output, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    if args.compare:
        with open(args.compare, encoding="utf-8", newline="") as f:
            committed = f.read()
        if committed != text:
            print(f"gen_h2h.py: {args.compare} differs from a fresh run ({args.output}); "
                  "rerun tools/datagen/gen_h2h.py and commit the result", file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
