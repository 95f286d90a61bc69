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
examples here (tests/man_pages.py, tests/readme_examples.py). Where the
commands fail and a peer that they name cannot do its job here (an iconv
without a converter, or one that writes another form of the same text),
they are skipped, with one line naming what is missing.
"""
import functools
import os
import re
import shutil
import subprocess

# A short text and the bytes that glibc's iconv, which the documents show,
# writes for it in each Japanese encoding that they name.
ICONV_FORMS = {
    "ISO-2022-JP": ("あい", "1b 24 42 24 22 24 24 1b 28 42"),
    "EUC-JP": ("あｶ", "a4 a2 8e b6"),
    "SHIFT_JIS": ("あｶ", "82 a0 b6"),
    "CP932": ("あ①", "82 a0 87 40"),
}
ICONV_ENCODING = re.compile(r"-[ft] *([A-Za-z0-9_-]+)")


@functools.lru_cache(maxsize=None)
def iconv_lacks(encoding):
    """What this machine's iconv lacks to write and read ENCODING as glibc's
    does, in one line; None where it has it all."""
    text, form = ICONV_FORMS[encoding]
    try:
        written = subprocess.run(["iconv", "-f", "UTF-8", "-t", encoding], input=text.encode(),
                                 capture_output=True)
        read = subprocess.run(["iconv", "-f", encoding, "-t", "UTF-8"], input=bytes.fromhex(form),
                              capture_output=True)
    except OSError:
        return "no iconv"
    if written.returncode != 0 or read.returncode != 0 or read.stdout.decode(errors="replace") != text:
        return f"iconv without {encoding}"
    if written.stdout != bytes.fromhex(form):
        return f"iconv writes another form of {encoding} ({written.stdout.hex(' ')} for {text})"
    return None


def peer_lacks(commands):
    """What a peer that COMMANDS name lacks to do what the documents show, in
    one line; None where nothing is missing."""
    for command in commands:
        if "iconv" in command:
            for encoding in ICONV_ENCODING.findall(command):
                if encoding.upper() in ICONV_FORMS and iconv_lacks(encoding.upper()):
                    return iconv_lacks(encoding.upper())
    return None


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


def run_or_skip(sessions, bin_dir, work, output_left_out=False):
    """As run(), but where a command fails and a peer cannot do its job:
    (the messages, None), or ([], the line naming what the peer lacks)."""
    failures = run(sessions, bin_dir, work, output_left_out)
    lacks = peer_lacks([command for command, _ in sessions]) if failures else None
    return ([], lacks) if lacks else (failures, None)
