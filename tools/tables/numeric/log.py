"""Reciprocals of points in [1, 2] with their logarithms: the form of such tables, and those that families share."""

from mpmath import ln, mpf

from tables.emit import Row, Table, header
from tables.formats import F32, F64, TOWARD_ZERO, to_bits, to_multiple

ROW = Row("LogRow", "reciprocal, hi, lo")


def grid(steps):
    return [1 + mpf(j) / steps for j in range(steps + 1)]


def table(name, rule, format, reciprocals, logarithms, head, known):
    """`head` gives the high part of a logarithm. `known` has the bit patterns of some rows' low parts."""
    rows = [(t, head(v), v - head(v)) for t, v in zip(reciprocals, logarithms, strict=True)]
    for j, pattern in known.items():
        assert format.bits(rows[j][2]) == pattern, (name, j)
    return Table(name, rule, format, rows, ROW)


def ln_32f_a24():
    rule = "t = 1 / (1 + j/64) to a multiple of 2^-8, and -ln t = hi + lo with hi cut to a multiple of 2^-14."
    reciprocals = [to_multiple(1 / c, 2**-8) for c in grid(64)]
    return table("LnTable_32f_A24", rule, F32, reciprocals, [-ln(t) for t in reciprocals],
                 lambda v: to_multiple(v, 2**-14, TOWARD_ZERO),
                 {1: 0x35ACB127, 3: 0x38129E5B, 32: 0x372FA858, 63: 0x35AA8906, 64: 0x3805FDF4})


def ln_midpoint():
    rule = "t = 1 / (1 + (j + 1/2)/256) to a multiple of 2^-11, and -ln t = hi + lo with hi cut to 21 bits."
    reciprocals = [to_multiple(1 / c, 2**-11) for c in grid(512)[1::2]]
    return table("LnMidpointTable_64f", rule, F64, reciprocals, [-ln(t) for t in reciprocals],
                 lambda v: to_bits(v, 21, TOWARD_ZERO), {0: 0x3E0575622779C19C, 255: 0x3E9FD9F2E85E3147})


@header("numeric/tables/log.h")
def logarithms():
    yield ROW
    yield ln_32f_a24()
    yield ln_midpoint()

    row = Row("LnPointRow", "reciprocal, ln")
    yield row
    yield Table("LnPointTable_64f", "For c = 1 + j/256: 1/c and ln c.", F64, [(1 / c, ln(c)) for c in grid(256)], row)
