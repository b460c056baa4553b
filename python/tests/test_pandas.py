"""cardaddr.pandas: the frame's index, column choice, prefix and errors."""
import pytest

pd = pytest.importorskip("pandas")
import cardaddr  # noqa: E402
import cardaddr.pandas  # noqa: E402


def frame():
    return pd.DataFrame({
        "street": ["Suite 100, 1600 Main Street", "강남구 테헤란로 152", None],
        "city": ["Springfield", "서울", "Berlin"],
        "zip": [pd.NA, "06236", "10115"],
        "country": ["US", "KR", "DE"],
        "other": [1, 2, 3],
    }, index=["a", "b", "c"])


def test_result_columns_on_the_same_index():
    out = cardaddr.pandas.normalize(frame())
    assert list(out.index) == ["a", "b", "c"]
    assert list(out.columns) == list(cardaddr.pandas.RESULT_COLUMNS)
    assert out["line"].tolist() == ["1600 Main Street, Springfield", "강남구 테헤란로 152, 서울, 06236",
                                    "Berlin, 10115"]
    assert str(out["format_id"].dtype) == "int64"
    assert out.loc["a"].tolist() == list(cardaddr.normalize("Suite 100, 1600 Main Street",
                                                            "Springfield", country="US"))


def test_column_names_and_prefix():
    f = frame().rename(columns={"street": "addr1"})
    with pytest.raises(KeyError, match="nope"):
        cardaddr.pandas.normalize(f, street="nope")
    out = cardaddr.pandas.normalize(f, street="addr1", zip=None, prefix="norm_")
    assert out["norm_line"]["b"] == "강남구 테헤란로 152, 서울"
    joined = f.join(out)
    assert joined.shape == (3, 5 + 5)


def test_errors_record_column():
    f = frame()
    f.loc["b", "city"] = "서\0울"
    with pytest.raises(ValueError, match="row 1"):
        cardaddr.pandas.normalize(f)
    out = cardaddr.pandas.normalize(f, errors="record")
    assert out["error"].tolist() == [None, 'a NUL character in "city"', None]
    assert out["format_id"].isna().tolist() == [False, True, False]
    assert out.loc["c", "line"] == "Berlin, 10115"


def test_empty_frame():
    out = cardaddr.pandas.normalize(frame().iloc[:0])
    assert len(out) == 0 and list(out.columns) == list(cardaddr.pandas.RESULT_COLUMNS)
