"""Where the tests find the built programs and data: set by ctest (see
python/CMakeLists.txt), so that the package under test is the staged build."""
import csv
import json
import os
import subprocess

import pytest


def _env(name):
    value = os.environ.get(name)
    if not value:
        pytest.fail(f"{name} is not set; run these tests through ctest (label python)")
    return value


@pytest.fixture(scope="session")
def addrnorm():
    return _env("CARDADDR_ADDRNORM")


@pytest.fixture(scope="session")
def corpus_rows():
    """The bench corpus as rows of the five fields (header dropped)."""
    with open(_env("CARDADDR_CORPUS"), encoding="utf-8", newline="") as f:
        lines = f.read().split("\n")
    rows = []
    for line in lines[1:]:
        if not line.strip():
            continue
        fields = line.rstrip("\r").split("\t")
        rows.append((fields + [""] * 5)[:5])
    return rows


def run_addrnorm_jsonl(addrnorm, records, *options):
    """addrnorm's JSON Lines results for a list of dicts, parsed, in order."""
    text = "".join(json.dumps(r, ensure_ascii=False) + "\n" for r in records)
    done = subprocess.run([addrnorm, "--format", "jsonl", "-q", "--threads", "1", *options],
                          input=text.encode("utf-8"), capture_output=True)
    assert done.returncode in (0, 1), done.stderr.decode(errors="replace")
    return [json.loads(line) for line in done.stdout.decode("utf-8").splitlines()]


@pytest.fixture(scope="session")
def jsonl():
    return run_addrnorm_jsonl
