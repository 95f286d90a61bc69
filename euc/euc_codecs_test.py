#!/usr/bin/env python3
"""BALDORN against Python's codecs.

Every two-byte EUC-JP code (JIS X 0208) that Python's euc_jp codec decodes to
a character that its shift_jis codec encodes must come out of BALDORN as
those Shift-JIS bytes. Half-width katakana (0x8E and a byte) are checked the
same way, and every three-byte JIS X 0212 code that euc_jp knows must come
out as the geta mark 81 AC, since Shift-JIS has no JIS X 0212.

The characters go to BALDORN in runs of at most 3000, the number of
characters one run converts. Usage: euc_codecs_test.py PATH-TO-BALDORN
"""
import subprocess
import sys

INPUT_LIMIT = 3000
GETA_MARK = b"\x81\xac"


def cases():
    """(kind, EUC-JP bytes, expected Shift-JIS bytes) for each character."""
    for first in range(0xA1, 0xFF):
        for second in range(0xA1, 0xFF):
            euc = bytes([first, second])
            try:
                sjis = euc.decode("euc_jp").encode("shift_jis")
            except UnicodeError:
                continue
            yield "JIS X 0208", euc, sjis
    for byte in range(0xA1, 0xE0):
        euc = bytes([0x8E, byte])
        yield "half-width katakana", euc, euc.decode("euc_jp").encode("shift_jis")
    for first in range(0xA1, 0xFF):
        for second in range(0xA1, 0xFF):
            euc = bytes([0x8F, first, second])
            try:
                euc.decode("euc_jp")
            except UnicodeError:
                continue
            yield "JIS X 0212", euc, GETA_MARK


def run(program, data):
    done = subprocess.run([program], input=data, stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, timeout=60, check=False)
    return done.returncode, done.stdout


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    program = sys.argv[1]
    all_cases = list(cases())
    counts = {}
    for kind, _, _ in all_cases:
        counts[kind] = counts.get(kind, 0) + 1
    mismatches = 0
    for start in range(0, len(all_cases), INPUT_LIMIT):
        chunk = all_cases[start:start + INPUT_LIMIT]
        status, out = run(program, b"".join(euc for _, euc, _ in chunk))
        expected = b"".join(sjis for _, _, sjis in chunk)
        if status != 0:
            print(f"run from character {start}: exit status {status}")
            mismatches += 1
        if out == expected:
            continue
        # Find the first character that differs.
        at = 0
        for kind, euc, sjis in chunk:
            if out[at:at + len(sjis)] != sjis:
                print(f"{kind} {euc.hex(' ')}: BALDORN wrote {out[at:at + 8].hex(' ')}..., "
                      f"Python's codecs {sjis.hex(' ')}")
                break
            at += len(sjis)
        mismatches += 1
    summary = ", ".join(f"{n} {kind}" for kind, n in counts.items())
    if counts.get("JIS X 0208", 0) < 6000:
        print(f"too few JIS X 0208 characters from the codecs: {summary}")
        return 1
    if mismatches:
        print(f"FAILED: {mismatches} run(s) differ from Python's codecs ({summary})")
        return 1
    print(f"BALDORN agrees with Python's codecs on {len(all_cases)} characters ({summary})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
