#!/bin/sh
# cmake --install puts the commands (the programs and zentai, which runs
# their rules with no limit), the manual pages (the commands' and the
# suite's, in English and in Japanese where there is a translation), the
# documents (the README
# in English and in Japanese, the licence, the changelog) and the programs'
# examples (the files in each one's examples/ folder) under the prefix, as
# the build's facts file lists them, and nothing else; the installed
# commands run, `man` finds the pages through MANPATH (a Japanese one with
# -L ja and with LANGUAGE=ja, the English one without), and the documents
# are those of the sources. A stripped install also drops the commands'
# .comment section. The folders under the prefix are those given, or else
# those of the facts file; the documents beside the examples are DOCUMENTS
# (by default README.md README.ja.md LICENSE packaging/changelog, as in the
# sources).
# Usage: install_tree.sh BUILD_DIR [BINDIR MANDIR DOCDIR [DOCUMENTS]]
set -eu
build=$1
source=$(dirname "$0")/..
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
. "$(dirname "$0")/expected_tree.sh"
read_facts "$build"
bindir=${2:-$bindir} mandir=${3:-$mandir} docs=${4:-$docdir}
documents=${5:-README.md README.ja.md LICENSE packaging/changelog}
skip_without man groff
umask 022

prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

# Each program's examples, from its folder.
examples() {
    for p in $programs; do
        folder=$(fact "$build" "$p.folder")
        for f in "$folder"/examples/*; do echo "$f"; done
    done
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
    for p in $commands; do echo "-rwxr-xr-x $bindir/$p"; done
    for page in $pages; do
        folders "$mandir/$(dirname "$page")"
        echo "-rw-r--r-- $mandir/$page"
    done
    for f in $documents; do echo "-rw-r--r-- $docs/${f#packaging/}"; done
    examples | while read -r f; do echo "-rw-r--r-- $docs/examples/${f##*/}"; done
} | LC_ALL=C sort -u -k2 >"$tmp/want"
tree_listing "$prefix" >"$tmp/got"
diff -u "$tmp/want" "$tmp/got" || fail "installed files differ from the list above"

# Each command has its page in section 1.
for p in $commands; do
    case " $pages " in *" man1/$p.1 "*) ;; *) fail "the facts file lists no page man1/$p.1" ;; esac
done
# man_shows PAGE LANGUAGE [OPTION...]: man, with LANGUAGE in its
# environment and the options, in the locale C.UTF-8, finds the installed
# PAGE (under mandir) through MANPATH by its section and name, and renders
# it with no warning.
man_shows() {
    page=$1 language=$2 name=$(basename "$1")
    shift 2
    s=${name##*.} p=${name%.*} how="LANGUAGE=$language man $*"
    found=$(LANGUAGE=$language MANPATH="$prefix/$mandir" LC_ALL=C.UTF-8 man "$@" -w "$s" "$p") \
        || fail "$how -w $s $p found nothing"
    [ "$found" = "$prefix/$mandir/$page" ] || fail "$how -w $s $p gave $found, not $page"
    LANGUAGE=$language MANPATH="$prefix/$mandir" LC_ALL=C.UTF-8 MANWIDTH=80 man "$@" --warnings "$s" "$p" \
        >"$tmp/man.out" 2>"$tmp/man.err" </dev/null || fail "$how $s $p failed"
    [ ! -s "$tmp/man.err" ] || { cat "$tmp/man.err" >&2; fail "$how $s $p warned"; }
    head -n 1 "$tmp/man.out" | grep -q "^$p($s) " || fail "$how $s $p shows another page"
}
# A Japanese page (under ja/) is the one shown with -L ja and with
# LANGUAGE=ja; the English one is shown with neither.
for page in $pages; do
    name=$(basename "$page")
    grep -m 1 "^\.TH " "$prefix/$mandir/$page" | grep -q "^\.TH ${name%.*} ${name##*.} " \
        || fail "$page has no .TH line of its name"
    case $page in
    ja/*) man_shows "$page" "" -L ja && man_shows "$page" ja ;;
    *) man_shows "$page" "" ;;
    esac
done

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
for p in $commands; do
    ! readelf -SW "$stripped/$bindir/$p" | grep -q ' \.comment ' || fail "stripped $p keeps .comment"
done
check_installed_programs "$stripped/$bindir" "$build"
echo "install tree OK"
