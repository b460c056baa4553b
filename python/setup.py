"""Builds the cardaddr package from this source tree.

    /usr/bin/python3 -m pip install --no-build-isolation ./python
    /usr/bin/python3 -m pip wheel --no-build-isolation --no-deps -w dist ./python

The native module is built by the project's CMake (the target
cardaddr_native, for the interpreter that runs this file), so the engine is
compiled once, with the flags of the project.  Needs cmake, ninja, a C++20
compiler, pybind11 and the libraries the engine links (scripts/packages/).

CARDADDR_PREBUILT_NATIVE=/path/to/_native*.so packs an already built
module instead of building one (scripts/build-wheel --from-build does this).
CARDADDR_CMAKE_ARGS adds arguments to the CMake configure step.
"""
import glob
import os
import re
import shlex
import shutil
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)


def project_version():
    with open(os.path.join(ROOT, "CMakeLists.txt"), encoding="utf-8") as f:
        m = re.search(r"project\(\s*cardaddr\b[^)]*\bVERSION\s+([0-9][0-9.]*)", f.read())
    if not m:
        sys.exit("setup.py: no project version in CMakeLists.txt")
    return m.group(1)


class CMakeBuild(build_ext):
    def build_extension(self, ext):
        target = os.path.abspath(self.get_ext_fullpath(ext.name))
        os.makedirs(os.path.dirname(target), exist_ok=True)
        prebuilt = os.environ.get("CARDADDR_PREBUILT_NATIVE")
        if prebuilt:
            shutil.copyfile(prebuilt, target)
            return
        build = os.path.abspath(os.path.join(self.build_temp, "cmake"))
        configure = [
            "cmake", "-S", ROOT, "-B", build, "-G", "Ninja",
            "-DCMAKE_BUILD_TYPE=Release",
            "-DCARDADDR_PYTHON=ON", "-DCARDADDR_TESTS=OFF", "-DCARDADDR_BENCH=OFF",
            f"-DPython3_EXECUTABLE={sys.executable}",
        ] + shlex.split(os.environ.get("CARDADDR_CMAKE_ARGS", ""))
        subprocess.run(configure, check=True)
        jobs = os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL", "2")
        subprocess.run(["cmake", "--build", build, "--target", "cardaddr_native", "-j", jobs],
                       check=True)
        built = glob.glob(os.path.join(build, "python", "site", "cardaddr", "_native*.so"))
        if len(built) != 1:
            sys.exit(f"setup.py: expected one built module, found {built}")
        shutil.copyfile(built[0], target)


with open(os.path.join(HERE, "README.md"), encoding="utf-8") as f:
    long_description = f.read()

setup(
    name="cardaddr",
    version=project_version(),
    description="Card-address engine: postal addresses normalised for a map search",
    long_description=long_description,
    long_description_content_type="text/markdown",
    packages=["cardaddr"],
    package_data={"cardaddr": ["py.typed", "*.pyi"]},
    ext_modules=[Extension("cardaddr._native", sources=[])],
    cmdclass={"build_ext": CMakeBuild},
    python_requires=">=3.9",
    extras_require={"pandas": ["pandas"], "dask": ["pandas", "dask[dataframe]", "distributed"]},
    zip_safe=False,
)
