"""cardaddr: the card-address engine for Python.

Normalises the postal addresses a card reader recognised (street, city,
state, postal code, country) for a map search, giving exactly what the
``addrnorm`` program gives: the composed line, the street slice it holds, the
country name in the card's language and the address format id.

    >>> import cardaddr
    >>> cardaddr.normalize("Suite 100, 1600 Main Street", "Springfield", "IL", country="US").line
    '1600 Main Street, Springfield, IL'

``normalize_many`` does whole columns with the GIL released and on several
threads; ``cardaddr.pandas`` and ``cardaddr.dask`` (imported on use) do
DataFrames.  The engine's decisions (country names, format ids, Hanja to
Hangul) and the payload scrambler are here too.
"""
from __future__ import annotations

from typing import Any, NamedTuple, Optional, Sequence

from ._errors import ScramblerError
from ._native import (
    Result,
    __version__,
    country_from_name,
    country_name,
    decide_country_name,
    decode_response,
    encode_request,
    hanja_to_hangul,
    language_of_country,
    language_of_windows_id,
    normalize,
    scramble,
    unscramble,
)
from . import _native

__all__ = [
    "Columns",
    "FormatDecision",
    "Result",
    "ScramblerError",
    "__version__",
    "country_from_name",
    "country_name",
    "decide_country_name",
    "decide_format",
    "decode_response",
    "encode_request",
    "hanja_to_hangul",
    "language_of_country",
    "language_of_windows_id",
    "normalize",
    "normalize_many",
    "scramble",
    "unscramble",
]

Result.__module__ = "cardaddr"


class Columns(NamedTuple):
    """The results of ``normalize_many``, one list per field, in input order.

    A row that ``errors="record"`` turned into an error entry holds None in
    the five result columns and the reason in ``error`` (as addrnorm's error
    record carries the reason and no result); every other row has ``error``
    None."""

    line: list
    slice_start: list
    slice_length: list
    country_name: list
    format_id: list
    error: list


class FormatDecision(NamedTuple):
    """The format decision: the format id (1-10) and the country code it was
    decided for (filled in from the country name when none was given)."""

    format_id: int
    country: Optional[str]


def _column(values: Any) -> Any:
    # A pandas Series or a numpy array: its values as Python objects (missing
    # values come as None, NaN or pd.NA, which the native part reads as
    # empty); anything else is read as the sequence it is.
    if values is None or isinstance(values, (list, tuple)):
        return values
    tolist = getattr(values, "tolist", None)
    return tolist() if tolist is not None else values


def normalize_many(
    streets: Sequence[Any],
    cities: Optional[Sequence[Any]] = None,
    states: Optional[Sequence[Any]] = None,
    zips: Optional[Sequence[Any]] = None,
    countries: Optional[Sequence[Any]] = None,
    *,
    threads: Optional[int] = None,
    errors: str = "raise",
    language: int = -1,
    default_language: int = -1,
    second_language: int = -1,
    english: bool = False,
) -> Columns:
    """Normalises many addresses; returns ``Columns`` in input order.

    The columns are any sequences of equal length (lists, tuples, numpy
    arrays of str or object, pandas Series); a column left out is empty for
    every row, as are None and NaN.  The GIL is released while the engine
    runs, and large inputs are split over ``threads`` threads (default: one
    per core).

    errors="raise" (default): a NUL in a field raises ValueError, a value of
    another type than str, int, None or NaN TypeError, naming the row.
    errors="record": such a row gets an error entry instead (see Columns),
    as ``addrnorm --on-error record`` gives an error record for a bad line.
    """
    if errors not in ("raise", "record"):
        raise ValueError(f"errors must be 'raise' or 'record', not {errors!r}")
    if threads is not None and (isinstance(threads, bool) or not isinstance(threads, int)):
        raise TypeError(f"threads must be an int or None, not {type(threads).__name__}")
    return Columns(*_native._normalize_many(
        _column(streets), _column(cities), _column(states), _column(zips), _column(countries),
        threads, errors == "record", language, default_language, second_language, english))


def decide_format(
    country: Optional[str] = None,
    country_name: Optional[str] = None,
    *,
    language: int = -1,
    second_language: int = -1,
    english: bool = False,
) -> FormatDecision:
    """The address format of a card: decided by the country code, else by the
    written country name (any language of the tables), else by the card's
    languages; with ``english`` East-Asian countries and Russia take format 2.
    """
    return FormatDecision(*_native.decide_format(
        country, country_name, language=language, second_language=second_language,
        english=english))
