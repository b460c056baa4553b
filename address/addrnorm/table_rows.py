"""The rows of the tab-separated tables addrnorm's test scripts read: blank
lines and lines starting with '#' are skipped; each row comes with its line
number, for messages that point into the table."""


def table_rows(path):
    """Yields (line number, list of cells) for each row of the table."""
    with open(path, encoding="utf-8") as f:
        for number, text in enumerate(f, 1):
            text = text.rstrip("\n")
            if text and not text.startswith("#"):
                yield number, text.split("\t")
