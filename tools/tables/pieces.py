"""Piecewise polynomials in |x|, laid out for src/numeric/pieces.h."""

from dataclasses import dataclass

from mpmath import mp, mpf

from tables import fit
from tables.emit import Row, Table
from tables.formats import F64, TOWARD_ZERO, to_bits


@dataclass
class Grid:
    """One piece below `first`, a power of two, then 2^bits equal pieces in each binade, as far as `end`."""

    first: float
    bits: int
    end: float

    def intervals(self):
        lo, hi = mpf(0), mpf(self.first)
        while lo < self.end:
            yield lo, hi
            lo, hi = hi, hi + mp.ldexp(1, mp.frexp(hi)[1] - 1 - self.bits)


@dataclass
class PieceRow(Row):
    grid: Grid

    def text(self):
        constants = (
            f"  static constexpr double kGridStart = {F64.literal(self.grid.first)};\n"
            f"  static constexpr int kGridBits = {self.grid.bits};\n"
        )
        return super().text().replace("  T ", constants + "  T ", 1)


def left_end(lo, hi):
    return lo


def midpoint(lo, hi):
    """But 0 for the first piece, whose results keep their relative accuracy only without a constant term."""
    return (lo + hi) / 2 if lo else 0


def pair(hi, lo):
    """A fixed coefficient that is held in two parts."""
    return mpf(hi) + lo


def piecewise(name, what, f, grid, degree, bits, origin=None, fixed=None, heads=(), beyond=None, method=fit.chebyshev):
    """Yields a row type and a table whose rows have that many bits of f, each on its interval of the grid.

    origin(lo, hi)  a row is a polynomial in |x| - origin; without it, in |x|
    fixed           {row: coefficients} that take the place of the fitted ones: a list from the constant term
                    upward, or {power: coefficient}
    heads           the leading coefficients are held as a head of so many bits and the rest
    beyond          the value of one more row, a constant that serves every larger argument
    method          fits a row, given what fit.chebyshev is given
    """
    lows = [f"c{k}Lo" for k in range(len(heads))]
    fields = ["origin"] * bool(origin) + lows + [f"c[{degree + 1}]"]
    row_type = PieceRow(name.replace("Table", "Row"), ", ".join(fields), grid)

    def row(start, c):
        hi = [to_bits(ck, head, TOWARD_ZERO) for ck, head in zip(c, heads)]
        lo = [F64.round(ck - head) for ck, head in zip(c, hi)]
        rest = [F64.round(ck) for ck in c[len(heads) :]]
        return (*[start] * bool(origin), *lo, hi + rest), [a + b for a, b in zip(hi, lo)] + rest

    rows = []
    with mp.workprec(160):
        for k, (lo, hi) in enumerate(grid.intervals()):
            start = origin(lo, hi) if origin else 0
            shifted = lambda t: f(start + t)
            given = (fixed or {}).get(k, {})
            c = [0] * len(given) if len(given) > degree else method(shifted, lo - start, hi - start, degree)
            for power, value in given.items() if isinstance(given, dict) else enumerate(given):
                c[power] = mpf(value)
            stored, rounded = row(start, c)
            fit.check(f"{name}[{k}]", shifted, rounded, lo - start, min(hi, grid.end) - start, bits)
            rows.append(stored)
    if beyond:
        rows.append(row(0, [beyond] + [0] * degree)[0])

    variable = "a - origin" if origin else "a"
    rule = f"{what} for a below {grid.end:g}, to {bits} bits, as polynomials in {variable}."
    if heads:
        rule += " " + " and ".join(f"c[{k}] goes on in {low}" for k, low in enumerate(lows)) + "."
    if beyond:
        rule += " The last row serves every larger a."
    yield row_type
    yield Table(name, rule, F64, rows, row_type)
