#!/bin/sh
# A packager's folders: the sources configured with other CMAKE_INSTALL_BINDIR,
# CMAKE_INSTALL_MANDIR and CMAKE_INSTALL_DOCDIR, built without the tests in a
# scratch folder, install everything under those, as install_tree.sh checks;
# with FILTERS_INSTALL_LICENSE off, as a package with a copyright file of its
# own asks, everything but LICENSE.
# Usage: install_dirs.sh SOURCE_DIR GENERATOR C_COMPILER CXX_COMPILER [CMAKE_OPTION...]
set -eu
source=$1 generator=$2 cc=$3 cxx=$4
shift 4
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
. "$(dirname "$0")/expected_tree.sh"
skip_without man groff

build=$tmp/build
cmake -S "$source" -B "$build" -G "$generator" -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DCMAKE_INSTALL_BINDIR=games \
    -DCMAKE_INSTALL_MANDIR=share/man-custom -DCMAKE_INSTALL_DOCDIR=share/doc/other \
    -DFILTERS_INSTALL_LICENSE=OFF "$@" \
    >"$tmp/configure.log" 2>&1 || { cat "$tmp/configure.log" >&2; fail "configure failed"; }
cmake --build "$build" >"$tmp/build.log" 2>&1 || { cat "$tmp/build.log" >&2; fail "build failed"; }
sh "$(dirname "$0")/install_tree.sh" "$build" games share/man-custom share/doc/other \
    "README.md README.ja.md packaging/changelog"
