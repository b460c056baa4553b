"""The decisions and helpers a host calls, and the scrambler."""
import pickle

import pytest

import cardaddr


@pytest.mark.parametrize("code,language,name", [
    ("JP", 15, "日本"), ("DE", 4, "Deutschland"), ("de", 3, "Germany"), (" kr ", 16, "대한민국"),
    ("TW", 1, "台灣"), ("BR", 21, "Brazil"), ("US", -1, None), ("US", 34, "United States"), ("ZZ", 3, None),
    ("", 3, None), ("USA", 3, None),
])
def test_country_name(code, language, name):
    assert cardaddr.country_name(code, language) == name


@pytest.mark.parametrize("text,code,language,default,name", [
    ("東京", "JP", 15, -1, "日本"), ("Tokyo", "JP", 15, -1, "Japan"),
    ("台北市", "TW", -1, -1, "台灣"), ("서울", "KR", -1, -1, "대한민국"),
    ("Москва", "RU", -1, -1, "Россия"), ("Київ", "UA", -1, -1, "Ukraine"),
    ("Київ", "UA", -1, 14, "Украина"), ("Ulan", "MN", -1, 15, "モンゴル"),
    ("any", "ZZ", 3, 3, ""),
])
def test_decide_country_name(text, code, language, default, name):
    assert cardaddr.decide_country_name(text, country=code, language=language,
                                        default_language=default) == name


@pytest.mark.parametrize("args,kwargs,want", [
    (("US",), {}, (2, "US")), (("JP",), {}, (4, "JP")), (("JP",), {"english": True}, (2, "JP")),
    (("KR",), {}, (5, "KR")), (("ru",), {}, (9, "RU")), (("CA",), {}, (8, "CA")),
    ((None, "Japan"), {}, (4, "JP")), (("", "Deutschland"), {}, (3, "DE")),
    ((None, None), {}, (2, None)), ((None, None), {"language": 15}, (4, None)),
])
def test_decide_format(args, kwargs, want):
    got = cardaddr.decide_format(*args, **kwargs)
    assert tuple(got) == want
    assert got.format_id == want[0]


def test_name_and_language_lookups():
    code, languages = cardaddr.country_from_name("Deutschland")
    assert code == "DE" and 4 in languages
    assert cardaddr.country_from_name("Atlantis") is None
    assert cardaddr.language_of_country("KR") == 16
    assert cardaddr.language_of_country("ZZ") is None
    assert cardaddr.language_of_windows_id(0x0412) == 16
    assert cardaddr.language_of_windows_id(0x0409) == 3
    assert cardaddr.language_of_windows_id(0x9999) is None


def test_hanja_to_hangul():
    assert cardaddr.hanja_to_hangul("中區, 서울") == "중구, 서울"
    assert cardaddr.hanja_to_hangul("") == ""
    assert cardaddr.hanja_to_hangul("abc 𠀋") == "abc 𠀋"
    with pytest.raises(ValueError):
        cardaddr.hanja_to_hangul("中\0區")


def rc4(key, data):
    s = list(range(256))
    j = 0
    for i in range(256):
        j = (j + s[i] + key[i % len(key)]) & 0xFF
        s[i], s[j] = s[j], s[i]
    out, i, j = bytearray(), 0, 0
    for b in data:
        i = (i + 1) & 0xFF
        j = (j + s[i]) & 0xFF
        s[i], s[j] = s[j], s[i]
        out.append(b ^ s[(s[i] + s[j]) & 0xFF])
    return bytes(out)


def server_response(plain, key):
    # As the server makes one (with the build's default response keys):
    # RC4 layer A, then layer B, then scrambled with the client's key, whose
    # UTF-16 units are read low byte first.
    layered = rc4(b"Gildmoor5831", rc4(b"SableRiverHub", plain))
    return cardaddr.scramble(layered, key.encode("utf-16-le"))


@pytest.mark.parametrize("plain", [b"x", b'{"status":"ok"}', bytes(range(256)) * 12])
def test_decode_response_gives_the_plain_bytes(plain):
    assert cardaddr.decode_response(server_response(plain, "key"), "key") == plain
    assert cardaddr.decode_response(bytearray(server_response(plain, "키")), "키") == plain


@pytest.mark.parametrize("call,code", [
    (lambda: cardaddr.decode_response(server_response(b"data", "key"), "kez"), -2),
    (lambda: cardaddr.decode_response(b"\x01", "key"), -307),
    (lambda: cardaddr.decode_response(b"abc", ""), -307),
    (lambda: cardaddr.encode_request(b""), -307),
    (lambda: cardaddr.scramble(b"x", b""), -307),
    (lambda: cardaddr.unscramble(cardaddr.scramble(b"abc", b"k1"), b"k2"), -2),
])
def test_scrambler_codes(call, code):
    with pytest.raises(cardaddr.ScramblerError) as e:
        call()
    assert e.value.code == code
    again = pickle.loads(pickle.dumps(e.value))
    assert (type(again), again.code) == (cardaddr.ScramblerError, code)


def test_encode_request_is_the_url_key_chain():
    data = "명함 card ✓".encode()
    payload = cardaddr.encode_request(data)
    assert len(payload) == len(data) + 2
    assert cardaddr.unscramble(payload, b"SableRiverHubV7.3") == data
    assert cardaddr.unscramble(cardaddr.scramble(b"\0\xff", b"k"), b"k") == b"\0\xff"
    with pytest.raises(TypeError):
        cardaddr.encode_request("text")


def test_version_and_types():
    import importlib.resources
    import re
    assert re.fullmatch(r"\d+\.\d+\.\d+", cardaddr.__version__)
    files = importlib.resources.files("cardaddr")
    assert files.joinpath("py.typed").is_file() and files.joinpath("_native.pyi").is_file()
    assert cardaddr.normalize.__doc__ and cardaddr.normalize_many.__doc__
