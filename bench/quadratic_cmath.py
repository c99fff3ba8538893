#!/usr/bin/env python3
"""The loop a user might write instead of piping equations through zquad:
three coefficient lines per equation, an empty line after each, and Delta
and the roots printed with seven decimals."""
import cmath
import sys


def coefficient(line):
    return complex(line.strip().replace(",", ".").replace("i", "j"))


def text(z):
    return f"{z.real:.7f}{z.imag:+.7f}i"


def main():
    write = sys.stdout.write
    lines = iter(sys.stdin)
    for first in lines:
        a = coefficient(first)
        b = coefficient(next(lines))
        c = coefficient(next(lines))
        next(lines, None)  # the empty line after each equation
        delta = b * b - 4 * a * c
        root = cmath.sqrt(delta)
        z1, z2 = (-b - root) / (2 * a), (-b + root) / (2 * a)
        write(f"Delta = {text(delta)}\nz1 = {text(z1)}, z2 = {text(z2)}\n")


main()
