"""The sines that the circular functions and the complex exponential expand about."""

from mpmath import mp, mpf

from tables.emit import Row, Table, header
from tables.formats import F64, to_bits


def nearest_power_of_two(x):
    """With the sign of x, and zero for zero."""
    return to_bits(x, 1)


def patterns(values):
    return [F64.bits(v) for v in values]


@header("numeric/tables/sine.h")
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
