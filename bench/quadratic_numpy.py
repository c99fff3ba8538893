#!/usr/bin/env python3
"""The same as bench/quadratic_python.py with numpy: the whole input read
and checked first, then all equations solved at once on arrays, then every
text written. The square root is numpy's complex one, whose branch cut
follows the sign of a zero imaginary part: where Delta is a negative real
number with the imaginary part -0, its roots come out exchanged (z1 is
zquad's z2). The benchmark checks that this is the only difference.

    python3 bench/quadratic_numpy.py [--batch] [--format transcript|tsv|json] < input
"""
import os
import sys

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from quadratic_python import (FINAL, HEADER, batch_equation, complex_text, dot2, entry_value,  # noqa: E402
                              json_row, solution_block, tsv_row)

def discriminant(br, bi, far, fai, cr, ci):
    pr = (br * br - bi * bi) - (far * cr - fai * ci)
    pi = ((2.0 * br) * bi) - (fai * cr + far * ci)
    twice = 2.0 * br
    splittable = np.ones(br.shape, dtype=bool)
    for x in (br, bi, far, fai, cr, ci, twice):
        splittable &= np.isfinite(x) & (np.abs(x) <= 2.0**995)
    size = ((np.abs(br * br) + np.abs(bi * bi)) + np.abs(far * cr)) + np.abs(fai * ci)
    mend = splittable & np.isfinite(pr) & (np.abs(pr) * 8192.0 < size)
    mended = dot2((br, -bi, -far, fai), (br, bi, cr, ci))
    pr = np.where(mend & np.isfinite(mended), mended, pr)
    size = (np.abs(twice * bi) + np.abs(fai * cr)) + np.abs(far * ci)
    mend = splittable & np.isfinite(pi) & (np.abs(pi) * 8192.0 < size)
    mended = dot2((twice, -fai, -far), (bi, cr, ci))
    pi = np.where(mend & np.isfinite(mended), mended, pi)
    return pr, pi


def divide(ur, ui, dr, di):
    """Smith's method, a tie taking the second branch."""
    first = np.abs(di) < np.abs(dr)
    t = np.where(first, di / dr, dr / di)
    den = np.where(first, di * t + dr, dr * t + di)
    re_ = np.where(first, (ui * t + ur) / den, (ur * t + ui) / den)
    im = np.where(first, (ui - ur * t) / den, (ui * t - ur) / den)
    return re_, im


def solve(values):
    v = np.array(values, dtype=np.float64).reshape(-1, 6)
    ar, ai, br, bi, cr, ci = v.T
    dr, di = discriminant(br, bi, ar * 4.0, ai * 4.0, cr, ci)
    root = np.sqrt(_complex(dr, di))
    rr, ri = root.real, root.imag
    mr, mi = -br, -bi
    minus = (mr - rr, mi - ri)
    plus = (mr + rr, mi + ri)
    size = (np.abs(mr) + np.abs(mi)) + (np.abs(rr) + np.abs(ri))
    minus_cancelled = (np.abs(minus[0]) + np.abs(minus[1])) * 64.0 < size
    plus_cancelled = ~minus_cancelled & ((np.abs(plus[0]) + np.abs(plus[1])) * 64.0 < size)
    tr, ti = ar * 2.0, ai * 2.0
    z1 = divide(*minus, tr, ti)
    z2 = divide(*plus, tr, ti)
    z1_mended = divide(cr * 2.0, ci * 2.0, *plus)
    z2_mended = divide(cr * 2.0, ci * 2.0, *minus)
    z1 = tuple(np.where(minus_cancelled, m, p) for m, p in zip(z1_mended, z1))
    z2 = tuple(np.where(plus_cancelled, m, p) for m, p in zip(z2_mended, z2))
    return (dr, di), z1, z2


def _complex(re_, im):
    """Complex numbers with exactly these parts, signs of zeros included."""
    z = np.empty(re_.shape, dtype=np.complex128)
    z.real = re_
    z.imag = im
    return z


def texts(delta, z1, z2):
    """Every equation's Delta text, number of solutions and root texts."""
    dr, di = delta
    delta_shown = np.isfinite(dr) & np.isfinite(di)
    roots_shown = delta_shown & np.isfinite(z1[0]) & np.isfinite(z1[1]) & np.isfinite(z2[0]) & np.isfinite(z2[1])

    def equal(x, y):
        tolerance = np.maximum(np.minimum(np.abs(x), np.abs(y)) * 1e-12, 1e-12)
        return np.abs(x - y) <= tolerance

    with np.errstate(invalid="ignore", over="ignore"):
        double = roots_shown & equal(z1[0], z2[0]) & equal(z1[1], z2[1])
    solutions = np.where(roots_shown, np.where(double, 1, 2), 0)
    out = []
    for k in range(dr.size):
        d = complex_text(float(dr[k]), float(di[k])) if delta_shown[k] else None
        n = int(solutions[k])
        first = complex_text(float(z1[0][k]), float(z1[1][k])) if n else None
        second = first if n == 1 else complex_text(float(z2[0][k]), float(z2[1][k])) if n else None
        out.append((d, n, first, second))
    return out


def read_batch(lines):
    """What --batch shows before each solution, the entries, the values and
    the warnings."""
    before, entries, values, warnings = [], [], [], []
    for number, line in enumerate(lines, 1):
        equation = batch_equation(line, number, warnings)
        if equation is not None:
            before.append("".join(f"  {name} ? {entry}\n" for name, entry in zip("abc", equation[0])))
            entries.append(equation[0])
            for value in equation[1]:
                values.extend(value)
    return before, entries, values, warnings


def write(before, entries, values, warnings, form, final, pending, within):
    with np.errstate(all="ignore"):
        results = texts(*solve(values)) if values else []
    out = []
    if form == "transcript":
        for shown, result in zip(before, results):
            out += [shown, solution_block(*result), final]
        if pending:
            out.append("".join(pending))
        if final:
            out.append("\n")
    else:
        row = tsv_row if form == "tsv" else json_row
        if form == "tsv":
            out.append("a\tb\tc\tdelta\tsolutions\tz1\tz2\n")
        out += [row(e, *r) for e, r in zip(entries, results)]
    sys.stdout.write("".join(out))
    if within:
        warnings.append("zquad: input ended before the equation was complete\n")
    sys.stderr.write("".join(warnings))
    return 1 if warnings else 0


def main():
    arguments = sys.argv[1:]
    batched = "--batch" in arguments
    if batched:
        arguments.remove("--batch")
    form = arguments[1] if len(arguments) == 2 and arguments[0] == "--format" else "transcript"
    lines = sys.stdin.read().split("\n")
    if lines[-1] == "":
        lines.pop()
    if batched:
        return write(*read_batch(lines), form, "", None, False)
    # The dialogue over the whole input first: what is shown before each
    # solution, the entries and the values.
    before, entries, values, warnings = [], [], [], []
    number, within, pending = 0, False, [HEADER]
    while True:
        taken, got = [], []
        for name in "abc":
            while len(taken) < "abc".index(name) + 1 and number < len(lines):
                pending.append("  " + name + " ? ")
                typed = lines[number]
                number += 1
                pending.append(typed + "\n")
                value = entry_value(typed)
                if value is None:
                    warnings.append(f"zquad: line {number}: {name} is not a coefficient: {typed}\n")
                elif name == "a" and value == (0.0, 0.0):
                    if typed:
                        warnings.append(f"zquad: line {number}: a must not be 0\n")
                else:
                    taken.append(typed)
                    got.extend(value)
        if len(got) < 6:
            pending.append("  " + "abc"[len(taken)] + " ? ")
            within = bool(got)
            break
        before.append("".join(pending))
        entries.append(taken)
        values.extend(got)
        if number == len(lines):
            pending = None
            break
        answer = lines[number]
        number += 1
        if answer.startswith("\x1b"):
            pending = None
            break
        if answer:
            warnings.append(f"zquad: line {number}: expected an empty line between equations\n")
        pending = ["\n", HEADER]
    return write(before, entries, values, warnings, form, FINAL, pending, within)


if __name__ == "__main__":
    sys.exit(main())
