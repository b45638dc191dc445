"""The powers of two that several families reduce an exponential by."""

from mpmath import mpf

from tables.emit import Row, Table, header
from tables.formats import F32, F64, TOWARD_ZERO, to_bits


def split_powers(exponents, bits):
    """2^e for each exponent, as a head of that many bits, rounded toward zero, and the rest."""
    powers = [2**e for e in exponents]
    heads = [to_bits(p, bits, TOWARD_ZERO) for p in powers]
    return [(hi, p - hi) for p, hi in zip(powers, heads)]


@header("numeric/tables/powers_of_two.h")
def powers_of_two():
    powers = [2 ** (mpf(j) / 128) for j in range(128)]
    yield Table("PowerOfTwoTable_64f", "2^(j/128).", F64, powers)

    row = Row("ExpRow_32f", "hi, lo")
    heads = [F32.round(p, TOWARD_ZERO) for p in powers]
    rows = [(hi, p / hi - 1) for p, hi in zip(powers, heads)]
    yield row
    yield Table("ExpTable_32f_A24", "2^(j/128) = hi * (1 + lo), with hi rounded toward zero.", F32, rows, row)


    row = Row("SplitPowerOfTwoRow", "hi, lo")
    rows = split_powers([mpf(j) / 64 for j in range(64)], 45)
    yield row
    yield Table("SplitPowerOfTwoTable_64f", "2^(j/64) = hi + lo, with hi cut to 45 bits.", F64, rows, row)
