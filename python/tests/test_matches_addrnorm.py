"""Results are addrnorm's results: the bench corpus through normalize,
normalize_many and the pandas door, row for row against addrnorm's JSON Lines,
with and without the language options."""
import pytest

import cardaddr

FIELDS = ("street", "city", "state", "zip", "country")
RESULT = ("line", "slice_start", "slice_length", "country_name", "format_id")

OPTION_SETS = [
    ({}, []),
    ({"language": 15, "default_language": 3}, ["--language", "15", "--default-language", "3"]),
    ({"language": 16, "second_language": 2, "english": True},
     ["--language", "16", "--second-language", "2", "--english"]),
]


@pytest.mark.parametrize("kwargs,options", OPTION_SETS)
def test_corpus_row_for_row(addrnorm, corpus_rows, jsonl, kwargs, options):
    expected = jsonl(addrnorm, [dict(zip(FIELDS, row)) for row in corpus_rows], *options)
    assert len(expected) == len(corpus_rows)
    columns = list(zip(*corpus_rows))
    many = cardaddr.normalize_many(*columns, threads=2, **kwargs)
    for i, (row, want) in enumerate(zip(corpus_rows, expected)):
        want = tuple(want[k] for k in RESULT)
        assert tuple(cardaddr.normalize(*row, **kwargs)) == want, (i, row)
        assert tuple(getattr(many, k)[i] for k in RESULT) == want, (i, row)
        assert many.error[i] is None


def test_pandas_frame_matches(addrnorm, corpus_rows, jsonl):
    pd = pytest.importorskip("pandas")
    import cardaddr.pandas

    frame = pd.DataFrame(corpus_rows, columns=list(FIELDS),
                         index=pd.RangeIndex(1000, 1000 + 2 * len(corpus_rows), 2))
    out = cardaddr.pandas.normalize(frame, prefix="n_")
    assert list(out.columns) == ["n_" + k for k in RESULT]
    assert out.index.equals(frame.index)
    expected = jsonl(addrnorm, [dict(zip(FIELDS, row)) for row in corpus_rows])
    for (_, got), want in zip(out.iterrows(), expected):
        assert tuple(got) == tuple(want[k] for k in RESULT)


def test_fields_that_differ_only_as_addrnorm_reads_them(addrnorm, jsonl):
    # Empty and missing fields, a code with blanks and in lower case, GB for
    # UK, a postal code given as a number: each against addrnorm.
    cases = [
        ({"street": "Suite 100, 1600 Main Street", "city": "Springfield", "state": "IL",
          "country": " us "}, ("Suite 100, 1600 Main Street", "Springfield", "IL", None, " us ")),
        ({"street": "10 Downing Street", "city": "London", "country": "gb"},
         ("10 Downing Street", "London", None, None, "gb")),
        ({"street": "", "city": "B", "state": "C"}, ("", "B", "C", None, None)),
        ({"street": "강남구 테헤란로 152", "city": "서울", "zip": 6236, "country": "KR"},
         ("강남구 테헤란로 152", "서울", None, 6236, "KR")),
        ({"street": "中區 明洞 1", "country": "kr"}, ("中區 明洞 1", None, None, None, "kr")),
        ({}, (None, None, None, None, None)),
    ]
    expected = jsonl(addrnorm, [c[0] for c in cases])
    for (record, args), want in zip(cases, expected):
        assert tuple(cardaddr.normalize(*args)) == tuple(want[k] for k in RESULT), record
