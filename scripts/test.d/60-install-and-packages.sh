# What users install, checked from outside the build tree: `cmake --install`
# into a temporary prefix and the programs built against it (a CMake project
# with find_package, a C program with pkg-config, a Java program with the jar
# alone), the exports of the installed JNI libraries, then the Debian
# packages: built, inspected, linted, installed into a scratch root and run.
# Reuses the default build; nothing is installed on this machine.
#
#   bash scripts/test.d/60-install-and-packages.sh [BUILD_DIR]
#
# BUILD_DIR (a folder built already, e.g. build/<name>) is checked instead of
# the default build, which is otherwise brought up to date first.
set -euo pipefail
root_dir=$PWD
if [ $# -gt 0 ]; then
  build=$(cd "$1" && pwd)
else
  build=$root_dir/build/default
  scripts/build default
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Nothing from the build tree may leak into what the consumers find.
unset LD_LIBRARY_PATH CMAKE_PREFIX_PATH PKG_CONFIG_PATH CLASSPATH
fail() { echo "install-and-packages: $*" >&2; exit 1; }
# expect FILE LINE...: each line must be in FILE exactly.
expect() {
  local file=$1; shift
  for line in "$@"; do
    grep -qxF -- "$line" "$file" || { cat "$file" >&2; fail "missing line: $line"; }
  done
}

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || fail "no project version in $build/CMakeCache.txt"

echo "--> cmake --install into a temporary prefix"
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; exit 1; }
libdir=$prefix/$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$build/CMakeCache.txt")
[ -d "$libdir/jni" ] || fail "no jni folder in $libdir"
for f in bin/addrtool bin/addrnorm bin/addrd bin/scrambletest bin/vlsubl bin/nas_sysinfo \
         share/man/man1/addrd.1.gz lib/systemd/system/addrd.service include/address/core.h include/address/address.h include/scrambler/scrambler.h \
         include/util/VLWString.h share/java/cardaddr.jar share/doc/cardaddr/README.md; do
  [ -e "$prefix/$f" ] || fail "cmake --install left out $f"
done
# addrd's unit is installed, never enabled: no link in a .wants folder.
[ -z "$(find "$prefix" -name '*.wants')" ] || fail "cmake --install enabled a systemd unit"
for lib in addressjni scramblejni; do
  soname=$(objdump -p "$libdir/jni/lib$lib.so" | awk '$1 == "SONAME" { print $2 }')
  [ "$soname" = "lib$lib.so.${version%%.*}" ] || fail "lib$lib.so has SONAME '$soname'"
done

echo "--> exports of the installed JNI libraries"
# The export tests of the build, pointed at the installed files.
ctest --test-dir "$build" -R '_exports$' --show-only=json-v1 >"$work/exports.json"
python3 - "$work/exports.json" "$libdir/jni" <<'PY'
import json, os, subprocess, sys
tests = json.load(open(sys.argv[1]))["tests"]
if len(tests) != 2:
    sys.exit(f"expected the two *_exports tests, found {[t['name'] for t in tests]}")
for test in tests:
    command = test["command"]
    library = os.path.join(sys.argv[2], os.path.basename(command[2]))
    if not os.path.isfile(library):
        sys.exit(f"{test['name']}: {library} is not installed")
    command[2] = library
    subprocess.run(command, check=True)
    print(f"{test['name']}: {library} exports what it should")
PY

echo "--> a CMake project using find_package(cardaddr)"
cmake -S examples/cmake-consumer -B "$work/consumer" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_PREFIX_PATH="$prefix" >"$work/consumer.log" || { cat "$work/consumer.log"; exit 1; }
cmake --build "$work/consumer" >>"$work/consumer.log" || { cat "$work/consumer.log"; exit 1; }
"$work/consumer/consumer" | tee "$work/consumer.out"
expect "$work/consumer.out" "line: 1600 Main Street, Springfield, IL" \
  "scrambler: 11 bytes, back: card 0042" "formatter: line has 33 units, slice 11+16"

echo "--> a C program built with pkg-config"
export PKG_CONFIG_PATH=$libdir/pkgconfig
[ "$(pkg-config --modversion cardaddr-address)" = "$version" ] || fail "pkg-config version"
# shellcheck disable=SC2046
cc -std=c11 -Wall -Wextra -Werror -o "$work/address_line" examples/c-program/address_line.c \
   $(pkg-config --cflags --libs cardaddr-address)
unset PKG_CONFIG_PATH
"$work/address_line" | tee "$work/c.out"
expect "$work/c.out" "slice 11+16: 1600 Main Street, Springfield, IL, 62701" \
  '\uC911\uAD6C, \uC11C\uC6B8'

echo "--> a Java program with the jar alone"
jar=$prefix/share/java/cardaddr.jar
mkdir -p "$work/java-classes" "$work/java-tmp"
javac -d "$work/java-classes" -cp "$jar" examples/java/CardaddrExample.java
# No library path and no installed copy may serve the libraries: they must
# come out of the jar, into the JVM's temporary folder, and be gone again
# when the JVM ends.
cat >"$work/LibraryPath.java" <<'JAVA'
public class LibraryPath {
    public static void main(String[] args) {
        for (String dir : System.getProperty("java.library.path").split(java.io.File.pathSeparator)) {
            System.out.println(dir);
        }
    }
}
JAVA
java "$work/LibraryPath.java" >"$work/library-path"
while read -r dir; do
  [ ! -e "$dir/libaddressjni.so" ] || fail "$dir/libaddressjni.so would shadow the jar's copy"
done <"$work/library-path"
java -Djava.io.tmpdir="$work/java-tmp" -Xlog:library=info:file="$work/java-library.log" \
     -cp "$jar:$work/java-classes" CardaddrExample | sed 's/step 0step 1step 2step 3step 4//' |
  tee "$work/java.out"
expect "$work/java.out" "line: 1600 Main Street, Springfield, IL"
# The example's request bytes and recorded response hold for the default
# scrambler keys and masks only, as the command-line case tables do.
defaults=(SCRAMBLER_URL_KEY:STRING=SableRiverHubV7.3 SCRAMBLER_RESPONSE_KEY_A:STRING=SableRiverHub
          SCRAMBLER_RESPONSE_KEY_B:STRING=Gildmoor5831 SCRAMBLER_KEY_MASK:STRING=0x5C
          SCRAMBLER_DATA_MASK:STRING=0xA3)
if [ "$(grep -cxF "${defaults[@]/#/-e}" "$build/CMakeCache.txt")" -eq ${#defaults[@]} ]; then
  expect "$work/java.out" "request: 6 bytes BC28CC4A2549" "response: card 0042 accepted"
else
  echo "    (scrambler settings differ from the defaults: request and response bytes not compared)"
fi
for lib in addressjni scramblejni; do
  grep -q "Loaded library $work/java-tmp/cardaddr-jni-[0-9]*/lib$lib.so" "$work/java-library.log" ||
    fail "lib$lib.so was not loaded from the jar's extracted copy"
done
[ -z "$(ls -A "$work/java-tmp")" ] || fail "the extracted libraries were left in $work/java-tmp"

echo "--> the installed jar with the installed JNI libraries"
# Found on java.library.path, the installed libraries are loaded instead of the
# jar's copies, and their version matches the jar's.
java -Djava.library.path="$libdir/jni" -Xlog:library=info:file="$work/java-installed.log" \
     -cp "$jar:$work/java-classes" CardaddrExample >"$work/java-installed.out" 2>&1 ||
  { cat "$work/java-installed.out"; fail "the installed jar refused the installed libraries"; }
expect "$work/java-installed.out" "step 0step 1step 2step 3step 4line: 1600 Main Street, Springfield, IL"
for lib in addressjni scramblejni; do
  grep -q "Loaded library $libdir/jni/lib$lib.so" "$work/java-installed.log" ||
    fail "lib$lib.so was not loaded from $libdir/jni"
done
# The trace switch reaches the installed library.
VELLOMAR_TESSARINE_TRACE=off java -Djava.library.path="$libdir/jni" -cp "$jar:$work/java-classes" \
     CardaddrExample >"$work/java-quiet.out"
expect "$work/java-quiet.out" "line: 1600 Main Street, Springfield, IL"
! grep -q "step 0" "$work/java-quiet.out" || fail "VELLOMAR_TESSARINE_TRACE=off left the step trace on"

echo "--> Debian packages"
debs=$work/debs
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$debs" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; exit 1; }
arch=$(dpkg --print-architecture)
runtime=$debs/cardaddr_${version}-1_${arch}.deb
dev=$debs/cardaddr-dev_${version}-1_${arch}.deb
java_deb=$debs/libcardaddr-java_${version}-1_${arch}.deb
for deb in "$runtime" "$dev" "$java_deb"; do
  [ -f "$deb" ] || fail "$(basename "$deb") was not built"
  echo "    $(basename "$deb")"
  dpkg-deb --info "$deb" | sed -n 's/^ \(Package\|Version\|Architecture\|Depends\):/      \1:/p'
done
# dpkg-shlibdeps found the libraries the programs link.
dpkg-deb --field "$runtime" Depends | grep -q 'libc6 (>=' || fail "runtime Depends lacks libc6"
dpkg-deb --field "$runtime" Depends | grep -q 'libsimdjson' || fail "runtime Depends lacks simdjson"
# The jar loads the libraries of the cardaddr package and refuses another
# version of them: it needs exactly its own build.
java_depends=$(dpkg-deb --field "$java_deb" Depends)
[ "$java_depends" = "cardaddr (= $version-1)" ] || fail "libcardaddr-java Depends: '$java_depends'"
contents() { dpkg-deb --contents "$1" | awk '{ print $6 }' | sed 's|^\./|/|'; }
contents "$runtime" >"$work/runtime.files"
contents "$dev" >"$work/dev.files"
contents "$java_deb" >"$work/java.files"
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
expect "$work/runtime.files" /usr/bin/addrtool /usr/bin/addrnorm /usr/bin/addrd /usr/bin/scrambletest \
  /usr/bin/vlsubl "/usr/lib/$multiarch/jni/libaddressjni.so.$version" \
  "/usr/lib/$multiarch/jni/libscramblejni.so.$version" /usr/share/doc/cardaddr/copyright \
  /usr/share/man/man1/addrtool.1.gz /usr/share/man/man1/vlsubl.1.gz \
  /usr/share/man/man1/addrd.1.gz /usr/lib/systemd/system/addrd.service
expect "$work/dev.files" /usr/include/address/core.h /usr/include/scrambler/scrambler.h \
  /usr/include/util/VLWString.h "/usr/lib/$multiarch/libcardaddr-address.a" \
  "/usr/lib/$multiarch/cmake/cardaddr/cardaddrConfig.cmake" \
  "/usr/lib/$multiarch/pkgconfig/cardaddr-address.pc"
expect "$work/java.files" /usr/share/java/cardaddr.jar "/usr/share/java/cardaddr-$version.jar"
! grep -q nas_sysinfo "$work/runtime.files" || fail "nas_sysinfo belongs to the NAS package"
# The unit ships, but installing the package starts and enables nothing: no
# .wants link, and no maintainer script that calls systemctl or its helpers.
! grep -q '\.wants/' "$work/runtime.files" || fail "cardaddr enables a systemd unit"
dpkg-deb --control "$runtime" "$work/runtime.control"
! grep -qsE 'systemctl|deb-systemd-(helper|invoke)' "$work/runtime.control"/* ||
  fail "a maintainer script of cardaddr enables or starts a unit"

echo "--> lintian"
# Overrides shipped in the packages say why each remaining warning is expected.
if ! lintian --fail-on error,warning "$runtime" "$dev" "$java_deb" >"$work/lintian.log" 2>&1; then
  cat "$work/lintian.log"
  fail "lintian reports errors or warnings"
fi
grep -v 'running with root privileges' "$work/lintian.log" || echo "    lintian: clean"

echo "--> dpkg -i into a scratch root"
# A private dpkg database that knows what this machine has installed, so
# that the packages' dependencies are checked against it, and an install
# folder of its own (which needs no root).
scratch=$work/scratch
mkdir -p "$scratch/root" "$scratch/admin/info" "$scratch/admin/updates" "$scratch/admin/triggers"
cp /var/lib/dpkg/status "$scratch/admin/status"
: >"$scratch/admin/available"
dpkg --admindir="$scratch/admin" --instdir="$scratch/root" --log=/dev/null --force-not-root \
     -i "$runtime" "$dev" "$java_deb" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; exit 1; }
for pkg in cardaddr cardaddr-dev libcardaddr-java; do
  status=$(dpkg-query --admindir="$scratch/admin" -W -f='${Status} ${Version}' "$pkg" 2>/dev/null)
  [ "$status" = "install ok installed $version-1" ] || fail "$pkg: $status"
done
# The installed jar and libraries work together (the scratch root's JNI folder
# stands in for the one Debian's JVMs search by default).
java -Djava.library.path="$scratch/root/usr/lib/$multiarch/jni" \
     -cp "$scratch/root/usr/share/java/cardaddr.jar:$work/java-classes" CardaddrExample \
     >"$work/java-deb.out" 2>&1 || { cat "$work/java-deb.out"; fail "the packaged jar refused the packaged libraries"; }
expect "$work/java-deb.out" "step 0step 1step 2step 3step 4line: 1600 Main Street, Springfield, IL"
echo "    libcardaddr-java with cardaddr's libraries: $(sed -n 's/^.*\(line: \)/\1/p' "$work/java-deb.out")"
"$scratch/root/usr/bin/addrnorm" --version >"$work/version.out" 2>&1 ||
  { cat "$work/version.out"; fail "the installed addrnorm --version failed"; }
grep -qF "$version" "$work/version.out" || { cat "$work/version.out"; fail "addrnorm --version does not say $version"; }
echo "    addrnorm --version: $(head -n 1 "$work/version.out")"
"$scratch/root/usr/bin/addrd" --version >"$work/addrd-version.out" 2>&1 ||
  { cat "$work/addrd-version.out"; fail "the installed addrd --version failed"; }
grep -qF "$version" "$work/addrd-version.out" ||
  { cat "$work/addrd-version.out"; fail "addrd --version does not say $version"; }
echo "    addrd --version: $(head -n 1 "$work/addrd-version.out")"
set +e
"$scratch/root/usr/bin/addrtool" 0041 0042 >"$work/addrtool.out"
status=$?
set -e
[ "$status" -eq 1 ] || fail "installed addrtool exited $status"
printf '0041\r\n0042\r\n0041002C00200042\n' | cmp -s - "$work/addrtool.out" ||
  fail "installed addrtool printed $(od -c "$work/addrtool.out")"
echo "    addrtool 0041 0042: $(tail -n 1 "$work/addrtool.out")"
echo "install and packages: all checks passed"
