"""Exceptions of cardaddr (a module of its own, so the native part can raise them)."""


class ScramblerError(Exception):
    """The scrambler refused a payload; ``code`` is its negative (or zero) code:
    -2 checksum differs (wrong key or damaged payload), -307 bad argument,
    0 empty result or no memory, -1000 the RC4 stage refused to run."""

    def __init__(self, code: int, message: str = "") -> None:
        super().__init__(code, message)
        self.code = code
        self.message = message

    def __str__(self) -> str:
        return f"scrambler code {self.code}: {self.message}" if self.message else f"scrambler code {self.code}"

    def __reduce__(self):
        return (type(self), (self.code, self.message))
