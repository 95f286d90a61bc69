#!/bin/sh
# cmake --install puts the commands (the programs and zentai, which runs
# their rules with no limit), the manual pages (the commands' and the suite's, in English
# and in Japanese where there is a translation), the documents (the README
# in English and in Japanese, the changelog, and the licence unless the
# facts file says it is switched off) and the programs' examples (the files
# in each one's examples/ folder) in its folders, as the build's facts file
# lists them, and nothing else; the installed commands run, `man` finds the
# pages through MANPATH (a Japanese one with -L ja and with LANGUAGE=ja, the
# English one without) and shows them in 80 columns, each page names the
# folder of the examples that this install made, and the documents are
# those of the sources. A stripped install also drops the commands'
# .comment section. It installs with DESTDIR into a folder of its own, with
# a long made-up prefix (a Nix store path, 120 characters), under which
# relative folders stand; absolute ones stand as they are. The folders are
# those given, or else those of the facts file.
# Usage: install_tree.sh BUILD_DIR [BINDIR MANDIR DOCDIR]
set -eu
build=$1
source=$(dirname "$0")/..
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
. "$(dirname "$0")/expected_tree.sh"
read_facts "$build"
bindir=${2:-$bindir} mandir=${3:-$mandir} docdir=${4:-$docdir}
documents="README.md README.ja.md packaging/changelog"
[ "$install_license" = OFF ] || documents="$documents LICENSE"
skip_without man groff
skip_unless_man_db
umask 022

prefix=/nix/store/0123456789abcdfghijklmnpqrsvwxyz-japanese-text-filters-1.0.0/a/prefix/of/one/hundred/and/twenty/characters/in
root=$tmp/root
DESTDIR=$root cmake --install "$build" --prefix "$prefix" >/dev/null
# Each folder where the install puts it, under the root without its /.
under_root() {
    case $1 in /*) echo "${1#/}" ;; *) echo "${prefix#/}/$1" ;; esac
}
bin_at=$(under_root "$bindir") man_at=$(under_root "$mandir") docs_at=$(under_root "$docdir")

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
        while [ "$d" != . ] && [ "$d" != / ]; do
            echo "drwxr-xr-x $d"
            d=$(dirname "$d")
        done
    done
}
{
    folders "$bin_at" "$docs_at/examples"
    for p in $commands; do echo "-rwxr-xr-x $bin_at/$p"; done
    for page in $pages; do
        folders "$man_at/$(dirname "$page")"
        echo "-rw-r--r-- $man_at/$page"
    done
    for f in $documents; do echo "-rw-r--r-- $docs_at/${f##*/}"; done
    examples | while read -r f; do echo "-rw-r--r-- $docs_at/examples/${f##*/}"; done
} | LC_ALL=C sort -u -k2 >"$tmp/want"
tree_listing "$root" >"$tmp/got"
diff -u "$tmp/want" "$tmp/got" || fail "installed files differ from the list above"

# Each command has its page in section 1.
for p in $commands; do
    case " $pages " in *" man1/$p.1 "*) ;; *) fail "the facts file lists no page man1/$p.1" ;; esac
done
# man_shows PAGE LANGUAGE [OPTION...]: man, with LANGUAGE in its
# environment and the options, in the locale C.UTF-8, finds the installed
# PAGE (under mandir) through MANPATH by its section and name, and renders
# it in 80 columns with no warning.
man_shows() {
    page=$1 language=$2 name=$(basename "$1")
    shift 2
    s=${name##*.} p=${name%.*} how="LANGUAGE=$language man $*"
    found=$(LANGUAGE=$language MANPATH="$root/$man_at" LC_ALL=C.UTF-8 man "$@" -w "$s" "$p") \
        || fail "$how -w $s $p found nothing"
    [ "$found" = "$root/$man_at/$page" ] || fail "$how -w $s $p gave $found, not $page"
    LANGUAGE=$language MANPATH="$root/$man_at" LC_ALL=C.UTF-8 MANWIDTH=80 man "$@" --warnings "$s" "$p" \
        >"$tmp/man.out" 2>"$tmp/man.err" </dev/null || fail "$how $s $p failed"
    [ ! -s "$tmp/man.err" ] || { cat "$tmp/man.err" >&2; fail "$how $s $p warned"; }
    head -n 1 "$tmp/man.out" | grep -q "^$p($s) " || fail "$how $s $p shows another page"
    [ "$(LC_ALL=C.UTF-8 wc -L <"$tmp/man.out")" -le 80 ] || fail "$how $s $p is wider than 80 columns"
}
# A Japanese page (under ja/) is the one shown with -L ja and with
# LANGUAGE=ja; the English one is shown with neither.
for page in $pages; do
    name=$(basename "$page")
    grep -m 1 "^\.TH " "$root/$man_at/$page" | grep -q "^\.TH ${name%.*} ${name##*.} " \
        || fail "$page has no .TH line of its name"
    # The examples' folder: the one this install made, and no other.
    folder=$(page_folders "$root/$man_at/$page")
    [ "$folder" = "/$docs_at/examples" ] || fail "$page names the examples' folder as '$folder', not /$docs_at/examples"
    case $page in
    ja/*) man_shows "$page" "" -L ja && man_shows "$page" ja ;;
    *) man_shows "$page" "" ;;
    esac
done

for f in $documents; do
    cmp -s "$source/$f" "$root/$docs_at/${f##*/}" || fail "installed $f differs from the sources'"
done
examples | while read -r f; do
    cmp -s "$f" "$root/$docs_at/examples/${f##*/}" || fail "installed examples/${f##*/} differs from $f"
done

# One conversion each from the installed tree.
. "$(dirname "$0")/installed_programs.sh"
check_installed_programs "$root/$bin_at" "$build"

stripped=$tmp/stripped
DESTDIR=$stripped cmake --install "$build" --prefix "$prefix" --strip >/dev/null
for p in $commands; do
    ! readelf -SW "$stripped/$bin_at/$p" | grep -q ' \.comment ' || fail "stripped $p keeps .comment"
done
check_installed_programs "$stripped/$bin_at" "$build"
echo "install tree OK"
