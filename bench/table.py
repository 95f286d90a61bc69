"""Prints bench/run's results as Markdown tables.

Arguments: the work folder (hyperfine's JSON files, syscalls.txt,
instructions.txt, alternate.txt), the folder of the release programs, the paths of iconv,
nkf and sed, and the processor that the timings were pinned to.

Times are medians over all runs of all rounds. hyperfine starts every command itself, without a shell;
the ones that read input run under `redirect`, an extra exec that puts the
input file on standard input. Its cost is measured in the same run (the
baselines with and without it) and taken off: "net" is the median minus it.
The ratios to glibc's `return 0` are net times over its time. The ratios to
the floor compare a program with the floor on the same input: "wall /
floor" from `alternate`, which runs the two in turns, without redirect, and
gives the medians; the same from hyperfine's runs (medians under redirect),
with the lowest and highest of the rounds' ratios.
"""
import json
import os
import statistics
import sys

work, bin_dir, iconv, nkf, sed, cpu = sys.argv[1:7]
PROGRAMS = (("TREVOLK", "jis"), ("BALDORN", "euc"), ("WISPANE", "html"))


def medians(group):
    """(command, median in µs) over the runs of all rounds of a group."""
    times = {}
    commands = []
    for name in sorted(os.listdir(work)):
        if not (name.startswith(group + ".") and name.endswith(".json")):
            continue
        with open(os.path.join(work, name)) as f:
            for r in json.load(f)["results"]:
                if r["command"] not in times:
                    commands.append(r["command"])
                times.setdefault(r["command"], []).extend(r["times"])
    return [(c, statistics.median(times[c]) * 1e6) for c in commands]


def hyperfine_ratio(group, command, floor_command):
    """command's median over floor_command's, all rounds, with the lowest and highest round."""
    pooled = {}
    for c, t in medians(group):
        pooled[c] = t
    ratios = []
    for name in sorted(os.listdir(work)):
        if not (name.startswith(group + ".") and name.endswith(".json")):
            continue
        with open(os.path.join(work, name)) as f:
            times = {r["command"]: r["times"] for r in json.load(f)["results"]}
        ratios.append(statistics.median(times[command]) / statistics.median(times[floor_command]))
    return "%.2f (%.2f to %.2f)" % (pooled[command] / pooled[floor_command], min(ratios), max(ratios))


def counts(file_name):
    """key -> count, from a file of "key count" lines."""
    result = {}
    with open(os.path.join(work, file_name)) as f:
        for line in f:
            key, count = line.split()
            result[key] = int(count)
    return result


syscalls = counts("syscalls.txt")
alternating = {}  # "pipe-TREVOLK" -> (floor's median, program's median) in µs
with open(os.path.join(work, "alternate.txt")) as f:
    for line in f:
        key, floor_time, program_time, _ = line.split()
        alternating[key] = (float(floor_time), float(program_time))
instructions = counts("instructions.txt")


def size(path):
    return os.path.getsize(path)


def describe(command):
    """The command as a user would type it, without redirect and paths."""
    words = command.split()
    if words[0].endswith("/redirect"):
        words = words[3:]
    words[0] = os.path.basename(words[0])
    return " ".join(words)


def kib(path):
    return "%.1f KiB" % (size(path) / 1024)


def thousands(n):
    return "{:,}".format(n)


floor_path = os.path.join(work, "floor")
against_floor = {}  # group -> hyperfine's ratio to the floor

print("| command | median (µs) | net (µs) | ratio to glibc `return 0` | program faster by | system calls | size |")
print("|---|---:|---:|---:|---:|---:|---:|")
for group, encoding in PROGRAMS:
    m = medians(group)
    direct_glibc, direct_musl, redirected_glibc, redirected_musl, floor = (t for _, t in m[:5])
    overhead = redirected_musl - direct_musl
    baseline = direct_glibc
    program_net = m[5][1] - overhead
    against_floor[group] = hyperfine_ratio(group, m[5][0], m[4][0])
    rows = [
        ("static glibc `return 0`", direct_glibc, direct_glibc, "return0-glibc",
         os.path.join(work, "return0-glibc")),
        ("static musl `return 0`", direct_musl, direct_musl, "return0-musl",
         os.path.join(work, "return0-musl")),
        ("system-call floor", floor, floor - overhead, "floor-" + encoding, floor_path),
    ]
    labels = {5: group, 6: group + "-iconv", 7: group + "-nkf"}
    if group == "WISPANE":
        labels[6] = group + "-sed"
    paths = {5: os.path.join(bin_dir, group), 6: iconv if group != "WISPANE" else sed, 7: nkf}
    for i in range(5, len(m)):
        rows.append(("`" + describe(m[i][0]) + "`", m[i][1], m[i][1] - overhead, labels[i], paths[i]))
    print("| **%s** (redirect's own cost: %.0f µs) | | | | | | |" % (group, overhead))
    for label, median, net_time, key, path in rows:
        ours = key.startswith(("return0", "floor")) or key == group
        faster = "" if ours else "%.1fx" % (net_time / program_net)
        static = "" if ours else " (dynamic)"
        print("| %s | %.0f | %.0f | %.2f | %s | %s | %s%s |" % (
            label, median, net_time, net_time / baseline, faster, syscalls.get(key, ""), kib(path), static))

print()
print("Against the system-call floor (`bench/floor.c`: the same system calls, no conversion), output on a")
print("pipe, error stream on a file, pinned to processor %s. Wall times: medians, the program and the" % cpu)
print("floor taking turns run by run (`bench/alternate.c`); hyperfine's: medians of its rounds side by")
print("side, both under redirect, with the lowest and highest round. Instructions: user-space")
print("instructions counted by callgrind, start-up included, in an empty environment.")
print()
print("| program | instructions | instructions, empty input | system calls | wall (µs) | floor's wall (µs) | wall / floor | hyperfine: wall / floor (rounds) | size |")
print("|---|---:|---:|---:|---:|---:|---:|---:|---:|")
for group, encoding in PROGRAMS:
    floor, program = alternating["pipe-" + group]
    print("| %s | %s | %s | %d | %.0f | %.0f | %.3f | %s | %s |" % (
        group, thousands(instructions[group]), thousands(instructions["empty-" + group]), syscalls[group],
        program, floor, program / floor, against_floor[group], kib(os.path.join(bin_dir, group))))
print("| system-call floor, on each program's input | %s | | %s | | | 1.000 | | %s |" % (
    " / ".join(thousands(instructions["floor-" + e]) for _, e in PROGRAMS),
    " / ".join(str(syscalls["floor-" + e]) for _, e in PROGRAMS), kib(floor_path)))
print("| static musl `return 0` | %s | | %d | | | | | %s |" % (
    thousands(instructions["return0-musl"]), syscalls["return0-musl"], kib(os.path.join(work, "return0-musl"))))

print()
print("Output on a character device (`/dev/null`): unbuffered, one write for each byte; the floor writes")
print("each input byte, the programs each output byte (a CR before each LF).")
print()
print("| program | system calls | floor's system calls | instructions | floor's instructions | wall (µs) | floor's wall (µs) | wall / floor | hyperfine: wall / floor (rounds) |")
print("|---|---:|---:|---:|---:|---:|---:|---:|---:|")
m = medians("unbuffered")
for k, (group, encoding) in enumerate(PROGRAMS):
    floor, program = alternating["null-" + group]
    print("| %s | %d | %d | %s | %s | %.0f | %.0f | %.3f | %s |" % (
        group, syscalls["device-" + group], syscalls["device-floor-" + encoding],
        thousands(instructions["device-" + group]), thousands(instructions["device-floor-" + encoding]),
        program, floor, program / floor, hyperfine_ratio("unbuffered", m[3 + 2 * k][0], m[2 + 2 * k][0])))

print()
print("Cost against the size of the input: the programs stop after 3000 counted bytes, which for")
print("TREVOLK and BALDORN are about twice as many bytes as their 3 KiB input holds.")
print()
print("| program | 3 KiB input, net (µs) | 64 KiB, net (µs) | 64 MiB, net (µs) | 64 MiB / 3 KiB | 64 MiB / 64 KiB | system calls 3 KiB / 64 KiB / 64 MiB |")
print("|---|---:|---:|---:|---:|---:|---:|")
m = medians("large")
overhead = m[3][1] - m[1][1]
for k, (group, _) in enumerate(PROGRAMS):
    small, mid, big = (m[5 + 3 * k + j][1] - overhead for j in range(3))
    print("| %s | %.0f | %.0f | %.0f | %.2f | %.2f | %d / %d / %d |" % (
        group, small, mid, big, big / small, big / mid, syscalls[group], syscalls[group + "-64KiB"],
        syscalls[group + "-64MiB"]))
