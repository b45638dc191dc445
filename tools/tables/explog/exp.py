"""Powers of two for the exponentials."""

from mpmath import mpf

from tables.emit import Row, Table, header
from tables.formats import F32, TOWARD_ZERO, U32


@header("explog/tables/exp_32f.h")
def exp_32f():
    powers = [2 ** (mpf(j) / 128) for j in range(128)]
    yield Table("ExpTable_32f_A21", "The fraction field of 2^(j/128).", U32, [F32.bits(p) & 0x7FFFFF for p in powers])

    row = Row("ExpRow_32f", "hi, lo")
    heads = [F32.round(p, TOWARD_ZERO) for p in powers]
    rows = [(hi, p / hi - 1) for p, hi in zip(powers, heads)]
    yield row
    yield Table("ExpTable_32f_A24", "2^(j/128) = hi * (1 + lo), with hi rounded toward zero.", F32, rows, row)
