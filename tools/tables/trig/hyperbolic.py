"""Powers of two for Sinh and Cosh, and the pieces of Tanh."""

from mpmath import mp, mpf

from tables import fit
from tables.emit import Row, Table, header
from tables.formats import F32, F64, TOWARD_ZERO, to_bits
from tables.pieces import Grid, midpoint, pair, piecewise


@header("trig/tables/sinh_cosh.h")
def sinh_cosh():
    powers = [2 ** (mpf(j) / 64) for j in range(64)]

    row = Row("PowerPairRow", "up, down")
    rows = [(p, 1 / p) for p in powers]
    assert [F32.bits(v) for v in rows[63]] == [0x3FFD3E0C, 0x3F0164D2]
    yield row
    yield Table("PowerPairTable_32f", "2^(j/64) and 2^(-j/64).", F32, rows, row)

    def split(p):
        hi = to_bits(F32.round(p), 18, TOWARD_ZERO)
        return hi, p - hi

    row = Row("SplitPowerPairRow", "upHi, upLo, downHi, downLo")
    rows = [(*split(p), *split(1 / p)) for p in powers]
    assert [F32.bits(v) for v in rows[63]] == [0x3FFD3E00, 0x35C0CF48, 0x3F0164C0, 0x358F9DE0]
    yield row
    yield Table("SplitPowerPairTable_32f", "The same in two parts each, with heads of 18 bits.", F32, rows, row)

    row = Row("HyperbolicRow", "cosh, sinh")
    rows = [(mp.cosh(mpf(i) / 32), mp.sinh(mpf(i) / 32)) for i in range(4)]
    assert [F64.bits(v) for v in rows[1]] == [0x3FF002000AAAC16C, 0x3FA000AAACCCD00D]
    yield row
    yield Table("SmallSinhTable_64f", "cosh(i/32) and sinh(i/32).", F64, rows, row)


def tanh_table(variant, grid, **options):
    return piecewise(f"TanhTable_{variant}", "tanh(a)", mp.tanh, grid, beyond=1, **options)


@header("trig/tables/tanh_32f.h")
def tanh_32f():
    def table(variant, grid, **options):
        return tanh_table(variant, grid, method=lambda _, *piece: fit.minimax("tanh(x)", *piece), **options)

    yield from table("32f_A11", Grid(2**-5, 4, 10), degree=1, bits=12.29, fixed={
        0: [0, 0.99983695112684901],
        1: [2.2273617039939466e-05, 0.99896232666199469],
        81: [0.36127027532201622, 0.4004727827826588],
        132: [0.99999985464866636, 1.4166571622540979e-08],
    })
    yield from table("32f_A21", Grid(2**-5, 4, 10), degree=3, bits=24, fixed={
        0: [0, 1.0000000080972835, -3.8282289125186144e-06, -0.33309708258468135],
        81: [-0.084899815447914001, 1.379572332145391, -0.63963839780235998, 0.10656003461967097],
        132: [0.99998998351648494, 2.9174104711285036e-06, -2.8394934003075231e-07, 9.2331927454019049e-09],
    })
    yield from table("32f_A24", Grid(2**-3, 2, 10), degree=6, bits=29, fixed={
        0: [0, 1.0000000000965834, -5.5761989111658212e-08, -0.33332811536435064, -0.00017871682066632896,
            0.13610485446766843, -0.019881317678173079],
        13: [0.010129890425879345, 0.91979929744439415, 0.27090066831866394, -0.83506904327505127,
             0.53405197356917644, -0.15668473304807845, 0.018466102503395459],
        25: [0.99758203214635166, 0.0015078285922746656, -0.0003930435469050952, 5.4795559491202845e-05,
             -4.307563496220413e-06, 1.809828683198534e-07, -3.1741788757216728e-09],
    })


@header("trig/tables/tanh_64f.h")
def tanh_64f():
    def table(variant, grid, **options):
        return tanh_table(variant, grid, method=fit.anchored, **options)

    yield from table("64f_A50", Grid(2**-3, 2, 20), degree=13, bits=52, origin=midpoint, fixed={
        0: [0, 1, 0, -0.33333333333333309, 0, 0.1333333333330792, 0, -0.053968253870618446, 0, 0.021869470664392057,
            0, -0.0088615546777407114, 0, 0.0035135598056577114],
        13: [0.80930107020178099, 0.3450317777702519, -0.27923458700308795, 0.1109742575088674,
             0.0032666103009194726, -0.031967717542726447, 0.018577424875230258, -0.0026429553651458526,
             -0.0033899644921039601, 0.0027522505892045436, -0.00075057601774299498, -0.0002850033792783303,
             0.00037218583185738861, -0.00014544538791896636],
        29: [0.99999999999999956, 9.2780954910223021e-16, -9.2780368319979253e-16, 6.1853599889224042e-16],
    })

    def origin(lo, hi):
        """The last piece matters only as far as ln(2^55 - 1) / 2, from where tanh rounds to 1."""
        return 18.530773732699249 if hi == 20 else midpoint(lo, hi)

    yield from table("64f_A53", Grid(2**-3, 3, 20), degree=10, bits=54, origin=origin, heads=[53], fixed={
        0: [0, 1, -2.2641324065961031e-14, -0.33333333332733495, -6.1657913857114935e-10, 0.13333336553530611,
            -9.6680215638798597e-07, -0.053950559160515929, -0.00020089404395508289, 0.023253339490596985,
            -0.0053200028115862903],
        25: [pair(0.78661881210869755, 6.6272802414353227e-17), 0.38123084443670147, -0.29988335398999377,
             0.10881693954124429, 0.014363666277355974, -0.039099246785719979, 0.019304239819768563,
             -0.00054065389154087388, -0.0050556067527568541, 0.0031320086794222497, -0.00044181761058775896],
        58: [pair(0.99999999999999978, 6.1570692644619891e-17), 3.2094782472250759e-16, -3.2094782471034977e-16],
    })
