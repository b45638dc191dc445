"""Logarithms for the inverse hyperbolic functions."""

from mpmath import mp, mpf

from tables import fit
from tables.emit import Row, Table, header
from tables.formats import DOWN, F64, TOWARD_ZERO, to_multiple

# These rows are minimax in relative error; the others interpolate.
MINIMAX_CUBICS = {
    1: [-1.8275761931406556, 2.982777260582211, -1.482825762468242, 0.3276246952693178],
    128: [-1.426568438580741, 1.9974018339547466, -0.6649354936447102, 0.09838093524665839],
}


def taylor_cubic(centre):
    return [mp.log(centre) - mpf(11) / 6, mpf(3) / centre, mpf(-3) / (2 * centre**2), mpf(1) / (3 * centre**3)]


def cubic(i):
    if i in (0, 255):
        return taylor_cubic(1 if i == 0 else 2)
    lo, hi = 1 + mpf(i) / 256, 1 + mpf(i + 1) / 256
    c = MINIMAX_CUBICS.get(i) or [F64.round(c) for c in fit.chebyshev(mp.log, lo, hi, 3)]
    fit.check(f"ln, row {i}", mp.log, c, lo, hi, bits=40.3, relative=False)
    return c


@header("trig/tables/inverse_hyperbolic_32f.h")
def inverse_hyperbolic_32f():
    row = Row("InvHypCubicRow", "c[4]")
    yield row
    yield Table(
        "InvHypLnTable_32f",
        "ln m on [1 + i/256, 1 + (i + 1)/256), as a cubic in m. The first and the last row are the Taylor cubics at "
        "1 and at 2.",
        F64,
        [(cubic(i),) for i in range(256)],
        row,
    )


@header("trig/tables/inverse_hyperbolic_64f.h")
def inverse_hyperbolic_64f():
    row = Row("InvHypLnRow", "hi, lo, r")
    yield row

    rows = []
    for i in range(256):
        node = 1 + mpf(i) / 256
        hi = F64.round(mp.log(node), TOWARD_ZERO)
        rows.append((hi, mp.log(node) - hi, 1 / node))
    assert [F64.bits(v) for v in rows[1]] == [0x3F6FF00AA2B10BC0, 0x3C02821AD5A6D353, 0x3FEFE01FE01FE020]
    rule = "ln(1 + i/256) = hi + lo, with hi rounded toward zero; r = 1 / (1 + i/256)."
    yield Table("InvHypLnTable_64f", rule, F64, rows, row)

    rows = []
    for i in range(65):
        r = to_multiple(mpf(64) / (64 + i), 2**-12)
        hi = to_multiple(-mp.log(r), 2**-43, DOWN)
        rows.append((hi, -mp.log(r) - hi, r))
    assert [F64.bits(v) for v in rows[1]] == [0x3F8FBEA8B13C0000, 0x3CDEC927B17E4E13, 0x3FEF820000000000]
    rule = "r = 1 / (1 + i/64) to a multiple of 2^-12; -ln r = hi + lo, with hi rounded down to a multiple of 2^-43."
    yield Table("AsinhLnTable_64f", rule, F64, rows, row)
