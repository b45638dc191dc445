"""Polynomial fits. Coefficients run from the constant term upward."""

from mpmath import mp, mpf


def evaluate(coefficients, t):
    return mp.polyval([mpf(c) for c in reversed(coefficients)], t)


def chebyshev(f, lo, hi, degree):
    """The polynomial that agrees with f at the Chebyshev nodes of [lo, hi]: within a bit or two of minimax."""
    count = degree + 1
    middle, radius = (mpf(lo) + hi) / 2, (mpf(hi) - lo) / 2
    nodes = [middle + radius * mp.cospi(mpf(2 * k + 1) / (2 * count)) for k in range(count)]

    differences = [f(t) for t in nodes]
    for order in range(1, count):
        for k in range(degree, order - 1, -1):
            differences[k] = (differences[k] - differences[k - 1]) / (nodes[k] - nodes[k - order])

    # Newton's form, multiplied out from the innermost factor.
    coefficients = [differences[degree]]
    for k in range(degree - 1, -1, -1):
        shifted = [differences[k]] + coefficients
        coefficients = [a - nodes[k] * b for a, b in zip(shifted, coefficients + [0])]
    return coefficients


def check(what, f, coefficients, lo, hi, bits, relative=True):
    """Fails unless the polynomial has that many bits of f, at the ends of [lo, hi] and where its error peaks."""
    count = 2 * len(coefficients)
    for k in range(count + 1):
        t = (mpf(lo) + hi) / 2 + (mpf(hi) - lo) / 2 * mp.cospi(mpf(k) / count)
        exact = f(t)
        error = abs(evaluate(coefficients, t) - exact) / (abs(exact) if relative and exact else 1)
        assert error <= mpf(2) ** -bits, f"{what}: {float(-mp.log(error, 2)):.2f} bits at {float(t)}, not {bits}"
