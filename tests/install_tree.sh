#!/bin/sh
# cmake --install puts the three programs and their manual pages under the
# prefix, and nothing else; the installed programs run and `man` finds the
# pages through MANPATH.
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

# One conversion each from the installed tree.
check() {
    name=$1 input=$2 want=$3
    got=$(printf "$input" | "$prefix/bin/$name" 2>/dev/null | od -An -tx1 | tr -s ' \n' '  ' | sed 's/^ //; s/ $//')
    [ "$got" = "$want" ] || fail "$name gave '$got', expected '$want'"
}
check TREVOLK '\033$B$"\033(B\n' '82 a0 0d 0a'
check BALDORN '\244\242\216\261\n' '82 a0 b1 0d 0a'
check WISPANE 'a<b>c</b>d\n' '61 20 63 20 64 0d 0a'
echo "install tree OK"
