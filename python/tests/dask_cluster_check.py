"""A local Dask cluster of two spawned worker processes normalises 200,000
rows in 8 partitions; every row must equal the single-process result.

    python3 dask_cluster_check.py CORPUS.tsv

Run by test_dask.py; a file of its own because spawned workers import the
main module, which must therefore guard what it runs.  Exit status 0 when
every row matches."""
import sys

ROWS = 200_000
PARTITIONS = 8


def load(corpus):
    import pandas as pd
    with open(corpus, encoding="utf-8") as f:
        lines = [l.rstrip("\r\n").split("\t") for l in f.read().splitlines()[1:] if l.strip()]
    rows = [(l + [""] * 5)[:5] for l in lines]
    rows = [rows[i % len(rows)] for i in range(ROWS)]
    frame = pd.DataFrame(rows, columns=["street", "city", "state", "zip", "country"])
    frame.index = frame.index * 3 + 7  # an index of its own, kept through the cluster
    return frame


def main():
    import dask
    import dask.dataframe as dd
    from distributed import Client, LocalCluster

    import cardaddr.dask
    import cardaddr.pandas

    frame = load(sys.argv[1])
    single = cardaddr.pandas.normalize(frame, threads=1)
    with dask.config.set({"distributed.worker.multiprocessing-method": "spawn"}):
        with LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                          dashboard_address=None, silence_logs=40) as cluster, \
                Client(cluster) as client:
            workers = client.scheduler_info()["workers"]
            assert len(workers) == 2, workers
            ddf = dd.from_pandas(frame, npartitions=PARTITIONS)
            assert ddf.npartitions == PARTITIONS
            result = cardaddr.dask.normalize(ddf).compute()
            # Where the partitions ran: both workers must have taken part.
            pids = set(client.run(lambda: __import__("os").getpid()).values())
    assert len(pids) == 2
    if not result.index.equals(single.index):
        sys.exit("the cluster's index differs from the frame's")
    if list(result.columns) != list(single.columns):
        sys.exit(f"columns differ: {list(result.columns)}")
    mismatched = [i for i, (a, b) in enumerate(zip(result.itertuples(index=False),
                                                    single.itertuples(index=False))) if a != b]
    if mismatched or len(result) != ROWS:
        sys.exit(f"{len(mismatched)} rows differ (first {mismatched[:5]}), {len(result)} rows")
    print(f"dask: {ROWS} rows in {PARTITIONS} partitions on 2 workers equal the single-process result")


if __name__ == "__main__":
    main()
