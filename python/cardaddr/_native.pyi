# Types of the native part of cardaddr.
from typing import Any, Optional, Sequence, Tuple, Union

__version__: str

_Field = Union[str, int, float, None]

class Result(Tuple[str, int, int, str, int]):
    """One normalised address, as addrnorm writes it."""
    @property
    def line(self) -> str: ...
    @property
    def slice_start(self) -> int: ...
    @property
    def slice_length(self) -> int: ...
    @property
    def country_name(self) -> str: ...
    @property
    def format_id(self) -> int: ...
    n_fields: int
    n_sequence_fields: int
    n_unnamed_fields: int

def normalize(
    street: _Field,
    city: _Field = ...,
    state: _Field = ...,
    zip: _Field = ...,
    country: _Field = ...,
    *,
    language: int = ...,
    default_language: int = ...,
    second_language: int = ...,
    english: bool = ...,
) -> Result: ...
def _normalize_many(
    streets: Optional[Sequence[Any]],
    cities: Optional[Sequence[Any]],
    states: Optional[Sequence[Any]],
    zips: Optional[Sequence[Any]],
    countries: Optional[Sequence[Any]],
    threads: Optional[int],
    record_errors: bool,
    language: int,
    default_language: int,
    second_language: int,
    english: bool,
) -> Tuple[list, list, list, list, list, list]: ...
def country_name(country: Optional[str], language: int) -> Optional[str]: ...
def decide_country_name(
    street: Optional[str] = ...,
    city: Optional[str] = ...,
    state: Optional[str] = ...,
    country: Optional[str] = ...,
    *,
    language: int = ...,
    default_language: int = ...,
) -> str: ...
def decide_format(
    country: Optional[str] = ...,
    country_name: Optional[str] = ...,
    *,
    language: int = ...,
    second_language: int = ...,
    english: bool = ...,
) -> Tuple[int, Optional[str]]: ...
def country_from_name(name: Optional[str]) -> Optional[Tuple[str, list[int]]]: ...
def language_of_country(country: Optional[str]) -> Optional[int]: ...
def language_of_windows_id(identifier: int) -> Optional[int]: ...
def hanja_to_hangul(text: Optional[str]) -> str: ...
def encode_request(data: Union[bytes, bytearray, memoryview]) -> bytes: ...
def decode_response(response: Union[bytes, bytearray, memoryview], key: str) -> bytes: ...
def scramble(data: Union[bytes, bytearray, memoryview], key: Union[bytes, bytearray, memoryview]) -> bytes: ...
def unscramble(payload: Union[bytes, bytearray, memoryview], key: Union[bytes, bytearray, memoryview]) -> bytes: ...
