"""The powers of two that several families reduce an exponential by."""

from mpmath import mpf

from tables.emit import Table, header
from tables.formats import F64


@header("numeric/tables/powers_of_two.h")
def powers_of_two():
    yield Table("PowerOfTwoTable_64f", "2^(j/128).", F64, [2 ** (mpf(j) / 128) for j in range(128)])
