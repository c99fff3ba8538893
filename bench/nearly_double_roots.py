#!/usr/bin/env python3
"""How many nearly double equations zquad shows with a wrong seventh decimal.

Generates equations whose roots are r and r + eps (eps from 1e-8 to 1e-3),
typed with the exact decimals of a, b = -a(2r + eps) and c = a·r(r + eps),
pipes them through the given zquad and judges every shown root against the
exact roots of the very doubles zquad reads, computed with 60 digits.

    python3 bench/nearly_double_roots.py build/default/zquad [--count 5000] [--seed 11] [--int-digits 3]
"""

import argparse
import random
import re
import subprocess
import sys
from decimal import Decimal, localcontext, ROUND_HALF_EVEN
from fractions import Fraction

HALF_UNIT = Fraction(1, 2 * 10**7)  # half a unit of the seventh decimal
# A root within a few units in the last place of a rounding boundary of the
# seventh decimal may show either digit: the shown text is rounded from a
# double, first to 17 significant digits. Such a root counts as right.
BOUNDARY_SLACK = Fraction(1, 2**50)
DISPLAY_THRESHOLD = Fraction(1, 10**7)


def random_equation(rng, max_int_digits):
    """a, b, c as exact decimals for roots r and r + eps."""
    int_digits = rng.randint(0, max_int_digits)
    r = Decimal(rng.randrange(10 ** (int_digits + 7))).scaleb(-7) * rng.choice((1, -1))
    exponent = rng.uniform(-8, -3)
    eps = Decimal(rng.randint(10, 99)).scaleb(round(exponent) - 1)
    eps = min(max(eps, Decimal("1e-8")), Decimal("1e-3"))
    a = Decimal(1) if rng.random() < 0.5 else Decimal(rng.randint(1, 999)).scaleb(-rng.randint(0, 2))
    with localcontext() as exact:
        exact.prec = 200
        return a, -a * (2 * r + eps), a * r * (r + eps)


def as_typed(d):
    return format(d.normalize(), "f")


def as_read(d):
    """The double zquad reads: the first 19 significant digits rounded half to
    even on all the others, then the nearest double."""
    with localcontext() as ctx:
        ctx.prec = 19
        ctx.rounding = ROUND_HALF_EVEN
        return float(+d)


def exact_roots(a, b, c):
    """The two roots of the double equation as (re, im) pairs of Fractions,
    the irrational square root taken to 60 digits."""
    A, B, C = Fraction(a), Fraction(b), Fraction(c)
    delta = B * B - 4 * A * C
    with localcontext() as ctx:
        ctx.prec = 60
        root = Fraction(Decimal(abs(delta.numerator)).sqrt() / Decimal(delta.denominator).sqrt())
    if delta >= 0:
        return [((-B - root) / (2 * A), Fraction(0)), ((-B + root) / (2 * A), Fraction(0))]
    im = root / (2 * A)
    return [(-B / (2 * A), -im), (-B / (2 * A), im)]


def split_shown(text):
    """The real and imaginary texts of a value in the program's notation
    (3, -2.5i, 1.5-2.25i, -i, 0); None for a part that is not shown."""
    if not text.endswith("i"):
        return text, None
    cut = max(text.rfind("+"), text.rfind("-"))
    if cut <= 0:
        return None, text[:-1]
    return text[:cut], text[cut:-1]


def part_value(text):
    if text is None:
        return Fraction(0)
    if text in ("", "+", "-"):
        return Fraction(-1 if text == "-" else 1)
    return Fraction(text)


def part_right(text, exact):
    """Within half a unit of the seventh decimal, or hidden because the exact
    part is below the display threshold."""
    if abs(part_value(text) - exact) <= HALF_UNIT + abs(exact) * BOUNDARY_SLACK:
        return True
    return text is None and abs(exact) < DISPLAY_THRESHOLD


def root_right(text, exact):
    real, imaginary = split_shown(text)
    return part_right(real, exact[0]) and part_right(imaginary, exact[1])


def shown_roots(transcript):
    roots = []
    for line in transcript.splitlines():
        one = re.search(r"one \(double\) solution: z = (\S+)$", line)
        two = re.search(r"two solutions: z1 = (\S+), z2 = (\S+)$", line)
        if one:
            roots.append([one.group(1)])
        elif two:
            roots.append([two.group(1), two.group(2)])
    return roots


def judge(shown, exact):
    if len(shown) == 1:
        return all(root_right(shown[0], e) for e in exact)
    return (root_right(shown[0], exact[0]) and root_right(shown[1], exact[1])) or (
        root_right(shown[0], exact[1]) and root_right(shown[1], exact[0]))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("zquad")
    parser.add_argument("--count", type=int, default=5000)
    parser.add_argument("--seed", type=int, default=11)
    parser.add_argument("--int-digits", type=int, default=3, help="at most this many integer digits of r")
    parser.add_argument("--show", type=int, default=0, help="print this many wrong equations")
    args = parser.parse_args()

    rng = random.Random(args.seed)
    equations = [random_equation(rng, args.int_digits) for _ in range(args.count)]
    typed = "\n".join("\n".join(as_typed(x) for x in eq) + "\n" for eq in equations)
    transcript = subprocess.run([args.zquad], input=typed, capture_output=True, text=True, check=True).stdout
    shown = shown_roots(transcript)
    if len(shown) != len(equations):
        sys.exit(f"{len(shown)} results for {len(equations)} equations")

    wrong = one_shown = 0
    for eq, roots in zip(equations, shown):
        exact = exact_roots(*(as_read(x) for x in eq))
        one_shown += len(roots) == 1
        if not judge(roots, exact):
            wrong += 1
            if wrong <= args.show:
                print("  wrong:", " | ".join(as_typed(x) for x in eq), "->", ", ".join(roots))
    print(f"{args.zquad}: {wrong} of {len(equations)} equations ({100 * wrong / len(equations):.2f} %) "
          f"show a wrong seventh decimal; {one_shown} reported as one (double) solution")


if __name__ == "__main__":
    main()
