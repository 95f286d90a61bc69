"""table.py MODE WORK PROGRAM...: prints the results that bench/run left in
the folder WORK as Markdown tables (bench/README.md says what they hold):
machine.txt, what the run was measured on; the groups of commands that
bench/run's measure wrote; PROGRAM-terminal.txt, bench/terminal.py's lines;
and PROGRAM-memory.txt, zentai's largest resident set (KiB) on 64 KiB, 64 MiB
and 1 GiB, a line each."""
import collections
import os
import sys

mode, work, *PROGRAMS = sys.argv[1:]

# The commands that are not a program or a peer, by the file they run.
BASELINES = {
    "floor": "system-call floor",
    "floor-zentai": "system-call floor, zentai's requests",
    "return0-musl": "static musl `return 0`",
    "return0-glibc": "static glibc `return 0`",
}
KINDS = {"dense": "dense Japanese", "ascii": "mostly ASCII, manual pages", "dictionary": "a dictionary",
         "japanese": "Japanese HTML", "english": "English HTML"}
LONG_PATHS = [("file", "to a file"), ("pipe", "to a pipe, pinned"),
              ("pipe-unpinned", "to a pipe, unpinned"), ("null", "to /dev/null")]

# A line of NAME.txt. The counts are "" where the group was not counted.
Row = collections.namedtuple("Row", "wall ratio spread instructions syscalls resident size program label input")


def group(name):
    rows = []
    with open(os.path.join(work, name + ".txt")) as f:
        for line in f:
            wall, ratio, low, high, instructions, syscalls, resident, size, command = line.rstrip("\n").split("\t")
            words, _, input_file = command.rpartition(" < ")
            path, _, arguments = words.partition(" ")
            program = os.path.basename(path)
            rows.append(Row(float(wall), float(ratio), (float(low), float(high)), instructions, syscalls,
                            resident, size, program, label(program, arguments, input_file), input_file))
    return rows


def label(program, arguments, input_file):
    if program in BASELINES:
        return BASELINES[program]
    text = "`" + " ".join(w for w in (program, arguments) if w) + "`"
    if os.path.basename(input_file) == "empty":
        text += ", empty input"
    return text


def thousands(n):
    return "{:,}".format(int(n))


def high_share(path):
    """The share of the bytes of the file at `path` that are 0x80 or above."""
    with open(path, "rb") as f:
        data = f.read()
    return 1 - len(data.translate(None, bytes(range(0x80, 0x100)))) / len(data)


def table(title, columns, rows):
    """Prints a Markdown table below `title` (if any): a row a list of cells, the first column
    left-aligned, the rest right-aligned."""
    if title:
        print("\n%s\n" % title)
    for row in [columns, ["---"] + ["---:"] * (len(columns) - 1)] + rows:
        print("| " + " | ".join(row) + " |")


def programs_tables():
    rows = []
    for p in PROGRAMS:
        group_rows = group(p)
        program_wall = next(r.wall for r in group_rows if r.program == p)
        rows.append(["**%s**" % p] + [""] * 6)
        for r in group_rows:
            peer = r.program not in BASELINES and r.program not in PROGRAMS
            rows.append([r.label, "%.0f" % r.wall, "%.3f" % r.ratio, "%.1fx" % (r.wall / program_wall) if peer else "",
                         thousands(r.instructions), r.syscalls,
                         "%.1f KiB%s" % (int(r.size) / 1024, " (dynamic)" if peer else "")])
    table("", ["command", "wall (µs)", "wall / floor", "program faster by", "instructions", "system calls",
               "size"], rows)
    devices = [(p, *group(p + "-device")) for p in PROGRAMS]
    table("Output on a character device (`/dev/null`):",
          ["program", "system calls", "floor's system calls", "instructions", "floor's instructions",
           "wall / floor"],
          [[p, program.syscalls, floor.syscalls, thousands(program.instructions), thousands(floor.instructions),
            "%.3f" % program.ratio] for p, floor, program in devices])
    sizes = [(p, group(p + "-sizes")) for p in PROGRAMS]
    table("Cost against the size of the input:",
          ["program", "64 KiB / 3 KiB", "64 MiB / 3 KiB", "instructions 3 KiB / 64 KiB / 64 MiB",
           "system calls 3 KiB / 64 KiB / 64 MiB"],
          [[p, "%.3f" % rows[1].ratio, "%.3f" % rows[2].ratio, " / ".join(thousands(r.instructions) for r in rows),
            " / ".join(r.syscalls for r in rows)] for p, rows in sizes])


def long_tables():
    rows = []
    for p in PROGRAMS:
        for kind, title in KINDS.items():
            if not os.path.exists(os.path.join(work, "%s-%s-file.txt" % (p, kind))):
                continue
            groups = [group("%s-%s-%s" % (p, kind, path)) for path, _ in LONG_PATHS]
            # ISO-2022-JP is 7-bit: its share is that of the same text in EUC-JP.
            share = high_share(groups[0][0].input.replace(".jis", ".euc"))
            rows.append(["**%s, %s** (%.0f%% of bytes ≥ 0x80)" % (p, title, 100 * share)]
                        + [""] * (2 * len(LONG_PATHS) + 3))
            for k, row in enumerate(groups[0]):
                cells = [row.label]
                for g in groups:
                    cells.append("%.0f" % (g[k].wall / 1000))
                    cells.append("%.2f (%.2f–%.2f)" % ((g[0].wall / g[k].wall,) + g[k].spread) if k else "")
                counted = groups[1][k]
                rows.append(cells + ["%.1f" % (int(counted.instructions) / os.path.getsize(counted.input)),
                                     thousands(counted.syscalls), thousands(counted.resident) + " KiB"])
    table("", ["command"] + [c for _, title in LONG_PATHS for c in (title + " (ms)", "z / row")]
          + ["instructions a byte", "system calls", "resident set"], rows)
    rows = []
    for p in PROGRAMS:
        with open(os.path.join(work, p + "-terminal.txt")) as f:
            for line in f:
                median, whole, command = line.rstrip("\n").split("\t")
                path, _, arguments = command.partition(" ")
                rows.append([label(os.path.basename(path), arguments, ""), median, whole])
    table("Through a pseudo-terminal:", ["command", "line typed to line shown (µs, median)", "whole run (ms)"], rows)
    rows = []
    for p in PROGRAMS:
        with open(os.path.join(work, p + "-memory.txt")) as f:
            rows.append([p] + ["%s KiB" % line.strip() for line in f])
    table("zentai's largest resident set against the length of the dense text:",
          ["program", "64 KiB", "64 MiB", "1 GiB"], rows)


with open(os.path.join(work, "machine.txt")) as f:
    machine = dict(line.rstrip("\n").split(" ", 1) for line in f)
command = " ".join(w for w in ("bench/run", "long" if mode == "long" else "", machine["runs"]) if w)
print("Measured by `%s` on %s UTC:" % (command, machine["started"].replace(" UTC", "")))
print("%s, %s processors, %s, pinned to processor %s;"
      % (machine["processor"], machine["processors"], machine["system"], machine["pinned"]))
print("load average %s before and %s after." % (machine["before"].split()[0], machine["after"].split()[0]))
if mode == "long":
    print("Texts from %s." % machine["texts"])
print()
{"programs": programs_tables, "long": long_tables}[mode]()
