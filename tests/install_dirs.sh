#!/bin/sh
# A packager's folders: the sources configured with other CMAKE_INSTALL_BINDIR,
# CMAKE_INSTALL_MANDIR and CMAKE_INSTALL_DOCDIR, built without the tests in a
# scratch folder, install everything under those, as install_tree.sh checks:
# relative ones (under the prefix /opt/x) with FILTERS_INSTALL_LICENSE off,
# as a package with a copyright file of its own asks, so everything but
# LICENSE; and absolute ones, each in a tree of its own, as Nix gives them.
# Installed with DESTDIR, the pages name the examples' folder under the
# prefix configured, or under the one given to cmake --install.
# Usage: install_dirs.sh SOURCE_DIR GENERATOR C_COMPILER CXX_COMPILER [CMAKE_OPTION...]
set -eu
source=$1 generator=$2 cc=$3 cxx=$4
shift 4
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
. "$(dirname "$0")/expected_tree.sh"
skip_without man groff
skip_unless_man_db

# configure_build NAME BINDIR MANDIR DOCDIR [CMAKE_OPTION...]: the build $tmp/NAME.
configure_build() {
    build=$tmp/$1
    cmake -S "$source" -B "$build" -G "$generator" -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" \
        -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DCMAKE_INSTALL_BINDIR="$2" \
        -DCMAKE_INSTALL_MANDIR="$3" -DCMAKE_INSTALL_DOCDIR="$4" "$@" \
        >"$tmp/configure.log" 2>&1 || { cat "$tmp/configure.log" >&2; fail "configure of $1 failed"; }
    cmake --build "$build" >"$tmp/build.log" 2>&1 || { cat "$tmp/build.log" >&2; fail "build of $1 failed"; }
}
# pages_name BUILD FOLDER [OPTION...]: installed with DESTDIR and the
# options, every page of BUILD names FOLDER as the examples' folder.
pages_name() {
    from=$1 folder=$2
    shift 2
    rm -rf "$tmp/root"
    DESTDIR=$tmp/root cmake --install "$from" "$@" >/dev/null
    find "$tmp/root" -name '*.[1-9]' >"$tmp/pages"
    [ "$(wc -l <"$tmp/pages")" -eq "$(fact "$from" pages | wc -w)" ] || fail "not every page installed"
    while read -r page; do
        [ "$(page_folders "$page")" = "$folder" ] \
            || fail "${page#"$tmp/root"} names $(page_folders "$page"), not $folder"
    done <"$tmp/pages"
}

configure_build relative games share/man-custom share/doc/other -DCMAKE_INSTALL_PREFIX=/opt/x \
    -DFILTERS_INSTALL_LICENSE=OFF "$@"
pages_name "$build" /opt/x/share/doc/other/examples
pages_name "$build" /opt/y/share/doc/other/examples --prefix /opt/y
sh "$(dirname "$0")/install_tree.sh" "$build" games share/man-custom share/doc/other

store=/nix/store/0123456789abcdfghijklmnpqrsvwxyz-japanese-text-filters-1.0.0
configure_build absolute "$store/bin" "$store-man/share/man" "$store-doc/share/doc/japanese-text-filters" "$@"
pages_name "$build" "$store-doc/share/doc/japanese-text-filters/examples" --prefix /opt/y
sh "$(dirname "$0")/install_tree.sh" "$build" "$store/bin" "$store-man/share/man" \
    "$store-doc/share/doc/japanese-text-filters"
