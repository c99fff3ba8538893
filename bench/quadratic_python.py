#!/usr/bin/env python3
"""The loop a user might write in Python instead of piping equations through
zquad, made to write zquad's very bytes: its transcript, or its TSV or JSON
Lines rows (--format). It computes with the same double operations in the
same order (cmath's square root and Python's complex division round
differently, which would change a seventh decimal now and then); the texts
follow the same rules: 17 significant digits, then half up at the seventh
decimal.

    python3 bench/quadratic_python.py [--batch] [--format transcript|tsv|json] < input

The input is bench/everyday_input.py's without refused entries: three
coefficient lines and an empty line for each equation, or with --batch one
equation to a line.
"""
import json
import math
import sys
from decimal import Decimal

from peer_layout import FINAL, HEADER, equations, line_of_a

OUT_OF_RANGE = "The equation cannot be solved: its numbers are out of range.\n"

# --- entries -----------------------------------------------------------------


def value(entry):
    """An entry's real and imaginary parts: Python reads the notation's
    numbers to the same doubles, signs of zero included, once a decimal comma
    is a point and i is j; an empty entry is 0."""
    z = complex(entry.replace(",", ".").replace("i", "j") or "0")
    return z.real, z.imag


# --- arithmetic --------------------------------------------------------------

SPLIT = 134217729.0
LARGEST_SPLITTABLE = 2.0**995


def two_product(a, b):
    x = a * b
    c = SPLIT * a
    a1 = c - (c - a)
    a2 = a - a1
    c = SPLIT * b
    b1 = c - (c - b)
    b2 = b - b1
    return x, a2 * b2 - (((x - a1 * b1) - a2 * b1) - a1 * b2)


def dot2(xs, ys):
    p, s = two_product(xs[0], ys[0])
    for x, y in zip(xs[1:], ys[1:]):
        h, r = two_product(x, y)
        t = p + h
        z = t - p
        e = (p - (t - z)) + (h - z)
        p = t
        s = s + (e + r)
    return p + s


def finite_or(mended, plain):
    return mended if math.isfinite(mended) else plain


def discriminant(br, bi, far, fai, cr, ci):
    pr = (br * br - bi * bi) - (far * cr - fai * ci)
    pi = ((2.0 * br) * bi) - (fai * cr + far * ci)
    twice = 2.0 * br
    for x in (br, bi, far, fai, cr, ci, twice):
        if not math.isfinite(x) or abs(x) > LARGEST_SPLITTABLE:
            return pr, pi
    size = ((abs(br * br) + abs(bi * bi)) + abs(far * cr)) + abs(fai * ci)
    if math.isfinite(pr) and abs(pr) * 8192.0 < size:
        pr = finite_or(dot2((br, -bi, -far, fai), (br, bi, cr, ci)), pr)
    size = (abs(twice * bi) + abs(fai * cr)) + abs(far * ci)
    if math.isfinite(pi) and abs(pi) * 8192.0 < size:
        pi = finite_or(dot2((twice, -fai, -far), (bi, cr, ci)), pi)
    return pr, pi


def csqrt(re_, im):
    if re_ == 0.0 and im == 0.0:
        return re_, im
    m = math.sqrt(re_ * re_ + im * im)
    root = math.sqrt((m + abs(re_)) * 0.5)
    q = im / (2.0 * root) if root else math.copysign(math.inf, im) if im else math.nan
    if re_ >= 0.0:
        return root, q
    if im < 0.0:
        return -q, -root
    return q, root


def quotient(x, y):
    try:
        return x / y
    except ZeroDivisionError:
        return math.nan


def divide(ur, ui, dr, di):
    """Smith's method, a tie taking the second branch."""
    if abs(di) < abs(dr):
        t = quotient(di, dr)
        den = di * t + dr
        return quotient(ui * t + ur, den), quotient(ui - ur * t, den)
    t = quotient(dr, di)
    den = dr * t + di
    return quotient(ur * t + ui, den), quotient(ui * t - ur, den)


def nearly_equal(x, y):
    tolerance = max(min(abs(x), abs(y)) * 1e-12, 1e-12)
    return (x - y) <= tolerance if x > y else (y - x) <= tolerance


def solve(a, b, c):
    (ar, ai), (br, bi), (cr, ci) = a, b, c
    dr, di = discriminant(br, bi, ar * 4.0, ai * 4.0, cr, ci)
    tr, ti = ar * 2.0, ai * 2.0
    rr, ri = csqrt(dr, di)
    mr, mi = -br, -bi
    minus = (mr - rr, mi - ri)
    plus = (mr + rr, mi + ri)
    size = (abs(mr) + abs(mi)) + (abs(rr) + abs(ri))
    if (abs(minus[0]) + abs(minus[1])) * 64.0 < size:
        z1 = divide(cr * 2.0, ci * 2.0, *plus)
        z2 = divide(*plus, tr, ti)
    elif (abs(plus[0]) + abs(plus[1])) * 64.0 < size:
        z1 = divide(*minus, tr, ti)
        z2 = divide(cr * 2.0, ci * 2.0, *minus)
    else:
        z1 = divide(*minus, tr, ti)
        z2 = divide(*plus, tr, ti)
    return (dr, di), z1, z2


# --- texts -------------------------------------------------------------------


def add_one(digits, point):
    """One unit more in the last digit kept, carrying to the left."""
    k = len(digits) - 1
    while k >= 0 and digits[k] == "9":
        k -= 1
    if k < 0:
        return "1" + "0" * len(digits), point + 1
    return digits[:k] + chr(ord(digits[k]) + 1) + "0" * (len(digits) - k - 1), point


def digit_rounded(m):
    """Seven decimals of a positive magnitude from its 17 significant digits,
    rounded half up; a dropped 4, nines and a final 8 or 9 round up too."""
    s = "%.16e" % m
    digits = s[0] + s[2:18]
    point = int(s[19:]) + 1
    if len(Decimal(m).normalize().as_tuple().digits) <= 17:
        digits = digits.rstrip("0")
    keep = point + 7
    if keep < 0:
        digits = ""
    elif keep < len(digits):
        near_half = (digits[keep] == "4" and len(digits) >= keep + 4 and
                     digits[keep + 1:len(digits) - 2] == "9" * (len(digits) - 3 - keep) and digits[-2] >= "8")
        up = digits[keep] >= "5" or near_half
        digits = digits[:keep]
        if up:
            digits, point = add_one(digits, point)
    if point > 0 and digits:
        whole, fraction = digits[:point].ljust(point, "0"), digits[point:]
    else:
        whole, fraction = "0", "0" * min(-point, 7) + digits
    return whole + "." + fraction.ljust(7, "0")


def fixed(x):
    """x with seven decimals, trailing zeros and a bare point dropped."""
    m = abs(x)
    if m < 2.0**53 and m == int(m):
        text = "%d" % m
    else:
        scaled = m * 1e7
        whole = int(scaled) if scaled < 1e13 else 0
        tail = scaled - whole
        if scaled < 1e13 and abs(tail - 0.5) > 0.01:
            units = whole + (tail > 0.5)
            text = ("%d.%07d" % divmod(units, 10000000)).rstrip("0").rstrip(".")
        else:
            text = digit_rounded(m).rstrip("0").rstrip(".")
    return "-" + text if math.copysign(1.0, x) < 0 else text


def complex_text(re_, im):
    real_shown = abs(re_) >= 1e-7
    imaginary_shown = abs(im) >= 1e-7
    if not real_shown and not imaginary_shown:
        return "0"
    text = fixed(re_) if real_shown else ""
    if imaginary_shown:
        if im < 0.0:
            text += "-"
        elif real_shown:
            text += "+"
        if abs(im) != 1.0:
            text += fixed(abs(im))
        text += "i"
    return text


def texts_of(a, b, c):
    """Delta's text, the number of solutions and the roots' texts, as shown."""
    delta, z1, z2 = solve(a, b, c)
    if not (math.isfinite(delta[0]) and math.isfinite(delta[1])):
        return None, 0, None, None
    delta_text = complex_text(*delta)
    if not all(math.isfinite(x) for x in z1 + z2):
        return delta_text, 0, None, None
    if nearly_equal(z1[0], z2[0]) and nearly_equal(z1[1], z2[1]):
        text = complex_text(*z1)
        return delta_text, 1, text, text
    return delta_text, 2, complex_text(*z1), complex_text(*z2)


# --- output ------------------------------------------------------------------


def solution_block(delta, solutions, z1, z2):
    text = "\n"
    if delta is not None:
        text += "Delta = " + delta + "\n"
    if solutions == 1:
        text += "The equation has one (double) solution: z = " + z1 + "\n"
    elif solutions == 2:
        text += "The equation has two solutions: z1 = " + z1 + ", z2 = " + z2 + "\n"
    else:
        text += OUT_OF_RANGE
    return text + "\n"


def tsv_row(line, entries, delta, solutions, z1, z2):
    return "\t".join(entries + [delta or "", str(solutions), z1 or "", z2 or "", str(line)]) + "\n"


def json_row(line, entries, delta, solutions, z1, z2):
    row = dict(zip("abc", entries), delta=delta, solutions=solutions, z1=z1, z2=z2, line=line)
    return json.dumps(row, ensure_ascii=False, separators=(",", ":")) + "\n"


def transcript_part(batched):
    """What one equation shows: its prompts and result, and in the dialogue
    the headline before and the question after."""
    before, after = ("", "") if batched else (HEADER, FINAL + "\n")

    def part(line, entries, *result):
        prompts = "".join(f"  {name} ? {entry}\n" for name, entry in zip("abc", entries))
        return before + prompts + solution_block(*result) + after

    return part


def main():
    arguments = sys.argv[1:]
    batched = "--batch" in arguments
    form = arguments[arguments.index("--format") + 1] if "--format" in arguments else "transcript"
    shown = {"transcript": transcript_part(batched), "tsv": tsv_row, "json": json_row}[form]
    out = ["a\tb\tc\tdelta\tsolutions\tz1\tz2\tline\n"] if form == "tsv" else []
    for k, entries in enumerate(equations(sys.stdin.read(), batched)):
        out.append(shown(line_of_a(k, batched), entries, *texts_of(*(value(entry) for entry in entries))))
    if form == "transcript" and not batched:
        # The input ends where the next equation's first entry is asked for.
        out.append(HEADER + "  a ? \n")
    sys.stdout.write("".join(out))


if __name__ == "__main__":
    main()
