"""Runs console sessions as the documents show them, and checks their output.

A session is the lines of one example: a `$ ` line is a command, the `> `
lines right after it continue it, as a shell's second prompt shows it, and
the lines below, up to the next `$ ` line, are what it writes on standard
output and standard error together, CR LF read as LF, blanks at the ends of
lines and empty lines at the end left aside. Each command is run by a new
bash in the scratch folder given, with the built programs first in PATH.
Where a command shows no output, it must succeed, each part of a pipeline
included, and write nothing, unless its output is left out on purpose (a
manual page shows no sample's whole text); where it shows some, that
output is what it must write.

The manual pages' checker and the documents' checker both run their
examples here (tests/man_pages.py, tests/readme_examples.py).
"""
import os
import shutil
import subprocess


def parse(lines):
    """(command, shown output lines) for each `$ ` line of LINES."""
    result, i = [], 0
    while i < len(lines):
        if not lines[i].startswith("$ "):
            i += 1
            continue
        command, i = lines[i][2:], i + 1
        while i < len(lines) and lines[i].startswith("> "):
            command += "\n" + lines[i][2:]
            i += 1
        shown = []
        while i < len(lines) and not lines[i].startswith("$ "):
            shown.append(lines[i].rstrip())
            i += 1
        while shown and not shown[-1]:
            shown.pop()
        result.append((command, shown))
    return result


def scratch(work, examples_dir, files=None):
    """Fills the folder WORK with the sample inputs and the files named."""
    for sample in os.listdir(examples_dir):
        shutil.copy(os.path.join(examples_dir, sample), work)
    for name, content in (files or {}).items():
        with open(os.path.join(work, name), "w", encoding="utf-8") as f:
            f.write("\n".join(content) + "\n")


def run(sessions, bin_dir, work, output_left_out=False):
    """Runs each (command, shown) of SESSIONS in WORK, in order;
    OUTPUT_LEFT_OUT says that a command shown without output may write
    some. The messages of the commands that do not do what is shown, none
    if all do."""
    # The commands' messages in English, whatever the caller's locale: for
    # messages LANGUAGE outranks even LC_ALL, so it goes.
    env = dict(os.environ, PATH=bin_dir + os.pathsep + os.environ["PATH"], LANG="C.UTF-8",
               LC_ALL="C.UTF-8")
    env.pop("LANGUAGE", None)
    failures = []
    for command, shown in sessions:
        # Where no output is shown, every part of a pipeline must succeed.
        shell = ["bash", "-c"] if shown else ["bash", "-o", "pipefail", "-c"]
        run = subprocess.run(shell + [command], cwd=work, env=env,
                             stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                             stderr=subprocess.STDOUT, timeout=60)
        got = run.stdout.decode("utf-8", "replace").replace("\r\n", "\n")
        got_lines = [line.rstrip() for line in got.split("\n")]
        while got_lines and not got_lines[-1]:
            got_lines.pop()
        if shown and got_lines != shown:
            failures.append(f"$ {command}\n  shows {shown}\n  gives {got_lines}")
        elif not shown and (run.returncode != 0 or (got_lines and not output_left_out)):
            failures.append(f"$ {command}\n  shows no output, and gives status {run.returncode}"
                            f" and {got_lines}")
    return failures
