"""The sectors of the inverse tangents."""

from mpmath import atan, inf, mpf

from tables.emit import Row, Table, header
from tables.formats import F32, F64, to_bits


def sectors(slopes, split):
    """A row for each slope, and one for the vertical, whose direction (0, 1) has the ordinate 1."""
    return [(c if c < inf else 1, *split(atan(c))) for c in [*map(mpf, slopes), inf]]


def short_head(angle):
    """A head of a few bits just below the angle, and the rest."""
    hi = max(head for head in (0, 31 / 64, 3 / 4, 25 / 16) if head <= angle)
    return hi, angle - hi


def two_of_21_bits(angle):
    hi = to_bits(angle, 21)
    return hi, to_bits(angle - hi, 21)


@header("numeric/tables/atan.h")
def atan_sectors():
    row = Row("AtanRow", "centre, hi, lo")
    rule = "atan(centre) = hi + lo{}. The last row is the vertical: hi + lo = pi/2."
    yield row

    rows = sectors([0, 17 / 32, 1], short_head)
    assert [F32.bits(lo) for *_, lo in rows] == [0, 0x3B81BA17, 0x3D10FDAA, 0x3C07ED51]
    yield Table("AtanTable_32f_A24", rule.format(", with hi of a few bits"), F32, rows, row)

    rows = sectors([0, 1 / 2, 1, 2], two_of_21_bits)
    assert [F32.bits(lo) for *_, lo in rows] == [0, 0x31AC3768, 0x34288858, 0xB4DA2880, 0x34A88858]
    yield Table("Atan2Table_32f_A24", rule.format(", each of 21 bits"), F32, rows, row)

    yield Table("AtanTable_64f", rule.format(""), F64, sectors([0, 1 / 2, 1, 3 / 2], F64.split), row)
