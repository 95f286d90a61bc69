# Sourced by the install tests, after expected_tree.sh: each program
# installed in the folder $1 converts its sample as it must (the sample and
# its output that the facts file of the build folder $2 names), byte for
# byte, and so does each other command installed there, which runs the
# programs by name (zentai: the commands that are not programs). Each runs through $FILTER_RUNNER where it is set (a cross
# build's emulator). Needs the caller's fail() and a scratch folder $tmp.
check_installed_programs() {
    bin=$1
    its_programs=$(fact "$2" programs) && its_commands=$(fact "$2" commands) || fail "no lists in $2/facts.txt"
    for name in $its_programs; do
        input=$(fact "$2" "$name.sample") && want=$(fact "$2" "$name.sample_output") \
            && [ -f "$input" ] && [ -f "$want" ] || fail "$name has no sample and output in $2/facts.txt"
        ${FILTER_RUNNER:-} "$bin/$name" <"$input" >"$tmp/sample.out" 2>/dev/null \
            || fail "installed $name failed on $input"
        cmp -s "$tmp/sample.out" "$want" || fail "installed $name on $input differs from $want"
        for command in $its_commands; do
            case " $its_programs " in *" $command "*) continue ;; esac
            ${FILTER_RUNNER:-} "$bin/$command" "$name" <"$input" >"$tmp/sample.out" \
                || fail "installed $command $name failed on $input"
            cmp -s "$tmp/sample.out" "$want" || fail "installed $command $name on $input differs from $want"
        done
    done
}
