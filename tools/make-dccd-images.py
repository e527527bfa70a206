#!/usr/bin/env python3
"""Draws the 42 segment pictures of the centre differential indicator
(3 colour sets x 2 shapes x 7 levels) into images/skins/dash_lumo/DCCD/.

Each shape is a bar of six four-cornered segments along a curve. The two
sides of a segment that run along the bar are drawn as arcs concentric with
the bar's curve (the circle through the first, middle and last segment
centres); the other two sides are straight.

    tools/make-dccd-images.py [OUT_DIR]
"""
import math
import os
import sys

# Corner points of segments 1 (bottom) to 6 (top).
SHAPES = {
    0: {
        "size": (250, 529),
        "segments": [
            [(135, 465), (199, 414), (250, 469), (192, 528)],
            [(80, 383), (151, 343), (192, 405), (127, 454)],
            [(39, 292), (116, 264), (146, 332), (73, 370)],
            [(13, 196), (93, 181), (112, 253), (34, 279)],
            [(1, 98), (83, 94), (91, 169), (10, 182)],
            [(2, 0), (84, 6), (82, 82), (0, 84)],
        ],
    },
    1: {
        "size": (318, 755),
        "segments": [
            [(72, 745), (11, 754), (0, 629), (62, 628)],
            [(62, 613), (0, 613), (9, 487), (71, 496)],
            [(73, 482), (12, 471), (43, 348), (102, 369)],
            [(107, 355), (48, 334), (102, 219), (156, 249)],
            [(163, 237), (109, 205), (181, 101), (230, 140)],
            [(239, 129), (191, 89), (275, 0), (317, 45)],
        ],
    },
}

UNLIT = "#3C3B40"
GRADED = ["#499937", "#A4C627", "#FFEE01", "#FBB605", "#EB711E", "#E31E24"]
SINGLE = ["#499937", "#A4C627", "#FFEE01", "#FBB605", "#EB711E", "#FF563E"]
UNIFORM = {0: "#F2DE3F", 1: "#FFCA3E"}
UNIFORM_TOP = "#FF563E"


def colours(version, mode, level):
    """Fill of segments 1 to 6 at a lock level."""
    out = []
    for seg in range(1, 7):
        if version == 0:
            out.append(GRADED[seg - 1] if seg <= level else UNLIT)
        elif version == 1:
            lit = UNIFORM_TOP if seg == 6 else UNIFORM[mode]
            out.append(lit if seg <= level else UNLIT)
        else:
            out.append(SINGLE[seg - 1] if seg == level else UNLIT)
    return out


def centre(points):
    return (sum(p[0] for p in points) / len(points), sum(p[1] for p in points) / len(points))


def circle_through(a, b, c):
    d = 2 * (a[0] * (b[1] - c[1]) + b[0] * (c[1] - a[1]) + c[0] * (a[1] - b[1]))
    ux = ((a[0] ** 2 + a[1] ** 2) * (b[1] - c[1]) + (b[0] ** 2 + b[1] ** 2) * (c[1] - a[1])
          + (c[0] ** 2 + c[1] ** 2) * (a[1] - b[1])) / d
    uy = ((a[0] ** 2 + a[1] ** 2) * (c[0] - b[0]) + (b[0] ** 2 + b[1] ** 2) * (a[0] - c[0])
          + (c[0] ** 2 + c[1] ** 2) * (b[0] - a[0])) / d
    return (ux, uy), math.hypot(a[0] - ux, a[1] - uy)


def segment_path(points, bend_centre, radius):
    """SVG path of one segment: sides along the bar curved, the others straight."""
    sides = []
    for i in range(4):
        p, q = points[i], points[(i + 1) % 4]
        mid = ((p[0] + q[0]) / 2, (p[1] + q[1]) / 2)
        length = math.hypot(q[0] - p[0], q[1] - p[1])
        radial = (mid[0] - bend_centre[0], mid[1] - bend_centre[1])
        rlen = math.hypot(*radial)
        # How far the side runs across the curve (0: along it).
        across = abs((q[0] - p[0]) * radial[0] + (q[1] - p[1]) * radial[1]) / (length * rlen)
        sides.append((across, i, mid, length, radial, rlen))
    along = {s[1] for s in sorted(sides)[:2]}
    d = "M %g %g" % points[0]
    for across, i, mid, length, radial, rlen in sides:
        q = points[(i + 1) % 4]
        if i in along:
            # Sagitta of a chord of this length on a circle of the bar's radius.
            sag = length * length / (8 * radius)
            ctrl = (mid[0] + 2 * sag * radial[0] / rlen, mid[1] + 2 * sag * radial[1] / rlen)
            d += " Q %.2f %.2f %g %g" % (ctrl[0], ctrl[1], q[0], q[1])
        else:
            d += " L %g %g" % q
    return d + " Z"


def svg(mode, fills):
    shape = SHAPES[mode]
    w, h = shape["size"]
    segs = shape["segments"]
    centres = [centre(s) for s in segs]
    bend_centre, radius = circle_through(centres[0], centres[2], centres[5])
    body = "".join('  <path fill="%s" d="%s"/>\n' % (fill, segment_path(seg, bend_centre, radius))
                   for seg, fill in zip(segs, fills))
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s</svg>\n'
            % (w, h, w, h, body))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "images", "skins", "dash_lumo", "DCCD")
    os.makedirs(out, exist_ok=True)
    for version in range(3):
        for mode in SHAPES:
            for level in range(7):
                name = "DCCD_V%d_MODE%d_%d.svg" % (version, mode, level)
                with open(os.path.join(out, name), "w") as f:
                    f.write(svg(mode, colours(version, mode, level)))
    print("wrote 42 pictures to", os.path.normpath(out))


if __name__ == "__main__":
    main()
