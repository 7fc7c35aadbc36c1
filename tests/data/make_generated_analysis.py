#!/usr/bin/env python3
"""Writes generated_analysis.tsv beside this script: cases of roots, maxima, minima, inflections and
intersections of 2D curves with their exact points, for generated_analysis_test.cpp (the row format is
described in analysis_table.h).

Each case scales a base function g(t) of a list below: the explicit curve y = SY * g((x - C) / SX),
or the parametric curve x = SX u + C, y = SY g(u), with SX and SY from 1e-6 to 1e6 independently (SY
of either sign), C placing the range away from 0 or around it, over a random part of the base
function's window, in 10 to 10000 steps. Pairs of such curves give the intersections. The range ends are typed with seven
digits and stored as 32-bit floats, as the range boxes store them; the points are those inside the
stored range. Every point is computed with mpmath at 40 digits from the formula (derivatives by sympy):
roots are the sign changes of g where g is continuous (not its poles and jumps), the zeros of g at its
extrema (touches, of order 2 and 4) and the edges of g's domain where g tends to 0; maxima and minima
are the sign changes of g' where g is continuous; inflections the sign changes of g'' where g is
continuous; each of them a simple zero of g' or g'' (so that the double evaluation tells the sign on
either side right next to it), but for the extremum of a touch. Range ends and domain edges are never
extrema or inflections. Points of one kind lie at
least three steps apart and away from the range ends, so that the sampled curve shows each of them.
A second group types the range ends as formulas (pi, 2*pi, pi/2, sqr(2)) that are roots: the range box
holds them within one float step of the root, and a zero within one float step of an end is listed at
that end. A third group holds fixed cases at the limits of the double evaluation.

The groups after these draw from their own random stream (so the rows above keep their draws) and
hold what the first group leaves out, which is where faults of the search live:
  - the same scaled curves and pairs, but only windows with a point within one step of a range end
    (not within a few float steps, where the end's allowance decides) or two points of one kind
    within three steps, also in one sampled segment, as long as the third derivative keeps its sign
    there (the search splits a segment at the zeros of the derivatives up to the third);
  - clusters: cubics with three roots, both extrema and the inflection within one or a few steps,
    and a double root beside a simple one, at coarse steps;
  - roots beside a pole or an edge of the domain, in the segment that holds it or on the sample next
    to it: (x + d)/x, log(x) + k, 1/(x - p) + K, sqr(x - e) - c, acos and asin near 1;
  - range ends typed as k*pi and k*pi/2 (k up to 12, either sign) that are roots or stationary points
    (a stationary end within one float step is an extremum);
  - polar curves r = f(a) and closed parametric curves run once and twice (0..2*pi and 0..4*pi):
    roots where the curve meets the x axis, maxima and minima of y, each place listed once however
    often the curve passes it;
  - frames of animated curves y = f(x, t): the roots and the integral at the frame's t.
The expected values are exact; the printed ones have seven significant digits.

Checks held in analysis_pending.tsv (ones the program does not pass yet) are left out of the written
table; once the program passes such a check, delete it there and rerun this script.

Tolerances (relative RTOL, absolute for x and for y; S is the larger size of the two range ends, Y the
size of the curve's values on the range, at least |SY| and at most 1000 |SY|):
  crossings of roots and intersections:  x 1e-6 / 1e-12 S,   y 1e-9 Y
  touches and domain edges among roots:  x 1e-6 / 1e-9 S,    y 1e-9 Y
  intersections where f - g is flat (tangents, crossings of order 3): x 1e-6 / twice the half width
      of the stretch where f - g lies within four roundings of |f| + |g| (computed per point: the
      double evaluation cannot tell f - g from 0 there), at least 1e-12 S; at a common edge of the
      two domains 1e-9 S
  maxima and minima:                     x 1e-6 / 1e-9 S,    y 1e-6 / 1e-9 Y
  inflections:                           x 1e-6 / 1e-8 S,    y 1e-6 / (1e-9 Y + |y'| 1e-8 S)
A list holding points of more than one class takes the widest tolerance of its classes.

usage: python3 make_generated_analysis.py   (fixed seed; rewrites generated_analysis.tsv)
"""
import math
import os
import random
import re
import struct
from decimal import Decimal

import mpmath as mp
import sympy as sp

mp.mp.dps = 40
T = sp.Symbol("t")
SEED = 20240611
STEPS_MAX = 10000


class Int0(sp.Function):
    """The formula language's int (floor), whose derivative is 0 wherever it has one."""

    def fdiff(self, argindex=1):
        return sp.Integer(0)


def to_sympy(text):
    """A formula of the program's language in t (sqr is the square root, int the floor, log natural)."""
    s = text.replace("sqr(", "sqrt(").replace("int(", "Int0(").replace("^", "**")
    return sp.sympify(s, locals={"t": T, "Int0": Int0, "sqrt": sp.sqrt, "log": sp.log, "pi": sp.pi}, rational=True)


def compile_mp(expr):
    f = sp.lambdify(T, expr, modules=[{"Int0": mp.floor}, "mpmath"])

    def value(t):
        try:
            v = f(mp.mpf(t))
        except (ZeroDivisionError, ValueError, OverflowError):
            return None
        if isinstance(v, mp.mpc):
            if abs(v.imag) > mp.mpf(10) ** -30 * (1 + abs(v.real)):
                return None
            v = v.real
        v = mp.mpf(v)
        if not mp.isfinite(v):
            return None
        return v

    return value


def f32(v):
    return struct.unpack("f", struct.pack("f", float(v)))[0]


def dec(v, digits=7):
    """A number as typed: `digits` significant digits, plain decimal, no exponent."""
    d = Decimal(format(float(v), ".%dg" % digits))
    s = format(d, "f")
    if "." in s:
        s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def num(v):
    """An exact value to seventeen digits (as close as a double holds it); a value that is 0 but for
    the last digits of the search, 0."""
    v = mp.mpf(v)
    return "0" if abs(v) < mp.mpf(10) ** -30 else mp.nstr(v, 17, min_fixed=-40, max_fixed=40)


class Base:
    """A base function g(t) over a window, with its points found once at high precision."""

    def __init__(self, text, lo, hi, grid=2400):
        self.text, self.lo, self.hi = text, mp.mpf(lo), mp.mpf(hi)
        e = to_sympy(text)
        self.g = compile_mp(e)
        self.g1 = compile_mp(sp.diff(e, T))
        self.g2 = compile_mp(sp.diff(e, T, 2))
        # A grid with an irrational offset, so that no grid point falls on a point of the function.
        d = (self.hi - self.lo) / grid
        ts = [self.lo + d * (i + mp.sqrt(2) - 1) for i in range(grid)]
        self.points = self.find(ts)
        # Every extremum and inflection is a simple zero of g' or g'' (there the double evaluation
        # tells the sign on either side right next to it), except the extremum of a touch, which is
        # placed as the touch is.
        g3 = compile_mp(sp.diff(e, T, 3))
        # The sign changes of g''': where a search that splits a segment at the zeros of g', g''
        # and g''' no longer sees every point of a cluster.
        self.d3 = [p for p, _ in self.sign_changes(g3, ts)[0]]
        touches = [p[1] for p in self.points if p[0] == "root" and p[2] == "touch"]
        for kind, t, _ in self.points:
            if kind in ("max", "min", "infl") and not any(abs(t - r) < mp.mpf(10) ** -20 for r in touches):
                steep = (self.g2 if kind != "infl" else g3)(t)
                assert steep is not None and abs(steep) > mp.mpf(10) ** -6, (text, kind, t)

    def continuous(self, t):
        """Whether g is continuous at t: defined, of moderate size, and near its value on both sides
        (no pole, no jump)."""
        v = self.g(t)
        if v is None or abs(v) > 10**10:
            return False
        for eps in (mp.mpf(10) ** -15, mp.mpf(10) ** -20):
            for w in (self.g(t - eps), self.g(t + eps)):
                if w is None or abs(w - v) > mp.mpf(10) ** -6:
                    return False
        return True

    @staticmethod
    def bisect(h, a, b, sa):
        for _ in range(120):
            m = (a + b) / 2
            v = h(m)
            if v is None:
                return None
            if (v > 0) == sa:
                a = m
            else:
                b = m
        return (a + b) / 2

    def sign_changes(self, h, ts):
        vals = [h(t) for t in ts]
        out = []
        for i in range(len(ts) - 1):
            a, b = vals[i], vals[i + 1]
            if a is None or b is None or a == 0 or b == 0 or (a > 0) == (b > 0):
                continue
            p = self.bisect(h, ts[i], ts[i + 1], a > 0)
            if p is not None:
                out.append((p, a > 0))
        return out, vals

    def find(self, ts):
        """Points of g: ('root', t, kind) with kind crossing/touch/edge, ('pole', t) for poles, jumps
        and edges that are no roots, ('max'|'min', t), ('d1', t) for other sign changes of g',
        ('infl', t), ('d2', t)."""
        pts = []
        g_changes, gv = self.sign_changes(self.g, ts)
        for p, _ in g_changes:
            pts.append(("root", p, "crossing") if self.continuous(p) else ("pole", p, ""))
        d1, _ = self.sign_changes(self.g1, ts)
        for p, plus_before in d1:
            if self.continuous(p):
                v = self.g(p)
                pts.append(("max" if plus_before else "min", p, ""))
                if abs(v) < mp.mpf(10) ** -25:
                    pts.append(("root", p, "touch"))
            else:
                pts.append(("d1", p, ""))
        d2, _ = self.sign_changes(self.g2, ts)
        for p, _ in d2:
            pts.append(("infl", p, "") if self.continuous(p) else ("d2", p, ""))
        # Domain edges: a defined and an undefined neighbour.
        for i in range(len(ts) - 1):
            a, b = gv[i], gv[i + 1]
            if (a is None) == (b is None):
                continue
            lo, hi = ts[i], ts[i + 1]
            inside_low = a is not None
            for _ in range(120):
                m = (lo + hi) / 2
                if (self.g(m) is not None) == inside_low:
                    lo = m
                else:
                    hi = m
            edge = lo if inside_low else hi
            v = self.g(edge)
            near = v is not None and abs(v) < mp.mpf(10) ** -10
            pts.append(("root", mp.nint(edge * 10**20) / 10**20 if near else edge, "edge") if near
                       else ("pole", edge, "edge"))
        return sorted(pts, key=lambda p: p[1])


BASES = [
    Base("sin(t)", -10, 10),
    Base("cos(t)+0.3", -10, 10),
    Base("exp(t/2)-3", -6, 6),
    Base("log(t+5)-1", -7, 10),
    Base("t^3-3*t+1", -3, 3),
    Base("sin(t)*exp(-t/5)", -6, 10),
    Base("sqr(9-t^2)", -5, 5),
    Base("sqr(t+4)-2", -6, 6),
    Base("tan(t)", -4, 4),
    Base("(t-1)/(t-2)", -3, 5),
    Base("t-int(t)-0.5", -3.3, 3.3),
    Base("sin(t)^2", -7, 7),
    Base("(t-0.5)^2*(t+1.5)", -3, 3),
    Base("(t-0.3)^4*(t+2)", -3, 2),
    Base("cos(t)^4", -5, 5),
    Base("(exp(t)-2)^2", -3, 2.5),
    Base("1/(t^2-1)-0.5", -4, 4),
    Base("tan(t)^2-1", -4, 4),
    Base("exp(-t^2)*cos(3*t)", -2.5, 2.5),
    Base("sqr(sin(t))", -10, 10),
    Base("t^4-5*t^2+4", -3, 3),
    Base("(t^2-1)/(t^2+1)", -4, 4),
    Base("t*exp(-t)", -1, 8),
    Base("log(t^2+1)-1", -5, 5),
    Base("sin(t)/(3+cos(t))", -8, 8),
    Base("1/(t-0.5)+t", -3, 4),
    Base("(t-1)^2*sin(t)", -4, 4),
    Base("exp(sin(t))-1", -7, 7),
]

# Pairs of curves for intersections: (curve 1, curve 2, window, extra points where the curves meet
# at a common edge of their domains).
PAIRS = [
    ("sin(t)", "cos(t)", -7, 7, []),
    ("t^2", "2*t-1", -3, 3, []),
    ("exp(t)", "t+1", -2, 2, []),
    ("cos(t)", "1", -4, 4, []),
    ("sqr(-t)", "sqr(t)", -2, 2, [0]),
    ("t", "tan(t)", -4, 4, []),
    ("t^3", "t", -2, 2, []),
    ("1/(t-1)", "t", -3, 3, []),
    ("log(t)", "t-2", -1, 5, []),
    ("exp(-t^2)", "0.5", -3, 3, []),
    ("sin(t)^2", "0.25", -4, 4, []),
    ("sqr(4-t^2)", "1", -3, 3, []),
]


def scale_choice(rng):
    return 10.0 ** rng.choice([-6, -5, -4, -3, -2, -1, 0, 0, 1, 2, 3, 4, 5, 6])


def steps_choice(rng):
    """10 to 10000 steps, mostly fewer than 1000 (the run time grows with the steps)."""
    return int(round(10 ** (rng.uniform(1, 3) if rng.random() < 0.95 else rng.uniform(3, 4))))


def points_of(base, ta, tb, h):
    """The points of `base` inside (ta, tb), or None when the window or the steps do not show them
    one by one (too close to an end, or two points of one kind within three steps)."""
    inside = [p for p in base.points if ta < p[1] < tb]
    for p in base.points:
        if abs(p[1] - ta) < h / 4 or abs(p[1] - tb) < h / 4:
            return None
    groups = {"f": ["root", "pole"], "d1": ["max", "min", "d1"], "d2": ["infl", "d2"]}
    for kinds in groups.values():
        where = sorted({mp.nstr(p[1], 25): p[1] for p in inside if p[0] in kinds}.values())
        for a, b in zip(where, where[1:]):
            if b - a < 3 * h:
                return None
    return inside


def f32_step(v):
    """The distance from the 32-bit float nearest to v to the next one away from 0."""
    v = abs(f32(v))
    return 2.0 ** -149 if v == 0 else 2.0 ** (math.frexp(v)[1] - 24)


def points_near(base, ta, tb, h, margin):
    """The points of `base` inside (ta, tb) for a case that keeps points close to the range ends and
    close to each other, or None when the case cannot tell them: a point within `margin` (a few float
    steps of the stored ends) of an end, where the end's allowance of one float step decides; two
    points of one kind in one sampled segment together with a sign change of the third derivative
    there (the search splits a segment at the zeros of the derivatives up to the third, no deeper);
    or two points of one kind in one segment of a curve with jumps (int)."""
    for p in base.points:
        if abs(p[1] - ta) < margin or abs(p[1] - tb) < margin:
            return None
    inside = [p for p in base.points if ta < p[1] < tb]
    groups = {"f": ["root", "pole"], "d1": ["max", "min", "d1"], "d2": ["infl", "d2"]}
    for kinds in groups.values():
        where = sorted({mp.nstr(p[1], 25): p[1] for p in inside if p[0] in kinds}.values())
        for a, b in zip(where, where[1:]):
            if b - a < mp.mpf(10) ** -6 * (tb - ta):
                return None
        segments = {}
        for w in where:
            segments.setdefault(int(mp.floor((w - ta) / h)), []).append(w)
        for k, ws in segments.items():
            if len(ws) < 2:
                continue
            lo, hi = ta + k * h, ta + (k + 1) * h
            if "int(" in base.text or any(lo <= z <= hi for z in base.d3):
                return None
    return inside


def near_feature(inside, ta, tb, h):
    """Whether a case shows what the first group leaves out: a point within one step of a range end,
    or two points of one kind within three steps."""
    if any(p[1] - ta < h or tb - p[1] < h for p in inside if p[0] != "pole"):
        return True
    groups = (["root", "pole"], ["max", "min"], ["infl"])
    for kinds in groups:
        where = sorted(p[1] for p in inside if p[0] in kinds)
        if any(b - a < 3 * h for a, b in zip(where, where[1:])):
            return True
    return False


def tolerance(rtol, ax, ay):
    return "~%s/%s/%s" % (rtol, num(ax), num(ay))


def fmt_points(items):
    return ";".join("%s:%s" % (num(x), num(y)) for x, y in items) if items else "none"


def curve_size(base, ta, tb):
    vals = [base.g(ta + (tb - ta) * k / 200) for k in range(201)]
    vals = [abs(v) for v in vals if v is not None]
    return min(max([1] + vals), 1000)


def scaled_formula(text, sx, c, sy):
    shift = "x-%s" % dec(c, 12) if c > 0 else "x+%s" % dec(-c, 12)
    u = "((%s)/%s)" % (shift, dec(sx, 12)) if c != 0 else "(x/%s)" % dec(sx, 12)
    if sx == 1 and c == 0:
        u = "x"
    body = re.sub(r"(?<![a-z])t(?![a-z])", u, text)
    return body if sy == 1 else "%s*(%s)" % (dec(sy, 12), body)


def window(rng, lo, hi, sx):
    width = (hi - lo) * rng.uniform(0.3, 1.0)
    t0 = lo + (hi - lo - width) * rng.random()
    # Away from 0: a shift of up to 100 window widths, as a round multiple of the x scale.
    c = 0.0 if rng.random() < 0.4 else float(Decimal(rng.randint(-100, 100) * 10) * Decimal(str(sx)))
    return t0, t0 + width, c


def function_case(rng, base, parametric=False, near=False):
    """An explicit curve y = SY g((x - C) / SX) over a range of x, or the parametric curve
    x = SX u + C, y = SY g(u) over a range of u (the same points). With `near`, a case that holds
    points close to a range end or close to each other (see points_near), or None when no window of
    200 tries shows one."""
    for _ in range(200):
        sx, sy = scale_choice(rng), scale_choice(rng) * rng.choice([1, -1])
        t0, t1, c = window(rng, float(base.lo), float(base.hi), sx)
        C, SX = mp.mpf(dec(c, 12)), mp.mpf(dec(sx, 12))
        if parametric:
            typed_a, typed_b = dec(t0), dec(t1)
            ta, tb = mp.mpf(f32(typed_a)), mp.mpf(f32(typed_b))
            fa, fb = C + SX * ta, C + SX * tb
        else:
            typed_a, typed_b = dec(c + sx * t0), dec(c + sx * t1)
            fa, fb = f32(typed_a), f32(typed_b)
            if fb <= fa or (fb - fa) < 1e-2 * max(abs(fa), abs(fb)):
                continue
            ta, tb = (mp.mpf(fa) - C) / SX, (mp.mpf(fb) - C) / SX
        n = steps_choice(rng)
        if near:
            ends = (ta, tb) if parametric else (fa, fb)  # the stored floats
            margin = 4 * max(f32_step(e) for e in ends) / (1 if parametric else abs(SX))
            pts = points_near(base, ta, tb, (tb - ta) / n, margin)
            if pts is None or not near_feature(pts, ta, tb, (tb - ta) / n):
                continue
        else:
            pts = points_of(base, ta, tb, (tb - ta) / n)
            if pts is None:
                continue
            if not any(p[0] in ("root", "max", "min", "infl") for p in pts) and rng.random() < 0.7:
                continue
        SY = mp.mpf(dec(sy, 12))
        S = max(abs(fa), abs(fb))
        Y = abs(SY) * curve_size(base, ta, tb)
        x = lambda tt: C + SX * tt
        roots = [p for p in pts if p[0] == "root"]
        exact_root = all(p[2] == "crossing" for p in roots)
        maxima = [p for p in pts if p[0] == ("max" if SY > 0 else "min")]
        minima = [p for p in pts if p[0] == ("min" if SY > 0 else "max")]
        infl = [p for p in pts if p[0] == "infl"]
        slope = max([abs(SY * base.g1(p[1]) / SX) for p in infl] + [0])
        checks = [
            "roots=" + fmt_points([(x(p[1]), 0) for p in roots])
            + tolerance("1e-6", (1e-12 if exact_root else 1e-9) * S, 1e-9 * Y),
            "maxima=" + fmt_points([(x(p[1]), SY * base.g(p[1])) for p in maxima]) + tolerance("1e-6", 1e-9 * S, 1e-9 * Y),
            "minima=" + fmt_points([(x(p[1]), SY * base.g(p[1])) for p in minima]) + tolerance("1e-6", 1e-9 * S, 1e-9 * Y),
            "inflections=" + fmt_points([(x(p[1]), SY * base.g(p[1])) for p in infl])
            + tolerance("1e-6", 1e-8 * S, 1e-9 * Y + slope * 1e-8 * S),
        ]
        if parametric:
            x_text = "%s*u%s" % (dec(sx, 12), "" if c == 0 else ("+" if c > 0 else "-") + dec(abs(c), 12))
            y_text = re.sub(r"(?<![a-z])t(?![a-z])", "u", base.text)
            y_text = y_text if sy == 1 else "%s*(%s)" % (dec(sy, 12), y_text)
            line = "fn|cart|par|%s|%s|%s|%s|%d|root,max,min,guai" % (x_text, y_text, typed_a, typed_b, n)
        else:
            line = "fn|cart|exp||%s|%s|%s|%d|root,max,min,guai" % (
                scaled_formula(base.text, sx, c, sy), typed_a, typed_b, n)
        return "\t".join([line] + checks)
    if near:
        return None
    raise RuntimeError("no window for " + base.text)


EPS = mp.mpf(2) ** -52


def blur(p_val, q_val, m):
    """Half the width around m where p - q lies within four roundings of the curves' values: there
    the double evaluation cannot tell the difference from 0 (a tangent or a flat crossing), so a
    point placed anywhere in it is as close as the rounding allows."""
    size = lambda t: 4 * EPS * (abs(p_val(t)) + abs(q_val(t)) + EPS)
    delta = mp.mpf(10) ** -18 * max(1, abs(m))
    for _ in range(200):
        a, b = m - delta, m + delta
        pa, qa, pb, qb = p_val(a), q_val(a), p_val(b), q_val(b)
        if None in (pa, qa, pb, qb):
            return delta
        if abs(pa - qa) > size(a) and abs(pb - qb) > size(b):
            return delta
        delta *= 1.25
    return delta


def intersection_case(rng, pair, near=False):
    """Intersections of two scaled curves of a pair; with `near`, a case with meeting points close
    to a range end or close to each other (None when 200 tries show none)."""
    p_text, q_text, lo, hi, extra = pair
    diff = Base("(%s)-(%s)" % (p_text, q_text), lo, hi)
    p_val = compile_mp(to_sympy(p_text))
    q_val = compile_mp(to_sympy(q_text))
    for _ in range(200):
        sx, sy = scale_choice(rng), scale_choice(rng) * rng.choice([1, -1])
        t0, t1, c = window(rng, lo, hi, sx)
        typed_a, typed_b = dec(c + sx * t0), dec(c + sx * t1)
        fa, fb = f32(typed_a), f32(typed_b)
        if fb <= fa or (fb - fa) < 1e-2 * max(abs(fa), abs(fb)):
            continue
        C, SX, SY = mp.mpf(dec(c, 12)), mp.mpf(dec(sx, 12)), mp.mpf(dec(sy, 12))
        ta, tb = (mp.mpf(fa) - C) / SX, (mp.mpf(fb) - C) / SX
        n = steps_choice(rng)
        h = (tb - ta) / n
        if near:
            margin = 4 * max(f32_step(fa), f32_step(fb)) / abs(SX)
            pts = points_near(diff, ta, tb, h, margin)
            if pts is None or any(abs(e - ta) < margin or abs(e - tb) < margin for e in extra):
                continue
            if not near_feature([p for p in pts if p[0] == "root"], ta, tb, h):
                continue
        else:
            pts = points_of(diff, ta, tb, h)
            if pts is None or any(abs(e - ta) < h / 4 or abs(e - tb) < h / 4 for e in extra):
                continue
        meet = [p[1] for p in pts if p[0] == "root" and p[2] != "edge"] + [mp.mpf(e) for e in extra if ta < e < tb]
        if not meet and rng.random() < 0.7:
            continue
        S = max(abs(fa), abs(fb))
        Y = abs(SY) * curve_size(diff, ta, tb) + abs(SY)
        items = [(C + SX * m, SY * p_val(m)) for m in sorted(meet)]
        ax = max([1e-12 * S] + [2 * blur(p_val, q_val, m) * SX for m in meet])
        if any(ta < e < tb for e in extra):
            ax = max(ax, 1e-9 * S)
        check = "points=" + fmt_points(items) + tolerance("1e-6", ax, 1e-9 * Y)
        line = "ip|-|-|%s|%s|%s|%s|%d|noarea" % (
            scaled_formula(q_text, sx, c, sy), scaled_formula(p_text, sx, c, sy), typed_a, typed_b, n)
        return "\t".join([line, check])
    if near:
        return None
    raise RuntimeError("no window for " + p_text)


# Range ends typed as formulas that are roots: (formula in x, typed ends, every root of the closed
# range, ends included).
PI = mp.pi
R2 = mp.sqrt(2)
END_CASES = [
    ("sin(x)", "-pi", "pi", [-PI, 0, PI]),
    ("sin(x)", "0", "2*pi", [0, PI, 2 * PI]),
    ("cos(x)", "-pi/2", "pi/2", [-PI / 2, PI / 2]),
    ("x^2-2", "-sqr(2)", "sqr(2)", [-R2, R2]),
    ("1000000*(x^2-2)", "-sqr(2)", "sqr(2)", [-R2, R2]),
    ("0.000001*cos(x)", "-pi/2", "pi/2", [-PI / 2, PI / 2]),
    ("sin(x/1000)", "-1000*pi", "1000*pi", [-1000 * PI, 0, 1000 * PI]),
    ("sin(x/0.001)", "0", "0.001*pi", [0, PI / 1000]),
    ("tan(x)", "0", "pi", [0, PI]),
    ("sqr(2)-x", "0", "sqr(2)", [R2]),
    ("sin(3*x)", "-pi/3", "pi", [-PI / 3, 0, PI / 3, 2 * PI / 3, PI]),
    ("log(x/pi)", "pi", "2*pi", [PI]),
    ("exp(x)-exp(pi)", "1", "pi", [PI]),
]


def end_case(rng, case):
    formula, a, b, roots = case
    n = rng.choice([10, 37, 100, 200, 1000, 2000, 10000])
    S = max(abs(r) for r in roots) if any(roots) else 1
    line = "fn|cart|exp||%s|%s|%s|%d|root" % (formula, a, b, n)
    return "\t".join([line, "roots=" + fmt_points([(r, 0) for r in roots]) + tolerance("1e-6", 1e-12 * S, 1e-9)])


def fixed_cases():
    """Cases at the limits of the double evaluation, with their exact points."""
    rows = []
    add = rows.append
    r = mp.mpf
    add("fn|cart|exp||x-0.00001|-100|100|200|root\troots=0.00001:0~1e-6/1e-12/1e-9")
    add("fn|cart|exp||x^2-0.0002*x|-1000|1000|200|min\tminima=0.0001:-0.00000001~1e-6/1e-9/1e-12")
    add("fn|cart|exp||tan(x)^2|-8|8|200|max\tmaxima=none")
    a = mp.sqrt(r("0.00005"))
    b = mp.sqrt(r("0.0002") / 12)
    f = lambda v: v**4 - r("0.0001") * v**2
    add("fn|cart|exp||x^4-0.0001*x^2|-0.1|0.1|200|max,min,guai\tmaxima=0:0~1e-6/1e-10/1e-15\t"
        "minima=%s~1e-6/1e-10/1e-15\tinflections=%s~1e-6/1e-9/1e-15"
        % (fmt_points([(-a, f(a)), (a, f(a))]), fmt_points([(-b, f(b)), (b, f(b))])))
    g = lambda v: v**3 - r("0.0003") * v
    add("fn|cart|exp||x^3-0.0003*x|-0.1|0.1|200|max,min\tmaxima=%s~1e-6/1e-10/1e-12\tminima=%s~1e-6/1e-10/1e-12"
        % (fmt_points([(r("-0.01"), g(r("-0.01")))]), fmt_points([(r("0.01"), g(r("0.01")))])))
    add("fn|cart|exp||sin(x)|-pi|pi|200|root\troots=%s~1e-6/1e-12/1e-9" % fmt_points([(-mp.pi, 0), (0, 0), (mp.pi, 0)]))
    add("fn|cart|exp||cos(x)|-pi/2|pi/2|100|root\troots=%s~1e-6/1e-12/1e-9" % fmt_points([(-mp.pi / 2, 0), (mp.pi / 2, 0)]))
    add("fn|cart|exp||x^2-2|-sqr(2)|sqr(2)|100|root\troots=%s~1e-6/1e-12/1e-9"
        % fmt_points([(-mp.sqrt(2), 0), (mp.sqrt(2), 0)]))
    add("fn|cart|exp||sqr(4-x^2)|-3|3|200|root\troots=-2:0;2:0~1e-6/1e-9/1e-9")
    add("fn|cart|exp||sqr(sin(x))|-10|10|1000|root\troots=%s~1e-6/1e-9/1e-9"
        % fmt_points([(k * mp.pi, 0) for k in range(-3, 4)]))
    add("fn|cart|exp||500000*x|-1|1|1000|root\troots=0:0~1e-6/1e-12/1e-9")
    add("fn|cart|exp||x^2-250000|-5000|5000|1000|root,min\troots=-500:0;500:0~1e-6/1e-9/1e-6\t"
        "minima=0:-250000~1e-6/1e-6/1e-6")
    add("fn|cart|exp||x^1000|-1|1|1000|root\troots=0:0~1e-6/1e-9/1e-9")
    add("fn|cart|exp||x^1000|0.1|1|1000|root\troots=none")
    add("fn|cart|exp||int(1/x)|-1|1|100|root\troots=none")
    add("fn|cart|exp||sin(x)|-7|7|200|guai\tinflections=%s~1e-6/1e-8/1e-9"
        % fmt_points([(k * mp.pi, 0) for k in range(-2, 3)]))
    for p, q, a, b, n, m in (("x^2", "2*x-1", -3, 3, 10000, 1), ("exp(x)", "x+1", -1, 1, 5000, 0),
                             ("cos(x)", "1", -1, 1, 3000, 0)):
        in_t = lambda text: to_sympy(re.sub(r"(?<![a-z])x(?![a-z])", "t", text))
        pv, qv = compile_mp(in_t(p)), compile_mp(in_t(q))
        add("ip|-|-|%s|%s|%d|%d|%d|\tpoints=%s~1e-6/%s/1e-9"
            % (q, p, a, b, n, fmt_points([(m, pv(m))]), num(max(1e-9, 2 * blur(pv, qv, mp.mpf(m))))))
    add("ip|-|-|x|0.0001|-1000|1000|200|\tpoints=0.0001:0.0001~1e-6/1e-12/1e-12")
    add("ip|-|-|0.0001|x|-1000|1000|200|\tpoints=0.0001:0.0001~1e-6/1e-12/1e-12")
    add("ip|-|-|sqr(-x)|sqr(x)|-2|2|201|\tpoints=0:0~1e-6/1e-9/1e-9")
    add("ip|-|-|100000*x|100000*x^2|-2|2|200|\tpoints=0:0;1:100000~1e-6/1e-12/1e-6\tiarea=16666.6666667")
    add("ip|-|-|x|x|-2|2|200|\tmsg=交点个数大于50。\tpoints=none")
    add("ip|-|-|x*x|x^2|-2|2|200|\tmsg=交点个数大于50。\tpoints=none")
    return rows


def verify_meeting(p, q, checks, row):
    """Every listed intersection is a local minimum of |p - q| that is 0 to the rounding of the
    curves (or a point where both curves end), with y the value of p there."""
    X = sp.Symbol("x")
    fp, fq = (sp.lambdify(X, e, modules=[{"Int0": mp.floor}, "mpmath"]) for e in (p, q))

    def gap(x):
        try:
            a, b = fp(mp.mpf(x)), fq(mp.mpf(x))
        except (ZeroDivisionError, ValueError):
            return None
        if isinstance(a, mp.mpc) or isinstance(b, mp.mpc):
            return None
        return abs(a - b)

    for check in checks:
        key, wanted = check.split("=", 1)
        wanted = wanted.split("~")[0]
        if key != "points" or wanted == "none":
            continue
        for item in wanted.split(";"):
            x, y = (mp.mpf(v) for v in item.split(":"))
            h = mp.mpf(10) ** -12 * max(abs(x), mp.mpf(10) ** -6)
            g, near = gap(x), [gap(x - h), gap(x + h)]
            assert g is not None and abs(mp.re(fp(x)) - y) <= mp.mpf(10) ** -9 * (1 + abs(y)), (row, item)
            assert None in near or g <= max(near), (row, item, g, near)


def verify(row):
    """Checks an explicit or parametric curve's row against its formulas as the program reads them
    (with the typed constants): every root is a zero of f or an edge of its domain, every extremum a zero of
    f', every inflection a zero of f'', and each printed y the value of f there."""
    fields = row.split("\t")
    case = fields[0].split("|")
    read = lambda text, var: sp.sympify(text.replace("sqr(", "sqrt(").replace("int(", "Int0(").replace("^", "**"),
                                        locals={var: sp.Symbol(var), "Int0": Int0, "pi": sp.pi}, rational=True)
    if case[0] == "ip":
        verify_meeting(read(case[4], "x"), read(case[3], "x"), fields[1:], row)
        return
    if case[0] != "fn" or case[1] != "cart" or any(o.startswith("t=") for o in case[8].split(",")):
        return  # polar curves and animation frames are checked where they are made
    if case[2] == "exp":
        X = sp.Symbol("x")
        e = read(case[4], "x")
        to_var = lambda x: x
        per_x = 1
    else:  # x = k u + x0: the points of y(u) at u = (x - x0) / k
        X = sp.Symbol("u")
        e = read(case[4], "u")
        xu = read(case[3], "u")
        if sp.diff(xu, X, 2) != 0:
            return  # a closed curve: checked where it is made
        slope_u, x0 = mp.mpf(str(sp.diff(xu, X))), mp.mpf(str(xu.subs(X, 0)))
        assert slope_u > 0
        to_var = lambda x: (x - x0) / slope_u
        per_x = 1 / slope_u
    f = [sp.lambdify(X, d, modules=[{"Int0": mp.floor}, "mpmath"]) for d in (e, sp.diff(e, X), sp.diff(e, X, 2))]

    def at(k, x):
        try:
            v = f[k](mp.mpf(x))
            return None if isinstance(v, mp.mpc) and abs(v.imag) > 1e-20 else mp.re(v)
        except (ZeroDivisionError, ValueError):
            return None

    for check in fields[1:]:
        key, wanted = check.split("=", 1)
        wanted = wanted.split("~")[0]
        if wanted == "none" or key not in ("roots", "maxima", "minima", "inflections"):
            continue
        for item in wanted.split(";"):
            x, y = (mp.mpf(v) for v in item.split(":"))
            typed_x, x = x, to_var(x)
            k = {"roots": 0, "maxima": 1, "minima": 1, "inflections": 2}[key]
            h = mp.mpf(10) ** -12 * max(abs(typed_x) * per_x, mp.mpf(10) ** -6)
            v = at(k, x)
            near = [at(k, x - h), at(k, x + h)]
            edge = key == "roots" and (v is None or None in near)
            if not edge:
                scale = max(abs(w) for w in near)
                assert v is not None and abs(v) <= scale * 1.01 + mp.mpf(10) ** -20, (row, key, item, v, near)
                assert (near[0] > 0) != (near[1] > 0) or key == "roots" or k == 0, (row, key, item, near)
            if key != "roots":
                fy = at(0, x)
                slope = abs(at(1, x) or 0)
                assert abs(fy - y) <= mp.mpf(10) ** -12 * abs(y) + slope * mp.mpf(10) ** -15 * abs(typed_x) * per_x + mp.mpf(10) ** -25, (
                    row, key, item, fy)


# ---- Groups that keep what the first group leaves out (their own random stream) ----

def exact(text):
    """A typed decimal as the exact number it names."""
    return mp.mpf(sp.Rational(text).p) / sp.Rational(text).q


def points_text(key, items, rtol, ax, ay):
    return "%s=%s%s" % (key, fmt_points(items), tolerance(rtol, ax, ay))


def cluster_cases(rng):
    """Cubics a (x - r1)(x - r2)(x - r3) whose roots, extrema and inflection lie within one or a few
    steps of each other, at coarse steps: the sampled curve shows no sign change between them, so
    the search must split the segment at the zeros of the derivatives. The third derivative of a
    cubic keeps its sign, so every point of the cluster can be told. Also a double root beside a
    simple one."""
    rows = []
    specs = [("-1", "0.0005", "0.0005", "1", "-3", "1", 20), ("-1", "0.0005", "0.0005", "1", "-3", "1", 2000)]
    for _ in range(14):
        r1 = dec(rng.uniform(-5, 5), 4)
        gap = 10.0 ** rng.choice([-1, -2, -3, -4])
        specs.append((r1, dec(gap * rng.uniform(0.3, 1.0), 3), dec(gap * rng.uniform(0.3, 1.0), 3),
                      dec(10.0 ** rng.choice([-3, 0, 0, 3]) * rng.choice([1, -1]), 3),
                      dec(float(r1) - rng.uniform(1, 4), 4), dec(float(r1) + rng.uniform(1, 4), 4),
                      rng.choice([5, 7, 10, 13, 20, 31, 50, 100, 2000])))
    for r1, g1, g2, a, lo, hi, n in specs:
        R1 = exact(r1)
        R2 = R1 - exact(g1)
        R3 = R2 - exact(g2)
        A = exact(a)
        x = sp.Symbol("x")
        text = "%s*(x%s)*(x%s)*(x%s)" % (a, signed(-R1), signed(-R2), signed(-R3))
        if a == "1":
            text = text[2:]
        f = lambda v: A * (v - R1) * (v - R2) * (v - R3)
        # f' = A (3x^2 - 2 s1 x + s2), f'' = A (6x - 2 s1)
        s1, s2 = R1 + R2 + R3, R1 * R2 + R1 * R3 + R2 * R3
        disc = mp.sqrt(s1 * s1 - 3 * s2)
        c1, c2 = (s1 - disc) / 3, (s1 + disc) / 3  # f'' < 0 at c1 when A > 0: a maximum
        mx, mn = (c1, c2) if A > 0 else (c2, c1)
        infl = s1 / 3
        S = max(abs(exact(lo)), abs(exact(hi)))
        Y = max(abs(f(exact(lo))), abs(f(exact(hi))))
        # The values at the cluster are far below the curve's size: each to its seven digits.
        small = 1e-7 * min(abs(f(mx)), abs(f(mn)))
        line = "fn|cart|exp||%s|%s|%s|%d|root,max,min,guai" % (text, lo, hi, n)
        rows.append("\t".join([
            line,
            points_text("roots", [(r, 0) for r in sorted([R1, R2, R3])], "1e-6", 1e-12 * S, 1e-12 * Y),
            points_text("maxima", [(mx, f(mx))], "1e-6", 1e-12 * S, small),
            points_text("minima", [(mn, f(mn))], "1e-6", 1e-12 * S, small),
            points_text("inflections", [(infl, f(infl))], "1e-6", 1e-10 * S, small),
        ]))
    # A double root beside a simple one: the double root is a root and an extremum.
    for _ in range(4):
        r = dec(rng.uniform(-3, 3), 3)
        g = dec(10.0 ** rng.choice([-2, -3]) * rng.uniform(0.3, 1.0), 2)
        n = rng.choice([7, 10, 20, 40])
        R, Q = exact(r), exact(r) + exact(g)
        lo, hi = dec(float(r) - 2, 3), dec(float(r) + 2.5, 3)
        text = "(x%s)^2*(x%s)" % (signed(-R), signed(-Q))
        f = lambda v: (v - R) ** 2 * (v - Q)
        mn = (2 * Q + R) / 3  # the other zero of f' = (x - R)(3x - R - 2Q)
        infl = (2 * R + Q) / 3
        S = max(abs(exact(lo)), abs(exact(hi)))
        Y = max(abs(f(exact(lo))), abs(f(exact(hi))))
        rows.append("\t".join([
            "fn|cart|exp||%s|%s|%s|%d|root,max,min,guai" % (text, lo, hi, n),
            points_text("roots", [(R, 0), (Q, 0)], "1e-6", 1e-9 * S, 1e-12 * Y),
            points_text("maxima", [(R, 0)], "1e-6", 1e-9 * S, 1e-12 * Y),
            points_text("minima", [(mn, f(mn))], "1e-6", 1e-12 * S, 1e-7 * abs(f(mn))),
            points_text("inflections", [(infl, f(infl))], "1e-6", 1e-10 * S, 1e-7 * abs(f(infl))),
        ]))
    return rows


def signed(v):
    """A constant added in a formula: "+0.5", "-1.25"."""
    t = num(v)
    return t if t.startswith("-") else "+" + t


def pole_edge_cases(rng):
    """Roots right beside a pole or an edge of the domain: in the segment that holds the pole or the
    edge, or on the sample next to it (where the sample at the pole has no value)."""
    rows = []

    def add(text, lo, hi, n, roots):
        S = max(abs(exact(lo)), abs(exact(hi)))
        rows.append("fn|cart|exp||%s|%s|%s|%d|root\t%s" % (
            text, lo, hi, n, points_text("roots", [(r, 0) for r in roots], "1e-6", 1e-12 * S, 1e-9)))

    add("(x+0.004)/x", "-1", "1", 500, [exact("-0.004")])
    add("(x-0.003)/x", "-1", "1", 200, [exact("0.003")])
    add("log(x)+9", "0", "1", 100, [mp.exp(-9)])
    add("1/(x-2)+500", "0", "4", 37, [2 - mp.mpf(1) / 500])
    for _ in range(6):
        n = rng.choice([10, 20, 50, 100, 200, 500, 1000])
        a = rng.choice([1, 2, 5, 10])
        j = rng.choice([1, 2, -1, -2])
        d = exact(dec(2 * a * j / n, 12))  # on a sample, one or two samples away from the pole at 0
        add("(x%s)/x" % signed(d), str(-a), str(a), n, [-d])
        q = exact(dec(float(d) * rng.uniform(0.1, 0.9), 3))  # inside the segment beside the pole
        add("(x%s)/x" % signed(-q), str(-a), str(a), n, [q])
    for _ in range(6):
        k = rng.choice([3, 5, 9, 12, 20])
        n = rng.choice([10, 37, 100, 200, 1000])
        add("log(x)+%d" % k, "0", rng.choice(["1", "2", "3"]), n, [mp.exp(-k)])
    for _ in range(6):
        p = exact(dec(rng.uniform(-2, 2), 3))
        K = rng.choice([50, 200, 500, 1000, 10000]) * rng.choice([1, -1])
        n = rng.choice([11, 37, 101, 333])
        lo, hi = dec(float(p) - rng.uniform(1, 3), 3), dec(float(p) + rng.uniform(1, 3), 3)
        add("1/(x%s)%s" % (signed(-p), signed(mp.mpf(K))), lo, hi, n, [p - mp.mpf(1) / K])
    for _ in range(6):
        e = exact(dec(rng.uniform(-2, 2), 3))
        c = exact(dec(10.0 ** rng.choice([-1, -2, -3]) * rng.uniform(1, 3), 2))
        n = rng.choice([10, 29, 100, 301])
        lo, hi = dec(float(e) - rng.uniform(0.5, 3), 3), dec(float(e) + rng.uniform(0.5, 3), 3)
        add("sqr(x%s)-%s" % (signed(-e), num(c)), lo, hi, n, [e + c * c])
    for _ in range(4):
        c = exact(dec(10.0 ** rng.choice([-2, -3]) * rng.uniform(1, 3), 2))
        n = rng.choice([10, 40, 100, 400])
        add("acos(x)-%s" % num(c), "-2", "2", n, [mp.cos(c)])
        s = num(mp.pi / 2 - c)
        add("asin(x)-%s" % s, "-2", "2", n, [mp.sin(exact(s))])
    return rows


def pi_end_cases(rng):
    """Range ends typed as k*pi and k*pi/2 for k up to 12, of either sign: every end that is a root
    (or a stationary point, for extrema) within one float step is listed, and nothing twice."""
    rows = []
    PI = mp.pi
    for k in range(1, 13):
        n = rng.choice([37, 100, 200, 1000, 2000, 10000])
        lo, hi = ("0", "%d*pi" % k) if k % 2 else ("-%d*pi" % k, "0")
        S = k * PI
        rows.append("fn|cart|exp||sin(x)|%s|%s|%d|root\t%s" % (
            lo, hi, n, points_text("roots", [(j * PI, 0) for j in (range(0, k + 1) if k % 2 else range(-k, 1))],
                                   "1e-6", 1e-12 * S, 1e-9)))
        n = rng.choice([37, 100, 200, 1000, 2000, 10000])
        lo, hi = ("-%d*pi" % k, "%d*pi" % k) if k <= 6 else ("0", "%d*pi" % k)
        js = range(-k, k + 1) if k <= 6 else range(0, k + 1)
        rows.append("fn|cart|exp||cos(x)|%s|%s|%d|max,min\t%s\t%s" % (
            lo, hi, n,
            points_text("maxima", [(j * PI, 1) for j in js if j % 2 == 0], "1e-6", 1e-9 * S, 1e-9),
            points_text("minima", [(j * PI, -1) for j in js if j % 2], "1e-6", 1e-9 * S, 1e-9)))
        if k % 2:
            n = rng.choice([37, 100, 200, 1000, 2000, 10000])
            half = [j * PI / 2 for j in range(-k, k + 1, 2)]
            rows.append("fn|cart|exp||cos(x)|-%d*pi/2|%d*pi/2|%d|root\t%s" % (
                k, k, n, points_text("roots", [(v, 0) for v in half], "1e-6", 1e-12 * S, 1e-9)))
            n = rng.choice([37, 100, 200, 1000, 2000, 10000])
            rows.append("fn|cart|exp||sin(x)|-%d*pi/2|%d*pi/2|%d|max,min\t%s\t%s" % (
                k, k, n,
                points_text("maxima", [(v, 1) for v in half if mp.sin(v) > 0], "1e-6", 1e-9 * S, 1e-9),
                points_text("minima", [(v, -1) for v in half if mp.sin(v) < 0], "1e-6", 1e-9 * S, 1e-9)))
    return rows


def curve_points(xe, ye, var, lo, hi, grid=6000):
    """Roots (where y is 0: sign changes, touches, and ends where y is exactly 0) and maxima and
    minima of y (sign changes of dy/dvar inside the range) of the plane curve (x(var), y(var)) on
    [lo, hi], each place once (a place the curve passes again is the same point)."""
    V = sp.Symbol(var)
    X = sp.lambdify(V, xe, "mpmath")
    Yf = sp.lambdify(V, ye, "mpmath")
    D = sp.lambdify(V, sp.diff(ye, V), "mpmath")
    d = (hi - lo) / grid
    ts = [lo + d * (i + mp.sqrt(2) - 1) for i in range(grid)]

    def changes(h):
        vals = [h(t) for t in ts]
        out = []
        for i in range(len(ts) - 1):
            a, b = vals[i], vals[i + 1]
            if a == 0 or b == 0 or (a > 0) == (b > 0):
                continue
            out.append((Base.bisect(h, ts[i], ts[i + 1], a > 0), a > 0))
        return out

    roots = [t for t, _ in changes(Yf)]
    maxima, minima = [], []
    for t, rising in changes(D):
        (maxima if rising else minima).append(t)
        if abs(Yf(t)) < mp.mpf(10) ** -25:
            roots.append(t)
    for end in (lo, hi):
        if abs(Yf(end)) < mp.mpf(10) ** -30:
            roots.append(end)

    def places(ts_, zero_y=False):
        out = []
        for t in sorted(ts_):
            p = (X(t), mp.mpf(0) if zero_y else Yf(t))
            if not any(abs(p[0] - q[0]) + abs(p[1] - q[1]) < mp.mpf(10) ** -12 for q in out):
                out.append(p)
        return [(mp.mpf(0) if abs(a) < mp.mpf(10) ** -18 else a, b) for a, b in out]

    # The ends must be no extremum: y' is not 0 there.
    for end in (lo, hi):
        assert abs(D(end)) > mp.mpf(10) ** -6, (ye, end)
    return places(roots, True), places(maxima), places(minima)


def polar_cases(rng):
    """Polar curves r = f(a): roots where the curve meets the x axis (the origin, when r passes 0),
    maxima and minima of y; a range whose ends meet (0..2*pi, 0..4*pi) lists each place once."""
    rows = []
    A = sp.Symbol("a")
    families = [
        ("%s+cos(a)", lambda b: b + sp.cos(A)),
        ("%s-sin(a)", lambda b: b - sp.sin(A)),
        ("%s+sin(2*a)", lambda b: b + sp.sin(2 * A)),
    ]
    cases = [("2+cos(a)", 2 + sp.cos(A), "0", "4*pi", 400), ("1-sin(a)", 1 - sp.sin(A), "0", "2*pi", 400)]
    for _ in range(10):
        form, make = rng.choice(families)
        b = rng.choice(["1", "1.5", "2", "3", "0.5"])
        turns = rng.choice([2, 4])
        cases.append((form % b, make(sp.Rational(b)), "0", "%d*pi" % turns, rng.choice([100, 200, 400, 1000, 4000])))
    cases.append(("cos(2*a)", sp.cos(2 * A), "0", "2*pi", 400))
    cases.append(("a", A, "0.5", "4*pi", 300))
    for text, r, lo, hi, n in cases:
        L, H = sp.sympify(lo), sp.sympify(hi)
        roots, maxima, minima = curve_points(r * sp.cos(A), r * sp.sin(A), "a", mp.mpf(L.evalf(50)), mp.mpf(H.evalf(50)))
        S = max([abs(p[0]) for p in roots + maxima + minima] + [1])
        rows.append("\t".join([
            "fn|polar|exp||%s|%s|%s|%d|root,max,min" % (text, lo, hi, n),
            points_text("roots", roots, "1e-6", 1e-9 * S, 1e-9 * S),
            points_text("maxima", maxima, "1e-6", 1e-9 * S, 1e-9 * S),
            points_text("minima", minima, "1e-6", 1e-9 * S, 1e-9 * S),
        ]))
    return rows


def closed_cases(rng):
    """Closed parametric curves run once and twice (0..2*pi and 0..4*pi): the same roots, maxima and
    minima, each place once, also where a curve crosses itself (a figure eight)."""
    rows = []
    U = sp.Symbol("u")
    curves = [("3*cos(u)", "3*sin(u)"), ("sin(u)", "sin(2*u)"), ("sin(2*u)", "sin(3*u)")]
    for _ in range(4):
        R = rng.choice(["1", "2", "0.5", "3"])
        Sy = rng.choice(["1", "2", "0.25"])
        c = rng.choice(["0", "1", "-0.5"])
        dd = rng.choice(["0.5", "-0.3", "0.1"])
        curves.append(("%s*cos(u)%s" % (R, "" if c == "0" else ("+" + c if not c.startswith("-") else c)),
                       "%s*sin(u)%s" % (Sy, "+" + dd if not dd.startswith("-") else dd)))
    curves.append(("(2+cos(u))*cos(u)", "(2+cos(u))*sin(u)"))
    for xt, yt in curves:
        xe = sp.sympify(xt, locals={"u": U})
        ye = sp.sympify(yt, locals={"u": U})
        for turns in (2, 4):
            n = rng.choice([100, 200, 300, 600, 2000])
            roots, maxima, minima = curve_points(xe, ye, "u", mp.mpf(0), turns * mp.pi)
            S = max([abs(p[0]) for p in roots + maxima + minima] + [1])
            rows.append("\t".join([
                "fn|cart|par|%s|%s|0|%d*pi|%d|root,max,min" % (xt, yt, turns, n),
                points_text("roots", roots, "1e-6", 1e-9 * S, 1e-9 * S),
                points_text("maxima", maxima, "1e-6", 1e-9 * S, 1e-9 * S),
                points_text("minima", minima, "1e-6", 1e-9 * S, 1e-9 * S),
            ]))
    return rows


def animation_cases(rng):
    """Frames of animated curves y = f(x, t): the roots and the integral of the frame shown, at its t
    (frame k of N over tmin..tmax: t = tmin + k (tmax - tmin) / N as a 32-bit float, the value the
    frame is sampled at). A curve animation shows no extrema and no inflections."""
    rows = []
    forms = [("sin(x-t)", -6, 6), ("(x-t)^2-1", -4, 4), ("exp(-(x-t)^2)-0.5", -4, 4),
             ("x^3-t*x", -3, 3), ("t*sin(x)+x/4", -6, 6)]
    for text, lo, hi in forms:
        for _ in range(2):
            tmin, tmax, frames = rng.choice([(0, 2, 8), (-1, 1, 4), (0, 1, 10), (1, 3, 16)])
            frame = rng.randint(1, frames)
            tv = f32(tmin + frame * (tmax - tmin) / frames)
            tx = mp.mpf(tv)
            if text == "x^3-t*x" and tx <= 0:
                tv = f32(tmax)
                frame, tx = frames, mp.mpf(tv)
            frame_text = re.sub(r"(?<![a-z])t(?![a-z])", "(%s)" % num(tx), text)
            base = Base(re.sub(r"(?<![a-z])x(?![a-z])", "t", frame_text), lo, hi)
            if any(abs(p[1] - e) < mp.mpf(10) ** -6 for p in base.points for e in (lo, hi)):
                continue
            n = rng.choice([50, 200, 1000])
            ia, ib = rng.choice([(-1, 1), (0, 2), (-2, 1)])
            area = mp.quad(base.g, [ia, ib])
            pts = base.points
            S, Y = max(abs(lo), abs(hi)), curve_size(base, mp.mpf(lo), mp.mpf(hi))
            line = "fn|cart|exp||%s|%d|%d|%d|root,int=%d:%d,t=%s:%s:%d:%d" % (
                text, lo, hi, n, ia, ib, tmin, tmax, frames, frame)
            rows.append("\t".join([
                line,
                points_text("roots", [(p[1], 0) for p in pts if p[0] == "root"], "1e-6", 1e-12 * S, 1e-9 * Y),
                "area=%s" % num(area),
            ]))
    return rows


def main():
    rng = random.Random(SEED)
    rows = []
    for k in range(4 * len(BASES)):
        rows.append(function_case(rng, BASES[k % len(BASES)]))
    for k in range(len(BASES)):
        rows.append(function_case(rng, BASES[k % len(BASES)], parametric=True))
    for k in range(2 * len(PAIRS)):
        rows.append(intersection_case(rng, PAIRS[k % len(PAIRS)]))
    for case in END_CASES:
        rows.append(end_case(rng, case))
    rows += fixed_cases()
    # The groups below draw from their own stream, so that the rows above keep their draws.
    near = random.Random(SEED + 1)
    for k in range(2 * len(BASES)):
        rows.append(function_case(near, BASES[k % len(BASES)], near=True))
    for k in range(len(BASES)):
        rows.append(function_case(near, BASES[k % len(BASES)], parametric=True, near=True))
    for k in range(2 * len(PAIRS)):
        rows.append(intersection_case(near, PAIRS[k % len(PAIRS)], near=True))
    rows = [r for r in rows if r is not None]
    rows += cluster_cases(near)
    rows += pole_edge_cases(near)
    rows += pi_end_cases(near)
    rows += polar_cases(near)
    rows += closed_cases(near)
    rows += animation_cases(near)
    for row in rows:
        verify(row)
    here = os.path.dirname(os.path.abspath(__file__))
    rows, held = hold_pending(rows, os.path.join(here, "analysis_pending.tsv"))
    with open(os.path.join(here, "generated_analysis.tsv"), "w", encoding="utf-8") as out:
        out.write("# Written by make_generated_analysis.py (fixed seed %d); the tolerances of each class are\n"
                  "# described there, the row format in analysis_table.h.\n" % SEED)
        if held:
            out.write("# %d checks of these cases are held in analysis_pending.tsv and left out here.\n" % held)
        for row in rows:
            out.write(row + "\n")
    print("%d cases, %d checks (%d held)" % (len(rows), sum(len(r.split("\t")) - 1 for r in rows), held))


def hold_pending(rows, path):
    """The rows without the checks that analysis_pending.tsv holds for their case (a check the
    program does not pass yet waits there, so that this table passes), and the number left out."""
    pending = {}
    if os.path.exists(path):
        for line in open(path, encoding="utf-8"):
            line = line.rstrip("\n")
            if line and not line.startswith("#"):
                fields = line.split("\t")
                pending.setdefault(fields[0], set()).update(c.split("=", 1)[0] for c in fields[1:])
    out, held = [], 0
    for row in rows:
        fields = row.split("\t")
        keep = [c for c in fields[1:] if c.split("=", 1)[0] not in pending.get(fields[0], ())]
        held += len(fields) - 1 - len(keep)
        if keep:
            out.append("\t".join([fields[0]] + keep))
    return out, held


if __name__ == "__main__":
    main()
