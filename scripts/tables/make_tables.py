#!/usr/bin/env python3
"""Writes the table templates and their tour skins into assets/Table.

Each cushion line runs with the playing area on its right-hand side when seen from above
(clockwise in the x-z plane with x to the right and z up), starts with a straight curve and
is closed: every curve starts where the previous one ends and the last ends at the first.
Pocket cups are arcs drawn as cubic curves of at most 90 degrees each.
Run from the repository root: python3 scripts/tables/make_tables.py
"""
import json
import math
import os
import re

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "Table")
TOURS = range(1, 11)


def r6(v):
    return round(v, 6)


def pt(x, z):
    return [r6(x), 0.0, r6(z)]


def line(a, b):
    return {"SegmentsPerCurve": 2, "controlPoints": [pt(*a), pt(*b)]}


def cubic(a, c1, c2, b, segments=12):
    return {"SegmentsPerCurve": segments, "controlPoints": [pt(*a), pt(*c1), pt(*c2), pt(*b)]}


def arc(c, r, deg0, deg1, segments=6):
    """Circular arc about c from angle deg0 to deg1 (degrees in the x-z plane), as cubics."""
    sweep = deg1 - deg0
    pieces = max(1, math.ceil(abs(sweep) / 90.0 - 1e-9))
    step = math.radians(sweep / pieces)
    k = 4.0 / 3.0 * math.tan(step / 4.0)
    out = []
    for i in range(pieces):
        t0 = math.radians(deg0) + i * step
        t1 = t0 + step
        p0 = (c[0] + r * math.cos(t0), c[1] + r * math.sin(t0))
        p3 = (c[0] + r * math.cos(t1), c[1] + r * math.sin(t1))
        p1 = (p0[0] - k * r * math.sin(t0), p0[1] + k * r * math.cos(t0))
        p2 = (p3[0] + k * r * math.sin(t1), p3[1] - k * r * math.cos(t1))
        out.append(cubic(p0, p1, p2, p3, segments))
    return out


def norm(x, z):
    n = math.hypot(x, z)
    return [r6(x / n), 0.0, r6(z / n)]


def pocket(pid, pos, fwd, rng, radius):
    return {"id": pid, "position": pt(*pos), "forward": norm(*fwd), "pocketRange": rng, "radius": radius}


def side_cup_angles(e, s):
    """Start angle of a cup whose centre lies e behind a straight rail, jaws s to each side."""
    return math.degrees(math.atan2(s, -e))


def classic():
    W, L, m, s, e = 0.5, 0.9, 0.085, 0.06, 0.02
    a = side_cup_angles(e, s)
    rs = math.hypot(e, s)
    curves = [line((-W + m, L), (W - m, L))]
    curves += arc((W, L), m, 180, -90)
    curves.append(line((W, L - m), (W, s)))
    curves += arc((W + e, 0), rs, a, -a)
    curves.append(line((W, -s), (W, -L + m)))
    curves += arc((W, -L), m, 90, -180)
    curves.append(line((W - m, -L), (-W + m, -L)))
    curves += arc((-W, -L), m, 0, -270)
    curves.append(line((-W, -L + m), (-W, -s)))
    curves += arc((-W - e, 0), rs, a - 180, -a - 180)
    curves.append(line((-W, s), (-W, L - m)))
    curves += arc((-W, L), m, -90, -360)
    # Corner pocket centres sit a little beyond the cup's centre, off the rails' level.
    k = 0.008
    pockets = [
        pocket(0, (-W - k, L + k), (-1, 1), 90, 0.07),
        pocket(1, (W + k, L + k), (1, 1), 90, 0.07),
        pocket(2, (W + e, 0), (1, 0), 100, 0.06),
        pocket(3, (W + k, -L - k), (1, -1), 90, 0.07),
        pocket(4, (-W - k, -L - k), (-1, -1), 90, 0.07),
        pocket(5, (-W - e, 0), (-1, 0), 100, 0.06),
    ]
    diamonds = [pt(x * W / 2, z * (L + 0.045)) for x in (-1, 1) for z in (-1, 1)]
    diamonds += [pt(x * (W + 0.045), z * L / 2) for x in (-1, 1) for z in (-1, 1)]
    return {
        "id": 1, "name": "Classic", "curves": curves, "pockets": pockets, "diamonds": diamonds,
        "colors": {"cloth": [0.05, 0.42, 0.22, 1], "cushion": [0.03, 0.33, 0.17, 1],
                   "rail": [0.42, 0.24, 0.11, 1], "pocket": [0.03, 0.03, 0.03, 1]},
    }


def corners():
    W, L, m = 0.45, 0.8, 0.09
    curves = [line((-W + m, L), (W - m, L))]
    curves += arc((W, L), m, 180, -90)
    curves.append(line((W, L - m), (W, -L + m)))
    curves += arc((W, -L), m, 90, -180)
    curves.append(line((W - m, -L), (-W + m, -L)))
    curves += arc((-W, -L), m, 0, -270)
    curves.append(line((-W, -L + m), (-W, L - m)))
    curves += arc((-W, L), m, -90, -360)
    k = 0.008
    pockets = [
        pocket(0, (-W - k, L + k), (-1, 1), 90, 0.075),
        pocket(1, (W + k, L + k), (1, 1), 90, 0.075),
        pocket(2, (W + k, -L - k), (1, -1), 90, 0.075),
        pocket(3, (-W - k, -L - k), (-1, -1), 90, 0.075),
    ]
    diamonds = [pt(x * (W + 0.045), z * L / 3) for x in (-1, 1) for z in (-1, 1)]
    return {
        "id": 2, "name": "Four corners", "curves": curves, "pockets": pockets, "diamonds": diamonds,
        "colors": {"cloth": [0.09, 0.30, 0.58, 1], "cushion": [0.06, 0.22, 0.45, 1],
                   "rail": [0.20, 0.20, 0.24, 1], "pocket": [0.03, 0.03, 0.03, 1]},
    }


def rounded():
    W, L, rc, b, s, e = 0.5, 0.9, 0.2, 0.04, 0.06, 0.02
    a = side_cup_angles(e, s)
    rs = math.hypot(e, s)
    top = math.degrees(math.atan2(-e, -s))  # left jaw of the top cup, seen from its centre
    curves = [line((-W + rc, L), (-s, L))]
    curves += arc((0, L + e), rs, top, -(180 + top) - 360)
    curves.append(line((s, L), (W - rc, L)))
    curves += arc((W - rc, L - rc), rc, 90, 0)
    curves.append(cubic((W, L - rc), (W, L - rc - 0.25), (W + b, s + 0.2), (W + b, s)))
    curves += arc((W + b + e, 0), rs, a, -a)
    curves.append(cubic((W + b, -s), (W + b, -s - 0.2), (W, -L + rc + 0.25), (W, -L + rc)))
    curves += arc((W - rc, -L + rc), rc, 0, -90)
    curves.append(line((W - rc, -L), (s, -L)))
    curves += arc((0, -L - e), rs, top + 180, -top - 360)
    curves.append(line((-s, -L), (-W + rc, -L)))
    curves += arc((-W + rc, -L + rc), rc, -90, -180)
    curves.append(cubic((-W, -L + rc), (-W, -L + rc + 0.25), (-W - b, -s - 0.2), (-W - b, -s)))
    curves += arc((-W - b - e, 0), rs, a - 180, -a - 180)
    curves.append(cubic((-W - b, s), (-W - b, s + 0.2), (-W, L - rc - 0.25), (-W, L - rc)))
    curves += arc((-W + rc, L - rc), rc, 180, 90)
    pockets = [
        pocket(0, (0, L + e), (0, 1), 100, 0.06),
        pocket(1, (W + b + e, 0), (1, 0), 100, 0.06),
        pocket(2, (0, -L - e), (0, -1), 100, 0.06),
        pocket(3, (-W - b - e, 0), (-1, 0), 100, 0.06),
    ]
    diamonds = [pt(x * W / 2, z * (L + 0.045)) for x in (-1, 1) for z in (-1, 1)]
    return {
        "id": 3, "name": "Rounded", "curves": curves, "pockets": pockets, "diamonds": diamonds,
        "colors": {"cloth": [0.55, 0.12, 0.16, 1], "cushion": [0.42, 0.08, 0.11, 1],
                   "rail": [0.30, 0.17, 0.08, 1], "pocket": [0.03, 0.03, 0.03, 1]},
    }


def cross():
    A, L, W, H, s, e = 0.3, 0.9, 0.5, 0.3, 0.06, 0.02
    rs = math.hypot(e, s)
    a = side_cup_angles(e, s)
    top = math.degrees(math.atan2(-e, -s))
    curves = [line((-A, L), (-s, L))]
    curves += arc((0, L + e), rs, top, -(180 + top) - 360)
    curves += [line((s, L), (A, L)), line((A, L), (A, H)), line((A, H), (W, H)), line((W, H), (W, s))]
    curves += arc((W + e, 0), rs, a, -a)
    curves += [line((W, -s), (W, -H)), line((W, -H), (A, -H)), line((A, -H), (A, -L)), line((A, -L), (s, -L))]
    curves += arc((0, -L - e), rs, top + 180, -top - 360)
    curves += [line((-s, -L), (-A, -L)), line((-A, -L), (-A, -H)), line((-A, -H), (-W, -H)),
               line((-W, -H), (-W, -s))]
    curves += arc((-W - e, 0), rs, a - 180, -a - 180)
    curves += [line((-W, s), (-W, H)), line((-W, H), (-A, H)), line((-A, H), (-A, L))]
    pockets = [
        pocket(0, (0, L + e), (0, 1), 100, 0.06),
        pocket(1, (W + e, 0), (1, 0), 100, 0.06),
        pocket(2, (0, -L - e), (0, -1), 100, 0.06),
        pocket(3, (-W - e, 0), (-1, 0), 100, 0.06),
    ]
    diamonds = [pt(x * (A + 0.045), z * 0.6) for x in (-1, 1) for z in (-1, 1)]
    return {
        "id": 4, "name": "Cross", "curves": curves, "pockets": pockets, "diamonds": diamonds,
        "colors": {"cloth": [0.36, 0.20, 0.52, 1], "cushion": [0.27, 0.14, 0.40, 1],
                   "rail": [0.16, 0.12, 0.10, 1], "pocket": [0.03, 0.03, 0.03, 1]},
    }


TOUR_TINTS = {1: [1.0, 1.0, 1.0, 1], 2: [0.92, 0.86, 0.70, 1], 3: [0.75, 0.85, 0.95, 1],
              4: [0.95, 0.78, 0.78, 1], 5: [0.82, 0.95, 0.80, 1], 6: [0.88, 0.80, 0.95, 1],
              7: [0.95, 0.90, 0.75, 1], 8: [0.78, 0.92, 0.92, 1], 9: [0.90, 0.90, 0.90, 1],
              10: [1.0, 0.85, 0.55, 1]}


def dump(doc, path):
    text = json.dumps(doc, indent=1)
    # Keep number arrays (points, colours) on one line each.
    text = re.sub(r"\[\s*(-?[0-9.e-]+(?:,\s*-?[0-9.e-]+)*)\s*\]",
                  lambda m: "[" + ", ".join(x.strip() for x in m.group(1).split(",")) + "]", text)
    with open(path, "w") as f:
        f.write(text + "\n")


def write(table):
    doc = {
        "id": table["id"],
        "name": table["name"],
        "pointMulti": 1,
        "cushion": {"axis": "Y", "borderWidth": 0.1, "layer": 10, "color": table["colors"]["cushion"],
                    "curves": table["curves"]},
        "surface": {"layer": 11, "color": table["colors"]["cloth"]},
        "rail": {"width": 0.09, "color": table["colors"]["rail"]},
        "pocketColor": table["colors"]["pocket"],
        "pockets": table["pockets"],
    }
    dump(doc, os.path.join(OUT, "table_%d.json" % table["id"]))
    for tour in TOURS:
        skin = {"tableId": table["id"], "tourId": tour, "railTint": TOUR_TINTS[tour],
                "diamondColor": [0.93, 0.90, 0.78, 1], "diamonds": table["diamonds"],
                "sticker": "tourSticker_%d" % tour}
        dump(skin, os.path.join(OUT, "Table_%d_Skin_%d.json" % (table["id"], tour)))


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    for t in (classic(), corners(), rounded(), cross()):
        write(t)
