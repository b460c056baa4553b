"""cardaddr for Dask: a Dask DataFrame of addresses to one of results, one
pandas call per partition (so it runs on the workers of a distributed
cluster; each worker needs cardaddr installed).

    >>> import dask.dataframe as dd, cardaddr.dask
    >>> results = cardaddr.dask.normalize(dd.read_csv("cards-*.csv", dtype=str))
    >>> results.to_parquet("normalised/")

This is ``ddf.map_partitions(cardaddr.pandas.normalize, ..., meta=...)``
written out once.
"""
from __future__ import annotations

from typing import Any, Optional

import cardaddr.pandas as _cpd

__all__ = ["normalize"]


def normalize(
    ddf: Any,
    street: Any = _cpd._DEFAULT,
    city: Any = _cpd._DEFAULT,
    state: Any = _cpd._DEFAULT,
    zip: Any = _cpd._DEFAULT,
    country: Any = _cpd._DEFAULT,
    prefix: str = "",
    *,
    threads: Optional[int] = 1,
    errors: str = "raise",
    language: int = -1,
    default_language: int = -1,
    second_language: int = -1,
    english: bool = False,
) -> Any:
    """The results of every row of the Dask DataFrame ``ddf``, partition by
    partition, on the same index and divisions; arguments as in
    ``cardaddr.pandas.normalize``.  ``threads`` defaults to 1 per partition:
    Dask already runs partitions side by side."""
    names = _cpd.resolve_columns(ddf.columns, street=street, city=city, state=state, zip=zip,
                                 country=country)
    return ddf.map_partitions(
        _cpd.normalize, names["street"], names["city"], names["state"], names["zip"],
        names["country"], prefix,
        threads=threads, errors=errors, language=language, default_language=default_language,
        second_language=second_language, english=english,
        meta=_cpd.result_meta(prefix, errors), align_dataframes=False)
