"""Powers of two for the complex exponential."""

from mpmath import mpf

from tables.emit import Row, Table, header
from tables.formats import F64


@header("complex/tables/exp.h")
def exp():
    powers = [2 ** (mpf(j) / 64) for j in range(64)]
    rows = [(F64.round(p), p / F64.round(p) - 1) for p in powers]
    assert [float(v) for v in rows[1]] == [1.0108892860517005, -1.507066976926039e-17]
    assert [float(v) for v in rows[63]] == [1.978456026387951, 2.0414278897578303e-17]

    row = Row("Exp2Frac64Row", "hi, lo")
    yield row
    yield Table("Exp2Frac64Table", "2^(j/64) = hi * (1 + lo).", F64, rows, row)
