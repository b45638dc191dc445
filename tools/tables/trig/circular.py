"""Tables for the tangent, and for the reduction of large angles."""

from mpmath import mp, mpf

from tables.emit import Row, Table, header
from tables.formats import F64, to_bits
from tables.numeric.sine import nearest_power_of_two, patterns


@header("trig/tables/four_over_pi.h")
def four_over_pi():
    with mp.workprec(1300):
        groups = [int(mp.ldexp(4 / mp.pi, 25 * i - 1)) % 2**25 for i in range(48)]
    rows = [mp.ldexp(c, 201 - 25 * i) for i, c in enumerate(groups)]
    assert patterns(rows[i] for i in (0, 1, 9, 47)) == [0, 0x4C745F3060000000, 0x3FE458EAE0000000, 0x046580CC00000000]
    rule = "2^200 * 4/pi in groups of 25 bits, after one group of zeros. The scale keeps the last groups normal."
    yield Table("FourOverPiTable", rule, F64, rows)


TANGENT_DEGREE = 15


def tangent_series(half_turns):
    """The Taylor coefficients of tan at that angle, from tan' = 1 + tan^2."""
    t = [mp.sinpi(half_turns) / mp.cospi(half_turns)]
    for n in range(TANGENT_DEGREE):
        t.append((int(n == 0) + sum(t[k] * t[n - k] for k in range(n + 1))) / (n + 1))
    return t


def series_without_pole(half_turns):
    """The same for tan x + 1 / (x - pi/2)."""
    distance = (half_turns - 0.5) * mp.pi
    if distance == 0:
        orders = range(TANGENT_DEGREE + 1)
        return [n % 2 * 2 ** (n + 1) * abs(mp.bernoulli(n + 1)) / mp.factorial(n + 1) for n in orders]
    return [t - (-distance) ** -(n + 1) for n, t in enumerate(tangent_series(half_turns))]


@header("trig/tables/tangent.h")
def tangent():
    def row_at(j):
        pole = 8 < j < 24
        t = (series_without_pole if pole else tangent_series)(mpf(j) / 32)
        hi = to_bits(t[0], 40 if pole else 53)
        power = 0 if pole else nearest_power_of_two(t[1])
        return int(pole), hi, t[0] - hi, power, t[1] - power, t[2:]

    rows = [row_at(j) for j in range(32)]
    assert rows[8][:5] == (0, 1, 0, 2, 0) and float(rows[8][5][-1]) == 47.704781194897599
    assert [float(v) for v in rows[9][1:5]] == [-0.2366273826808083, 2.7285039308341238e-14, 0, 0.36734488167126939]
    assert float(rows[16][5][-1]) == 2.2214608789979678e-08

    row = Row("TangentRow", "pole, hi, lo, slopePower, slopeRest, c[14]")
    rule = (
        "For a = j * pi/32: tan(a + r) = -pole / (a + r - pi/2) + hi + lo + (slopePower + slopeRest) * r +"
        " c[0] * r^2 + ... + c[13] * r^15. Less than pi/4 from pi/2, pole is 1, hi has 40 bits and slopePower is"
        " 0; elsewhere pole is 0 and slopePower is the power of two nearest to the slope."
    )
    yield row
    yield Table("TanPi32Table", rule, F64, rows, row)
