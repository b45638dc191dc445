"""Reciprocals of points in [1, 2], and logarithms to go with them."""

from mpmath import ln, log10, mpf

from tables.emit import header
from tables.formats import DOWN, F32, F64, TOWARD_ZERO, to_bits, to_multiple
from tables.numeric.log import grid, table

SHORT_LOG10_E = mpf(111) / 256
SHORT_LOG2_E = to_bits(1 / ln(2), 23, TOWARD_ZERO)


def grid_table(name, log, format, steps, fraction_bits, known):
    symbol = "ln" if log is ln else "log10"
    rule = f"For c = 1 + j/{steps}: 1/c, and {symbol} c = hi + lo with hi a multiple of 2^-{fraction_bits}."
    points = grid(steps)
    return table(name, rule, format, [1 / c for c in points], map(log, points),
                 lambda v: to_multiple(v, 2**-fraction_bits), known)


def log10_32f_a24():
    rule = ("With s = 111/256: t = s / (1 + j/128) cut to 8 bits, and log10(s/t) = hi + lo with hi cut to 9 bits. "
            "From row 64 on the logarithm is that of s/2t.")
    reciprocals = [to_bits(SHORT_LOG10_E / c, 8, TOWARD_ZERO) for c in grid(128)]
    logarithms = [log10(SHORT_LOG10_E / (t if j < 64 else 2 * t)) for j, t in enumerate(reciprocals)]
    return table("Log10Table_32f_A24", rule, F32, reciprocals, logarithms, lambda v: to_bits(v, 9, TOWARD_ZERO),
                 {1: 0x37136299, 63: 0x39A288B6, 64: 0xB93FC2BC, 96: 0xB6A2C951, 127: 0, 128: 0})


def ln_64f_a53():
    rule = ("t = 1 / (1 + j/512) to 23 bits, and -ln t = hi + lo with hi cut to 25 bits. "
            "From row 256 on the logarithm is -ln 2t.")
    reciprocals = [to_bits(1 / c, 23) for c in grid(512)]
    logarithms = [-ln(t if j < 256 else 2 * t) for j, t in enumerate(reciprocals)]
    return table("LnTable_64f_A53", rule, F64, reciprocals, logarithms, lambda v: to_bits(v, 25, TOWARD_ZERO),
                 {0: 0, 512: 0})


def log10_64f_a53():
    rule = ("With t = 1 / (1 + j/512) cut to a multiple of 2^-13: t * 111/256, and -log10 t = hi + lo with hi cut "
            "to a multiple of 2^-44.")
    reciprocals = [to_multiple(1 / c, 2**-13, DOWN) for c in grid(512)]
    return table("Log10Table_64f_A53", rule, F64, [t * SHORT_LOG10_E for t in reciprocals],
                 [-log10(t) for t in reciprocals], lambda v: to_multiple(v, 2**-44, DOWN),
                 {512: 0x3D1FEF311F12B358})


def pow_64f(name, steps, known):
    rule = (f"With L = 1 / ln 2 cut to 23 bits: t = L / (1 + j/{steps}) to 23 bits, and log2(L/t) = hi + lo with hi "
            f"cut to 21 bits. From row {steps // 2} on the logarithm is that of L/2t.")
    reciprocals = [to_bits(SHORT_LOG2_E / c, 23) for c in grid(steps)]
    logarithms = [ln(SHORT_LOG2_E / (t if j < steps // 2 else 2 * t)) / ln(2) for j, t in enumerate(reciprocals)]
    return table(name, rule, F64, reciprocals, logarithms, lambda v: to_bits(v, 21, TOWARD_ZERO), known)


@header("explog/tables/log.h", include="numeric/tables/log.h")
def logarithms():
    yield grid_table("LnTable_32f_A21", ln, F32, 64, 16, {1: 0x35A8B0FC, 32: 0xB6E09A03, 64: 0x35BFBE8E})
    yield grid_table("Log10Table_32f_A21", log10, F32, 64, 16, {1: 0x368ED4A0, 32: 0x36A22D83, 64: 0x369A84FC})
    yield log10_32f_a24()
    yield grid_table("LnTable_64f_A50", ln, F64, 256, 39, {256: 0xBD48432A1B0E2634})
    yield grid_table("Log10Table_64f_A50", log10, F64, 256, 39, {256: 0xBD380433B83B532A})
    yield ln_64f_a53()
    yield log10_64f_a53()
    yield pow_64f("PowLog2Table_64f_A26", 64, {0: 0, 1: 0x3E48B85AC72B0200, 64: 0})
    yield pow_64f("PowLog2Table_64f_A53", 1024, {0: 0, 1: 0x3E0EE8A22F7C5987, 1024: 0})
