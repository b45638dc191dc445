"""Tables for the sine, cosine and tangent."""

from mpmath import mp, mpf

from tables.emit import Row, Table, header
from tables.formats import F64, to_bits


def nearest_power_of_two(x):
    """With the sign of x, and zero for zero."""
    return to_bits(x, 1)


def patterns(values):
    return [F64.bits(v) for v in values]


@header("trig/tables/four_over_pi.h")
def four_over_pi():
    with mp.workprec(1300):
        groups = [int(mp.ldexp(4 / mp.pi, 25 * i - 1)) % 2**25 for i in range(48)]
    rows = [mp.ldexp(c, 201 - 25 * i) for i, c in enumerate(groups)]
    assert patterns(rows[i] for i in (0, 1, 9, 47)) == [0, 0x4C745F3060000000, 0x3FE458EAE0000000, 0x046580CC00000000]
    rule = "2^200 * 4/pi in groups of 25 bits, after one group of zeros. The scale keeps the last groups normal."
    yield Table("FourOverPiTable", rule, F64, rows)


@header("trig/tables/sine.h")
def sine():
    def row_at(half_turns):
        value, slope = mp.sinpi(half_turns), mp.cospi(half_turns)
        hi, power = F64.round(value), nearest_power_of_two(slope)
        return slope - power, hi, to_bits(value - hi, 24), power

    rows = [row_at(mpf(j) / 64) for j in range(128)]
    assert patterns(rows[1][:3]) == [0xBF53BC390D250439, 0x3FA91F65F10DD814, 0xBC2912BD00000000]
    assert patterns(rows[16][:3]) == [0x3FCA827999FCEF32, 0x3FE6A09E667F3BCD, 0xBC8BDD3420000000]
    assert rows[::32] == [(0, 0, 0, 1), (0, 1, 0, 0), (0, 0, 0, -1), (0, -1, 0, 0)]

    row = Row("SineRow", "slopeRest, hi, lo, slopePower")
    rule = (
        "For a = j * pi/64: sin a = hi + lo, with 24 bits in lo, and cos a = slopePower + slopeRest, where"
        " slopePower is the nearest power of two, or zero."
    )
    yield row
    yield Table("SinCosPi64Table", rule, F64, rows, row)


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
