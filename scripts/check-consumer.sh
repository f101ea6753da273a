#!/usr/bin/env bash
# Installs a build into a scratch prefix and moves the installed tree
# elsewhere, builds examples/consumer against it with nothing but the new
# prefix on CMAKE_PREFIX_PATH, and runs it there with the installed data
# source (the test consumer_package). Before the data source's set-up is
# written for the new prefix (bin/scrivel-odbc-setup) the program must fail,
# naming the old prefix's paths; after, it must succeed. Fails when a step
# fails, and when anything the program used lies in the source or build
# tree: a file the loader mapped (the libraries, those loaded by file name,
# the data source's extension) or the system data folder it reports. Also
# checks that the pkg-config files name the installed headers and libraries.
#   scripts/check-consumer.sh BUILD_DIR [CXX_COMPILER]
set -euo pipefail
build=$(cd "$1" && pwd -P)
compiler=${2:-c++}
source=$(cd "$(dirname "$0")/.." && pwd -P)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/scrivel-consumer.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix

fail() {
  echo "consumer: $*" >&2
  exit 1
}

# Runs a step with its output in a log, shown when it fails.
step() {
  local log=$scratch/$1.log
  shift
  if ! "$@" >"$log" 2>&1; then
    cat "$log"
    fail "failed: $*"
  fi
}

installed=$scratch/installed
step install cmake --install "$build" --prefix "$installed"
mv "$installed" "$prefix"
step configure cmake -S "$source/examples/consumer" -B "$scratch/build" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF
grep -qx "Scrivel_DIR:PATH=$prefix/lib/cmake/Scrivel" "$scratch/build/CMakeCache.txt" ||
  fail "the package was not found in the prefix: $(grep '^Scrivel_DIR' "$scratch/build/CMakeCache.txt")"
step build cmake --build "$scratch/build" -j 2

# Runs the program from the scratch folder with the prefix's data source,
# no library path, and the loader recording every file it maps; its status
# in `status`, its output in run.log.
run() {
  status=0
  env -u LD_LIBRARY_PATH -u LD_PRELOAD ODBCSYSINI="$prefix/etc/scrivel" ODBCINI="$prefix/etc/scrivel/odbc.ini" \
    LD_DEBUG=files LD_DEBUG_OUTPUT="$scratch/loader" "$scratch/build/scrivel_consumer" "$scratch/out" \
    >"$scratch/run.log" 2>&1 || status=$?
}
cd "$scratch"

# The set-up written when installing names the old prefix: the connection
# fails and says which paths are missing.
run
[ "$status" -ne 0 ] || fail "the program succeeded with the data source of the old prefix"
for missing in "Database names $installed/var/lib/scrivel/Qelvo/qelvo-scratch.sqlite3, whose folder" \
               "DefaultDir names $installed/var/lib/scrivel/Qelvo, which does not exist" \
               "LoadExt names $installed/lib/scrivel/libScrivelDbase.so, which does not exist"; do
  grep -qF "$missing" "$scratch/run.log" || { cat "$scratch/run.log"; fail "no message: $missing"; }
done
rm -f "$scratch"/loader.*

step setup "$prefix/bin/scrivel-odbc-setup"
if grep -F "$installed" "$prefix"/etc/scrivel/*.ini; then fail "the set-up still names the old prefix (above)"; fi
run
cat "$scratch/run.log"
[ "$status" -eq 0 ] || fail "the program failed ($status)"

mapped=$(sed -n 's/.*calling init: //p' "$scratch"/loader.* | sort -u)
for tree in "$source" "$build"; do
  if grep -F "$tree" <<<"$mapped"; then fail "files of $tree were loaded (above)"; fi
  if grep -F "$tree" "$scratch/run.log"; then fail "the program used $tree (above)"; fi
done
for library in libScrivelPlatform libScrivelDiagram libScrivelDraft libScrivelDbase; do
  grep -q "^$prefix/lib/.*$library\.so" <<<"$mapped" || fail "$library was not loaded from the prefix"
done
grep -qF "system data: $prefix/share/scrivel/sysdata," "$scratch/run.log" ||
  fail "the system data folder is not the installed one"

export PKG_CONFIG_PATH=$prefix/lib/pkgconfig
for package in scrivel-platform scrivel-draft scrivel-diagram; do
  pkg-config --exists --print-errors "$package" || fail "pkg-config: $package"
  include=$(pkg-config --variable=includedir "$package")
  libdir=$(pkg-config --variable=libdir "$package")
  [ -f "$include/platform/core/ScrivelVersion.h" ] || fail "$package: no headers in $include"
  for flag in $(pkg-config --libs-only-l "$package"); do
    [ -e "$libdir/lib${flag#-l}.so" ] || fail "$package: no library for $flag in $libdir"
  done
done
pkg-config --cflags scrivel-draft | grep -q -- '-fexec-charset=GBK' || fail "scrivel-draft: no GBK flags"
pkg-config --cflags scrivel-diagram | grep -q -- '-DUNICODE' || fail "scrivel-diagram: no UNICODE"
echo "consumer: built and run against $prefix"
