"""The inverses of Erf, Erfc and CdfNorm.

Every fit is made into two tables: one for ErfInv and, negated, for ErfcInv, and one for CdfNormInv that is
sqrt 2 times the same coefficients, so that the three hold one polynomial.
"""

import functools
import math
from dataclasses import dataclass

from mpmath import mp, mpf

from tables import fit
from tables.emit import Row, Table, header
from tables.formats import F32, F64, Real, to_bits


def halley(y, z, lib, tolerance):
    """Solves erfc(z) = y from a start within a few percent. lib is math or mp."""
    step = 1
    while abs(step) > tolerance:
        step = (lib.erfc(z) - y) * lib.exp(z * z) * lib.sqrt(lib.pi) / 2
        z += step / (1 - z * step)
    return z


def estimate(y, lib):
    """erfcinv(y) within 1% for y < 1: a blend of its expansions for small and for large v = -ln y."""
    v = -lib.log(y)
    return lib.sqrt(v - lib.log(1 + v * (2 + 1.18 * v) / (1 + 0.376 * v)) / 2)


def quotient(y):
    """erfinv(1 - y) / (1 - y). The first steps are taken in hardware, which leaves mpmath only one."""
    if y == 1:
        return mp.sqrt(mp.pi) / 2
    start = halley(float(y), estimate(float(y), math), math, 1e-6)
    return halley(y, mpf(start), mp, 1e-14) / (1 - y)


def tail_quotient(u):
    """erfcinv(y) / sqrt(v) for v = -ln y = 1 / u^2."""
    y = mp.exp(-1 / u**2)
    return u * halley(y, estimate(y, mp), mp, 1e-20)


@dataclass
class Layout:
    """A row is the coefficients c. With `heads`, c[0] and c[1] are what heads of so many bits leave over."""

    format: Real
    degree: int
    bits: float  # that every row must reach
    heads: tuple = ()

    def row_type(self, name):
        return Row(name, f"c[{self.degree + 1}]" + ", c0Hi, c1Hi" * bool(self.heads))

    def fitted(self, f, lo, hi, fixed):
        """The coefficients of f, from a fit. If `fixed` gives the highest, the lower terms make up for it."""
        coefficients = fit.chebyshev(f, lo, hi, self.degree)
        if top := fixed.get(self.degree):
            rest = [*coefficients[:-1], coefficients[-1] - top]
            coefficients = fit.chebyshev(lambda t: fit.evaluate(rest, t), lo, hi, self.degree - 1) + [top]
        return coefficients

    def stored(self, coefficients, fixed):
        """The fields of a row, each rounded once from its coefficient, with `fixed` laid over them; a head is its
        coefficient cut to so many bits, and what it leaves is rounded in the coefficient's place. Also the
        coefficients that the fields stand for: the given ones where a row gives them, else the fitted ones."""
        heads = [fixed.get(self.degree + 1 + k, to_bits(coefficients[k], bits)) for k, bits in enumerate(self.heads)]
        rests = [value - head for value, head in zip(coefficients, heads)]
        fields = [self.format.round(fixed.get(k, value)) for k, value in enumerate(rests + coefficients[len(heads) :])]
        fields += [self.format.round(head) for head in heads]
        heads = fields[self.degree + 1 :] + [0] * (self.degree + 1 - len(heads))
        meant = [
            field + head if k in fixed else value
            for k, (value, field, head) in enumerate(zip(coefficients, fields, heads))
        ]
        return fields, meant

    def check(self, what, f, fields, lo, hi):
        c, heads = fields[: self.degree + 1], fields[self.degree + 1 :]
        fit.check(what, f, [a + b for a, b in zip(c, heads)] + c[len(heads) :], lo, hi, self.bits)
        return (c, *heads)

    def tables(self, stem, rule, pieces, erf, cdf_norm, fitted="ErfInv"):
        """`pieces` are (f, lo, hi) of the ErfInv table. `erf` and `cdf_norm` are {row: fixed fields}, all in order
        or {position: value}. The `fitted` table is fitted; the other one's coefficients are its coefficients times
        sqrt 2 (or over it), rounded again, so that the two tables hold one polynomial but where a row is given."""
        row_type = self.row_type("ErfInv" + stem.replace("Table", "Row"))
        how = "each rounded on its own" + (" and the heads cut again" if self.heads else "")
        if self.heads:
            rule += " c0Hi and c1Hi, of {} and {} bits, go on in c[0] and c[1].".format(*self.heads)
        if fitted == "ErfInv":
            texts = {"ErfInv": rule, "CdfNormInv": f"The same coefficients times sqrt 2, {how}."}
        else:
            texts = {"ErfInv": f"{rule} The coefficients are those of the next table over sqrt 2, {how}.",
                     "CdfNormInv": "The same polynomials times sqrt 2."}
        given = {
            name: {row: fields if isinstance(fields, dict) else dict(enumerate(fields)) for row, fields in rows.items()}
            for name, rows in (("ErfInv", erf), ("CdfNormInv", cdf_norm))
        }
        rows = {"ErfInv": [], "CdfNormInv": []}

        with mp.workprec(192):
            scales = {"ErfInv": mpf(1), "CdfNormInv": mp.sqrt(2)}
            derived = "CdfNormInv" if fitted == "ErfInv" else "ErfInv"
            for k, (f, lo, hi) in enumerate(pieces):
                f = functools.cache(f)
                scaled = {name: lambda t, scale=scale: scale * f(t) for name, scale in scales.items()}
                fixed = given[fitted].get(k, {})
                fields, meant = self.stored(self.fitted(scaled[fitted], lo, hi, fixed), fixed)
                rows[fitted].append(self.check(f"{fitted}{stem}[{k}]", scaled[fitted], fields, lo, hi))
                ratio = scales[derived] / scales[fitted]
                fields, _ = self.stored([ratio * c for c in meant], given[derived].get(k, {}))
                rows[derived].append(self.check(f"{derived}{stem}[{k}]", scaled[derived], fields, lo, hi))
        return [row_type] + [Table(name + stem, texts[name], self.format, rows[name], row_type) for name in rows]


def variant(name, per_binade, layout, erf, cdf_norm):
    radius = mpf(1) / (2 * per_binade)
    pieces = [
        (lambda t, e=e, centre=1 + (2 * m + 1) * radius: quotient(mp.ldexp(centre + t, -e)), -radius, radius)
        for e in range(1, layout.format.precision + 1)
        for m in reversed(range(per_binade))
    ]
    rule = (
        f"erfinv(1 - y) / (1 - y) to {layout.bits} bits, in {per_binade} pieces of each binade of y from 1 down to "
        f"2^-{layout.format.precision}. The variable is the significand of y less that of the piece's centre."
    )
    return layout.tables(f"Table_{name}", rule, pieces, erf, cdf_norm)


@header("special/tables/erf_inv_32f.h")
def erf_inv_32f():
    yield from variant("32f_A11", 16, Layout(F32, degree=1, bits=13.8), erf={
        0: [0.886311948299408, -0.0036270450800657272],
        15: [0.9491066336631775, -0.1504805088043213],
        16: [0.9564031958580017, -0.08152849227190018],
        383: [3.828643560409546, -0.12273374199867249],
    }, cdf_norm={
        0: [1.2534343004226685, -0.005129416473209858],
        15: [1.342239499092102, -0.21281157433986664],
        16: [1.3525583744049072, -0.11529870331287384],
        383: [5.414519309997559, -0.17357172071933746],
    })
    yield from variant("32f_A21", 8, Layout(F32, degree=3, bits=22), erf={
        0: [0.8864536285400391, -0.007258216850459576, 0.05822204798460007, -0.002002548659220338],
        7: [0.944466769695282, -0.1425618827342987, 0.12258363515138626, -0.06838750839233398],
        8: [0.9589681625366211, -0.08374623209238052, 0.036175262182950974, -0.011438124813139439],
        191: [3.824836015701294, -0.11920057982206345, 0.05443853512406349, -0.03370357304811478],
    }, cdf_norm={
        0: [1.2536346912384033, -0.010264668613672256, 0.08233840763568878, -0.002832031575962901],
        191: [5.409135341644287, -0.16857507824897766, 0.07698771357536316, -0.04766405001282692],
    })
    yield from variant("32f_A24", 8, Layout(F32, degree=5, bits=33, heads=(24, 12)), erf={
        0: [-5.510766e-09, 1.148659e-06, 0.058190566, -0.00199968, 0.008059869, -0.0005116049,
            0.8864536, -0.007259369],
        8: [1.2176544e-08, 2.4510078e-05, 0.03615715, -0.011427868, 0.004637066, -0.0018855947,
            0.95896816, -0.08377075],
        191: [-8.422554e-08, 9.4752426e-07, 0.054346446, -0.03360158, 0.023575116, -0.017652348,
              3.8248363, -0.11920166],
    }, cdf_norm={
        0: [4.486436e-08, 6.768432e-07, 0.08229388, -0.0028279745, 0.011398375, -0.00072351855,
            1.2536347, -0.01026535],
        191: [-1.5632456e-07, 3.8371136e-06, 0.07685748, -0.04751981, 0.03334025, -0.02496419,
              5.4091353, -0.1685791],
    })


@header("special/tables/erf_inv_64f.h")
def erf_inv_64f():
    yield from variant("64f_A26", 16, Layout(F64, degree=3, bits=27), erf={
        0: [0.8862835760655767, -0.0036261868484023696, 0.058057954459971, -0.000997714689178581],
        847: [5.860996832724438, -0.08156957110578117, 0.0390144192395657, -0.025059345427477734],
    }, cdf_norm={
        0: [1.2533942533804652, -0.005128202620709582, 0.08210634660093051, -0.0014109816448152064],
        847: [8.288701209864653, -0.11535679373475227, 0.05517472081670363, -0.035439266167731215],
    })
    yield from variant("64f_A50", 4, Layout(F64, degree=11, bits=52), erf={
        0: [0.8871351803645123, -0.014563386046519754],
    }, cdf_norm={
        0: [1.2545986037297951, -0.020595738061063327],
        211: [8.27834389625991, -0.1058724316465187],
    })
    yield from variant("64f_A53", 4, Layout(F64, degree=14, bits=62, heads=(26, 26)), erf={
        0: {0: 2.5137890581822675e-09, 1: 4.916799275721886e-11, 15: 0.8871351778507233, 16: -0.014563386095687747},
    }, cdf_norm={
        0: {0: -1.3823915760862766e-08, 1: 1.375448334377981e-10, 2: 0.08309324341611389, 3: -0.0057125661544683085,
            4: 0.01172892389680684, 14: 4.620355531669722e-06, 15: 1.254598617553711, 16: -0.02059573819860816},
        211: {15: 8.278343915939331, 16: -0.10587243176996708},
    })


@header("special/tables/erf_inv_tail.h")
def erf_inv_tail():
    layout = Layout(F64, degree=12, bits=62, heads=(16, 17))
    width = mpf(1) / 128
    pieces = [(lambda t, k=k: tail_quotient(k * width + t), 0, width) for k in range(4, 32)]
    rule = (
        f"erfcinv(y) * u for u = 1 / sqrt(-ln y), to {layout.bits} bits, as polynomials in u - k/128 for k from 4 "
        "to 31."
    )
    yield from layout.tables("TailTable", rule, pieces, fitted="CdfNormInv", erf={
        27: {0: -4.646374257336404e-06, 1: -1.2357149311705382e-06, 13: 0.940765380859375, 14: -0.3716583251953125},
    }, cdf_norm={
        0: {0: -1.4598496363098123e-05, 1: -4.0476434202825417e-07, 2: -1.8018280276575436, 12: -382176653054.3002,
            13: 1.41143798828125, 14: -0.15655136108398438},
        27: {0: -7.746280572340833e-06, 1: -1.7435780210056153e-06, 2: -0.4079292283460392, 12: -1324.8634448910893,
             13: 1.3304443359375, 14: -0.525604248046875},
    })
