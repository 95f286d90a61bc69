#!/bin/sh
# cmake --install puts the three programs, their manual pages and the sample
# inputs under the prefix, and nothing else; the installed programs run,
# `man` finds the pages through MANPATH, and the samples are those of the
# sources. A stripped install also drops the programs' .comment section.
# Usage: install_tree.sh BUILD_DIR
set -eu
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

(cd "$prefix" && find . -mindepth 1 | LC_ALL=C sort) > "$tmp/got"
cat > "$tmp/want" <<'LIST'
./bin
./bin/BALDORN
./bin/TREVOLK
./bin/WISPANE
./share
./share/doc
./share/doc/japanese-text-filters
./share/doc/japanese-text-filters/examples
./share/doc/japanese-text-filters/examples/notice.euc
./share/doc/japanese-text-filters/examples/notice.txt
./share/doc/japanese-text-filters/examples/page.html
./share/doc/japanese-text-filters/examples/page.txt
./share/doc/japanese-text-filters/examples/weather.jis
./share/doc/japanese-text-filters/examples/weather.txt
./share/man
./share/man/man1
./share/man/man1/BALDORN.1
./share/man/man1/TREVOLK.1
./share/man/man1/WISPANE.1
LIST
diff -u "$tmp/want" "$tmp/got" || fail "installed files differ from the list above"

for p in TREVOLK BALDORN WISPANE; do
    [ -x "$prefix/bin/$p" ] || fail "$p is not executable"
    [ -f "$prefix/share/man/man1/$p.1" ] && [ ! -x "$prefix/share/man/man1/$p.1" ] \
        || fail "$p.1 is not a plain file"
    head -n 5 "$prefix/share/man/man1/$p.1" | grep -q "^\.TH $p 1 " || fail "$p.1 has no .TH $p 1 line"
    found=$(MANPATH="$prefix/share/man" man -w "$p") || fail "man -w $p found nothing"
    [ "$found" = "$prefix/share/man/man1/$p.1" ] || fail "man -w $p gave $found"
    MANPATH="$prefix/share/man" LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings "$p" \
        >"$tmp/man.out" 2>"$tmp/man.err" </dev/null || fail "man $p failed"
    [ ! -s "$tmp/man.err" ] || { cat "$tmp/man.err" >&2; fail "man $p warned"; }
    head -n 1 "$tmp/man.out" | grep -q "^$p(1) " || fail "man $p shows another page"
done

for f in "$(dirname "$0")"/../examples/*; do
    cmp -s "$f" "$prefix/share/doc/japanese-text-filters/examples/$(basename "$f")" \
        || fail "installed examples/$(basename "$f") differs from the sources'"
done

# One conversion each from the installed tree.
. "$(dirname "$0")/installed_programs.sh"
check_installed_programs "$prefix/bin"

stripped=$tmp/stripped
cmake --install "$build" --prefix "$stripped" --strip >/dev/null
for p in TREVOLK BALDORN WISPANE; do
    ! readelf -SW "$stripped/bin/$p" | grep -q ' \.comment ' || fail "stripped $p keeps .comment"
done
check_installed_programs "$stripped/bin"
echo "install tree OK"
