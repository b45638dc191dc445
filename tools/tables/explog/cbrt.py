"""Cube roots and their reciprocals at the centres of 96 intervals that cover [1, 8)."""

from mpmath import mp, mpf

from tables.emit import Row, Table, header
from tables.formats import F64, TOWARD_ZERO, to_bits


def rows(sign):
    for k in range(3):
        for j in range(32):
            centre = 1 + mpf(2 * j + 1) / 64
            # Rounded first, so that the root of 125/64 is 5/4 and not a hair below.
            root = to_bits(mp.cbrt(centre * 2**k) ** sign, 200)
            hi = F64.round(root, TOWARD_ZERO)
            yield 1 / centre, hi, root - hi


@header("explog/tables/cbrt_64f.h")
def cbrt_64f():
    roots, inverses = list(rows(1)), list(rows(-1))
    assert [roots[i][1] for i in (0, 30, 32, 64)] == [1.0051814396472645, 1.25, 1.2664492547752215, 1.5956260747149769]
    assert [inverses[i][1] for i in (0, 32, 64)] == [0.994845269278865, 0.7896092134994284, 0.6267132480763876]

    row = Row("CbrtRow_64f", "inverse, hi, lo")
    rule = "Row 32k + j, for c = 1 + (j + 1/2)/32: 1/c, and (c * 2^k)^({}) = hi + lo with hi rounded toward zero."
    yield row
    yield Table("CbrtTable_64f", rule.format("1/3"), F64, roots, row)
    yield Table("InvCbrtTable_64f", rule.format("-1/3"), F64, inverses, row)
