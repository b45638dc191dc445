"""Polynomial fits. Coefficients run from the constant term upward."""

import subprocess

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


def anchored(f, lo, hi, degree):
    """A Chebyshev fit whose constant term is f(0) itself."""
    return [f(0)] + chebyshev(lambda t: (f(t) - f(0)) / t if t else mp.diff(f, 0), lo, hi, degree - 1)


def minimax(expression, lo, hi, degree):
    """The doubles nearest to the polynomial of least relative error on [lo, hi], for Sollya's expression in x."""
    script = f"""prec = 200!; display = hexadecimal!;
        p = remez(1, {degree}, [{float(lo).hex()}; {float(hi).hex()}], 1 / ({expression}), 1e-12);
        for k from 0 to {degree} do print(double(coeff(p, k)));
        quit;"""
    output = subprocess.run(["sollya", "--warnonstderr"], input=script, capture_output=True, text=True, check=True)
    return [mpf(float.fromhex(word)) for word in output.stdout.split()]


def check(what, f, coefficients, lo, hi, bits, relative=True):
    """Fails unless the polynomial has that many bits of f, at the ends of [lo, hi] and where its error peaks."""
    count = 2 * len(coefficients)
    for k in range(count + 1):
        t = (mpf(lo) + hi) / 2 + (mpf(hi) - lo) / 2 * mp.cospi(mpf(k) / count)
        exact = f(t)
        error = abs(evaluate(coefficients, t) - exact) / (abs(exact) if relative and exact else 1)
        assert error <= mpf(2) ** -bits, f"{what}: {float(-mp.log(error, 2)):.2f} bits at {float(t)}, not {bits}"
