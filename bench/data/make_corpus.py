#!/usr/bin/env python3
"""Writes the mixed benchmark corpus: realistic card addresses of every street
extractor family, as UTF-8 TSV (street, city, state, zip, country) with a
header line.  Deterministic: the same seed always gives the same file.

    bench/data/make_corpus.py > bench/data/addresses.tsv
"""
import random
import sys

R = random.Random(20261216)


def pick(xs):
    return R.choice(xs)


def num(lo=1, hi=999):
    return str(R.randint(lo, hi))


KR_CITIES = [("서울특별시", "강남구"), ("서울特別市", "中區"), ("부산광역시", "해운대구"), ("경기도", "성남시 분당구"),
             ("대구광역시", "수성구"), ("인천광역시", "연수구")]
KR_ROADS = ["테헤란로", "세종대로", "明洞길", "해운대해변로", "판교역로", "동대구로", "컨벤시아대로"]
KR_DONGS = ["역삼동", "明洞", "우동", "삼평동", "범어동", "송도동"]
KR_BUILDINGS = ["삼성빌딩", "한국타워", "大韓빌딩", "미래센터"]


def korean():
    city, gu = pick(KR_CITIES)
    if R.random() < 0.5:
        street = f"{gu} {pick(KR_ROADS)} {num(1, 400)}"
    else:
        street = f"{gu} {pick(KR_DONGS)} {num(1, 999)}-{num(1, 99)}"
    r = R.random()
    if r < 0.4:
        street += f" {pick(KR_BUILDINGS)} {num(1, 30)}층"
    elif r < 0.6:
        street += f" {num(1, 20)}층 {num(101, 2500)}호"
    return street, city, "", f"{R.randint(1000, 63999):05d}", pick(["KR", "KR", "KR", "KP"])


JP_PLACES = [("東京都", "千代田区丸の内"), ("東京都", "中央区銀座"), ("大阪府", "大阪市北区梅田"), ("愛知県", "名古屋市中村区名駅"),
             ("福岡県", "福岡市博多区博多駅前"), ("北海道", "札幌市中央区北一条西")]
JP_BUILDINGS = ["丸の内ビル", "銀座タワー", "梅田スカイビル", "ミッドランドスクエア", "博多センター"]


def japanese():
    pref, town = pick(JP_PLACES)
    r = R.random()
    if r < 0.4:
        street = f"{town}{num(1, 9)}丁目{num(1, 30)}番{num(1, 20)}号"
    elif r < 0.7:
        street = f"{town}{num(1, 9)}-{num(1, 30)}-{num(1, 20)}"
    else:
        street = f"{town}{num(1, 9)}番地の{num(1, 20)}"
    if R.random() < 0.5:
        street += f" {pick(JP_BUILDINGS)}{num(2, 40)}F"
    return street, pref, "", f"{R.randint(100, 999)}-{R.randint(0, 9999):04d}", "JP"


ZH_PLACES = [("TW", "台北市", "信義區信義路五段"), ("TW", "台北市", "中山區南京東路二段"), ("TW", "高雄市", "前鎮區中山二路"),
             ("CN", "上海市", "浦东新区世纪大道"), ("CN", "北京市", "朝阳区建国路"), ("CN", "深圳市", "南山区科技园路"),
             ("HK", "香港", "中環皇后大道中"), ("HK", "九龍", "尖沙咀彌敦道"), ("SG", "新加坡", "乌节路")]


def chinese():
    code, city, road = pick(ZH_PLACES)
    street = f"{road}{num(1, 300)}號" if code in ("TW", "HK") else f"{road}{num(1, 300)}号"
    r = R.random()
    if r < 0.5:
        street += f"{num(2, 50)}樓" if code in ("TW", "HK") else f"{num(2, 50)}楼"
    elif r < 0.7:
        street += f"{num(1, 30)}樓之{num(1, 9)}" if code == "TW" else f"{num(1, 30)}层{num(101, 3000)}室"
    return street, city, "", "" if code == "HK" else f"{R.randint(100, 999999)}", code


US_STREETS = ["Main St", "Market Street", "Amphitheatre Pkwy", "Broadway", "5th Avenue", "Elm Road", "Sunset Blvd",
              "Mission St", "Lake Shore Drive", "Peachtree Rd NE"]
US_CITIES = [("Mountain View", "CA", "94043"), ("New York", "NY", "10001"), ("Chicago", "IL", "60601"),
             ("San Francisco", "CA", "94105"), ("Atlanta", "GA", "30303"), ("Austin", "TX", "78701")]
UK_STREETS = ["High Street", "Baker Street", "King's Road", "Station Road", "Victoria Embankment", "Church Lane"]
UK_CITIES = [("London", "", "SW1A 1AA"), ("Manchester", "", "M1 1AE"), ("Edinburgh", "", "EH1 1YZ")]
CA_STREETS = ["Yonge Street", "Rue Sainte-Catherine", "Granville St", "Jasper Ave", "Hwy 7"]
CA_CITIES = [("Toronto", "ON", "M5B 2H1"), ("Montreal", "QC", "H3B 1A7"), ("Vancouver", "BC", "V6C 1T2")]
AU_STREETS = ["George Street", "Collins St", "Queen Street Mall", "Hay Street", "Pitt St"]
AU_CITIES = [("Sydney", "NSW", "2000"), ("Melbourne", "VIC", "3000"), ("Brisbane", "QLD", "4000")]
SG_STREETS = ["Orchard Road", "Raffles Place", "Shenton Way", "Ang Mo Kio Ave 3", "Jurong East Street 21"]


def english():
    code = pick(["US", "US", "UK", "CA", "AU", "SG"])
    unit = ""
    r = R.random()
    if r < 0.25:
        unit = pick([f", Suite {num(100, 999)}", f" Apt {num(1, 40)}{pick('ABCD')}", f", Floor {num(2, 60)}",
                     f" #{num(2, 30)}-{num(1, 99):0>2}"])
    if code == "US":
        city, state, zip_ = pick(US_CITIES)
        return f"{num(1, 9999)} {pick(US_STREETS)}{unit}", city, state, zip_, code
    if code == "UK":
        city, state, zip_ = pick(UK_CITIES)
        return f"{pick(['Flat ' + num(1, 20) + ', ', ''])}{num(1, 300)} {pick(UK_STREETS)}", city, state, zip_, code
    if code == "CA":
        city, state, zip_ = pick(CA_CITIES)
        return f"{num(1, 9999)} {pick(CA_STREETS)}{unit}", city, state, zip_, code
    if code == "AU":
        city, state, zip_ = pick(AU_CITIES)
        return f"Level {num(1, 40)}, {num(1, 500)} {pick(AU_STREETS)}", city, state, zip_, code
    return f"{num(1, 400)} {pick(SG_STREETS)}{unit}", "Singapore", "", f"{R.randint(10000, 829999):06d}", code


EU = {
    "FR": (["rue de la Paix", "avenue des Champs-Élysées", "boulevard Haussmann", "place Bellecour"],
           [("Paris", "75002"), ("Lyon", "69002")], "{n} {s}, {f}e étage"),
    "DE": (["Hauptstraße", "Friedrichstraße", "Königsallee", "Marienplatz"],
           [("Berlin", "10117"), ("München", "80331"), ("Düsseldorf", "40212")], "{s} {n}, {f}. OG"),
    "IT": (["Via Roma", "Via del Corso", "Corso Buenos Aires", "Piazza Navona"],
           [("Roma", "00186"), ("Milano", "20124")], "{s} {n}, piano {f}"),
    "ES": (["Calle Mayor", "Gran Vía", "Paseo de la Castellana", "Avenida Diagonal"],
           [("Madrid", "28013"), ("Barcelona", "08008")], "{s} {n}, {f}º"),
    "PT": (["Rua Augusta", "Avenida da Liberdade", "Rua de Santa Catarina"],
           [("Lisboa", "1100-048"), ("Porto", "4000-447")], "{s} {n}, {f}º andar"),
    "NL": (["Damrak", "Kalverstraat", "Coolsingel", "Herengracht"], [("Amsterdam", "1012 LG"), ("Rotterdam", "3011 AD")],
           "{s} {n}"),
    "SE": (["Drottninggatan", "Kungsgatan", "Storgatan"], [("Stockholm", "111 21"), ("Göteborg", "411 03")], "{s} {n}"),
    "CH": (["Bahnhofstrasse", "Rue du Rhône", "Marktgasse"], [("Zürich", "8001"), ("Genève", "1204")], "{s} {n}"),
    "RU": (["улица Тверская", "Невский проспект", "улица Арбат"], [("Москва", "125009"), ("Санкт-Петербург", "191186")],
           "{s}, д. {n}"),
    "AT": (["Kärntner Straße", "Mariahilfer Straße", "Getreidegasse"], [("Wien", "1010"), ("Salzburg", "5020")],
           "{s} {n}/{f}"),
    "FI": (["Mannerheimintie", "Aleksanterinkatu", "Hämeenkatu"], [("Helsinki", "00100"), ("Tampere", "33100")],
           "{s} {n}"),
    "NO": (["Karl Johans gate", "Storgata", "Bryggen"], [("Oslo", "0154"), ("Bergen", "5003")], "{s} {n}"),
    "DK": (["Strøget", "Vesterbrogade", "Nørrebrogade"], [("København", "1160"), ("Aarhus", "8000")], "{s} {n}, {f}. sal"),
    "BE": (["Rue Neuve", "Meir", "Avenue Louise"], [("Bruxelles", "1000"), ("Antwerpen", "2000")], "{s} {n}"),
    "BR": (["Avenida Paulista", "Rua Oscar Freire", "Avenida Atlântica"], [("São Paulo", "01310-100"),
                                                                           ("Rio de Janeiro", "22021-001")],
           "{s}, {n}, {f}º andar"),
    "MX": (["Avenida Reforma", "Calle Madero", "Avenida Insurgentes Sur"], [("Ciudad de México", "06600")],
           "{s} {n}, Piso {f}"),
    "HU": (["Andrássy út", "Váci utca", "Rákóczi út"], [("Budapest", "1061")], "{s} {n}. {f}. emelet"),
    "TR": (["İstiklal Caddesi", "Bağdat Caddesi", "Atatürk Bulvarı"], [("İstanbul", "34433"), ("Ankara", "06420")],
           "{s} No: {n} Kat: {f}"),
    "PL": (["ulica Marszałkowska", "Nowy Świat", "ulica Floriańska"], [("Warszawa", "00-624"), ("Kraków", "31-019")],
           "{s} {n}/{f}"),
    "ID": (["Jalan Sudirman", "Jl. M.H. Thamrin", "Jalan Gatot Subroto"], [("Jakarta", "10350")], "{s} No. {n}"),
}


def european():
    code = pick(sorted(EU))
    streets, cities, form = EU[code]
    city, zip_ = pick(cities)
    street = form.format(s=pick(streets), n=num(1, 200), f=num(1, 9))
    return street, city, "", zip_, code


LATIN_ASIA = [
    ("MY", ["Jalan Ampang", "Jalan Bukit Bintang", "Lorong Maarof"], "Kuala Lumpur", "50450",
     "Lot {n}, {s}, Taman Desa"),
    ("IN", ["MG Road", "Linking Road", "Park Street"], "Mumbai", "400050", "Flat {n}, {s}, Bandra West"),
    ("JP", ["Ginza", "Umeda", "Marunouchi"], "Tokyo", "104-0061", "{f}F, {n}-2-3 {s}, Chuo-ku"),
    ("KR", ["Teheran-ro", "Sejong-daero", "Gangnam-daero"], "Seoul", "06236", "{n} {s}, Gangnam-gu"),
    ("TW", ["Xinyi Road Sec. 5", "Zhongxiao East Road", "Nanjing East Road Sec. 2"], "Taipei", "110",
     "{f}F., No. {n}, {s}"),
    ("CN", ["Century Avenue", "Jianguo Road", "Nanjing West Road"], "Shanghai", "200120", "Room 1{n}, {s}"),
    ("HK", ["Queen's Road Central", "Nathan Road", "Des Voeux Road"], "Hong Kong", "", "Flat {f}A, {n} {s}"),
]


def latin_asian():
    code, streets, city, zip_, form = pick(LATIN_ASIA)
    return form.format(s=pick(streets), n=num(1, 300), f=num(2, 40)), city, "", zip_, code


FAMILIES = [korean, japanese, chinese, english, european, latin_asian]


def main():
    out = sys.stdout
    out.write("street\tcity\tstate\tzip\tcountry\n")
    for i in range(2400):
        out.write("\t".join(FAMILIES[i % len(FAMILIES)]()) + "\n")


if __name__ == "__main__":
    main()
