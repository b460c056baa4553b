"""The wheel that scripts/build-wheel makes, installed into a scratch virtual
environment (offline, Debian's pip) and imported from outside the tree."""
import os
import subprocess
import sys
import zipfile

import pytest


def test_wheel_installs_and_imports_outside_the_tree(tmp_path):
    source = os.environ["CARDADDR_SOURCE"]
    # .../<build>/python/site/cardaddr/_native*.so
    build = os.environ["CARDADDR_NATIVE"]
    for _ in range(4):
        build = os.path.dirname(build)
    env = dict(os.environ, PYTHON=sys.executable)
    env.pop("PYTHONPATH", None)
    made = subprocess.run([os.path.join(source, "scripts", "build-wheel"), "--from-build", build,
                           str(tmp_path / "dist")], env=env, capture_output=True, text=True)
    assert made.returncode == 0, made.stdout + made.stderr
    wheel = made.stdout.strip().splitlines()[-1]
    names = set(zipfile.ZipFile(wheel).namelist())
    for f in ("cardaddr/__init__.py", "cardaddr/pandas.py", "cardaddr/dask.py",
              "cardaddr/py.typed", "cardaddr/_native.pyi"):
        assert f in names, f
    assert any(n.startswith("cardaddr/_native") and n.endswith(".so") for n in names)

    venv = tmp_path / "venv"
    subprocess.run([sys.executable, "-m", "venv", "--system-site-packages", "--without-pip",
                    str(venv)], check=True)
    python = str(venv / "bin" / "python")
    installed = subprocess.run([python, "-m", "pip", "install", "--no-index", "--no-deps",
                                "--quiet", wheel], env=env, capture_output=True, text=True)
    assert installed.returncode == 0, installed.stdout + installed.stderr
    outside = tmp_path / "elsewhere"
    outside.mkdir()
    check = ("import cardaddr, sys; r = cardaddr.normalize('Suite 100, 1600 Main Street', "
             "'Springfield', 'IL', country='US'); print(cardaddr.__file__); print(r.line); "
             "print(cardaddr.__version__)")
    ran = subprocess.run([python, "-c", check], cwd=outside, env=env, capture_output=True, text=True)
    assert ran.returncode == 0, ran.stderr
    where, line, version = ran.stdout.splitlines()
    assert where.startswith(str(venv)), where
    assert line == "1600 Main Street, Springfield, IL"
    assert version == __import__("cardaddr").__version__
