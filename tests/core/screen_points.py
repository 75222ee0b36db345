#!/usr/bin/env python3
"""Screen points of the scaled figure, worked out apart from the program.

Exact rational arithmetic, with every step rounded as an x87 unit rounds it:
extended precision (64-bit mantissa) for the angle, its cosine and sine and the
transform's products and sums, double precision where the cosine and sine are
stored, and halves going to the even neighbour at the end. The cosine and sine
come from their Taylor series at 60 digits.

    screen_points.py POSITION FACTOR...   prints a table row for each factor
"""
import sys
from decimal import Decimal, getcontext
from fractions import Fraction

getcontext().prec = 60
INITIAL = [(50, 70), (120, 70), (130, 30), (60, 30), (50, 70)]
CENTER = (344, 248)


def rounded(value: Fraction, bits: int) -> Fraction:
    """To the nearest value with `bits` significant bits, ties to even."""
    if value == 0:
        return value
    sign = -1 if value < 0 else 1
    value = abs(value)
    exponent = value.numerator.bit_length() - value.denominator.bit_length()
    if Fraction(2) ** exponent > value:
        exponent -= 1
    scale = Fraction(2) ** (bits - 1 - exponent)
    scaled = value * scale
    whole = scaled.numerator // scaled.denominator
    rest = scaled - whole
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and whole % 2):
        whole += 1
    return sign * whole / scale


def extended(value: Fraction) -> Fraction:
    return rounded(value, 64)


def double(value: Fraction) -> Fraction:
    return rounded(value, 53)


def cos_sin(angle: Fraction):
    x = Decimal(angle.numerator) / Decimal(angle.denominator)
    term, cos, sin = Decimal(1), Decimal(0), Decimal(0)
    for n in range(0, 120):
        if n % 2 == 0:
            cos += term if n % 4 == 0 else -term
        else:
            sin += term if n % 4 == 1 else -term
        term = term * x / (n + 1)
    return Fraction(cos), Fraction(sin)


def half_even(value: Fraction) -> int:
    whole = value.numerator // value.denominator
    rest = value - whole
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and whole % 2):
        whole += 1
    return whole


def low32(value: int) -> int:
    value &= 0xFFFFFFFF
    return value - (1 << 32) if value >= 1 << 31 else value


def screen_points(position: int, factor: int):
    twenty_pi = extended(Fraction("62.83185307179586477"))
    angle = extended(extended(position * twenty_pi) / 100)
    cos, sin = (double(extended(v)) for v in cos_sin(angle))
    points = []
    for x0, y0 in INITIAL:
        x, y = low32(factor * x0), low32(factor * y0)
        sx = extended(extended(extended(x * cos) - extended(y * sin)) + CENTER[0])
        sy = extended(extended(extended(y * cos) + extended(x * sin)) + CENTER[1])
        points.append((low32(half_even(sx)), low32(half_even(sy))))
    return points


if __name__ == "__main__":
    position = int(sys.argv[1])
    for factor in map(int, sys.argv[2:]):
        cells = ", ".join("{%d, %d}" % p for p in screen_points(position, factor))
        print("{%d, %d, {{%s}}}," % (position, factor, cells))
