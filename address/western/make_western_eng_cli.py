#!/usr/bin/env python3
"""Writes western_eng_cli.tsv, the addrtool cases of the western street cutting,
from the readable rows below.

Each row gives the street as a user types it, the country code, the part of the
street that addrtool is expected to keep, and optionally city, state and zip.
The table file holds what addrtool prints for it: every argument echoed as
given, then the composed line in hexadecimal.

    make_western_eng_cli.py            rewrite the table
    make_western_eng_cli.py --check    fail when the table differs from the rows
"""
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
TABLE = HERE / "western_eng_cli.tsv"

# (name, country, street, expected street part, city, state, zip)
# An expected part of None means the whole street (nothing was cut out).
ENGLISH = [
    ("US house number, name, keyword", "US", "123 Main St", "123 Main St"),
    ("US city segment is dropped", "US", "123 Main St, Springfield", "123 Main St"),
    ("US direction after the keyword", "US", "123 Main St NW", "123 Main St NW"),
    ("US direction word, apartment dropped", "US", "123 Main Street North, Apt 4",
     "123 Main Street North"),
    ("US suite before the street", "US", "Suite 200, 1600 Pennsylvania Ave",
     "1600 Pennsylvania Ave"),
    ("US suite after the street", "US", "1600 Pennsylvania Ave NW, Suite 200",
     "1600 Pennsylvania Ave NW"),
    ("US number keyword", "US", "No 5 Main St", "No 5 Main St"),
    ("US number range with dash", "US", "12 - 14 Main St", "12 - 14 Main St"),
    ("US number range with ampersand", "US", "12 & 14 Main St", "12 & 14 Main St"),
    ("US street without number", "US", "Main St", "Main St"),
    ("US street without number, three words", "US", "One Main Street", "One Main Street"),
    ("US anchor on the last plain word", "US", "5 Broadway", "5 Broadway"),
    ("US number after the name: whole street", "US", "Broadway 5", None),
    ("US post-office box: whole street", "US", "PO Box 12", None),
    ("UK flat before the street", "UK", "Flat 2, 10 Downing Street", "10 Downing Street"),
    ("UK number after the keyword is left out", "UK", "Baker Street 221B", "Baker Street"),
    ("AU level before the street", "AU", "Level 5, 100 George St", "100 George St"),
    ("CA keyword first", "CA", "1200 rue Sainte-Catherine", "1200 rue Sainte-Catherine"),
    ("CA keyword first, number last: whole street", "CA", "rue Sainte-Catherine 1200", None),
    ("CA rural route number is taken", "CA", "RR 2, 4521 Hwy 7", "2, 4521 Hwy 7"),
    ("US fraction after the house number", "US", "12 1/2 Maple Ave", "12 1/2 Maple Ave"),
    ("US numbered road after the house number", "US", "1500 42 Street", "1500 42 Street"),
    ("US highway number and direction", "US", "4410 Highway 12 W, Suite 3", "4410 Highway 12 W"),
    ("US direction after a comma", "US", "2100 K Street, NW", "2100 K Street, NW"),
    ("US direction with full stops", "US", "455 Q Street N.W. Ste. 12", "455 Q Street N.W"),
    ("US name after the keyword", "US", "4400 W. Avenue K", "4400 W. Avenue K"),
    ("US ordinal floor before the street", "US", "9th Floor 450 N Wells St", "450 N Wells St"),
    ("SG unit number dropped", "SG", "10 Orchard Road #05-12", "10 Orchard Road"),
    ("SG block and avenue number", "SG", "Blk 123 Ang Mo Kio Ave 3 #05-12",
     "Blk 123 Ang Mo Kio Ave 3"),
    ("SG name without keyword before the unit", "SG", "Ang Mo Kio #05-12", "Ang Mo Kio"),
    ("US composed with city and state", "US", "Suite 100, 1600 Main Street", "1600 Main Street",
     "Springfield", "IL", "62701"),
]

ASIAN = [
    ("TW number keyword and road", "TW", "No. 12, Zhongshan Rd.", "No. 12, Zhongshan Rd."),
    ("TW floor dropped, lane number", "TW", "5F, No. 12, Lane 3, Sec. 2, Zhongshan Rd., Taipei",
     "No. 12, Lane 3, Sec. 2, Zhongshan Rd., Taipei"),
    ("TW floor with room number dropped", "TW", "12F-3, No. 7, Xinyi Rd., Sec. 5",
     "No. 7, Xinyi Rd., Sec. 5"),
    ("TW room and floor dropped", "TW", "Rm 5, 3F, No. 100, Nanjing E. Rd.",
     "No. 100, Nanjing E. Rd."),
    ("TW lane before alley", "TW", "Lane 5, Alley 3, No. 7", "5, Alley 3, No. 7"),
    ("CN room dropped", "CN", "Room 501, No. 8 Jianguo Road", "No. 8 Jianguo Road"),
    ("HK flat and floor dropped", "HK", "Flat A, 12/F, 88 Nathan Road", "88 Nathan Road"),
    ("JP floor dropped before block number", "JP", "3F, 1-2-3 Ginza, Chuo-ku",
     "1-2-3 Ginza, Chuo-ku"),
    ("JP building and floor dropped", "JP", "Mori Bldg 5F, 6-10-1 Roppongi", "6-10-1 Roppongi"),
    ("JP chome with number before", "JP", "5 Ginza 1 chome", "5 Ginza 1 chome"),
    ("JP city before the chome dropped", "JP", "Tokyo, Chuo 1 chome", "Chuo 1 chome"),
    ("KR floor dropped", "KR", "3F, 123 Teheran-ro, Gangnam-gu", "123 Teheran-ro, Gangnam-gu"),
    ("KR number before dong", "KR", "5 Yeoksam dong, Gangnam-gu", "5 Yeoksam dong, Gangnam-gu"),
    ("KR number after the keyword: whole street", "KR", "Yeoksam-dong 123", None),
    ("IN flat dropped", "IN", "Flat 3, 12 MG Road, Bangalore", "12 MG Road, Bangalore"),
    ("IN floor dropped", "IN", "2nd Floor, 45 Park Street", "45 Park Street"),
    ("IN kilometre mark", "IN", "12th KM, Mysore Road", "12th KM, Mysore Road"),
    ("MY number keyword and keyword-first street", "MY", "No 12, Jalan 3/4, Taman Maju",
     "No 12, Jalan 3/4, Taman Maju"),
    ("MY level dropped", "MY", "Level 3, 12 Jalan Ampang", "12 Jalan Ampang"),
    ("JP floor at the end: empty slice, whole street", "JP", "Ginza 1-2-3, 5F", None),
]

# One realistic street per country that the western driver serves.
COUNTRIES = [
    ("country US", "US", "Suite 100, 1600 Main Street", "1600 Main Street"),
    ("country UK", "UK", "Flat 3, 221B Baker Street", "221B Baker Street"),
    ("country CA", "CA", "Unit 4, 350 Bay St", "350 Bay St"),
    ("country FR", "FR", "B\u00e2timent B, 12 rue de la Paix", "12 rue de la Paix"),
    ("country DE", "DE", "Hauptstra\u00dfe 5, 2. OG", "Hauptstra\u00dfe 5"),
    ("country IT", "IT", "Via Roma 12, piano III", "Via Roma 12"),
    ("country ES", "ES", "Calle Mayor 12, 3\u00ba", "Calle Mayor 12"),
    ("country PT", "PT", "Rua Augusta 10, 2\u00ba", "Rua Augusta 10"),
    ("country NL", "NL", "Dorpsweg 12 bus 3", "Dorpsweg 12"),
    ("country AU", "AU", "Level 5, 100 George St", "100 George St"),
    ("country SE", "SE", "Drottninggatan 53, 3 tr", "Drottninggatan 53"),
    ("country CH", "CH", "Bahnhofstrasse 10, 2. Stock", "Bahnhofstrasse 10"),
    ("country RU in Cyrillic", "RU", "\u0443\u043b. \u0422\u0432\u0435\u0440\u0441\u043a\u0430"
     "\u044f 7, \u043a\u0432. 5", "\u0443\u043b. \u0422\u0432\u0435\u0440\u0441\u043a\u0430"
     "\u044f 7"),
    ("country RU in Latin letters", "RU", "Office 5, 7 Tverskaya Street", "7 Tverskaya Street"),
    ("country AT", "AT", "Mariahilfer Stra\u00dfe 1, Top 5", "Mariahilfer Stra\u00dfe 1"),
    ("country FI", "FI", "Mannerheimintie 5 A, 3. krs", "Mannerheimintie 5 A"),
    ("country NO", "NO", "Karl Johans gate 22, 3. etasje", "Karl Johans gate 22"),
    ("country DK", "DK", "Vesterbrogade 3, 2. tv", "Vesterbrogade 3"),
    ("country MY", "MY", "Level 3, 12 Jalan Ampang", "12 Jalan Ampang"),
    ("country ID", "ID", "Jl. Sudirman No. 5, Lantai 3", "Jl. Sudirman No. 5"),
    ("country IN", "IN", "2nd Floor, 45 Park Street", "45 Park Street"),
    ("country BE", "BE", "Rue de la Loi 16, bte 3", "Rue de la Loi 16"),
    ("country BR", "BR", "Av. Paulista 1578, apto 12", "Av. Paulista 1578"),
    ("country MX", "MX", "Paseo de la Reforma 222, Piso 3", "Paseo de la Reforma 222"),
    ("country HU", "HU", "Andrassy ut 12, II. emelet", "Andrassy ut 12"),
    ("country TR", "TR", "Gul Sokak No 5 Kat 2", "Gul Sokak No 5"),
    ("country PL", "PL", "ul. Marszalkowska 10, lok. 5", "ul. Marszalkowska 10"),
    ("country TW in Latin letters", "TW", "Rm 5, 3F, No. 100, Nanjing E. Rd.",
     "No. 100, Nanjing E. Rd."),
    ("country CN in Latin letters", "CN", "Room 501, No. 8 Jianguo Road", "No. 8 Jianguo Road"),
    ("country HK in Latin letters", "HK", "Flat A, 12/F, 88 Nathan Road", "88 Nathan Road"),
    ("country SG", "SG", "10 Orchard Road #05-12", "10 Orchard Road"),
    ("country JP in Latin letters", "JP", "Mori Bldg 5F, 6-10-1 Roppongi", "6-10-1 Roppongi"),
    ("country KR in Latin letters", "KR", "3F, 123 Teheran-ro, Gangnam-gu",
     "123 Teheran-ro, Gangnam-gu"),
]

# Long streets, separator runs and streets of more than 32 tokens.
ROBUSTNESS = [
    ("US 40 words before the street", "US", "word " * 40 + "123 Main St", "123 Main St"),
    ("US separator run before and after", "US", "," * 50 + "123 Main St" + ", " * 50,
     "123 Main St"),
    ("US dashes between spaces", "US", "a - " * 30 + "123 Main St NW", "123 Main St NW"),
    ("US only separators: whole street", "US", ", ; : " * 20, None),
    ("US one long word: whole street", "US", "a" * 600, None),
    ("TW 40 floors before the street", "TW", "3F, " * 40 + "No. 12, Zhongshan Rd.",
     "No. 12, Zhongshan Rd."),
    ("KR 40 words before the street", "KR", "word " * 40 + "5 Yeoksam dong", "5 Yeoksam dong"),
    ("JP separator run: whole street", "JP", ",,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,", None),
    ("IN long number run", "IN", "1-" * 200 + "1 MG Road", "1-" * 200 + "1 MG Road"),
]


def hex16(text):
    return "".join("%04X" % ord(c) for c in text)


def row(case):
    name, country, street, expected = case[:4]
    city, state, zip_code = (list(case[4:]) + ["", "", ""])[:3]
    args = [hex16(street), hex16(city), hex16(state), hex16(zip_code), hex16(country)]
    line = ", ".join(part for part in [street if expected is None else expected,
                                       city, state, zip_code] if part)
    stdout = "".join(arg + "\\r\\n" for arg in args) + hex16(line) + "\\n"
    return "\t".join([name, "1", stdout] + args)


def render():
    lines = ["# addrtool on western streets: the street part kept for the map search.",
             "# Generated by make_western_eng_cli.py from its readable rows; do not edit."]
    for title, cases in [("English-writing countries", ENGLISH),
                         ("Latin-script Asian countries", ASIAN),
                         ("One street per western country", COUNTRIES),
                         ("Robustness", ROBUSTNESS)]:
        lines.append("# " + title)
        lines.extend(row(case) for case in cases)
    return "\n".join(lines) + "\n"


def main():
    text = render()
    if "--check" in sys.argv[1:]:
        if TABLE.read_text(encoding="utf-8") != text:
            sys.exit(f"{TABLE.name} differs from the rows of {pathlib.Path(__file__).name}; "
                     "rerun the script")
        return
    TABLE.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
