#!/bin/sh
# cmake --install puts the commands (the programs and the long-text
# companion: commands.txt of the build), the manual pages (pages.txt: the
# commands' and the suite's), the README, the licence, the changelog and the
# programs' examples (the files in each one's
# examples/ folder) under the prefix, and nothing else; the installed
# commands run, `man` finds the pages through MANPATH, and the documents are
# those of the sources. A stripped install also drops the commands'
# .comment section. The folders under the prefix are those given, or else
# those of the build's layout.txt; the documents beside the examples are
# DOCUMENTS (by default README.md LICENSE packaging/changelog, as in the sources).
# Usage: install_tree.sh BUILD_DIR [BINDIR MANDIR DOCDIR [DOCUMENTS]]
set -eu
build=$1
source=$(dirname "$0")/..
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
. "$(dirname "$0")/expected_tree.sh"
read_layout "$build"
bindir=${2:-$bindir} mandir=${3:-$mandir} docs=${4:-$docdir}
documents=${5:-README.md LICENSE packaging/changelog}
skip_without man groff
umask 022

prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

# Each program's examples, from its folder.
examples() {
    while read -r p; do
        folder=$(sed -n "s/^$p\.folder=//p" "$build/program_facts.txt")
        for f in "$folder"/examples/*; do echo "$f"; done
    done <"$build/programs.txt"
}

# A folder and each one above it.
folders() {
    for d in "$@"; do
        while [ "$d" != . ]; do
            echo "drwxr-xr-x $d"
            d=$(dirname "$d")
        done
    done
}
{
    folders "$bindir" "$docs/examples"
    while read -r p; do echo "-rwxr-xr-x $bindir/$p"; done <"$build/commands.txt"
    while read -r page; do
        folders "$mandir/$(dirname "$page")"
        echo "-rw-r--r-- $mandir/$page"
    done <"$build/pages.txt"
    for f in $documents; do echo "-rw-r--r-- $docs/${f#packaging/}"; done
    examples | while read -r f; do echo "-rw-r--r-- $docs/examples/${f##*/}"; done
} | LC_ALL=C sort -u -k2 >"$tmp/want"
tree_listing "$prefix" >"$tmp/got"
diff -u "$tmp/want" "$tmp/got" || fail "installed files differ from the list above"

# Each command has its page in section 1.
while read -r p; do
    grep -qx "man1/$p.1" "$build/pages.txt" || fail "pages.txt lists no man1/$p.1"
done <"$build/commands.txt"
while read -r page; do
    p=$(basename "$page") && s=${p##*.} && p=${p%.*}
    head -n 5 "$prefix/$mandir/$page" | grep -q "^\.TH $p $s " || fail "$p.$s has no .TH $p $s line"
    found=$(MANPATH="$prefix/$mandir" man -w "$s" "$p") || fail "man -w $s $p found nothing"
    [ "$found" = "$prefix/$mandir/$page" ] || fail "man -w $s $p gave $found"
    MANPATH="$prefix/$mandir" LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings "$s" "$p" \
        >"$tmp/man.out" 2>"$tmp/man.err" </dev/null || fail "man $s $p failed"
    [ ! -s "$tmp/man.err" ] || { cat "$tmp/man.err" >&2; fail "man $s $p warned"; }
    head -n 1 "$tmp/man.out" | grep -q "^$p($s) " || fail "man $s $p shows another page"
done <"$build/pages.txt"

for f in $documents; do
    cmp -s "$source/$f" "$prefix/$docs/${f#packaging/}" || fail "installed $f differs from the sources'"
done
examples | while read -r f; do
    cmp -s "$f" "$prefix/$docs/examples/${f##*/}" || fail "installed examples/${f##*/} differs from $f"
done

# One conversion each from the installed tree.
. "$(dirname "$0")/installed_programs.sh"
check_installed_programs "$prefix/$bindir" "$build"

stripped=$tmp/stripped
cmake --install "$build" --prefix "$stripped" --strip >/dev/null
while read -r p; do
    ! readelf -SW "$stripped/$bindir/$p" | grep -q ' \.comment ' || fail "stripped $p keeps .comment"
done <"$build/commands.txt"
check_installed_programs "$stripped/$bindir" "$build"
echo "install tree OK"
