"""The Dask door on a real cluster: see dask_cluster_check.py."""
import os
import subprocess
import sys

import pytest

pytest.importorskip("dask.dataframe")
pytest.importorskip("distributed")


def test_local_cluster_of_two_spawned_workers():
    script = os.path.join(os.path.dirname(__file__), "dask_cluster_check.py")
    done = subprocess.run([sys.executable, script, os.environ["CARDADDR_CORPUS"]],
                          capture_output=True, text=True, timeout=900)
    assert done.returncode == 0, done.stdout + done.stderr
    assert "equal the single-process result" in done.stdout


def test_map_partitions_in_process():
    import dask
    import dask.dataframe as dd
    import pandas as pd

    import cardaddr.dask
    import cardaddr.pandas

    frame = pd.DataFrame({"street": ["1600 Main Street", "x\0y", "강남구 테헤란로 152"],
                          "addr_country": ["US", "US", "KR"]})
    ddf = dd.from_pandas(frame, npartitions=2)
    with dask.config.set(scheduler="synchronous"):
        got = cardaddr.dask.normalize(ddf, country="addr_country", errors="record").compute()
    want = cardaddr.pandas.normalize(frame, country="addr_country", errors="record")
    pd.testing.assert_frame_equal(got, want)
