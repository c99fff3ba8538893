#!/usr/bin/env python3
"""What a numpy user with a big file of equations writes in place of zquad:
the whole input read at once, Python's complex() over the entries (a decimal
comma made a point and i made j first), Delta and both roots by the textbook
formula on arrays, each part written with '%.7f', its trailing zeros
stripped and a part below 1e-7 left out, and the whole output in one write.

    python3 bench/quadratic_numpy.py [--batch] [--format transcript|tsv|json] < input

The input is bench/everyday_input.py's without refused entries: three
coefficient lines and an empty line for each equation, or with --batch one
equation to a line. The output has zquad's layout; its roots are off where
the textbook formula loses digits or numpy's square root takes the other
branch for a zero imaginary part of -0.
"""
import sys

import numpy as np

from peer_layout import FINAL, HEADER, equations, line_of_a

def solve(entries):
    typed = [entry.replace(",", ".").replace("i", "j") or "0" for equation in entries for entry in equation]
    a, b, c = np.array([complex(entry) for entry in typed]).reshape(-1, 3).T
    delta = b * b - 4 * a * c
    root = np.sqrt(delta)
    return delta, (-b - root) / (2 * a), (-b + root) / (2 * a)


def part(x):
    return ("%.7f" % x).rstrip("0").rstrip(".")


def shown(z):
    real, imaginary = z.real, z.imag
    text = part(real) if abs(real) >= 1e-7 else ""
    if abs(imaginary) >= 1e-7:
        sign = "-" if imaginary < 0 else "+" if text else ""
        text += sign + ("" if abs(imaginary) == 1 else part(abs(imaginary))) + "i"
    return text or "0"


def main():
    arguments = sys.argv[1:]
    batched = "--batch" in arguments
    form = arguments[arguments.index("--format") + 1] if "--format" in arguments else "transcript"
    entries = equations(sys.stdin.read(), batched)
    delta, z1, z2 = solve(entries)
    double = (delta == 0).tolist()
    deltas = [shown(d) for d in delta.tolist()]
    firsts = [shown(z) for z in z1.tolist()]
    seconds = [first if one else shown(z) for first, one, z in zip(firsts, double, z2.tolist())]
    lines = [line_of_a(k, batched) for k in range(len(entries))]
    rows = zip(entries, deltas, double, firsts, seconds, lines)
    if form == "tsv":
        out = ["a\tb\tc\tdelta\tsolutions\tz1\tz2\tline\n"]
        out += ["%s\t%s\t%s\t%s\t%d\t%s\t%s\t%d\n" % (*e, d, 1 if one else 2, x, y, n)
                for e, d, one, x, y, n in rows]
    elif form == "json":
        out = ['{"a":"%s","b":"%s","c":"%s","delta":"%s","solutions":%d,"z1":"%s","z2":"%s","line":%d}\n' %
               (*e, d, 1 if one else 2, x, y, n) for e, d, one, x, y, n in rows]
    else:
        before, after = ("", "") if batched else (HEADER, FINAL + "\n")
        out = [before + "  a ? %s\n  b ? %s\n  c ? %s\n\nDelta = %s\n" % (*e, d) +
               ("The equation has one (double) solution: z = %s\n\n" % x if one else
                "The equation has two solutions: z1 = %s, z2 = %s\n\n" % (x, y)) + after
               for e, d, one, x, y, _ in rows]
        if not batched:
            out.append(HEADER + "  a ? \n")
    sys.stdout.write("".join(out))


if __name__ == "__main__":
    main()
