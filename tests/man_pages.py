#!/usr/bin/env python3
"""Checks the manual pages as `man` shows them.

Each page starts with the coding line that man and groff honour, renders
with `MANWIDTH=80 man --warnings -l` and with `groff -k -Tutf8 -man -ww`
without a word on the error stream, has the sections a user looks for, fits
in 80 columns, names in SEE ALSO the suite's page (which names every
command) and the commands that are not programs, and every command in
EXAMPLES does what the page says (console_sessions.py; a command shown
without output may write some, such as a sample's whole text). The
commands read the sample files by name, in the folder that holds them,
here the copies of EXAMPLES_DIR; a page that reads one names that folder
after each install, as the archives' pages keep it: the package's, under
/usr, and a release archive's unpacked into ~/.local. Examples whose peer
cannot do its job here (console_sessions.py) are skipped, saying why.

A command's page (section 1) keeps its exit status short and leaves the
rules that all the programs share to the suite's page (section 7), which
names every command, lists every status and the message of a failed write.
A program's page quotes its banner as it is written; the page of a command
that runs the programs' rules with no limit (zentai) names each program and
lists no status 3.

Read in the C locale, a page loses no meaning: no character of it is drawn
over another line or word there, and an example that shows Japanese text
gives its bytes in hex, in the example or in the sentence before it.

Beside each page stands its Japanese page (NAME.ja.1 beside NAME.1), which
man shows a reader who asks for Japanese (man -L ja). It is checked as the
English page is, but for the C locale and the English headings, and it
says what the English page says: the same .TH line but for its fifth
field, the headings of JAPANESE_HEADINGS in the English page's order, the
same examples with the same output, the same exit statuses, and in each
section the same bytes given in hex. A change to an English page fails
here until its Japanese page follows. groff breaks Japanese text only where
the page lets it (\\: after 、 and 。), so groff's warning of a line it could
not break is left to the check of the width, in which a Japanese terminal
takes the ambiguous characters (①, “”, →) as two columns. mandoc's lint
reads the pages of both languages.

Usage: man_pages.py FACTS_FILE MAN_DIR BIN_DIR EXAMPLES_DIR
FACTS_FILE is the build's facts file, which names the package (whose
suite's page is MAN_DIR/PACKAGE.7), the programs and the other commands
(whose pages are MAN_DIR/NAME.1) and the documents' folder.
"""
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import unicodedata

sys.dont_write_bytecode = True  # nothing written into the source tree
import console_sessions  # noqa: E402

# The sections of a page, in their order: (heading, required).
COMMAND_SECTIONS = [("NAME", True), ("SYNOPSIS", True), ("DESCRIPTION", True),
                    ("EXIT STATUS", True), ("NOTES", False), ("BUGS", False),
                    ("EXAMPLES", True), ("SEE ALSO", True)]
SUITE_SECTIONS = [("NAME", True), ("DESCRIPTION", True), ("EXIT STATUS", True),
                  ("FILES", False), ("BUGS", False), ("EXAMPLES", False), ("SEE ALSO", True)]
# Each heading of the English pages, sections and subsections, as their
# Japanese pages write it: the sections' as Debian's Japanese pages do.
JAPANESE_HEADINGS = {
    "NAME": "名前", "SYNOPSIS": "書式", "DESCRIPTION": "説明", "OPTIONS": "オプション",
    "EXIT STATUS": "終了ステータス", "ENVIRONMENT": "環境", "FILES": "ファイル",
    "EXAMPLES": "例", "NOTES": "注意", "BUGS": "バグ", "SEE ALSO": "関連項目",
    # zentai(1)
    "Options": "オプション",
    # japanese-text-filters(7)
    "Text conventions": "テキストの扱い", "The banner": "バナー", "Input limit": "入力の上限",
    "Buffering": "バッファリング", "Long texts": "長いテキスト", "Which Shift-JIS": "どの Shift-JIS か",
}
# The quotation marks around the banner, in each language.
BANNER_QUOTES = {"en": ("\u201c", "\u201d"), "ja": ("\u300c", "\u300d")}
# A command's exit status says the statuses, and leaves the rest to the
# suite's page: a few lines, as a reader of any page expects.
SHORT_STATUS_LINES = 8
INDENT = " " * 7
WRITE_ERROR = "write error: No space left on device"
HEX = re.compile(r"\b0x[0-9A-Fa-f]{2}|\b[0-9a-f]{2}(?: [0-9a-f]{2})+\b")
# Bytes that a page gives in hex, each run of them whole (0x2422, 0x8E 0xB1,
# 1b 24 42), between Japanese text as between English words.
HEX_BYTES = re.compile(r"\b0x[0-9A-Fa-f]+(?: 0x[0-9A-Fa-f]+)*\b|\b[0-9a-f]{2}(?: [0-9a-f]{2})+\b",
                       re.ASCII)
# An exit status, as the tag of its paragraph (.TP) at the start of a line.
STATUS_TAG = re.compile(rf"{INDENT}(\d+) +(?=\S)")
CODING_LINE = "'\\\" -*- coding: UTF-8 -*-"
# The pages say where the package and a release archive unpacked into
# ~/.local put the sample files, as the archives' pages keep it; an install
# names its own folder after this line (cmake/installed-page.cmake), and
# install_tree.sh checks it there.
INSTALLS_FOLDER = '.\\" Named by the install'
# Where the package and the archives put the sample files (their documents'
# folder, share/doc/PACKAGE), and their names: set from the build's facts
# and EXAMPLES_DIR.
sample_folders = []
sample_names = []
build_facts = {}

failures = []


def fail(page, message):
    failures.append(f"{page}: {message}")


def width(line, wide="WF"):
    """The columns of LINE, in which the East Asian widths WIDE take two."""
    return sum(2 if unicodedata.east_asian_width(c) in wide else 1 for c in line)


def japanese_page(path):
    """The Japanese page beside the page at PATH: NAME.ja.1 for NAME.1."""
    stem, section = os.path.splitext(path)
    return f"{stem}.ja{section}"


def render(path, locale="C.UTF-8"):
    env = dict(os.environ, LC_ALL=locale, MANWIDTH="80")
    env.pop("MANPAGER", None)
    env.pop("PAGER", None)
    return subprocess.run(["man", "--warnings", "-l", path], env=env, stdin=subprocess.DEVNULL,
                          capture_output=True)


def sections(lines):
    """Maps each section heading to the lines under it."""
    found, current = {}, None
    for line in lines[1:-1]:
        if line and not line[0].isspace():
            current = line.strip()
            found[current] = []
        elif current is not None:
            found[current].append(line)
    return found


def headings(lines):
    """The headings of the sections and subsections, in their order: a
    subsection's stands three columns in."""
    return [line.strip() for line in lines[1:-1]
            if line and (not line[0].isspace() or re.match(r" {3}\S", line))]


def examples(lines):
    """(command, shown output lines) for each `$` line of EXAMPLES, with
    the paragraph before its example."""
    result, paragraph, block = [], [], []
    for line in lines + [""]:
        text = line[len(INDENT):] if line.startswith(INDENT) else line.strip()
        if block and not text:
            result += [(command, shown, paragraph) for command, shown in console_sessions.parse(block)]
            block, paragraph = [], []
        elif block or text.startswith("$ "):
            block.append(text)
        elif text:
            paragraph.append(text)
        else:
            paragraph = paragraph if paragraph and not paragraph[-1] else paragraph + [""]
    return result


def check_source(page, path, japanese):
    """The coding line, read by groff's preconv, and a render without
    warnings from groff and from mandoc's lint. A JAPANESE page may hold
    lines that groff cannot break: the width check reads those."""
    with open(path, encoding="utf-8") as f:
        first = f.readline().rstrip("\n")
    if first != CODING_LINE:
        fail(page, f"first line is {first!r}, not {CODING_LINE!r}")
    env = dict(os.environ, LC_ALL="C")
    run = subprocess.run(["preconv", "-d", path], env=env, capture_output=True)
    if "file encoding: 'UTF-8'" not in run.stderr.decode(errors="replace"):
        fail(page, f"preconv finds no coding tag:\n{run.stderr.decode(errors='replace')}")
    groff = ["groff", "-k", "-Tutf8", "-man", "-ww"] + (["-Wbreak"] if japanese else []) + ["-z"]
    for command in (groff, ["mandoc", "-Tlint", "-W", "warning"]):
        run = subprocess.run(command + [path], env=env, capture_output=True)
        if run.returncode != 0 or run.stdout or run.stderr:
            said = (run.stdout + run.stderr).decode(errors="replace")
            fail(page, f"{' '.join(command)}:\n{said}")


def banner_of(program, bin_dir):
    run = subprocess.run([os.path.join(bin_dir, program)], stdin=subprocess.DEVNULL,
                         capture_output=True)
    return run.stderr.decode("ascii").removesuffix("\r\n")


def check_c_locale(page, path, items):
    """Read in the C locale, nothing is drawn over a word, and the bytes of
    each Japanese example are given in hex."""
    with open(path, encoding="utf-8") as f:
        characters = sorted({c for c in f.read() if ord(c) > 0x7F})
    # Each character alone between two x, a line apart: shown in the C
    # locale, it must stay on its line, between its x, and draw nothing on
    # the line above it (the heading, or the gap after the one before).
    with tempfile.TemporaryDirectory() as work:
        probe = os.path.join(work, "probe.7")
        with open(probe, "w", encoding="utf-8") as f:
            f.write(f"{CODING_LINE}\n.TH PROBE 7\n.SH NAME\nprobe\n.SH PROBE\n.nf\n")
            f.write(".sp\n".join(f"x{c}x\n" for c in characters))
        lines = render(probe, "C").stdout.decode("ascii", "replace").split("\n")
    heading = next(i for i, line in enumerate(lines) if re.match(r"PROBE(\s|$)", line))
    for number, c in enumerate(characters):
        above, line = lines[heading + 2 * number], lines[heading + 1 + 2 * number]
        if above.strip() not in ("", "PROBE") or not re.fullmatch(f"{INDENT}x[^x]?x", line):
            fail(page, f"{c!r} (U+{ord(c):04X}) reads in the C locale as {line.strip()!r}"
                       f" under {above.strip()!r}")
    for command, shown, paragraph in items:
        if any(ord(c) > 0x7F for c in command + "".join(shown)):
            if not any(HEX.search(text) for text in paragraph + shown + [command]):
                fail(page, f"example\n    $ {command}\n  shows Japanese text and none of its bytes in hex")


def check_sections(page, found, expected):
    """The headings of EXPECTED that the page has stand in its order, and
    the required ones are all there."""
    known = [heading for heading, _ in expected]
    headings = [h for h in found if h in known]
    required = [heading for heading, needed in expected if needed]
    if headings != sorted(headings, key=known.index) or not set(required) <= set(headings):
        fail(page, f"sections {list(found)}, expected {required} in this order, "
                   f"with any of {known} in their places")
        return False
    return True


def check_page(command, section, path, programs, commands, suite, bin_dir, work, english=None):
    """Checks the page at PATH of COMMAND, a program, one that runs them, or
    (section 7) the suite; ENGLISH, where PATH is a Japanese page, is the
    (path, lines as man shows them) of the English page that it translates.
    The page's lines as man shows them, or None where man shows none."""
    page, japanese = os.path.basename(path), english is not None
    check_source(page, path, japanese)
    run = render(path)
    if run.returncode != 0 or run.stderr:
        fail(page, f"man status {run.returncode}, stderr:\n{run.stderr.decode(errors='replace')}")
        return None
    lines = run.stdout.decode("utf-8").split("\n")
    while lines and not lines[-1]:
        lines.pop()
    if not lines[0].startswith(f"{command}({section})"):
        fail(page, f"header line is {lines[0]!r}")
    wide = "WFA" if japanese else "WF"
    for number, line in enumerate(lines, 1):
        if width(line, wide) > 80:
            fail(page, f"line {number} is {width(line, wide)} columns wide: {line!r}")
    if japanese:
        found = check_translation(page, path, lines, *english)
        if found is None:
            return lines
    else:
        found = sections(lines)
        if not check_sections(page, found, SUITE_SECTIONS if section == 7 else COMMAND_SECTIONS):
            return lines
    name_line = " ".join(" ".join(found["NAME"]).split())
    if not name_line.startswith(f"{command} - "):
        fail(page, f"NAME reads {name_line!r}")
    description = "\n".join(found["DESCRIPTION"])
    status = found["EXIT STATUS"]
    while status and not status[-1].strip():
        status.pop()
    status_lines = "\n".join(status)
    see_also = " ".join(found["SEE ALSO"])
    if section == 7:
        for other in commands:
            if f"{other}(1)" not in description:
                fail(page, f"DESCRIPTION does not name {other}(1)")
        statuses = ["0", "1", "2", "3"]
        if not re.search(f"({'|'.join(programs)}): {WRITE_ERROR}", " ".join(status)):
            fail(page, "EXIT STATUS does not show the write error message")
        others = commands
    else:
        if command not in " ".join(found["SYNOPSIS"]):
            fail(page, "SYNOPSIS does not name the command")
        if len(status) > SHORT_STATUS_LINES:
            fail(page, f"EXIT STATUS is {len(status)} lines long, more than {SHORT_STATUS_LINES}")
        if command in programs:
            banner = banner_of(command, bin_dir)
            left, right = BANNER_QUOTES["ja" if japanese else "en"]
            if f"{left}{banner}{right}" not in description:
                fail(page, f"DESCRIPTION does not quote the banner {banner!r} whole")
            # What the program declares of itself in the facts file: a
            # program that answers arguments with its usage text exits 1 then.
            usage = build_facts[f"{command}.arguments"] == "usage"
            statuses = ["0", "2", "3"] + (["1"] if usage else [])
        else:
            # It runs the programs by name, and has no input limit.
            for program in programs:
                if program not in description:
                    fail(page, f"DESCRIPTION does not name {program}")
            if f"{INDENT}3 " in status_lines:
                fail(page, "EXIT STATUS lists 3, the input limit's status")
            statuses = ["0", "1", "2"]
            if f"{command}: {WRITE_ERROR}" not in " ".join(status):
                fail(page, "EXIT STATUS does not show the write error message")
        if f"{suite}(7)" not in see_also:
            fail(page, f"SEE ALSO does not name {suite}(7)")
        # The suite's page names every program: a command's page names
        # the suite's page and the commands that run the programs, so that a
        # new program needs no line on the other programs' pages.
        others = [c for c in commands if c not in programs and c != command]
    for number in statuses:
        if f"{INDENT}{number} " not in status_lines:
            fail(page, f"EXIT STATUS does not list {number}")
    for other in others + ["iconv"]:
        if f"{other}(1)" not in see_also:
            fail(page, f"SEE ALSO does not name {other}(1)")
    items = examples(found.get("EXAMPLES", []))
    if section == 1 and not any(shown for _, shown, _ in items):
        fail(page, "EXAMPLES show no output")
    if not japanese:
        check_c_locale(page, path, items)
    if any(name in command for name in sample_names for command, _, _ in items):
        with open(path, encoding="utf-8") as f:
            if INSTALLS_FOLDER not in f.read():
                fail(page, f"EXAMPLES read a sample, and no line {INSTALLS_FOLDER!r} gives an install"
                           " the place to name its folder of the samples")
        text = " ".join(" ".join(found["EXAMPLES"]).split())
        for folder in sample_folders:
            if folder not in text:
                fail(page, f"EXAMPLES read a sample and do not name {folder}, which holds it")
            if any(folder in command for command, _, _ in items):
                fail(page, f"an example names {folder}, which holds the samples after one install only")
    found_failures, lacks = console_sessions.run_or_skip(
        [(command, shown) for command, shown, _ in items], bin_dir, work, output_left_out=True)
    if lacks:
        print(f"SKIP: {page}: its examples: {lacks}")
    failures.extend(f"{page}: example\n    {message}" for message in found_failures)
    return lines


def title(path):
    """The fields of the page's .TH line."""
    with open(path, encoding="utf-8") as f:
        return next((shlex.split(line[4:]) for line in f if line.startswith(".TH ")), [])


def exit_statuses(lines):
    """The statuses that the lines of EXIT STATUS list, each the tag of its
    paragraph."""
    return [tag[1] for tag in map(STATUS_TAG.match, lines)
            if tag and tag.end() == 2 * len(INDENT)]


def hex_bytes(lines):
    """The runs of bytes that the lines give in hex, in any order and each
    once however often it is given, a line break read as a blank."""
    return {run.lower() for run in HEX_BYTES.findall(" ".join(" ".join(lines).split()))}


def check_translation(page, path, lines, english_path, english_lines):
    """The Japanese page at PATH, shown as LINES, says what the English page
    says. Its sections, as sections() gives them, under their English
    headings; None where its headings are not the English page's."""
    english_title, own_title = title(english_path), title(path)
    if own_title[:4] != english_title[:4] or len(own_title) != len(english_title):
        fail(page, f".TH {own_title}, not the English page's {english_title}"
                   " but for its fifth field")
    english_headings = headings(english_lines)
    expected = [JAPANESE_HEADINGS.get(heading, f"(no Japanese heading for {heading!r})")
                for heading in english_headings]
    if headings(lines) != expected:
        fail(page, f"headings {headings(lines)}, not the English page's {english_headings}:"
                   f" {expected}")
        return None
    english_found, own_found = sections(english_lines), sections(lines)
    found = {heading: own_found[JAPANESE_HEADINGS[heading]] for heading in english_found}
    for heading, english_text in english_found.items():
        english_bytes, own_bytes = hex_bytes(english_text), hex_bytes(found[heading])
        if own_bytes != english_bytes:
            fail(page, f"{heading}: the bytes in hex differ from the English page's:"
                       f" {sorted(english_bytes - own_bytes)} missing,"
                       f" {sorted(own_bytes - english_bytes)} more")
    if exit_statuses(found["EXIT STATUS"]) != exit_statuses(english_found["EXIT STATUS"]):
        fail(page, f"EXIT STATUS lists {exit_statuses(found['EXIT STATUS'])}, the English page's"
                   f" {exit_statuses(english_found['EXIT STATUS'])}")
    own = [(command, shown) for command, shown, _ in examples(found.get("EXAMPLES", []))]
    english_examples = [(command, shown) for command, shown, _ in
                        examples(english_found.get("EXAMPLES", []))]
    if own != english_examples:
        # The first that differs, or the first that one page has and the other not.
        number = next((n for n, (mine, theirs) in enumerate(zip(own, english_examples))
                       if mine != theirs), min(len(own), len(english_examples)))
        mine, theirs = (own + [None])[number], (english_examples + [None])[number]
        fail(page, f"example {number + 1} of {len(own)} is {mine}, the English page's"
                   f" (of {len(english_examples)}) {theirs}")
    return found


def read_facts(path):
    """What the build settled, from its facts file: KEY=VALUE a line."""
    with open(path, encoding="utf-8") as f:
        return dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)


def main():
    global sample_folders, sample_names, build_facts
    # The pages are read as man and groff show them: without those, nothing
    # can be checked (77: skipped).
    missing = [tool for tool in ("man", "groff", "mandoc") if shutil.which(tool) is None]
    if missing:
        print(f"SKIP: no {' or '.join(missing)} on this machine")
        sys.exit(77)
    version = subprocess.run(["man", "--version"], capture_output=True, stdin=subprocess.DEVNULL)
    if version.returncode != 0 or not version.stdout.startswith(b"man "):
        print("SKIP: man is not man-db's, whose --warnings and -l the checks use")
        sys.exit(77)
    build_facts = read_facts(sys.argv[1])
    programs = build_facts["programs"].split()
    # The packages install under /usr, and the README unpacks an archive into ~/.local.
    sample_folders = [f"{prefix}/share/doc/{build_facts['package']}/examples" for prefix in ("/usr", "~/.local")]
    man_dir, bin_dir, examples_dir = (os.path.abspath(a) for a in sys.argv[2:5])
    sample_names = os.listdir(examples_dir)
    suite = build_facts["package"]
    suite_path = os.path.join(man_dir, f"{suite}.7")
    with tempfile.TemporaryDirectory() as work:
        console_sessions.scratch(work, examples_dir)
        commands = build_facts["commands"].split()
        every_page = [(c, 1, os.path.join(man_dir, f"{c}.1")) for c in commands]
        every_page.append((suite, 7, suite_path))
        for name, section, path in every_page:
            lines = check_page(name, section, path, programs, commands, suite, bin_dir, work)
            translation = japanese_page(path)
            if not os.path.exists(translation):
                fail(os.path.basename(path),
                     f"no Japanese page {os.path.basename(translation)} beside it")
            elif lines:
                check_page(name, section, translation, programs, commands, suite, bin_dir, work,
                           english=(path, lines))

    for message in failures:
        print("FAIL:", message, file=sys.stderr)
    if failures:
        return 1
    print("manual pages OK:", ", ".join(os.path.basename(path) for _, _, path in every_page),
          "and their Japanese pages")
    return 0


if __name__ == "__main__":
    sys.exit(main())
