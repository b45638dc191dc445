"""Tables of the real functions in extended precision."""

from mpmath import mp, mpf

from tables.emit import Row, Table, header
from tables.formats import F32, F64, TOWARD_ZERO, U32, to_bits, to_multiple


def with_tail(x, head, bits):
    """The head, and the double that makes it up to x within 2^-bits."""
    tail = F64.round(x - head)
    assert abs(x - head - tail) <= mpf(2) ** -bits
    return head, tail


@header("complex/tables/ext_sqrt.h")
def ext_sqrt():
    points = [1 + mpf(i) / 256 for i in range(256)] + [2 + mpf(i) / 128 for i in range(257)]
    seeds = [to_multiple(1 / mp.sqrt(c), 2**-11) for c in points]
    assert [seeds[i] for i in (1, 255, 257, 511)] == [0.998046875, 0.7080078125, 0.70556640625, 0.50048828125]
    rule = "1/sqrt(c) to a multiple of 2^-11, for c from 1 to 2 in steps of 1/256 and on to 4 in steps of 1/128."
    yield Table("ExtSqrtSeedTable", rule, F32, seeds)


@header("complex/tables/ext_exp.h")
def ext_exp():
    powers = [2 ** (mpf(j) / 256) for j in range(-128, 129)]
    rows = [with_tail(p, to_multiple(p, 2**-31), 85) for p in powers]
    assert rows[0] == (0.7071067811921239, -5.576365522251341e-12)
    row = Row("ExtExpRow", "hi, lo")
    yield row
    yield Table("ExtExpTable", "Row 128 + j: 2^(j/256) = hi + lo, where hi is a multiple of 2^-31.", F64, rows, row)


@header("complex/tables/ext_log.h")
def ext_log():
    reciprocals = [to_multiple(1 / (1 + (i + mpf(0.5)) / 256), 2**-11) for i in range(256)]
    assert [reciprocals[i] for i in (0, 1, 128, 255)] == [0.998046875, 0.994140625, 0.666015625, 0.50048828125]
    yield Table("ExtLogReciprocalTable", "R = 1 / (1 + (i + 1/2)/256) to a multiple of 2^-11.", F32, reciprocals)

    logs = [-mp.log(r) for r in reciprocals]
    row = Row("ExtLogRow", "hi, lo")
    yield row
    rows = [with_tail(x, to_bits(x, 40), 93) for x in logs]
    yield Table("ExtLogTable", "-ln R = hi + lo, where hi has 40 bits.", F64, rows, row)
    rows = [with_tail(x, to_bits(x, 21, TOWARD_ZERO), 75) for x in logs]
    assert rows[255] == (0.6921706199645996, 4.7462229024114625e-07)
    yield Table("ExtAsinhLogTable", "-ln R = hi + lo, where hi has 21 bits.", F64, rows, row)


@header("complex/tables/ext_trig.h")
def ext_trig():
    count = 535  # the largest argument reads up to window 534
    with mp.workprec(31 * count + 64):
        bits = int(mp.ldexp(4 / mp.pi, 31 * (count - 1) - 1))
    windows = [bits >> 31 * (count - 1 - i) & 0x7FFFFFFF for i in range(count)]
    assert windows[:2] == [0, 0xA2F9836E >> 1]
    rule = "4/pi in windows of 31 bits: it is the sum of row i times 2^(1 - 31i)."
    yield Table("ExtFourOverPiTable", rule, U32, windows)

    def tangents(a):
        values = (mp.tan(a), mp.cot(a), 2 / mp.sin(2 * a)) if a else (0, 0, 0)
        with mp.workprec(128):  # which makes the values at pi/4 exact
            return sum((with_tail(+x, to_bits(x, 24), 73) for x in values), ())

    row = Row("ExtTanRow", "tanHi, tanLo, cotHi, cotLo, sumHi, sumLo")
    yield row
    rule = "Row 16 + j: tan a, cot a and their sum at a = j * pi/64, with heads of 24 bits. The middle row is not used."
    yield Table("ExtTanTable", rule, F64, [tangents(j * mp.pi / 64) for j in range(-16, 17)], row)


@header("complex/tables/ext_atan.h")
def ext_atan():
    # Points on the upper half of a square around the origin, counterclockwise from the positive x axis.
    points = [(128, y) for y in range(128)] + [(x, 128) for x in range(128, -128, -1)]
    points += [(-128, y) for y in range(128, -1, -1)]
    rows = [with_tail(angle, to_bits(angle, 32), 84) for angle in (mp.atan2(y, x) for x, y in points)]
    assert rows[1] == (0.007812341060343897, -2.427856736894631e-13)
    assert rows[384] == (2.3561944905668497, -3.745047797101464e-10)
    row = Row("AtanAngleRow", "hi, lo")
    yield row
    rule = (
        "With t = atan(n/128) for n up to 128: row n is t, row 256 - n is pi/2 - t, row 256 + n is pi/2 + t and "
        "row 512 - n is pi - t. Each is hi + lo, where hi has 32 bits."
    )
    yield Table("AtanAngleTable", rule, F64, rows, row)
