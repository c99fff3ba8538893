#!/usr/bin/env python3
"""The property that matters for --batch: in a file of random good lines in
which random lines are then damaged (a field dropped, doubled, mistyped or
made too long, a line joined to the next), every intact line's row equals
the row of the same line in the undamaged file, and every damaged line gets
exactly one warning, with its number.

Usage: batch_damage.py ZQUAD [COUNT [SEED]]
"""
import random
import re
import subprocess
import sys

sys.path.insert(0, __import__("os").path.dirname(__file__))
from compare_formats import coefficient  # noqa: E402

WARNING = re.compile(r"zquad: line (\d+): .+")


def good_fields(rng):
    fields = [coefficient(rng) for _ in range(3)]
    while fields[0] == "0":
        fields[0] = coefficient(rng)
    return fields


def join(rng, fields):
    """The fields of a line, between blanks and tabs, maybe with some around."""
    gap = lambda: "".join(rng.choice(" \t") for _ in range(rng.randint(1, 3)))  # noqa: E731
    edge = lambda: rng.choice(["", "", " ", "\t", " \t "])  # noqa: E731
    return edge() + gap().join(fields) + edge()


def damaged(rng, fields):
    fields = list(fields)
    kind = rng.choice(["drop", "double", "mistype", "long"])
    k = rng.randrange(3)
    if kind == "drop":
        del fields[k]
    elif kind == "double":
        fields.insert(k, fields[k])
    elif kind == "mistype":
        # Each of these refuses an entry wherever it stands in it.
        at = rng.randint(0, len(fields[k]))
        fields[k] = fields[k][:at] + rng.choice(["x", "I", "..", ",.", "ii", "\x01"]) + fields[k][at:]
    else:
        fields[k] = "1" * rng.randint(255, 400)
    return fields


def run(zquad, data):
    done = subprocess.run([zquad, "--batch", "--format", "tsv"], input=data.encode(), capture_output=True)
    rows = done.stdout.decode().split("\n")
    assert rows[0] == "a\tb\tc\tdelta\tsolutions\tz1\tz2\tline" and rows[-1] == "", rows[:2]
    # Each row without its line column, and the line numbers apart.
    split = [row.rsplit("\t", 1) for row in rows[1:-1]]
    return done.returncode, [r for r, _ in split], [int(n) for _, n in split], done.stderr.decode().splitlines()


def main():
    zquad = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 300
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 19)
    equations = [good_fields(rng) for _ in range(count)]
    ends = [rng.choice(["\n", "\n", "\r\n", "\r"]) for _ in equations]
    status, rows, _, warnings = run(zquad, "".join(join(rng, f) + e for f, e in zip(equations, ends)))
    if status != 0 or warnings or len(rows) != count:
        print(f"undamaged: status {status}, {len(rows)} rows, warnings {warnings[:3]}", file=sys.stderr)
        return 1

    # The damaged file, line by line: the equation an intact line holds, or
    # None for a damaged one; comments and empty lines in between.
    lines, kinds = [], []
    i = 0
    while i < count:
        if rng.random() < 0.05:
            lines.append(rng.choice(["", "   ", "# a comment", "\t# 1 2 1"]))
            kinds.append("skipped")
        roll = rng.random()
        if roll < 0.1 and i + 1 < count:
            lines.append(join(rng, equations[i]) + rng.choice(" \t") + join(rng, equations[i + 1]))
            kinds.append(None)
            i += 2
            continue
        if roll < 0.3:
            lines.append(join(rng, damaged(rng, equations[i])))
            kinds.append(None)
        else:
            lines.append(join(rng, equations[i]))
            kinds.append(i)
        i += 1
    data, end = "", ""
    for line in lines:
        # CR and then an empty line's LF would be one CR LF, and lose the line.
        end = rng.choice(["\r\n", "\r"] if end == "\r" and not line else ["\n", "\r\n", "\r"])
        data += line + end
    if rng.random() < 0.5:
        data = data.rstrip("\r\n")
    status, found, numbers, written = run(zquad, data)

    failed = False
    intact_lines = [n + 1 for n, k in enumerate(kinds) if isinstance(k, int)]
    if numbers != intact_lines:
        print(f"line column {numbers[:5]}..., intact lines {intact_lines[:5]}...", file=sys.stderr)
        failed = True
    expected = [rows[k] for k in kinds if isinstance(k, int)]
    if found != expected:
        first = next((n for n, (a, b) in enumerate(zip(found, expected)) if a != b), min(len(found), len(expected)))
        print(f"row {first + 1} differs: {found[first:first + 1]} / {expected[first:first + 1]}", file=sys.stderr)
        failed = True
    named = []
    for message in written:
        match = WARNING.fullmatch(message)
        if not match:
            print(f"not a line's warning: {message!r}", file=sys.stderr)
            failed = True
        else:
            named.append(int(match.group(1)))
    damaged_lines = [n + 1 for n, k in enumerate(kinds) if k is None]
    if named != damaged_lines:
        extra = sorted(set(named) ^ set(damaged_lines))[:5]
        print(f"{len(named)} warnings for {len(damaged_lines)} damaged lines; apart at lines {extra}: "
              f"{[lines[n - 1] for n in extra if n <= len(lines)]}", file=sys.stderr)
        failed = True
    if status != (1 if damaged_lines else 0):
        print(f"status {status}", file=sys.stderr)
        failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
