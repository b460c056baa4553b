"""What a field may hold: None, NaN and empty alike; NUL refused; lone
surrogates and characters beyond U+FFFF as UTF-16 units; the 1,023-unit cut;
the types and shapes normalize_many takes; errors="record"."""
import math
import pickle
import threading

import pytest

import cardaddr

RESULT = ("line", "slice_start", "slice_length", "country_name", "format_id")
BASE = ("Suite 100, 1600 Main Street", "Springfield", "IL", "62701", "US")


@pytest.mark.parametrize("empty", [None, "", float("nan")])
def test_none_nan_and_empty_are_alike(empty):
    want = cardaddr.normalize(BASE[0], BASE[1], None, None, BASE[4])
    assert cardaddr.normalize(BASE[0], BASE[1], empty, empty, BASE[4]) == want
    many = cardaddr.normalize_many([BASE[0]], [BASE[1]], [empty], [empty], [BASE[4]])
    assert tuple(getattr(many, k)[0] for k in RESULT) == tuple(want)


def test_result_is_small_immutable_and_pickles():
    r = cardaddr.normalize(*BASE)
    assert r.line == "1600 Main Street, Springfield, IL, 62701"
    assert (r.slice_start, r.slice_length, r.country_name, r.format_id) == (11, 16, "United States", 2)
    with pytest.raises((AttributeError, TypeError)):
        r.line = "x"
    assert pickle.loads(pickle.dumps(r)) == r
    assert type(pickle.loads(pickle.dumps(r))) is cardaddr.Result
    many = cardaddr.normalize_many([BASE[0]], [BASE[1]], countries=["US"])
    assert pickle.loads(pickle.dumps(many)) == many


@pytest.mark.parametrize("field", range(5))
def test_nul_in_any_field(field):
    args = list(BASE)
    args[field] = args[field][:1] + "\0" + args[field][1:]
    name = ("street", "city", "state", "zip", "country")[field]
    with pytest.raises(ValueError, match=f'a NUL character in "{name}"'):
        cardaddr.normalize(*args)
    columns = [[v, v] for v in BASE]
    columns[field][1] = args[field]
    with pytest.raises(ValueError, match=f'row 1: a NUL character in "{name}"'):
        cardaddr.normalize_many(*columns)
    got = cardaddr.normalize_many(*columns, errors="record")
    assert got.error == [None, f'a NUL character in "{name}"']
    assert [got.line[1], got.slice_start[1], got.country_name[1], got.format_id[1]] == [None] * 4
    assert got.line[0] == cardaddr.normalize(*BASE).line


def test_other_types_raise_or_become_error_entries():
    with pytest.raises(TypeError, match='"city" must be a string, a number or null, not bytes'):
        cardaddr.normalize("1 Main St", b"Springfield")
    got = cardaddr.normalize_many(["1 Main St", "2 Main St"], [["x"], "Springfield"],
                                  errors="record")
    assert got.error[0] == '"city" must be a string, a number or null, not list'
    assert got.line[1] == "2 Main St, Springfield"
    with pytest.raises(TypeError, match="row 0"):
        cardaddr.normalize_many(["1 Main St"], [1.5])
    with pytest.raises(ValueError, match="errors must be"):
        cardaddr.normalize_many(["x"], errors="ignore")


def test_numbers_are_their_digits():
    assert cardaddr.normalize("1 Main St", zip=62701) == cardaddr.normalize("1 Main St", zip="62701")
    np = pytest.importorskip("numpy")
    got = cardaddr.normalize_many(["1 Main St"], zips=np.array([62701], dtype=np.int64))
    assert got.line == ["1 Main St, 62701"]


@pytest.mark.parametrize("street,country", [
    ("\ud800", "KR"), ("강남구 \udc00 테헤란로 152", "KR"), ("1 Main \udfff Street", "US"),
    ("千代田区\ud83d丸の内1", "JP"), ("\ud800\udc00", "CN"),
])
def test_lone_surrogates_are_units_and_never_crash(street, country):
    r = cardaddr.normalize(street, "City", country=country)
    assert r.line.endswith(", City")
    # What the engine kept of the street is the street's own units.
    units = street.encode("utf-16-le", "surrogatepass")
    kept = units[2 * max(r.slice_start, 0):][: 2 * r.slice_length] if r.slice_length > 0 else units
    assert r.line.encode("utf-16-le", "surrogatepass").startswith(kept)
    many = cardaddr.normalize_many([street], ["City"], countries=[country])
    assert many.line[0] == r.line


def test_characters_beyond_the_bmp_are_pairs():
    r = cardaddr.normalize("𠀋 1", "😀", country="JP")
    assert r.line == "𠀋 1, 😀"


def test_long_street_is_cut_at_1023_units(addrnorm, jsonl):
    # No country: the whole street goes into the line, which is cut.
    street = "강남구 테헤란로 152 " + "x" * 100_000
    r = cardaddr.normalize(street, "Springfield", "IL")
    assert len(r.line.encode("utf-16-le")) == 2 * 1023
    assert r.line == street[:1023]
    assert cardaddr.normalize_many([street], ["Springfield"], ["IL"]).line == [r.line]
    want = jsonl(addrnorm, [{"street": street, "city": "Springfield", "state": "IL"}])[0]
    assert tuple(r) == tuple(want[k] for k in RESULT)


def test_cut_through_a_pair_as_addrnorm_writes_it(addrnorm, jsonl):
    # The 1,023rd unit is the first half of a pair: the line ends as
    # addrnorm's does (the composer's rule, shared by every door).
    street = "a" * 1022 + "😀" + "b" * 10
    r = cardaddr.normalize(street)
    assert len(r.line) == 1023 and r.line[:1022] == "a" * 1022
    want = jsonl(addrnorm, [{"street": street}])[0]
    assert tuple(r) == tuple(want[k] for k in RESULT)
    assert cardaddr.normalize_many([street]).line == [r.line]


def test_sequences_of_every_kind():
    np = pytest.importorskip("numpy")
    pd = pytest.importorskip("pandas")
    streets = ["1600 Main Street", None, "강남구 테헤란로 152"]
    cities = ["Springfield", "B", float("nan")]
    countries = ["US", "US", "KR"]
    want = cardaddr.normalize_many(streets, cities, countries=countries)
    assert want.line == ["1600 Main Street, Springfield", "B", "강남구 테헤란로 152"]
    for convert in (tuple, lambda v: np.array(v, dtype=object), pd.Series,
                    lambda v: pd.Series(v, dtype="string")):
        assert cardaddr.normalize_many(convert(streets), convert(cities),
                                       countries=convert(countries)) == want
    assert cardaddr.normalize_many(np.array(["1600 Main Street", "", "x"]),
                                   countries=np.array(["US", "US", "US"])).line[0] == "1600 Main Street"
    with pytest.raises(ValueError, match="cities has 2 values"):
        cardaddr.normalize_many(streets, cities[:2])
    with pytest.raises(TypeError, match="single string"):
        cardaddr.normalize_many("1600 Main Street")
    assert cardaddr.normalize_many([]) == cardaddr.Columns([], [], [], [], [], [])


def test_threads_and_batches_give_the_same_columns(corpus_rows):
    rows = corpus_rows * 30  # > 2 batches of 2 threads
    columns = list(zip(*rows))
    one = cardaddr.normalize_many(*columns, threads=1)
    assert cardaddr.normalize_many(*columns, threads=2) == one
    assert cardaddr.normalize_many(*columns, threads=7) == one
    with pytest.raises(ValueError):
        cardaddr.normalize_many(*columns, threads=0)


def test_eight_python_threads_at_once(corpus_rows):
    # Each thread its own slice of the rows (rotated), all running together
    # with the GIL released; every result equals the one-thread result.
    results, failures = {}, []
    def work(k):
        try:
            rows = corpus_rows[k * 100:] + corpus_rows[:k * 100]
            rows = rows * 4
            results[k] = (rows, cardaddr.normalize_many(*zip(*rows), threads=2))
        except Exception as e:  # noqa: BLE001 - reported below
            failures.append(e)
    threads = [threading.Thread(target=work, args=(k,)) for k in range(8)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    assert not failures
    for k, (rows, got) in results.items():
        assert got == cardaddr.normalize_many(*zip(*rows), threads=1), k


def test_language_numbers_are_checked():
    with pytest.raises(ValueError, match="language number"):
        cardaddr.normalize("x", language=64)
    with pytest.raises(ValueError, match="language number"):
        cardaddr.normalize_many(["x"], default_language=-2)


def test_the_first_bad_row_is_the_one_reported():
    # A NUL early and a wrong type in a later batch: the error names the
    # first bad row in input order, whatever batch it falls in.
    streets = ["1600 Main Street"] * 40_000
    streets[5] = "16\x0000 Main Street"
    streets[30_000] = b"1600 Main Street"
    with pytest.raises(ValueError, match='row 5: a NUL character in "street"'):
        cardaddr.normalize_many(streets, threads=2)
    got = cardaddr.normalize_many(streets, threads=2, errors="record")
    assert [i for i, e in enumerate(got.error) if e] == [5, 30_000]
    assert got.error[30_000] == '"street" must be a string, a number or null, not bytes'
