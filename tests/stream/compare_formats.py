#!/usr/bin/env python3
"""Random equations through zquad three times, as a transcript, as TSV and as
JSON Lines: the statuses and the warnings are the same, and every data line
holds the values the transcript shows for its equation, in input order.

Usage: compare_formats.py ZQUAD [COUNT [SEED]]
"""
import csv
import io
import json
import random
import subprocess
import sys

FIELDS = ["a", "b", "c", "delta", "solutions", "z1", "z2", "line"]


def number(rng, decimals=True):
    whole = str(rng.randint(-40, 40))
    if decimals and rng.random() < 0.4:
        whole += rng.choice(".,") + str(rng.randint(0, 999))
    return whole


def coefficient(rng):
    kind = rng.random()
    if kind < 0.45:
        return number(rng)
    if kind < 0.55:
        return rng.choice(["i", "-i", "+i", "2i", "-0,5i"])
    if kind < 0.85:  # one decimal point or comma in all
        real = number(rng)
        imaginary = number(rng, decimals=real.isdigit() or real.lstrip("-").isdigit()).lstrip("-")
        return real + rng.choice("+-") + imaginary + "i"
    if kind < 0.9:
        return "1" + "0" * rng.choice([100, 160, 200])  # with or without Delta
    return "0"


def equation(rng):
    """The input lines of one equation, with the odd refused or edited line."""
    if rng.random() < 0.15:  # a double root: (z + k)^2
        k = rng.randint(-9, 9)
        a, b, c = "1", str(2 * k), str(k * k)
    else:
        a, b, c = coefficient(rng), coefficient(rng), coefficient(rng)
        if a == "0":
            a = "0\n" + number(rng).replace("0", "3")  # refused, then asked again
    lines = [a, b, c]
    if rng.random() < 0.05:
        lines[1] = "x\n" + lines[1]  # refused b, with a warning
    if rng.random() < 0.05:
        lines[2] = "9\b" + lines[2]  # edited while typed, with a warning
    return "\n".join(lines) + "\n"


def run(zquad, data, *arguments):
    done = subprocess.run([zquad, *arguments], input=data, capture_output=True)
    return done.returncode, done.stdout.decode("utf-8"), done.stderr.decode("utf-8")


def from_transcript(text):
    """One record per result line: the last entry shown for each coefficient."""
    records, entries, delta = [], {}, None
    for line in text.split("\n"):
        if line[:2] == "  " and line[3:6] == " ? ":
            entries[line[2]] = line[6:]
        elif line.startswith("Delta = "):
            delta = line[len("Delta = "):]
        elif line.startswith("The equation "):
            record = {"a": entries["a"], "b": entries["b"], "c": entries["c"], "delta": delta}
            if line.startswith("The equation cannot be solved"):
                record.update(solutions="0", z1=None, z2=None)
            elif "one (double) solution: z = " in line:
                root = line.split("z = ", 1)[1]
                record.update(solutions="1", z1=root, z2=root)
            else:
                z1, z2 = line.split("z1 = ", 1)[1].split(", z2 = ")
                record.update(solutions="2", z1=z1, z2=z2)
            records.append(record)
            entries, delta = {}, None
    return records


def from_tsv(text):
    rows = list(csv.reader(io.StringIO(text, newline=""), delimiter="\t", quoting=csv.QUOTE_NONE))
    assert rows and rows[0] == FIELDS, f"header: {rows[:1]}"
    for row in rows[1:]:
        assert len(row) == len(FIELDS), f"row of {len(row)} fields: {row}"
    # An empty entry is 0; an empty result field is no value.
    return [{k: (None if v == "" and k in ("delta", "z1", "z2") else v) for k, v in zip(FIELDS, row)}
            for row in rows[1:]]


def from_json(text):
    records = []
    for line in text.split("\n")[:-1]:
        value = json.loads(line)
        assert list(value) == FIELDS, f"fields: {list(value)}"
        assert isinstance(value["solutions"], int), line
        value["solutions"] = str(value["solutions"])
        value["line"] = str(value["line"])
        records.append(value)
    assert text.endswith("\n") or text == "", "no final line end"
    return records


def main():
    zquad = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 500
    seed = int(sys.argv[3]) if len(sys.argv) > 3 else 13
    rng = random.Random(seed)
    data = "\n".join(equation(rng) for _ in range(count)).encode("ascii")

    transcript = run(zquad, data)
    tsv = run(zquad, data, "--format", "tsv")
    jsonl = run(zquad, data, "--format=json")
    problems = []
    for name, result in (("tsv", tsv), ("json", jsonl)):
        if result[0] != transcript[0]:
            problems.append(f"{name}: status {result[0]}, transcript {transcript[0]}")
        if result[2] != transcript[2]:
            problems.append(f"{name}: warnings differ from the transcript's")
    expected = from_transcript(transcript[1])
    if len(expected) != count:
        problems.append(f"the transcript shows {len(expected)} of {count} results")
    lines = {}
    for name, records in (("tsv", from_tsv(tsv[1])), ("json", from_json(jsonl[1]))):
        # The line of each a: the input's own order, the same in both formats.
        lines[name] = [int(record.pop("line")) for record in records]
        if lines[name] != sorted(set(lines[name])) or (lines[name] and lines[name][0] < 1):
            problems.append(f"{name}: the lines of a are not in input order: {lines[name][:10]}")
        if len(records) != len(expected):
            problems.append(f"{name}: {len(records)} data lines, {len(expected)} results")
        for number_, (got, want) in enumerate(zip(records, expected), 1):
            if got != want:
                problems.append(f"{name}: equation {number_}: {got} != {want}")
                break
    if lines["tsv"] != lines["json"]:
        problems.append("the lines of a differ between TSV and JSON")
    warnings = transcript[2].count("\n")
    for problem in problems:
        print("FAIL: " + problem, file=sys.stderr)
    print(f"{count} random equations (seed {seed}, {warnings} warnings): "
          f"{'the same' if not problems else 'DIFFERENT'} in the three formats")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
