#!/usr/bin/env python3
"""Writes integral_table.tsv beside this script: integrals, polar areas, areas between two curves
and arc lengths with their exact values, computed with mpmath at high precision (never with the
program), for the table test tests/draw/integral_table_test.cpp.

    python3 tests/data/make_integral_table.py

The range boxes store 32-bit floats: every limit is the float the box stores for the typed text
(a formula such as "2*pi" has its exact value, pi being π, rounded once to the nearest float), and
the exact value runs to that stored limit. Constants inside a formula are taken as typed (the
integrand is evaluated in double).

Columns: name, kind, formula 1, formula 2, typed from, typed to, stored from, stored to, expected,
integral of |f|.
  kind  int     y = f(x) (formula 1), its integral from..to
        pint    polar r = f(a), its area: the integral of r^2/2 over the angle
        len     y = f(x), its arc length: the integral of sqrt(1 + f'^2)
        plen    polar r = f(a), its arc length: the integral of sqrt(r^2 + r'^2)
        parlen  x = formula 1, y = formula 2 over u, its arc length: sqrt(x'^2 + y'^2) over u
        area    the curves y = formula 1 and y = formula 2 over the x range from..to: the area
                between them from their first to their last intersection
  expected  the value (17 digits) or the message the line prints ("积分不收敛" where the integral
            does not exist, "结果超出范围。" where its value lies beyond the 32-bit float range)
  |f|       the integral of |f| over the range (the tolerance's second term; to 15 digits, and
            roughly where f oscillates without end), "-" with a message
Every value is computed twice, at 20 and at 30 digits, and must agree to 1e-15 relative.
"""

import math
import os
import struct

import mpmath as mp
import sympy as sp

FLT_MAX = mp.mpf(struct.unpack('f', struct.pack('I', 0x7f7fffff))[0])
NO_INTEGRAL = "积分不收敛"
OUT_OF_RANGE = "结果超出范围。"


def f32(v):
    """v rounded to a 32-bit float (round to nearest even, as a float store does)."""
    return struct.unpack('f', struct.pack('f', float(v)))[0]


def nearest_f32(v):
    """The 32-bit float nearest the exact value v."""
    f = f32(v)
    bits = struct.unpack('I', struct.pack('f', f))[0]
    around = [f] + [struct.unpack('f', struct.pack('I', b))[0] for b in (bits - 1, bits + 1)
                    if 0 <= b < 0x7f800000 or 0x80000000 <= b < 0xff800000]
    return min(around, key=lambda c: abs(mp.mpf(c) - v))


def stored(text):
    """The float a range box stores for its typed text: the formula's exact value (pi is π, every
    number as typed), rounded once to the nearest float. Enough of the formula language for the
    limits of this table."""
    s = text.replace(' ', '')
    pos = 0

    def peek():
        return s[pos] if pos < len(s) else ''

    def expr():
        nonlocal pos
        v = term()
        while peek() in ('+', '-'):
            op = s[pos]
            pos += 1
            w = term()
            v = v + w if op == '+' else v - w
        return v

    def term():
        nonlocal pos
        v = unary()
        while peek() in ('*', '/'):
            op = s[pos]
            pos += 1
            w = unary()
            v = v * w if op == '*' else v / w
        return v

    def unary():
        nonlocal pos
        if peek() == '-':
            pos += 1
            return -unary()
        return atom()

    def atom():
        nonlocal pos
        if peek() == '(':
            pos += 1
            v = expr()
            assert peek() == ')'
            pos += 1
            return v
        for name, fn in (('sqr', mp.sqrt), ('log', mp.log), ('exp', mp.exp)):
            if s.startswith(name + '(', pos):
                pos += len(name) + 1
                v = expr()
                assert peek() == ')'
                pos += 1
                return fn(v)
        if s.startswith('pi', pos):
            pos += 2
            return +mp.pi
        start = pos
        while peek() and (peek().isdigit() or peek() in '.Ee' or
                          (peek() in '+-' and s[pos - 1] in 'Ee')):
            pos += 1
        assert pos > start, text
        return mp.mpf(s[start:pos])

    with mp.workdps(50):
        v = expr()
        assert pos == len(s), text
        return nearest_f32(v)


X, A, U = sp.symbols('x a u', real=True)


def to_sympy(text, var):
    """The program's formula language to sympy: sqr is the square root, log the natural
    logarithm, int the floor, abs the absolute value, ^ the power. Numbers are exact decimals."""
    t = text.replace('^', '**')
    t = t.replace('sqr(', 'sqrt(').replace('int(', 'floor(').replace('abs(', 'Abs(')
    return sp.sympify(t, locals={'x': X, 'a': A, 'u': U, 'floor': sp.floor, 'Abs': sp.Abs,
                                 'sqrt': sp.sqrt, 'log': sp.log}, rational=True)


def integrand(kind, e1, e2):
    """The function integrated for a row, as a sympy expression of its variable, and the variable."""
    if kind == 'int':
        return to_sympy(e1, X), X
    if kind == 'pint':
        r = to_sympy(e1, A)
        return r ** 2 / 2, A
    if kind == 'len':
        y = to_sympy(e1, X)
        return sp.sqrt(1 + sp.diff(y, X) ** 2), X
    if kind == 'plen':
        r = to_sympy(e1, A)
        return sp.sqrt(r ** 2 + sp.diff(r, A) ** 2), A
    if kind == 'parlen':
        x, y = to_sympy(e1, U), to_sympy(e2, U)
        return sp.sqrt(sp.diff(x, U) ** 2 + sp.diff(y, U) ** 2), U
    if kind == 'area':
        return sp.Abs(to_sympy(e1, X) - to_sympy(e2, X)), X
    raise ValueError(kind)


class Row:
    def __init__(self, name, kind, e1, frm, to, e2='', points=(), pieces=1, exact=None, msg=None,
                 roots=None, k=None, steps=False, absolute=None):
        self.name, self.kind, self.e1, self.e2 = name, kind, e1, e2
        self.absolute = absolute  # a closed form of the integral of |f|, where the range holds a
                                  # stretch without values (which sympy would take as complex)
        self.frm, self.to = frm, to
        self.points = points    # singular points, kinks and jumps inside the range
        self.pieces = pieces    # equal pieces for long or oscillating ranges
        self.exact = exact      # a closed form of the stored limits (lo, hi), where quad would not do
        self.msg = msg          # the message the line prints instead of a value
        self.roots = roots      # area: guesses of the intersections
        self.steps = steps      # constant between the cuts (a staircase): the exact sum of steps
        self.k = k              # the power of the substitution at the ends of each piece (None: 4
                                # where the cuts are exact and few, else 1)


def nodes(lo, hi, points, pieces):
    """The range cut at the given points and into equal pieces, in the order lo..hi."""
    a, b = min(lo, hi), max(lo, hi)
    cuts = {a, b}
    for p in points:
        p = mp.mpf(str(sp.N(p, mp.mp.dps + 10))) if isinstance(p, sp.Basic) else mp.mpf(p)
        if a < p < b:
            cuts.add(p)
    for k in range(1, pieces):
        cuts.add(a + (b - a) * k / pieces)
    return sorted(cuts)


D = sp.Symbol('d', positive=True)


def exact_number(p):
    """A cut of the range as an exact sympy number (floats are taken at their binary value)."""
    if isinstance(p, sp.Basic):
        return p
    if isinstance(p, (int, str, float)):
        return sp.Rational(p)
    raise TypeError(p)


def integrate(expr, var, lo, hi, points, pieces, k=1, steps=False):
    """The integral of expr over lo..hi (signed: hi below lo gives the negative), with its error.
    With k > 1 each piece is halved and each half taken as x = end + (mid - end) t^k over t in
    0..1, which turns a singularity |x - end|^p at either end into t^(k(1 + p) - 1): tanh-sinh
    reaches no closer to an end than its smallest node, and below it the mass of a strong pole
    (p = -0.99 keeps a tenth of its integral below 1e-100) would be lost. The formula is then
    rewritten in the distance d from the end (exact, so that 1 - (1 - d) is d at any size)."""
    total, err = mp.mpf(0), mp.mpf(0)
    if k == 1:
        fun = sp.lambdify(var, expr, 'mpmath')
        cuts = nodes(mp.mpf(lo), mp.mpf(hi), points, pieces)
        for a, b in zip(cuts, cuts[1:]):
            if steps:
                total += fun((a + b) / 2) * (b - a)
                continue
            v, e = mp.quad(fun, [a, b], error=True, maxdegree=10)
            total += v
            err += e
    else:
        a, b = sorted([exact_number(lo), exact_number(hi)], key=float)
        cuts = {a, b} | {exact_number(p) for p in points if a < exact_number(p) < b}
        cuts |= {a + (b - a) * sp.Rational(j, pieces) for j in range(1, pieces)}
        cuts = sorted(cuts, key=float)
        for a, b in zip(cuts, cuts[1:]):
            m = (mp.mpf(sp.N(a, mp.mp.dps + 10)) + mp.mpf(sp.N(b, mp.mp.dps + 10))) / 2
            for end, sign in ((a, 1), (b, -1)):
                h = abs(m - mp.mpf(sp.N(end, mp.mp.dps + 10)))
                near = sp.lambdify(D, sp.expand(expr.subs(var, end + sign * D)), 'mpmath')
                g = lambda t, near=near, h=h: near(h * t ** k) * k * h * t ** (k - 1)
                v, e = mp.quad(g, [0, 1], error=True, maxdegree=10)
                total += v
                err += e
    return (total, err) if hi >= lo else (-total, err)


def evaluate(row, lo, hi):
    """The exact value and the integral of |f| for a row at the current precision."""
    expr, var = integrand(row.kind, row.e1, row.e2)
    points = list(row.points)
    if row.kind == 'area':
        f = sp.lambdify(X, to_sympy(row.e1, X) - to_sympy(row.e2, X), 'mpmath')
        crossings = sorted(mp.findroot(f, mp.mpf(g)) for g in row.roots)
        lo, hi = crossings[0], crossings[-1]
        points = points + crossings
    k = row.k
    if row.steps:
        k = 1
    if k is None:
        exact = all(isinstance(p, (int, str, sp.Basic)) for p in points)
        k = 4 if exact and len(points) + row.pieces <= 12 else 1
    if row.exact is not None:
        value = row.exact(mp.mpf(lo), mp.mpf(hi))
    else:
        value, err = integrate(expr, var, lo, hi, points, row.pieces, 1 if row.steps else k,
                               row.steps)
        assert err < mp.mpf('1e-15') * max(1, abs(value)), (row.name, err)
    if abs(value) >= FLT_MAX:
        return value, None  # the line says so: no tolerance needed
    if row.absolute is not None:
        return value, abs(row.absolute(mp.mpf(lo), mp.mpf(hi)))
    with mp.workdps(15):
        absolute, _ = integrate(sp.Abs(expr), var, lo, hi, points,
                                row.pieces if k > 1 else max(row.pieces, 8), k, row.steps)
    return value, abs(absolute)


def compute(row):
    lo, hi = stored(row.frm), stored(row.to)
    if row.msg is not None:
        return row.msg, None
    results = []
    for dps in (20, 30):
        with mp.workdps(dps):
            results.append(evaluate(row, lo, hi))
    (v20, a20), (v30, a30) = results
    assert abs(v20 - v30) <= mp.mpf('1e-15') * max(1, abs(v30), a30 or 0), (row.name, v20, v30)
    if row.kind in ('len', 'plen', 'parlen'):
        v30 = abs(v30)  # a length, whichever way its limits run
    if abs(v30) >= FLT_MAX:
        return OUT_OF_RANGE, None
    return v30, a30


def triangle(u):
    """The integral of |asin(sin(t))| over t in 0..u (u >= 0): pi^2/4 a period of pi."""
    n = mp.floor(u / mp.pi)
    r = u - n * mp.pi
    part = r ** 2 / 2 if r <= mp.pi / 2 else mp.pi ** 2 / 4 - (mp.pi - r) ** 2 / 2
    return n * mp.pi ** 2 / 4 + part


def x_abs_cos(w, lo, hi):
    """The integral of x*|cos(w*x)| over lo..hi (0 <= lo < hi), summed between the zeros of cos."""
    F = lambda x: x * mp.sin(w * x) / w + mp.cos(w * x) / w ** 2
    cuts = [lo] + [(k + mp.mpf(1) / 2) * mp.pi / w for k in range(int(hi * w / mp.pi) + 2)
                   if lo < (k + mp.mpf(1) / 2) * mp.pi / w < hi] + [hi]
    return sum(abs(F(b) - F(a)) for a, b in zip(cuts[:-1], cuts[1:]))


def sin2_above(c, lo, hi):
    """The length of the x in lo..hi (0 <= lo < hi) where sin(x)^2 >= c (0 < c <= 1)."""
    a = mp.asin(mp.sqrt(c))
    total = mp.mpf(0)
    k = int(mp.floor(lo / mp.pi))
    while k * mp.pi < hi:
        s, e = max(lo, k * mp.pi + a), min(hi, k * mp.pi + mp.pi - a)
        total += max(0, e - s)
        k += 1
    return total


def rows():
    R = Row
    out = []
    # ---- Power singularities at an end: x^p over 0..1 is 1/(1+p), p from -0.99 to -0.1. ----
    for p in ('-0.99', '-0.95', '-0.9', '-0.8', '-0.75', '-0.7', '-0.6', '-0.5', '-0.4', '-0.3',
              '-0.25', '-0.2', '-0.1'):
        out.append(R('x^(%s) from its pole at 0' % p, 'int', 'x^(%s)' % p, '0', '1',
                     k=100 if float(p) <= -0.9 else 20))
    for p in ('-0.9', '-0.7', '-0.5', '-0.3', '-0.1'):
        out.append(R('(1-x)^(%s): the pole at the upper end' % p, 'int', '(1-x)^(%s)' % p, '0', '1',
                     k=20))
    out += [
        R('3*x^(-0.5) over 0..2', 'int', '3*x^(-0.5)', '0', '2'),
        R('1/sqr(x): pole at the lower end', 'int', '1/sqr(x)', '0', '1'),
        R('exp(x)*(2-x)^(-0.6): pole at the upper end', 'int', 'exp(x)*(2-x)^(-0.6)', '0', '2', k=10),
        R('x^(-0.9)*exp(-x) over 0..20', 'int', 'x^(-0.9)*exp(-x)', '0', '20', k=20),
        R('x^(-0.5)*cos(x) over 0..10', 'int', 'x^(-0.5)*cos(x)', '0', '10', pieces=4),
        R('(x*(1-x))^(-0.5): poles at both ends', 'int', '(x*(1-x))^(-0.5)', '0', '1'),
        R('1/sqr(1-x^2): poles at both ends', 'int', '1/sqr(1-x^2)', '-1', '1'),
        R('x^(-0.3) over 0..7.5', 'int', 'x^(-0.3)', '0', '7.5', k=10),
        R('x^(-0.99) from 0 to 0.001', 'int', 'x^(-0.99)', '0', '0.001', k=100),
        R('(x-1)^(-0.5) from its pole at 1', 'int', '(x-1)^(-0.5)', '1', '5'),
    ]
    # ---- Power singularities inside. ----
    out += [
        R('abs(x)^(-0.99) across 0', 'int', 'abs(x)^(-0.99)', '-1', '1', points=[0], k=100),
        R('abs(x)^(-0.9) across 0', 'int', 'abs(x)^(-0.9)', '-1', '1', points=[0], k=20),
        R('abs(x-0.3)^(-0.75) across 0.3', 'int', 'abs(x-0.3)^(-0.75)', '-1', '2', points=['0.3'], k=20),
        R('abs(x-1.5)^(-0.5) across 1.5', 'int', 'abs(x-1.5)^(-0.5)', '0', '2', points=['1.5']),
        R('abs(x+0.7)^(-0.33) across -0.7', 'int', 'abs(x+0.7)^(-0.33)', '-2', '1', points=['-0.7'], k=10),
        R('abs(x-2)^(-0.1) across 2', 'int', 'abs(x-2)^(-0.1)', '0', '3', points=[2]),
        R('1/sqr(abs(x+1)) over -2..2', 'int', '1/sqr(abs(x+1))', '-2', '2', points=[-1]),
        R('1/sqr(abs(x)) over -1..1', 'int', '1/sqr(abs(x))', '-1', '1', points=[0]),
        R('1/sqr(abs(x^2-1)): two poles inside', 'int', '1/sqr(abs(x^2-1))', '-2', '2',
          points=[-1, 1]),
        R('abs(sin(x))^(-0.5): poles at 0 and pi', 'int', 'abs(sin(x))^(-0.5)', '0', '4',
          points=[sp.pi]),
        R('abs(x)^(-0.6)*x: an odd pole across 0', 'int', 'abs(x)^(-0.6)*x', '-1', '2',
          points=[0]),
        R('abs(x)^(-0.5)*cos(x) across 0', 'int', 'abs(x)^(-0.5)*cos(x)', '-3', '2', points=[0]),
        R('abs(x-0.5)^(-0.8)+abs(x+0.5)^(-0.4)', 'int', 'abs(x-0.5)^(-0.8)+abs(x+0.5)^(-0.4)', '-1',
          '1', points=['-0.5', '0.5'], k=20),
    ]
    # ---- Logarithms. ----
    out += [
        R('log(x) over 0..1', 'int', 'log(x)', '0', '1'),
        R('log(x) over 0..2', 'int', 'log(x)', '0', '2'),
        R('log(abs(x)) across 0', 'int', 'log(abs(x))', '-1', '1', points=[0]),
        R('log(abs(x-0.5)) across 0.5', 'int', 'log(abs(x-0.5))', '0', '1', points=['0.5']),
        R('log(x)^2 over 0..1', 'int', 'log(x)^2', '0', '1'),
        R('log(x)^3 over 0..1', 'int', 'log(x)^3', '0', '1'),
        R('x*log(x) over 0..1', 'int', 'x*log(x)', '0', '1'),
        R('log(x)/sqr(x) over 0..1', 'int', 'log(x)/sqr(x)', '0', '1'),
        R('log(1-x): the upper end', 'int', 'log(1-x)', '0', '1'),
        # The stored limit lies just past π, where sin(x) < 0 leaves the formula without a value:
        # that stretch counts nothing, so the value is the integral over 0..π.
        R('log(sin(x)) over 0..pi', 'int', 'log(sin(x))', '0', 'pi',
          exact=lambda lo, hi: -mp.pi * mp.log(2)),
        R('log(abs(log(x))): -Euler gamma', 'int', 'log(abs(log(x)))', '0', '1',
          exact=lambda lo, hi: -mp.euler, k=1),
        R('log(x)*x^(-0.5)*exp(-x) over 0..10', 'int', 'log(x)*x^(-0.5)*exp(-x)', '0', '10'),
    ]
    # ---- Bounded oscillation at a point (t = 1/x gives the closed forms). ----
    si, ci = mp.si, mp.ci

    def sin_inv(lo, hi):  # integral of sin(1/x) over 0..hi, hi > 0
        return hi * mp.sin(1 / hi) - ci(1 / hi)

    def cos_inv(lo, hi):  # integral of cos(1/x) over 0..hi: hi cos(1/hi) + si(1/hi) - pi/2
        return hi * mp.cos(1 / hi) + si(1 / hi) - mp.pi / 2

    out += [
        R('sin(1/x) over 0..1', 'int', 'sin(1/x)', '0', '1', exact=sin_inv),
        R('cos(1/x) over 0..1', 'int', 'cos(1/x)', '0', '1', exact=cos_inv),
        R('sin(1/x) over 0..3', 'int', 'sin(1/x)', '0', '3', exact=sin_inv),
        R('sin(1/x) over -1..1: odd, 0', 'int', 'sin(1/x)', '-1', '1',
          exact=lambda lo, hi: sin_inv(0, hi) - sin_inv(0, -lo)),
        R('cos(1/x) over -1..2', 'int', 'cos(1/x)', '-1', '2',
          exact=lambda lo, hi: cos_inv(0, hi) + cos_inv(0, -lo)),
        R('x*sin(1/x) over 0..1', 'int', 'x*sin(1/x)', '0', '1',
          exact=lambda lo, hi: (hi ** 2 * mp.sin(1 / hi) + hi * mp.cos(1 / hi)
                                + si(1 / hi) - mp.pi / 2) / 2),
        R('sin(1/x)^2 over 0..1', 'int', 'sin(1/x)^2', '0', '1',
          exact=lambda lo, hi: (hi - (hi * mp.cos(2 / hi) + 2 * si(2 / hi) - mp.pi)) / 2),
        R('sin(1/(x-1)) over 0..2: odd about 1', 'int', 'sin(1/(x-1))', '0', '2',
          exact=lambda lo, hi: sin_inv(0, hi - 1) - sin_inv(0, 1 - lo)),
        R('cos(1/(x-1)) over 0..2', 'int', 'cos(1/(x-1))', '0', '2',
          exact=lambda lo, hi: cos_inv(0, hi - 1) + cos_inv(0, 1 - lo)),
        R('sin(x^2) over 0..10 (Fresnel)', 'int', 'sin(x^2)', '0', '10',
          exact=lambda lo, hi: mp.sqrt(mp.pi / 2) * mp.fresnels(hi * mp.sqrt(2 / mp.pi))),
        R('cos(x^2) over -5..5', 'int', 'cos(x^2)', '-5', '5',
          exact=lambda lo, hi: mp.sqrt(mp.pi / 2) * (mp.fresnelc(hi * mp.sqrt(2 / mp.pi))
                                                     - mp.fresnelc(lo * mp.sqrt(2 / mp.pi)))),
        R('sin(1/x)/x^2 over 0..1: no value', 'int', 'sin(1/x)/x^2', '0', '1', msg=NO_INTEGRAL),
    ]
    # ---- Growing oscillation at a point: integrable envelopes, and integrals that converge only
    # conditionally (t = 1/x turns them into oscillating tails). ----

    def cos_tail(power):  # the integral of cos(t)*t^power from 1/hi on
        return lambda lo, hi: mp.quadosc(lambda t: mp.cos(t) * t ** power, [1 / hi, mp.inf], omega=1)

    out += [
        R('cos(1/x)/x^0.8 over 0..1: an integrable envelope', 'int', 'cos(1/x)/x^0.8', '0', '1',
          exact=cos_tail(mp.mpf('-1.2'))),
        R('cos(1/x)/x over 0..1: -Ci(1), converges conditionally', 'int', 'cos(1/x)/x', '0', '1',
          exact=lambda lo, hi: -ci(1 / hi)),
        R('sin(1/x)/x over 0..1: converges conditionally', 'int', 'sin(1/x)/x', '0', '1',
          exact=lambda lo, hi: mp.pi / 2 - si(1 / hi)),
        R('cos(1/x)/x^1.5 over 0..1: converges conditionally', 'int', 'cos(1/x)/x^1.5', '0', '1',
          exact=cos_tail(mp.mpf('-0.5'))),
        R('cos(1/x)*abs(x)^(-0.5) over -1..2: an integrable envelope inside', 'int',
          'cos(1/x)*abs(x)^(-0.5)', '-1', '2',
          exact=lambda lo, hi: cos_tail(mp.mpf('-1.5'))(0, hi) + cos_tail(mp.mpf('-1.5'))(0, -lo)),
        R('sin(1/x) over -0.001..0.001: odd, 0', 'int', 'sin(1/x)', '-0.001', '0.001',
          exact=lambda lo, hi: sin_inv(0, hi) - sin_inv(0, -lo)),
        R('sin(1/x)/x^3 over 0..1: half-periods that grow', 'int', 'sin(1/x)/x^3', '0', '1',
          msg=NO_INTEGRAL),
    ]
    # ---- Kinks and jumps. ----
    out += [
        R('abs(x) over -1..2', 'int', 'abs(x)', '-1', '2', points=[0]),
        R('abs(sin(x)) over 0..100', 'int', 'abs(sin(x))', '0', '100',
          points=[k * sp.pi for k in range(1, 32)]),
        R('int(x) over 0..1000', 'int', 'int(x)', '0', '1000', points=range(1, 1000), steps=True),
        R('int(x) over -2.5..3.7', 'int', 'int(x)', '-2.5', '3.7', points=range(-2, 4), steps=True),
        R('abs(x^2-2) over -3..3', 'int', 'abs(x^2-2)', '-3', '3', points=[-sp.sqrt(2), sp.sqrt(2)]),
        R('int(x^2) over 0..2', 'int', 'int(x^2)', '0', '2', points=[1, sp.sqrt(2), sp.sqrt(3)],
          steps=True),
        R('x*int(x) over 0..5', 'int', 'x*int(x)', '0', '5', points=range(1, 5)),
        R('int(2*x)+abs(x-0.3) over -1..1', 'int', 'int(2*x)+abs(x-0.3)', '-1', '1',
          points=['-0.5', 0, '0.3', '0.5']),
        R('int(10*x)/10 over 0..1', 'int', 'int(10*x)/10', '0', '1',
          points=[sp.Rational(k, 10) for k in range(1, 10)], steps=True),
        R('abs(x-1)+abs(x+1) over -3..3', 'int', 'abs(x-1)+abs(x+1)', '-3', '3', points=[-1, 1]),
        R('x/abs(x): a jump and a hole at 0', 'int', 'x/abs(x)', '-1', '2', points=[0]),
        R('int(x/3) over -10..10', 'int', 'int(x/3)', '-10', '10', points=range(-9, 10, 3), steps=True),
        R('(x+abs(x))/2 over -1..1', 'int', '(x+abs(x))/2', '-1', '1', points=[0]),
        R('int(3*sin(x)) over 0..10', 'int', 'int(3*sin(x))', '0', '10',
          points=[b + 2 * n * sp.pi for j in range(-2, 3) for n in range(2)
                  for b in (sp.asin(sp.Rational(j, 3)), sp.pi - sp.asin(sp.Rational(j, 3)))]
          # the peaks, where the value 3 or -3 is taken at one point only (no midpoint of a piece)
          + [sp.pi / 2, 3 * sp.pi / 2, 5 * sp.pi / 2], steps=True),
        R('abs(cos(x)) over 0..40*pi', 'int', 'abs(cos(x))', '0', '40*pi',
          points=[(k + sp.Rational(1, 2)) * sp.pi for k in range(40)]),
        R('abs(x)*x over -2..1', 'int', 'abs(x)*x', '-2', '1', points=[0]),
    ]
    # ---- Long ranges. ----
    out += [
        R('sin(x) over 0..1000', 'int', 'sin(x)', '0', '1000',
          exact=lambda lo, hi: mp.cos(lo) - mp.cos(hi)),
        R('exp(-x) over 0..100', 'int', 'exp(-x)', '0', '100', pieces=4),
        R('1/(1+x^2) over -1000..1000', 'int', '1/(1+x^2)', '-1000', '1000',
          exact=lambda lo, hi: mp.atan(hi) - mp.atan(lo)),
        R('x^2 over -100..100', 'int', 'x^2', '-100', '100'),
        R('sin(x)^2 over 0..500', 'int', 'sin(x)^2', '0', '500',
          exact=lambda lo, hi: (hi - lo) / 2 - (mp.sin(2 * hi) - mp.sin(2 * lo)) / 4),
        R('exp(-x^2) over -50..50', 'int', 'exp(-x^2)', '-50', '50',
          exact=lambda lo, hi: mp.sqrt(mp.pi) / 2 * (mp.erf(hi) - mp.erf(lo))),
        R('cos(x)*exp(-x/100) over 0..1000', 'int', 'cos(x)*exp(-x/100)', '0', '1000', pieces=100,
          exact=lambda lo, hi: ((mp.exp(-hi / 100) * (mp.sin(hi) - mp.cos(hi) / 100))
                                - (mp.exp(-lo / 100) * (mp.sin(lo) - mp.cos(lo) / 100)))
          / (1 + mp.mpf(1) / 10000)),
        R('1/sqr(x) over 0..10000', 'int', '1/sqr(x)', '0', '10000'),
        R('sin(x)/x over 0..1000', 'int', 'sin(x)/x', '0', '1000', exact=lambda lo, hi: si(hi)),
        R('x*sin(x) over 0..100', 'int', 'x*sin(x)', '0', '100',
          exact=lambda lo, hi: mp.sin(hi) - hi * mp.cos(hi)),
        R('log(x) over 0..1000', 'int', 'log(x)', '0', '1000'),
        R('exp(-x)*x^(-0.5) over 0..1000', 'int', 'exp(-x)*x^(-0.5)', '0', '1000',
          exact=lambda lo, hi: mp.sqrt(mp.pi) * mp.erf(mp.sqrt(hi))),
        R('x^3-x over -30..20', 'int', 'x^3-x', '-30', '20'),
    ]
    # ---- Reversed ranges. ----
    out += [
        R('x^2 over 2..0', 'int', 'x^2', '2', '0'),
        R('sin(x) over pi..0', 'int', 'sin(x)', 'pi', '0'),
        R('x^(-0.5) over 1..0', 'int', 'x^(-0.5)', '1', '0'),
        R('log(x) over 1..0', 'int', 'log(x)', '1', '0'),
        R('abs(x) over 1..-2', 'int', 'abs(x)', '1', '-2', points=[0]),
        R('int(x) over 3..0', 'int', 'int(x)', '3', '0', points=[1, 2], steps=True),
        R('exp(x) over 1..-1', 'int', 'exp(x)', '1', '-1'),
        R('abs(x)^(-0.7) over 1..-1', 'int', 'abs(x)^(-0.7)', '1', '-1', points=[0], k=20),
        R('1/x over 1..0: no value', 'int', '1/x', '1', '0', msg=NO_INTEGRAL),
        R('x^(-0.9) over 1..0', 'int', 'x^(-0.9)', '1', '0', k=100),
        R('abs(sin(x)) over 100..0', 'int', 'abs(sin(x))', '100', '0',
          points=[k * sp.pi for k in range(1, 32)]),
        R('arc length of y=x over 1..0', 'len', 'x', '1', '0'),
        R('polar area of r=1 over pi..0', 'pint', '1', 'pi', '0'),
    ]
    # ---- Limits typed as formulas (to the stored floats). ----
    out += [
        R('sin(x) over 0..pi', 'int', 'sin(x)', '0', 'pi'),
        R('cos(x)^2 over -pi..pi', 'int', 'cos(x)^2', '-pi', 'pi'),
        R('sin(x) over 0..40*pi: 0 to the stored limit', 'int', 'sin(x)', '0', '40*pi',
          exact=lambda lo, hi: mp.cos(lo) - mp.cos(hi)),
        # As log(sin(x)): the integral over 0..π, B(1/4, 1/2).
        R('1/sqr(sin(x)) over 0..pi', 'int', '1/sqr(sin(x))', '0', 'pi',
          exact=lambda lo, hi: mp.beta(mp.mpf(1) / 4, mp.mpf(1) / 2)),
        R('x over 0..sqr(2)', 'int', 'x', '0', 'sqr(2)'),
        R('x^2 over 0..sqr(3)', 'int', 'x^2', '0', 'sqr(3)'),
        R('sin(x) over 0..pi/2', 'int', 'sin(x)', '0', 'pi/2'),
        R('cos(x) over 0..3*pi/2', 'int', 'cos(x)', '0', '3*pi/2'),
        R('exp(x) over 0..log(2)', 'int', 'exp(x)', '0', 'log(2)'),
        R('1/(1+x^2) over 0..sqr(3)', 'int', '1/(1+x^2)', '0', 'sqr(3)'),
        R('sin(x)^2 over 0..2*pi', 'int', 'sin(x)^2', '0', '2*pi'),
        R('tan(x) over 0..pi/4', 'int', 'tan(x)', '0', 'pi/4'),
        R('x over -pi..2*pi', 'int', 'x', '-pi', '2*pi'),
        R('x*sin(x) over 0..2*pi', 'int', 'x*sin(x)', '0', '2*pi'),
        R('sin(x)/x over -pi..pi: a hole inside', 'int', 'sin(x)/x', '-pi', 'pi', points=[0]),
        R('sin(x)/x over 0..pi: a hole at the end', 'int', 'sin(x)/x', '0', 'pi'),
        R('tan(x) over -1.5..1.5: odd', 'int', 'tan(x)', '-1.5', '1.5', points=[0]),
        R('sin(x)+1.5 over 0..5', 'int', 'sin(x)+1.5', '0', '5'),
        R('(x^2-1)/(x-1): a hole inside', 'int', '(x^2-1)/(x-1)', '0', '2', points=[1]),
        R('sqr(1-x^2): half disc', 'int', 'sqr(1-x^2)', '-1', '1'),
        R('x over -1..1: 0', 'int', 'x', '-1', '1'),
        R('x^(-0.5) over 0..sqr(2)', 'int', 'x^(-0.5)', '0', 'sqr(2)'),
        R('log(x) over 0..pi', 'int', 'log(x)', '0', 'pi'),
        R('1/x^2 over 1..1000', 'int', '1/x^2', '1', '1000'),
    ]
    # ---- Polar areas (r^2/2 over the angle). ----
    out += [
        R('polar area of r=1 over 0..pi', 'pint', '1', '0', 'pi'),
        R('polar area of 2*(1+cos(a)) over 0..2', 'pint', '2*(1+cos(a))', '0', '2'),
        R('polar area of r=a over 0..2*pi', 'pint', 'a', '0', '2*pi'),
        R('polar area of sin(3*a) over 0..pi', 'pint', 'sin(3*a)', '0', 'pi'),
        R('polar area of a^(-0.3) over 0..1', 'pint', 'a^(-0.3)', '0', '1', k=10),
        R('polar area of 1/a over 1..2', 'pint', '1/a', '1', '2'),
        R('polar area of exp(a/4) over -3..3', 'pint', 'exp(a/4)', '-3', '3'),
        R('polar area of 1+2*cos(a) over 0..2*pi', 'pint', '1+2*cos(a)', '0', '2*pi'),
        R('polar area of a^(-0.45) over 0..2', 'pint', 'a^(-0.45)', '0', '2', k=20),
        R('polar area of 1/sqr(a): no value', 'pint', '1/sqr(a)', '0', '1', msg=NO_INTEGRAL),
        R('polar area of 1/a over 0..1: no value', 'pint', '1/a', '0', '1', msg=NO_INTEGRAL),
        R('polar area of abs(a-1)^(-0.3) over 0..2', 'pint', 'abs(a-1)^(-0.3)', '0', '2', points=[1],
          k=20),
        R('polar area of tan(a) over 0..2: no value', 'pint', 'tan(a)', '0', '2', msg=NO_INTEGRAL),
    ]
    # ---- Arc lengths of explicit curves. ----
    out += [
        R('arc length of x^2 over 0..1', 'len', 'x^2', '0', '1'),
        R('arc length of sqr(1-x^2) over -1..1', 'len', 'sqr(1-x^2)', '-1', '1'),
        R('arc length of cosh(x) over -1..1', 'len', 'cosh(x)', '-1', '1'),
        R('arc length of log(x) over 1..10', 'len', 'log(x)', '1', '10'),
        R('arc length of x^1.5 over 0..4', 'len', 'x^1.5', '0', '4'),
        R('arc length of sqr(x) over 0..1', 'len', 'sqr(x)', '0', '1'),
        R('arc length of sin(x) over 0..2*pi', 'len', 'sin(x)', '0', '2*pi'),
        R('arc length of 100000000000000000000*x', 'len', '100000000000000000000*x', '-1', '1'),
        R('arc length of exp(x) over 0..3', 'len', 'exp(x)', '0', '3'),
        R('arc length of x^3 over -1..2', 'len', 'x^3', '-1', '2'),
        R('arc length of sin(x) over 0..pi', 'len', 'sin(x)', '0', 'pi'),
        R('arc length of x^2/0.0005 over 0..0.1', 'len', 'x^2/0.0005', '0', '0.1'),
        R('arc length of sin(10*x) over 0..100', 'len', 'sin(10*x)', '0', '100', pieces=160),
        R('arc length of (x^2)^(1/3): a cusp at 0', 'len', '(x^2)^(1/3)', '-1', '1',
          points=[0]),
        R('arc length of x^2-2 from 3 to -3: a length', 'len', 'x^2-2', '3', '-3'),
        R('arc length of x^pi over 0..2: an exponent read as pi', 'len', 'x^pi', '0', '2'),
        R('arc length of 1/x over 0..1: no value', 'len', '1/x', '0', '1', msg=NO_INTEGRAL),
        R('arc length of log(x) over 0..1: no value', 'len', 'log(x)', '0', '1', msg=NO_INTEGRAL),
        R('arc length of tan(x) over 0..2: no value', 'len', 'tan(x)', '0', '2', msg=NO_INTEGRAL),
        R('arc length of 1E+20*x over -1E+19..1E+19: beyond', 'len', '100000000000000000000*x',
          '-1E+19', '1E+19'),
    ]
    # ---- Arc lengths of parametric curves (over u). ----
    out += [
        R('circle over 0..2*pi', 'parlen', 'cos(u)', '0', '2*pi', e2='sin(u)'),
        R('astroid', 'parlen', 'cos(u)^3', '0', '2*pi', e2='sin(u)^3',
          points=[sp.pi / 2, sp.pi, 3 * sp.pi / 2]),
        R('cycloid', 'parlen', 'u-sin(u)', '0', '2*pi', e2='1-cos(u)'),
        R('ellipse', 'parlen', '2*cos(u)', '0', '2*pi', e2='sin(u)'),
        R('cusp u^2, u^3', 'parlen', 'u^2', '-1', '1', e2='u^3', points=[0]),
        R('spiral u*cos(u), u*sin(u)', 'parlen', 'u*cos(u)', '0', '10', e2='u*sin(u)'),
        R('Lissajous sin(2*u), sin(3*u)', 'parlen', 'sin(2*u)', '0', '2*pi', e2='sin(3*u)',
          pieces=6),
        R('log spiral exp(u)*cos(u), exp(u)*sin(u)', 'parlen', 'exp(u)*cos(u)', '0', '2',
          e2='exp(u)*sin(u)'),
        R('u^3, u^2 over -2..1', 'parlen', 'u^3', '-2', '1', e2='u^2', points=[0]),
        R('u, u^2 over 1..0: reversed', 'parlen', 'u', '1', '0', e2='u^2'),
        R('u, sqr(u) over 0..1: an infinite speed at 0', 'parlen', 'u', '0', '1', e2='sqr(u)'),
        R('cos(u)^2, sin(u) over 0..3', 'parlen', 'cos(u)^2', '0', '3', e2='sin(u)', points=[sp.pi / 2]),
    ]
    # ---- Arc lengths of polar curves. ----
    out += [
        R('cardioid 1+cos(a)', 'plen', '1+cos(a)', '0', '2*pi', points=[sp.pi]),
        R('spiral r=a over 0..2*pi', 'plen', 'a', '0', '2*pi'),
        R('circle r=2 over 0..pi', 'plen', '2', '0', 'pi'),
        R('log spiral exp(a/5) over 0..10', 'plen', 'exp(a/5)', '0', '10'),
        R('r=a^4 over 0..1', 'plen', 'a^4', '0', '1'),
        R('rose sin(3*a) over 0..pi', 'plen', 'sin(3*a)', '0', 'pi'),
        R('limacon 1+2*cos(a) over 0..2*pi', 'plen', '1+2*cos(a)', '0', '2*pi'),
        R('r=sqr(a) over 0..4', 'plen', 'sqr(a)', '0', '4'),
        R('r=1/a over 1..3', 'plen', '1/a', '1', '3'),
        R('r=sqr(1-a^2) over -1..1: r\' infinite at both ends', 'plen', 'sqr(1-a^2)', '-1', '1'),
    ]
    # ---- Areas between two curves, from their first to their last intersection. ----
    out += [
        R('x^2-2 and x', 'area', 'x^2-2', '-3', '3', e2='x', roots=[-1, 2]),
        R('x^3 and x', 'area', 'x^3', '-2', '2', e2='x', roots=[-1, 0, 1]),
        R('x^2 and x+1', 'area', 'x^2', '-1', '2', e2='x+1', roots=[-0.6, 1.6]),
        R('sin(x) and cos(x) over 0..7.5', 'area', 'sin(x)', '0', '7.5', e2='cos(x)',
          roots=[0.78, 3.9, 7.06]),
        R('exp(x) and x+2', 'area', 'exp(x)', '-3', '3', e2='x+2', roots=[-1.8, 1.1]),
        R('x^2 and sqr(x) over 0..2', 'area', 'x^2', '0', '2', e2='sqr(x)', roots=[0, 1]),
        R('abs(x) and 1-x^2', 'area', 'abs(x)', '-2', '2', e2='1-x^2', roots=[-0.6, 0.6], points=[0]),
        R('sin(x) and -sin(x) over 0..10', 'area', 'sin(x)', '0', '10', e2='-sin(x)',
          roots=[0, 3.1, 6.3, 9.4]),
        R('x^4 and 1', 'area', 'x^4', '-2', '2', e2='1', roots=[-1, 1]),
        R('1/x and 2.5-x', 'area', '1/x', '0.2', '3', e2='2.5-x', roots=[0.5, 2]),
        R('x^(-0.5) and 3-x over 0.05..3', 'area', 'x^(-0.5)', '0.05', '3', e2='3-x',
          roots=[0.12, 2.6]),
        R('log(x) and x-2', 'area', 'log(x)', '0.05', '4', e2='x-2', roots=[0.16, 3.15]),
        R('cos(x) and x^2-1', 'area', 'cos(x)', '-2', '2', e2='x^2-1', roots=[-1.2, 1.2]),
        R('x^5-5*x^3+4*x and 0', 'area', 'x^5-5*x^3+4*x', '-3', '3', e2='0',
          roots=[-2, -1, 0, 1, 2]),
    ]
    # ---- Integrals that do not exist: poles of order 1 or more, at an end or inside. ----
    out += [
        R('tan(x) over -100..100: poles inside', 'int', 'tan(x)', '-100', '100', msg=NO_INTEGRAL),
        R('tan(x) over 0..2: a pole at pi/2', 'int', 'tan(x)', '0', '2', msg=NO_INTEGRAL),
        R('1/x over 0..1', 'int', '1/x', '0', '1', msg=NO_INTEGRAL),
        R('1/(x-1)^2 over 0..2', 'int', '1/(x-1)^2', '0', '2', msg=NO_INTEGRAL),
        R('1/x over -1..1', 'int', '1/x', '-1', '1', msg=NO_INTEGRAL),
        R('1/x^2 over -1..1', 'int', '1/x^2', '-1', '1', msg=NO_INTEGRAL),
        R('x^(-1) over 0..1', 'int', 'x^(-1)', '0', '1', msg=NO_INTEGRAL),
        R('x^(-1.5) over 0..1', 'int', 'x^(-1.5)', '0', '1', msg=NO_INTEGRAL),
        R('1/abs(x) over -1..1', 'int', '1/abs(x)', '-1', '1', msg=NO_INTEGRAL),
        R('1/sin(x) over 0..1', 'int', '1/sin(x)', '0', '1', msg=NO_INTEGRAL),
        R('1/(1-x) over 0..1', 'int', '1/(1-x)', '0', '1', msg=NO_INTEGRAL),
        R('1/cos(x) over 0..pi: a pole inside', 'int', '1/cos(x)', '0', 'pi', msg=NO_INTEGRAL),
        R('1/(x^2-1) over 0..2: a pole at 1', 'int', '1/(x^2-1)', '0', '2', msg=NO_INTEGRAL),
        R('exp(1/x) over 0..1', 'int', 'exp(1/x)', '0', '1', msg=NO_INTEGRAL),
        R('abs(x-0.5)^(-1.2) over 0..1', 'int', 'abs(x-0.5)^(-1.2)', '0', '1', msg=NO_INTEGRAL),
        R('1/x^3 over 0..2', 'int', '1/x^3', '0', '2', msg=NO_INTEGRAL),
        R('log(x)/x over 0..1', 'int', 'log(x)/x', '0', '1', msg=NO_INTEGRAL),
        R('1/tan(x) over -1..1', 'int', '1/tan(x)', '-1', '1', msg=NO_INTEGRAL),
        R('tan(x) over -100..1E+20: poles without end', 'int', 'tan(x)', '-100', '1E+20', msg=NO_INTEGRAL),
        R('1/sin(x) over 1..1E+10: poles without end', 'int', '1/sin(x)', '1', '1E+10', msg=NO_INTEGRAL),
        R('arc length of log((x/(-10))^csec(1.5*x)) over -1E+30..1E+6: poles without end', 'len',
          'log((x/(-10))^csec(1.5*x))', '-1E+30', '1E+6', msg=NO_INTEGRAL),
    ]
    # ---- Powers close to -1, and powers of the logarithm on either side of -1 at p = -1. ----
    out += [
        R('x^(-0.997) from its pole at 0', 'int', 'x^(-0.997)', '0', '1',
          exact=lambda lo, hi: hi ** mp.mpf('0.003') / mp.mpf('0.003')),
        R('x^(-0.999) from its pole at 0', 'int', 'x^(-0.999)', '0', '1',
          exact=lambda lo, hi: hi ** mp.mpf('0.001') / mp.mpf('0.001')),
        R('x^(-0.993) from its pole at 0', 'int', 'x^(-0.993)', '0', '1',
          exact=lambda lo, hi: hi ** mp.mpf('0.007') / mp.mpf('0.007')),
        R('abs(x)^(-0.996) across 0', 'int', 'abs(x)^(-0.996)', '-1', '1',
          exact=lambda lo, hi: (hi ** mp.mpf('0.004') + (-lo) ** mp.mpf('0.004')) / mp.mpf('0.004')),
        R('1/(x*log(x)^2): p = -1, q = -2', 'int', '1/(x*log(x)^2)', '0', '0.5',
          exact=lambda lo, hi: 1 / -mp.log(hi)),
        R('1/(x*abs(log(x))^1.5): p = -1, q = -1.5', 'int', '1/(x*abs(log(x))^1.5)', '0', '0.5',
          exact=lambda lo, hi: 2 / mp.sqrt(-mp.log(hi))),
        R('1/(x*log(x)): p = -1, q = -1', 'int', '1/(x*log(x))', '0', '0.3', msg=NO_INTEGRAL),
        R('1/(x*sqr(abs(log(x)))): p = -1, q = -0.5', 'int', '1/(x*sqr(abs(log(x))))', '0', '0.5',
          msg=NO_INTEGRAL),
        R('log(x)^2/x: p = -1, q = 2', 'int', 'log(x)^2/x', '0', '0.5', msg=NO_INTEGRAL),
        # The same q = -2 with a correction of 1/log^2: its values below 5E-09, where the divisor
        # falls below 0.000001, count as its mathematics has them.
        R('1/(x*(1+log(x)^2)): p = -1, q = -2 and a correction', 'int', '1/(x*(1+log(x)^2))', '0', '1',
          exact=lambda lo, hi: mp.atan(mp.log(hi)) + mp.pi / 2,
          absolute=lambda lo, hi: mp.atan(mp.log(hi)) + mp.pi / 2),
    ]
    # ---- A stretch without values beside a pole whose last sliver the rule for small divisors
    # cuts out (below 1E-12): the half where the formula has values, all of it. ----
    out += [
        R('1/sqr(x) over -1..1: the half where it has values', 'int', '1/sqr(x)', '-1', '1', points=[0],
          exact=lambda lo, hi: 2 * mp.sqrt(hi), absolute=lambda lo, hi: 2 * mp.sqrt(hi)),
        # With x = t^2: the integral of sqr(4t^2+1) over t from 0 to sqr(hi).
        R('arc length of sqr(x) over -1..1: the half where it has values', 'len', 'sqr(x)', '-1', '1',
          points=[0], exact=lambda lo, hi: (mp.sqrt(hi) * mp.sqrt(4 * hi + 1) / 2
                                            + mp.asinh(2 * mp.sqrt(hi)) / 4),
          absolute=lambda lo, hi: (mp.sqrt(hi) * mp.sqrt(4 * hi + 1) / 2 + mp.asinh(2 * mp.sqrt(hi)) / 4)),
        R('sqr(x)/x^2 over -1..1: x^(-1.5) beside a stretch without values', 'int', 'sqr(x)/x^2',
          '-1', '1', msg=NO_INTEGRAL),
    ]
    # ---- Long oscillating ranges, split at their own periods. ----
    out += [
        R('sin(100*x)^2 over 0..1000', 'int', 'sin(100*x)^2', '0', '1000',
          exact=lambda lo, hi: (hi - lo) / 2 - (mp.sin(200 * hi) - mp.sin(200 * lo)) / 400),
        R('sin(1000*x)^2 over 0..1000: 3E+5 periods', 'int', 'sin(1000*x)^2', '0', '1000',
          exact=lambda lo, hi: (hi - lo) / 2 - (mp.sin(2000 * hi) - mp.sin(2000 * lo)) / 4000),
        R('sin(x)/x over -1E+6..1E+6: a hole among 3E+5 periods', 'int', 'sin(x)/x', '-1E+6', '1E+6',
          exact=lambda lo, hi: mp.si(hi) - mp.si(lo)),
        R('abs(sin(1000*x)) over 0..10', 'int', 'abs(sin(1000*x))', '0', '10',
          exact=lambda lo, hi: (2 * mp.floor(1000 * hi / mp.pi)
                                + 1 - mp.cos(1000 * hi - mp.floor(1000 * hi / mp.pi) * mp.pi)) / 1000),
        R('sin(x^2) over 0..1000 (Fresnel)', 'int', 'sin(x^2)', '0', '1000',
          exact=lambda lo, hi: mp.sqrt(mp.pi / 2) * mp.fresnels(hi * mp.sqrt(2 / mp.pi))),
        R('int(100*sin(x)) over 0..100: a staircase of 6384 steps', 'int', 'int(100*sin(x))', '0', '100',
          points=[c for n in range(17) for j in range(-100, 101)
                  for c in (sp.asin(sp.Rational(j, 100)) + 2 * n * sp.pi,
                            sp.pi - sp.asin(sp.Rational(j, 100)) + 2 * n * sp.pi)
                  if 0 < float(c) < 100], steps=True),
        R('abs(asin(sin(100*x))) over 0..100: kinks of both kinds', 'int', 'abs(asin(sin(100*x)))',
          '0', '100', exact=lambda lo, hi: (triangle(100 * hi) - triangle(100 * lo)) / 100),
        R('x*abs(cos(30*x)) over 0..100: kinks under a growing envelope', 'int', 'x*abs(cos(30*x))',
          '0', '100', exact=lambda lo, hi: x_abs_cos(30, lo, hi)),
        R('int(10*sin(x)^2) over 0..100: stairs up and down again at every top', 'int',
          'int(10*sin(x)^2)', '0', '100',
          exact=lambda lo, hi: sum(sin2_above(mp.mpf(k) / 10, lo, hi) for k in range(1, 11))),
        R('int(x^2) over -10..10: stairs closing in towards both ends', 'int', 'int(x^2)', '-10', '10',
          exact=lambda lo, hi: sum(max(0, hi - mp.sqrt(k)) + max(0, -lo - mp.sqrt(k)) for k in range(1, 101))),
        R('sin(x)*cos(50*x) over 0..500', 'int', 'sin(x)*cos(50*x)', '0', '500',
          exact=lambda lo, hi: (-mp.cos(51 * hi) / 51 + mp.cos(49 * hi) / 49)
          / 2 - (-mp.cos(51 * lo) / 51 + mp.cos(49 * lo) / 49) / 2),
    ]
    # ---- Ranges over many decades: the mass in a sliver that even samples do not see. ----
    out += [
        R('exp(-x) over 0..1E+8', 'int', 'exp(-x)', '0', '1E+8',
          exact=lambda lo, hi: mp.exp(-lo) - mp.exp(-hi)),
        R('1/(1+x^2) over -1E+20..1E+20', 'int', '1/(1+x^2)', '-1E+20', '1E+20',
          exact=lambda lo, hi: mp.atan(hi) - mp.atan(lo)),
        R('exp(-x^2) over -1E+8..1E+8', 'int', 'exp(-x^2)', '-1E+8', '1E+8',
          exact=lambda lo, hi: mp.sqrt(mp.pi) / 2 * (mp.erf(hi) - mp.erf(lo))),
        R('x*exp(-x) over 1E+30..0: reversed', 'int', 'x*exp(-x)', '1E+30', '0',
          exact=lambda lo, hi: (1 + lo) * mp.exp(-lo) - (1 + hi) * mp.exp(-hi)),
        R('exp(-(x-5)^2) over 0..1E+6', 'int', 'exp(-(x-5)^2)', '0', '1E+6',
          exact=lambda lo, hi: mp.sqrt(mp.pi) / 2 * (mp.erf(hi - 5) - mp.erf(lo - 5))),
    ]
    # ---- Values below the float's normal range print their seven digits. ----
    out += [
        R('x over 0..1E-20', 'int', 'x', '0', '1E-20', exact=lambda lo, hi: (hi ** 2 - lo ** 2) / 2),
        R('x^2 over 0..1E-15', 'int', 'x^2', '0', '1E-15', exact=lambda lo, hi: (hi ** 3 - lo ** 3) / 3),
    ]
    # ---- Values beyond the 32-bit float range. ----
    out += [
        R('x^1000 over -2..2', 'int', 'x^1000', '-2', '2',
          exact=lambda lo, hi: (hi ** 1001 - lo ** 1001) / 1001),
        R('exp(x) over 0..100', 'int', 'exp(x)', '0', '100', exact=lambda lo, hi: mp.exp(hi) - mp.exp(lo)),
        R('x^30 over 0..20', 'int', 'x^30', '0', '20', exact=lambda lo, hi: (hi ** 31 - lo ** 31) / 31),
        R('exp(x) over 0..88: just inside', 'int', 'exp(x)', '0', '88',
          exact=lambda lo, hi: mp.exp(hi) - mp.exp(lo)),
        R('x^25 over 0..30: just inside', 'int', 'x^25', '0', '30',
          exact=lambda lo, hi: (hi ** 26 - lo ** 26) / 26),
    ]
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    lines = ['# Generated by make_integral_table.py (mpmath); do not edit by hand.',
             '# name\tkind\tformula 1\tformula 2\tfrom\tto\tstored from\tstored to\texpected\t|f|']
    names = set()
    for row in rows():
        assert row.name not in names, row.name
        names.add(row.name)
        value, absolute = compute(row)
        text = value if isinstance(value, str) else mp.nstr(value, 17, strip_zeros=False,
                                                            min_fixed=-4, max_fixed=17)
        abs_text = '-' if absolute is None else mp.nstr(absolute, 10)
        lines.append('\t'.join([row.name, row.kind, row.e1, row.e2, row.frm, row.to,
                                repr(stored(row.frm)), repr(stored(row.to)), text, abs_text]))
    with open(os.path.join(here, 'integral_table.tsv'), 'w', encoding='utf-8') as f:
        f.write('\n'.join(lines) + '\n')
    print(len(lines) - 2, 'rows')


if __name__ == '__main__':
    main()
