#!/usr/bin/env python3
"""Builds the engine's country-name tables from the CLDR locale files.

Reads the territory display names of the locales listed in COLUMNS from
Debian's unicode-cldr-core (common/main/*.xml), adds the English list, the
engine's own names and the alternative names, and writes CountryNameTab,
CtryLenPos and CtryNamePos as a C++ source.

    gen_country_names.py --cldr /usr/share/unicode/cldr \
        --codes address/include/address/country_codes.h --output country_name_tab.cpp \
        [--compare address/countries/country_name_tab.cpp]

With --compare the script exits 1 when the written file differs from the
given one.  It exits 77 (a skipped test) when the locale data is missing.
"""

import argparse
import os
import re
import sys
import unicodedata
import xml.etree.ElementTree as ET

SKIP = 77
MAX_NAME = 77          # longest name the lookup accepts
COLUMNS = 36           # name columns 0-35 of the position index
LANGUAGE_FLAGS = 64

# Name column -> CLDR locales, most specific first.  Columns 1, 21 and 22 have
# no names; 3, 34 and 35 are built below.
LOCALE_COLUMNS = {
    0: ["zh_Hant"], 2: ["zh"], 4: ["de"], 5: ["fr"], 6: ["it"], 7: ["es"],
    8: ["no"], 9: ["hu"], 10: ["pl"], 11: ["sv"], 12: ["nl"], 13: ["tr"],
    14: ["ru"], 15: ["ja"], 16: ["ko"], 17: ["da"], 18: ["fi"],
    19: ["pt_PT", "pt"], 20: ["el"], 23: ["cs"], 24: ["sk"], 25: ["uk"],
    26: ["ar"], 27: ["hr"], 28: ["he"], 29: ["ro"], 30: ["th"], 31: ["id"],
    32: ["ca"], 33: ["vi"], 35: ["pt"],
}
EMPTY_COLUMNS = (1, 21, 22)

# The English names, by country index.
ENGLISH = [
    "Burundi", "Djibouti", "Eritrea", "Ethiopia", "Kenya", "Comoros", "Madagascar",
    "Mauritius", "Malawi", "Mozambique", "Rwanda", "Seychelles", "Somalia", "Tanzania",
    "Uganda", "Zambia", "Zimbabwe", "Angola", "Congo - Kinshasa",
    "Central African Republic", "Congo - Brazzaville", "Cameroon", "Gabon",
    "Equatorial Guinea", "Sao Tome and Principe", "Chad", "Algeria", "Egypt", "Libya",
    "Morocco", "Sudan", "Tunisia", "Botswana", "Lesotho", "Namibia", "Swaziland",
    "South Africa", "Burkina Faso", "Benin", "Ivory Coast", "Cape Verde", "Gambia",
    "Guinea", "Guinea-Bissau", "Liberia", "Mali", "Mauritania", "Niger", "Nigeria",
    "Saint Helena", "Sierra Leone", "Senegal", "Togo", "Belize", "Costa Rica",
    "Guatemala", "Honduras", "Mexico", "Nicaragua", "Panama", "El Salvador", "Bermuda",
    "Canada", "Greenland", "United States", "Argentina", "Bolivia", "Brazil", "Chile",
    "Colombia", "Ecuador", "Falkland Islands", "Guyana", "Peru", "Paraguay", "Suriname",
    "Uruguay", "Venezuela", "Kyrgyzstan", "Kazakhstan", "Tajikistan", "Turkmenistan",
    "Uzbekistan", "China", "Hong Kong", "Japan", "North Korea", "Korea", "Mongolia",
    "Macao", "Taiwan", "Brunei", "Indonesia", "Cambodia", "Laos", "Myanmar", "Malaysia",
    "Philippines", "Singapore", "Thailand", "East Timor", "Vietnam", "Afghanistan",
    "Bangladesh", "Bhutan", "India", "Iran", "Sri Lanka", "Maldives", "Nepal", "Pakistan",
    "United Arab Emirates", "Armenia", "Azerbaijan", "Bahrain", "Georgia", "Israel",
    "Iraq", "Jordan", "Kuwait", "Lebanon", "Oman", "Qatar", "Saudi Arabia", "Syria",
    "Turkey", "Yemen", "Antigua and Barbuda", "Barbados", "Bahamas", "Cuba", "Dominica",
    "Dominican Republic", "Grenada", "Haiti", "Jamaica", "Cayman Islands", "Saint Lucia",
    "Trinidad and Tobago", "Saint Vincent and the Grenadines", "Andorra", "Albania",
    "Austria", "Bosnia and Herzegovina", "Belgium", "Bulgaria", "Belarus", "Switzerland",
    "Cyprus", "Czech Republic", "Germany", "Denmark", "Estonia", "Spain", "Finland",
    "Faroe Islands", "France", "United Kingdom", "Greece", "Croatia", "Hungary",
    "Ireland", "Isle of Man", "Iceland", "Italy", "Liechtenstein", "Lithuania",
    "Luxembourg", "Latvia", "Monaco", "Moldova", "Montenegro", "Macedonia", "Malta",
    "Netherlands", "Norway", "Poland", "Portugal", "Romania", "Serbia", "Russia",
    "Sweden", "Slovenia", "Slovakia", "Ukraine", "Vatican", "Australia", "Fiji",
    "South Georgia and the South Sandwich Islands", "Kiribati", "New Caledonia", "Nauru",
    "New Zealand", "French Polynesia", "Papua New Guinea", "Solomon Islands", "Tonga",
    "Tuvalu", "Vanuatu", "Samoa",
]

# Column 34 is the English column with these five names changed.
SECOND_ENGLISH = {
    "ST": "São Tomé and Príncipe", "CI": "Côte d’Ivoire", "MO": "Macau",
    "TL": "Timor-Leste", "VA": "Vatican City",
}

# The engine's own main names, which take precedence over the locale data.
OWN_NAMES = {
    (15, "KR"): "大韓民国", (33, "IT"): "Ý", (35, "SG"): "Cingapura",
    (35, "NL"): "Holanda", (7, "TL"): "Timor Oriental",
}

# Alternative names (abbreviations, older and official long forms): reachable
# through the name lookup only, never through the position index.
ALTERNATIVES = [
    ("CN", 0, "中國"), ("CN", 0, "大陸"), ("CZ", 0, "捷克"),
    ("US", 15, "米国"), ("US", 3, "USA"), ("US", 3, "U.S."), ("US", 3, "America"),
    ("US", 3, "United States of America"),
    ("TW", 0, "臺灣"), ("TW", 0, "中華民國"), ("TW", 3, "ROC"), ("TW", 3, "R.O.C"),
    ("TW", 3, "Republic of China"),
    ("KR", 0, "韓國"), ("KR", 0, "大韓民國"), ("KR", 3, "South Korea"),
    ("KR", 34, "South Korea"), ("KR", 4, "Republik Korea"), ("KR", 12, "Zuid-Korea"),
    ("MM", 3, "Burma"), ("MM", 9, "Burma"), ("MM", 34, "Burma"), ("MM", 7, "Birmania"),
    ("MM", 32, "Birmània"), ("MM", 35, "Birmânia"), ("MM", 25, "Бірма"),
    ("MM", 30, "พม่า"),
    ("RU", 3, "Russia Federation"), ("RU", 14, "Российская Федерация"),
    ("RU", 15, "ロシア連邦"), ("RU", 2, "俄罗斯联邦"), ("RU", 0, "俄羅斯聯邦"),
    ("RU", 16, "러시아 연방"),
    ("BT", 33, "Bhutan"),
]

# Hong Kong and Macao as special administrative regions: one long name per
# language below; the given ones are kept as they are, the others are the
# locale's long form of the region's name.
SAR_LANGUAGES = {
    "HK": (0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 24, 27, 29,
           31, 32, 34, 35),
    "MO": (0, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 24, 27, 29,
           31, 32, 34, 35),
}
SAR_GIVEN = {
    ("HK", 0): ["中華人民共和國香港特別行政區"],
    ("HK", 2): ["中国香港特别行政区"],
    ("HK", 3): ["Hong Kong SAR China"],
    ("HK", 31): ["Hong Kong SAR China"],
    ("HK", 34): ["Hong Kong SAR China"],
    ("HK", 4): ["Sonderverwaltungszone Hongkong"],
    ("HK", 5): ["R.A.S. chinoise de Hong Kong"],
    ("HK", 6): ["Regione Amministrativa Speciale di Hong Kong della Repubblica Popolare Cinese"],
    ("HK", 8): ["Hongkong S.A.R. Kina"],
    ("HK", 11): ["Hongkong S.A.R. Kina"],
    ("HK", 16): ["홍콩, 중국 특별행정구"],
    ("MO", 3): ["Macau", "Macau SAR China"],
}
# The column whose locale gives the long form when no name is given
# (the English columns read the English locale).
SAR_LOCALE_OF_COLUMN = {3: ["en"], 34: ["en"]}

# Where the locale's usual name repeats one of the country's alternative
# names in the same language, the main name is the official long form.
OFFICIAL_LONG_FORMS = {
    (0, "CN"): "中華人民共和國",
    (0, "CZ"): "捷克共和國",
    (12, "KR"): "Republiek Korea",
    (33, "BT"): "Vương quốc Bhutan",
}

# Territories whose locale name is looked up under another code.
CLDR_CODE = {"UK": "GB"}


class GenError(Exception):
    pass


def read_codes(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    body = text[re.search(r"CountryCode\[\w+\]\[3\]", text).start():]
    body = body[:body.index("};")]
    codes = re.findall(r'u"([A-Z]{2})"', body)
    if len(codes) != 200 or len(set(codes)) != 200:
        raise GenError(f"{path}: expected 200 distinct country codes, found {len(codes)}")
    return codes


class Locale:
    """Territory names of one CLDR locale: default, short and variant forms."""

    def __init__(self, main_dir, name):
        path = os.path.join(main_dir, name + ".xml")
        self.name = name
        self.forms = {}
        root = ET.parse(path).getroot()
        for t in root.findall("./localeDisplayNames/territories/territory"):
            alt = t.get("alt") or "default"
            self.forms[(t.get("type"), alt)] = t.text or ""

    def get(self, code, alt="default"):
        return self.forms.get((CLDR_CODE.get(code, code), alt))


class Chain:
    """A locale with its fallbacks (pt_PT falls back to pt name by name)."""

    def __init__(self, locales):
        self.locales = locales

    def get(self, code, alt="default"):
        for loc in self.locales:
            name = loc.get(code, alt)
            if name is not None:
                return name
        return None

    def describe(self):
        return "/".join(l.name for l in self.locales)


def strip_trailing_group(name):
    """"Myanmar (Burma)" -> "Myanmar"; also for full-width parentheses."""
    return re.sub(r"\s*[（(][^()（）]*[)）]\s*$", "", name)


def fold(name):
    """The table's case folding, code unit by code unit (UTF-16)."""
    out = []
    for c in utf16_units(name):
        if 0x41 <= c <= 0x5A or 0xC0 <= c <= 0xDE:
            c += 0x20
        elif (0x100 <= c <= 0x136 and c % 2 == 0) or (0x139 <= c <= 0x147 and c % 2 == 1) \
                or (0x14A <= c <= 0x176 and c % 2 == 0) or (0x179 <= c <= 0x17D and c % 2 == 1):
            c += 1
        elif 0x391 <= c <= 0x3A9:
            c += 0x20
        elif 0x400 <= c <= 0x40F:
            c += 0x50
        elif 0x410 <= c <= 0x41F:
            c += 0x20
        out.append(c)
    return tuple(out)


def utf16_units(name):
    data = name.encode("utf-16-le")
    return tuple(int.from_bytes(data[i:i + 2], "little") for i in range(0, len(data), 2))


def main_name(chain, code):
    """The usual name of a country in one locale."""
    if code in ("HK", "MO"):
        name = chain.get(code, "short") or chain.get(code)
    elif code == "MM":
        name = chain.get(code, "short") or strip_trailing_group(chain.get(code) or "")
    else:
        name = chain.get(code)
    if not name:
        raise GenError(f"{chain.describe()}: no name for {code}")
    return name


def build_entries(cldr, codes):
    main_dir = os.path.join(cldr, "common", "main")
    cache = {}

    def chain_of(names):
        for n in names:
            if n not in cache:
                cache[n] = Locale(main_dir, n)
        return Chain([cache[n] for n in names])

    chains = {col: chain_of(locs) for col, locs in LOCALE_COLUMNS.items()}
    index_of = {c: i for i, c in enumerate(codes)}
    if len(ENGLISH) != len(codes):
        raise GenError("the English list must have one name per country")

    # Main names: (country index, column) -> name.
    main = {}
    for i, code in enumerate(codes):
        main[(i, 3)] = ENGLISH[i]
        main[(i, 34)] = SECOND_ENGLISH.get(code, ENGLISH[i])
        for col, chain in chains.items():
            main[(i, col)] = main_name(chain, code)
    for (col, code), name in OWN_NAMES.items():
        main[(index_of[code], col)] = name

    alternatives = [(index_of[code], lang, name) for code, lang, name in ALTERNATIVES]
    for code, langs in SAR_LANGUAGES.items():
        for lang in langs:
            given = SAR_GIVEN.get((code, lang))
            if given is None:
                chain = chains.get(lang) or chain_of(SAR_LOCALE_OF_COLUMN[lang])
                long_form = chain.get(code)
                if not long_form or long_form == main[(index_of[code], lang)]:
                    raise GenError(f"{chain.describe()}: no long form for {code}")
                given = [long_form]
            alternatives += [(index_of[code], lang, name) for name in given]

    use_official_long_forms(main, alternatives, codes)
    use_variants_for_shared_names(main, alternatives, chains, codes)

    entries = [(name, i, col) for (i, col), name in main.items()]
    entries += [(name, i, lang) for i, lang, name in alternatives]
    check_entries(entries, codes)
    return main, entries


def use_official_long_forms(main, alternatives, codes):
    used = set()
    for i, lang, name in alternatives:
        if main.get((i, lang)) == name:
            key = (lang, codes[i])
            if key not in OFFICIAL_LONG_FORMS:
                raise GenError(f"{codes[i]} in column {lang}: main name {name!r} repeats "
                               "an alternative name and no official long form is known")
            main[(i, lang)] = OFFICIAL_LONG_FORMS[key]
            used.add(key)
    unused = set(OFFICIAL_LONG_FORMS) - used
    if unused:
        raise GenError(f"official long forms no longer needed: {sorted(unused)}")


def use_variants_for_shared_names(main, alternatives, chains, codes):
    """Where one locale name denotes two countries, both take the variant."""
    owners = {}
    for (i, col), name in main.items():
        owners.setdefault(fold(name), []).append(("main", i, col))
    for i, lang, name in alternatives:
        owners.setdefault(fold(name), []).append(("alternative", i, lang))
    for key, users in sorted(owners.items()):
        if len({i for _, i, _ in users}) < 2:
            continue
        for kind, i, col in users:
            chain = chains.get(col)
            variant = chain.get(codes[i], "variant") if chain and kind == "main" else None
            if not variant:
                shown = ", ".join(f"{codes[j]}/{c}" for _, j, c in users)
                raise GenError(f"name {main.get((i, col))!r} belongs to several countries "
                               f"({shown}) and has no variant in column {col}")
            print(f"note: {main[(i, col)]!r} ({codes[i]}, column {col}) names several "
                  f"countries; using {variant!r}", file=sys.stderr)
            main[(i, col)] = variant


def check_entries(entries, codes):
    seen = set()
    country_of = {}
    for name, i, lang in entries:
        units = utf16_units(name)
        if not 1 <= len(units) <= MAX_NAME:
            raise GenError(f"{codes[i]}/{lang}: name {name!r} has {len(units)} code units")
        if 0 in units:
            raise GenError(f"{codes[i]}/{lang}: name {name!r} holds a terminator")
        if (name, i, lang) in seen:
            raise GenError(f"{codes[i]}/{lang}: name {name!r} given twice")
        seen.add((name, i, lang))
        other = country_of.setdefault(fold(name), i)
        if other != i:
            raise GenError(f"name {name!r} belongs to {codes[other]} and {codes[i]}")


def sort_key(entry):
    name, i, lang = entry
    units = utf16_units(name)
    return (len(units), fold(name), units, lang, i)


def layout(entries):
    """Sorts the entries; returns them with their positions, CtryLenPos and the
    table length in code units."""
    entries = sorted(entries, key=sort_key)
    lengths = [len(utf16_units(name)) for name, _, _ in entries]
    positions, total = [], 0
    for length in lengths:
        positions.append(total)
        total += length + 3
    # CtryLenPos[L]: the first entry of length L or more (the table's end when
    # there is none); CtryLenPos[0] = CtryLenPos[1] as there are no empty names.
    len_pos = []
    for l in range(MAX_NAME + 2):
        first = next((p for p, n in zip(positions, lengths) if n >= l), total)
        len_pos.append(first)
    return entries, positions, len_pos, total


def c_literal_pieces(name):
    """The name as adjacent u"" literals; invisible characters are escaped."""
    pieces, current = [], []
    for ch in name:
        cat = unicodedata.category(ch)
        if ch in '"\\':
            current.append("\\" + ch)
        elif cat[0] in "LMNPS" or ch == " ":
            current.append(ch)
        else:
            if current:
                pieces.append("".join(current))
                current = []
            for unit in utf16_units(ch):
                pieces.append(f"\\x{unit:04X}")
    current.append("\\0")
    pieces.append("".join(current))
    return " ".join(f'u"{p}"' for p in pieces)


def render(entries, positions, len_pos, total, codes, main_positions):
    out = []
    w = out.append
    w("// Generated by `tools/datagen/gen_country_names.py --codes address/include/address/country_codes.h"
      " --output address/countries/country_name_tab.cpp`; do not edit.")
    w("// Source: the CLDR locale files (Debian unicode-cldr-core).")
    w("//")
    w(f"// {len(entries)} entries, {total} code units.  Entry: name, U+0000, country index,")
    w("// language number; sorted by name length, then by QSortCompare1_add.")
    w('#include "countries/country_name_tab.h"')
    w("")
    w("namespace addr::countries {")
    w("")
    w("constexpr char16_t CountryNameTab[] =")
    for (name, i, lang), pos in zip(entries, positions):
        w(f'    {c_literal_pieces(name)} u"\\x{i:04X}\\x{lang:04X}"  // {pos} {codes[i]} {lang}')
    w("    ;")
    w("")
    w("constexpr std::int32_t CtryLenPos[kCtryLenPosCount] = {")
    for start in range(0, len(len_pos), 8):
        w("    " + " ".join(f"{v}," for v in len_pos[start:start + 8]))
    w("};")
    w("")
    w("constexpr std::int32_t CtryNamePos[kCountryNameRows * kCountryNameColumns] = {")
    for i, code in enumerate(codes):
        row = [main_positions.get((i, col), -1) for col in range(COLUMNS)]
        w(f"    // {i} {code}")
        for start in range(0, COLUMNS, 12):
            w("    " + " ".join(f"{v}," for v in row[start:start + 12]))
    w("};")
    w("")
    w(f"static_assert(sizeof(CountryNameTab) / sizeof(CountryNameTab[0]) == {total} + 1);")
    w("")
    w("}  // namespace addr::countries")
    return "\n".join(out) + "\n"


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--cldr", default="/usr/share/unicode/cldr")
    ap.add_argument("--codes", required=True)
    ap.add_argument("--output", required=True)
    ap.add_argument("--compare")
    args = ap.parse_args()

    if not os.path.isfile(os.path.join(args.cldr, "common", "main", "en.xml")):
        print(f"CLDR locale data not found under {args.cldr}; skipped", file=sys.stderr)
        return SKIP
    try:
        codes = read_codes(args.codes)
        main_names, entries = build_entries(args.cldr, codes)
    except GenError as e:
        print(f"gen_country_names: {e}", file=sys.stderr)
        return 1
    entries, positions, len_pos, total = layout(entries)
    main_positions = {}
    for (name, i, lang), pos in zip(entries, positions):
        if main_names.get((i, lang)) == name:
            main_positions[(i, lang)] = pos
    text = render(entries, positions, len_pos, total, codes, main_positions)
    with open(args.output, "w", encoding="utf-8") as f:
        f.write(text)
    print(f"{len(entries)} entries, {total} code units", file=sys.stderr)
    if args.compare:
        with open(args.compare, encoding="utf-8") as f:
            if f.read() != text:
                print(f"{args.compare} differs from the freshly generated {args.output}; "
                      "rerun the generator and commit the result", file=sys.stderr)
                return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
