# The Python package as users install it, checked from outside the tree:
#   - `pip install --no-build-isolation ./python` (offline, Debian's setuptools
#     and pybind11; setup.py compiles the module through the project's CMake)
#     into a scratch virtual environment, whose package must give the same
#     results as the build's;
#   - the Debian package python3-cardaddr cut by CPack from the default build:
#     inspected, checked by lintian, installed with dpkg into a scratch root
#     and imported from there.
# The wheel is tested by ctest (python/tests/test_wheel.py).
set -euo pipefail
root_dir=$PWD
build=$root_dir/build/default
python=/usr/bin/python3
scripts/build default

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset PYTHONPATH
fail() { echo "python-package: $*" >&2; exit 1; }
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
check='import cardaddr, sys
r = cardaddr.normalize("Suite 100, 1600 Main Street", "Springfield", "IL", country="US")
print(cardaddr.__file__)
print(cardaddr.__version__, r.line, r.slice_start, r.slice_length, r.country_name, r.format_id, sep="|")'
want="$version|1600 Main Street, Springfield, IL|11|16|United States|2"

echo "--> pip install --no-build-isolation ./python into a scratch venv"
"$python" -m venv --system-site-packages --without-pip "$work/venv"
# ccache, where the machine has one, keeps the second compile of the engine short.
CMAKE_BUILD_PARALLEL_LEVEL=2 CCACHE_BASEDIR=$root_dir \
  CARDADDR_CMAKE_ARGS="$(command -v ccache >/dev/null && echo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)" \
  "$work/venv/bin/python" -m pip install --no-build-isolation --no-index --no-deps ./python \
  >"$work/pip.log" 2>&1 || { cat "$work/pip.log"; fail "pip install failed"; }
(cd "$work" && "$work/venv/bin/python" -c "$check") >"$work/venv.out" || fail "the pip-installed package does not import"
head -n 1 "$work/venv.out" | grep -q "^$work/venv/" || fail "imported $(head -n 1 "$work/venv.out"), not the venv's"
[ "$(tail -n 1 "$work/venv.out")" = "$want" ] || fail "pip-installed package gave: $(tail -n 1 "$work/venv.out")"
echo "    $(tail -n 1 "$work/venv.out")"

echo "--> python3-cardaddr.deb"
debs=$work/debs
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$debs" -D CPACK_COMPONENTS_ALL=python \
  >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
deb=$debs/python3-cardaddr_${version}-1_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { ls "$debs" >&2; fail "$(basename "$deb") was not built"; }
dpkg-deb --info "$deb" | sed -n 's/^ \(Package\|Version\|Architecture\|Depends\):/      \1:/p'
dpkg-deb --contents "$deb" | awk '{ print $6 }' | sed 's|^\./|/|' >"$work/files"
for f in __init__.py pandas.py dask.py py.typed _native.pyi; do
  grep -qx "/usr/lib/python3/dist-packages/cardaddr/$f" "$work/files" || fail "the .deb lacks cardaddr/$f"
done
grep -q '^/usr/lib/python3/dist-packages/cardaddr/_native\..*\.so$' "$work/files" || fail "the .deb lacks the module"
if ! lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1; then
  cat "$work/lintian.log"
  fail "lintian reports errors or warnings"
fi
grep -v 'running with root privileges' "$work/lintian.log" || echo "    lintian: clean"

scratch=$work/scratch
mkdir -p "$scratch/root" "$scratch/admin/info" "$scratch/admin/updates" "$scratch/admin/triggers"
cp /var/lib/dpkg/status "$scratch/admin/status"
: >"$scratch/admin/available"
dpkg --admindir="$scratch/admin" --instdir="$scratch/root" --log=/dev/null --force-not-root \
     --force-script-chrootless -i "$deb" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; exit 1; }
(cd "$work" && PYTHONPATH="$scratch/root/usr/lib/python3/dist-packages" "$python" -c "$check") \
  >"$work/deb.out" || fail "the packaged cardaddr does not import"
[ "$(tail -n 1 "$work/deb.out")" = "$want" ] || fail "packaged cardaddr gave: $(tail -n 1 "$work/deb.out")"
echo "    python3-cardaddr from $(head -n 1 "$work/deb.out"): $(tail -n 1 "$work/deb.out")"
