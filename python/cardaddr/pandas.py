"""cardaddr for pandas: a DataFrame of addresses to a DataFrame of results.

    >>> import pandas as pd, cardaddr.pandas
    >>> frame = pd.DataFrame({"street": ["1600 Main Street"], "city": ["Springfield"],
    ...                       "country": ["US"]})
    >>> cardaddr.pandas.normalize(frame)["line"].tolist()
    ['1600 Main Street, Springfield']
"""
from __future__ import annotations

from typing import Any, Optional

import numpy as _np
import pandas as _pd

import cardaddr as _cardaddr

__all__ = ["normalize", "RESULT_COLUMNS"]

RESULT_COLUMNS = ("line", "slice_start", "slice_length", "country_name", "format_id")

class _Default:
    """The default of a column argument: the field's own name, when the frame
    has such a column."""

    def __repr__(self) -> str:
        return "<the field's name, if the frame has it>"

    def __reduce__(self):
        return (_default, ())


def _default() -> "_Default":
    return _DEFAULT


_DEFAULT = _Default()


def resolve_columns(columns: Any, **given: Any) -> "dict[str, Optional[str]]":
    """The column to read each field from: a name the caller gave must be in
    ``columns``; a default name the frame lacks leaves the field empty (most
    exports have no state column); None leaves it empty."""
    out = {}
    for field, name in given.items():
        if name is _DEFAULT:
            out[field] = field if field in columns else None
        elif name is None:
            out[field] = None
        elif name not in columns:
            raise KeyError(f"no column {name!r} in the frame (pass None to leave the field empty)")
        else:
            out[field] = name
    if all(v is None for v in out.values()):
        raise KeyError("the frame has none of the columns street, city, state, zip, country")
    return out


def result_meta(prefix: str = "", errors: str = "raise") -> "_pd.DataFrame":
    """An empty frame with the columns and dtypes ``normalize`` returns."""
    dtypes = {"line": object, "slice_start": "int64", "slice_length": "int64",
              "country_name": object, "format_id": "int64"}
    if errors == "record":
        dtypes.update({"slice_start": "Int64", "slice_length": "Int64", "format_id": "Int64",
                       "error": object})
    return _pd.DataFrame({prefix + name: _pd.Series(dtype=t) for name, t in dtypes.items()})


def normalize(
    frame: "_pd.DataFrame",
    street: Any = _DEFAULT,
    city: Any = _DEFAULT,
    state: Any = _DEFAULT,
    zip: Any = _DEFAULT,
    country: Any = _DEFAULT,
    prefix: str = "",
    *,
    threads: Optional[int] = None,
    errors: str = "raise",
    language: int = -1,
    default_language: int = -1,
    second_language: int = -1,
    english: bool = False,
) -> "_pd.DataFrame":
    """The results of every row of ``frame`` as a DataFrame on the same index:
    columns line, slice_start, slice_length, country_name, format_id (each
    name after ``prefix``), and error with ``errors="record"``.

    street, city, state, zip, country name the frame's columns (defaults:
    those names; a default column the frame lacks is empty, None leaves a
    field empty).  Missing values (NaN, None, pd.NA) are empty fields.  The
    other arguments are those of ``cardaddr.normalize_many``.
    """
    names = resolve_columns(frame.columns, street=street, city=city, state=state, zip=zip,
                            country=country)
    cols = {k: (frame[v] if v is not None else None) for k, v in names.items()}
    got = _cardaddr.normalize_many(
        cols["street"], cols["city"], cols["state"], cols["zip"], cols["country"],
        threads=threads, errors=errors, language=language, default_language=default_language,
        second_language=second_language, english=english)
    meta = result_meta(prefix, errors)
    data = {}
    for name in RESULT_COLUMNS + (("error",) if errors == "record" else ()):
        key = prefix + name
        values = getattr(got, name)
        dtype = meta[key].dtype
        # Straight to an array of the column's type: pandas' own casting of a
        # list checks every value again, which costs more than the engine.
        if dtype == _np.int64:
            values = _np.array(values, dtype=_np.int64)
        elif dtype == object:
            values = _np.array(values, dtype=object) if values else _np.empty(0, dtype=object)
        else:
            values = _pd.array(values, dtype=dtype)
        data[key] = _pd.Series(values, index=frame.index, copy=False)
    return _pd.DataFrame(data, index=frame.index, copy=False)
