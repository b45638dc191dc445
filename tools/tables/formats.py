"""The number formats that tables are stored in: exact rounding, bit patterns and C++ literals."""

import math
import re
import struct
from dataclasses import dataclass

from mpmath import mp, mpf

mp.prec = 256

NEAREST, TOWARD_ZERO, DOWN, UP = mp.nint, int, mp.floor, mp.ceil


def to_multiple(x, unit, mode=NEAREST):
    """x rounded to a multiple of unit, a power of two. NEAREST takes ties to even."""
    return mpf(mode(mpf(x) / unit)) * unit


def to_bits(x, bits, mode=NEAREST):
    """x rounded to that many significant bits."""
    return to_multiple(x, mp.ldexp(1, mp.frexp(x)[1] - bits), mode)


@dataclass(frozen=True)
class Real:
    name: str
    precision: int
    least_exponent: int  # of the smallest subnormal
    suffix: str
    packing: str = ""  # struct codes of the number and of its bit pattern

    def round(self, x, mode=NEAREST):
        return to_multiple(x, mp.ldexp(1, max(mp.frexp(x)[1] - self.precision, self.least_exponent)), mode)

    def split(self, x):
        """x rounded, and what that leaves, rounded."""
        hi = self.round(x)
        return hi, self.round(x - hi)

    def bits(self, x):
        return struct.unpack(self.packing[1], struct.pack(self.packing[0], float(self.round(x))))[0]

    def from_bits(self, pattern):
        return struct.unpack(self.packing[0], struct.pack(self.packing[1], pattern))[0]

    def literal(self, x):
        """x rounded to nearest, as a hex float. mpmath has no -0: pass Python's -0.0 for one."""
        sign = "-" if x < 0 or (isinstance(x, float) and math.copysign(1, x) < 0) else ""
        x = abs(self.round(mpf(x)))
        if x == 0:
            return f"{sign}0.0{self.suffix}"
        fraction, exponent = mp.frexp(x)
        digits = re.sub(r"\.?0*$", "", f".{int(mp.ldexp(2 * fraction - 1, 64)):016x}")
        return f"{sign}0x1{digits}p{exponent - 1}{self.suffix}"


@dataclass(frozen=True)
class Word:
    name: str
    digits: int

    def literal(self, n):
        assert 0 <= n < 16**self.digits
        return f"0x{n:0{self.digits}X}"


F32 = Real("float", 24, -149, "f", "fI")
F64 = Real("double", 53, -1074, "", "dQ")
F80 = Real("long double", 64, -16445, "L")
U32 = Word("std::uint32_t", 8)
U64 = Word("std::uint64_t", 16)
