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
