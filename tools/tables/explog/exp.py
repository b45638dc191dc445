"""Powers of two for the exponentials."""

from mpmath import mpf

from tables.emit import Row, Table, header
from tables.formats import F32, F64, TOWARD_ZERO, U32
from tables.numeric.powers_of_two import split_powers


@header("explog/tables/exp_32f.h")
def exp_32f():
    powers = [2 ** (mpf(j) / 128) for j in range(128)]
    yield Table("ExpTable_32f_A21", "The fraction field of 2^(j/128).", U32, [F32.bits(p) & 0x7FFFFF for p in powers])


@header("explog/tables/pow_64f.h")
def pow_64f():
    rests = [F64.split(2 ** (mpf(j) / 128))[1] for j in range(128)]
    yield Table("PowerOfTwoRestTable_64f", "What PowerOfTwoTable_64f lacks of 2^(j/128).", F64, rests)


@header("explog/tables/expm1.h")
def expm1():
    row = Row("Expm1Row", "hi, lo")
    rows = split_powers([mpf(j) / 128 for j in range(-64, 64)], 32)
    yield row
    yield Table("Expm1Table", "2^(j/128) = hi + lo for j from -64 to 63, with hi cut to 32 bits.", F64, rows, row)
