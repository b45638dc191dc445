"""The logarithms for the modulus of a complex double."""

from mpmath import ln

from tables.emit import header
from tables.formats import F64, to_multiple
from tables.numeric.log import grid, table


@header("complex/tables/ln_64fc.h", include="numeric/tables/log.h")
def ln_64fc():
    rule = "t = 1 / (1 + j/64) to a multiple of 2^-11, and -ln t = hi + lo with hi a multiple of 2^-42."
    reciprocals = [to_multiple(1 / c, 2**-11) for c in grid(64)]
    assert [reciprocals[j] for j in (1, 2, 10, 32)] == [0.984375, 0.9697265625, 0.86474609375, 0.66650390625]
    yield table("LnTable_64fc", rule, F64, reciprocals, [-ln(t) for t in reciprocals],
                lambda v: to_multiple(v, 2**-42), {0: 0, 63: 0x3D2202380CDA46BE, 64: 0x3D2EF35793C76730})
