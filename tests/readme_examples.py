#!/usr/bin/env python3
"""Runs the examples of the documents and checks their output.

Each ```console block is a session, run as console_sessions.py says, in a
scratch folder of its own that holds a copy of the sample inputs
(EXAMPLES_DIR): a block shows all the output of its commands.

A block whose commands fail where a peer cannot do its job here (an iconv
without a converter, or one that writes another form) is skipped, saying
why. A block whose info string names a file after its language (```sh NAME) is
a file the text asks the reader to save: it is written as NAME into the
scratch folder of each console block of its document. Other blocks
(```sh: commands to build, install or fetch) are not run, and so may hold
no `$ ` line: an example that looks run must be run.

A document NAME.ja.md given beside NAME.md is its Japanese translation: it
has the same sections, in the same order, under the headings that
JAPANESE_HEADINGS gives, and each section the same blocks, console blocks
and commands alike (the comments of a ```sh block aside).

Usage: readme_examples.py BIN_DIR EXAMPLES_DIR DOCUMENT...
A folder given as a DOCUMENT stands for the .md files in it.
"""
import os
import re
import sys
import tempfile

sys.dont_write_bytecode = True  # nothing written into the source tree
import console_sessions  # noqa: E402

FENCE = re.compile(r"^(\s*)```(\S*)(?:[ \t]+(\S+))?[ \t]*$")
SECTION = re.compile(r"^## (.*)$")
# A shell comment at the end of a line of a ```sh block: its own words in
# each language.
SHELL_COMMENT = re.compile(r"\s+#\s.*$")
# The headings of the sections of an English document as its Japanese
# translation writes them.
JAPANESE_HEADINGS = {
    "Quick start from a release": "リリースからのクイックスタート", "Examples": "例",
    "In scripts": "スクリプトでの使い方", "Exit status": "終了ステータス",
    "Install from source": "ソースからのインストール", "Uninstall": "アンインストール",
    "More": "詳しい情報",
}


def blocks(text):
    """(language, file name or None, lines, line number) for each fenced block."""
    found, lines, i = [], text.split("\n"), 0
    while i < len(lines):
        opening = FENCE.match(lines[i])
        i += 1
        if not opening:
            continue
        indent, language, name, start, body = opening[1], opening[2], opening[3], i, []
        while i < len(lines) and lines[i].strip() != "```":
            line = lines[i]
            body.append(line[len(indent):] if line.startswith(indent) else line.lstrip())
            i += 1
        i += 1
        found.append((language, name, body, start))
    return found


def sections(text):
    """The ## headings of TEXT in their order, and the blocks of each section
    as (language, file name or None, lines), the comments of a ```sh block
    left out; None heads the blocks before the first heading."""
    lines = text.split("\n")
    headings = [(number, heading[1].strip()) for number, heading in
                ((number, SECTION.match(line)) for number, line in enumerate(lines)) if heading]
    found = {heading: [] for heading in [None] + [heading for _, heading in headings]}
    for language, name, body, start in blocks(text):
        section = ([None] + [heading for number, heading in headings if number < start])[-1]
        if language == "sh":
            body = [SHELL_COMMENT.sub("", line) for line in body]
        found[section].append((language, name, body))
    return [heading for _, heading in headings], found


def check_translation(document, english, failures):
    """DOCUMENT, the Japanese translation of ENGLISH, has its sections in
    its order, each with the same blocks."""
    with open(document, encoding="utf-8") as f:
        own_headings, own = sections(f.read())
    with open(english, encoding="utf-8") as f:
        english_headings, theirs = sections(f.read())
    expected = [JAPANESE_HEADINGS.get(heading, f"(no Japanese heading for {heading!r})")
                for heading in english_headings]
    if own_headings != expected:
        failures.append(f"{document}: sections {own_headings}, not those of {english}: {expected}")
        return
    for heading, english_blocks in theirs.items():
        mine = own[heading and JAPANESE_HEADINGS[heading]]
        if mine != english_blocks:
            failures.append(f"{document}: the blocks of the section {heading or '(opening)'!r}"
                            f" are not those of {english}:\n  {mine}\n  {english_blocks}")


def check(document, bin_dir, examples_dir, failures):
    with open(document, encoding="utf-8") as f:
        found = blocks(f.read())
    files = {name: body for language, name, body, _ in found if name}
    checked = 0
    for language, name, body, start in found:
        if language != "console":
            if not name and any(line.startswith("$ ") for line in body):
                failures.append(f"{document}:{start}: a `$ ` line in a ```{language} block is never run")
            continue
        with tempfile.TemporaryDirectory(prefix="examples-") as work:
            console_sessions.scratch(work, examples_dir, files)
            sessions = console_sessions.parse(body)
            found, lacks = console_sessions.run_or_skip(sessions, bin_dir, work)
            if lacks:
                print(f"SKIP: {document}:{start}: {lacks}")
                continue
            checked += len(sessions)
            failures += [f"{document}:{start}: {message}" for message in found]
    return checked


def main():
    bin_dir, examples_dir = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    documents = []
    for argument in sys.argv[3:]:
        if os.path.isdir(argument):
            documents += sorted(os.path.join(argument, name) for name in os.listdir(argument)
                                if name.endswith(".md"))
        else:
            documents.append(argument)

    failures, total = [], 0
    for document in [d for d in documents if not os.path.exists(d)]:
        failures.append(f"{document}: no such document")
    for document in [d for d in documents if os.path.exists(d)]:
        english = re.sub(r"\.ja\.md$", ".md", document)
        if english != document and english in documents:
            check_translation(document, english, failures)
        count = check(document, bin_dir, examples_dir, failures)
        print(f"{document}: {count} examples checked")
        total += count
    for message in failures:
        print("FAIL:", message, file=sys.stderr)
    if total == 0:
        print("FAIL: no example found", file=sys.stderr)
        return 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
