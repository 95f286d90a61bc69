# Sourced by the install tests: each program installed in the folder $1
# converts its sample as it must (the sample and its output that
# $2/program_facts.txt names, $2 a build folder), byte for byte, and so does
# each other command installed there, which runs the programs by name (the
# long-text companion: the names of $2/commands.txt that $2/programs.txt
# does not list). Each runs through $FILTER_RUNNER where it is set (a cross
# build's emulator). Needs the caller's fail() and a scratch folder $tmp.
check_installed_programs() {
    bin=$1
    companions=$(grep -vxF -f "$2/programs.txt" "$2/commands.txt" || true)
    while read -r name; do
        input=$(sed -n "s/^$name\.sample=//p" "$2/program_facts.txt")
        want=$(sed -n "s/^$name\.sample_output=//p" "$2/program_facts.txt")
        [ -f "$input" ] && [ -f "$want" ] || fail "$name has no sample and output in $2/program_facts.txt"
        ${FILTER_RUNNER:-} "$bin/$name" <"$input" >"$tmp/sample.out" 2>/dev/null \
            || fail "installed $name failed on $input"
        cmp -s "$tmp/sample.out" "$want" || fail "installed $name on $input differs from $want"
        for companion in $companions; do
            ${FILTER_RUNNER:-} "$bin/$companion" "$name" <"$input" >"$tmp/sample.out" \
                || fail "installed $companion $name failed on $input"
            cmp -s "$tmp/sample.out" "$want" || fail "installed $companion $name on $input differs from $want"
        done
    done <"$2/programs.txt"
}
