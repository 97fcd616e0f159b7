#!/usr/bin/env python3
"""Draws the default picture pair of the sequin board: a hillside cottage by day and the same
hillside at night (moon, stars, lit windows, fireflies). Both pictures share every shape, so
stroking the board turns day into night in place.

    python3 tools/pictures/make_pictures.py [--out assets/Pictures/Default] [--width 720]

Standard library only. The output is the same on every run (seeded randomness, no clock).
Pictures are PNG (8-bit RGB) with a .texture.json sidecar for the texture loader; their aspect
(height / width = 1.8) is the default board's, so the picture covers the board exactly.
"""
import argparse
import json
import math
import os
import random
import struct
import zlib

ASPECT = 1.8


# ---------------------------------------------------------------------------------------------
# PNG output

def write_png(path, width, height, rgb_rows):
    """rgb_rows: list of bytes objects, top row first, 3 bytes per pixel."""
    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + row for row in rgb_rows)
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


# ---------------------------------------------------------------------------------------------
# A small canvas with anti-aliased shapes. Coordinates are in units of the picture width
# (x 0..1 from the left, y 0..ASPECT from the top); coverage comes from signed distances.

def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def smooth(t):
    t = max(0.0, min(1.0, t))
    return t * t * (3.0 - 2.0 * t)


class Canvas:
    def __init__(self, width):
        self.w = width
        self.h = int(round(width * ASPECT))
        self.px = 1.0 / width  # one pixel in picture units
        self.r = [0.0] * (self.w * self.h)
        self.g = [0.0] * (self.w * self.h)
        self.b = [0.0] * (self.w * self.h)

    def blend(self, i, color, a):
        if a <= 0.0:
            return
        if a >= 1.0:
            self.r[i], self.g[i], self.b[i] = color
            return
        k = 1.0 - a
        self.r[i] = self.r[i] * k + color[0] * a
        self.g[i] = self.g[i] * k + color[1] * a
        self.b[i] = self.b[i] * k + color[2] * a

    def add(self, i, color, a):
        self.r[i] += color[0] * a
        self.g[i] += color[1] * a
        self.b[i] += color[2] * a

    def box(self, x0, y0, x1, y1):
        """Pixel bounds of a picture-unit box, clipped to the canvas."""
        w, h = self.w, self.h
        return (max(0, int(x0 * w) - 1), max(0, int(y0 * w) - 1),
                min(w, int(x1 * w) + 2), min(h, int(y1 * w) + 2))

    def gradient(self, stops):
        """Vertical gradient through (y, colour) stops."""
        for py in range(self.h):
            y = (py + 0.5) * self.px
            for k in range(len(stops) - 1):
                if y <= stops[k + 1][0] or k == len(stops) - 2:
                    y0, c0 = stops[k]
                    y1, c1 = stops[k + 1]
                    c = mix(c0, c1, smooth((y - y0) / (y1 - y0)))
                    break
            row = py * self.w
            for px_ in range(self.w):
                self.r[row + px_], self.g[row + px_], self.b[row + px_] = c

    def shape(self, sdf, bounds, color, alpha=1.0, shade=None):
        """Fills where sdf(x, y) < 0 (distance in picture units), anti-aliased over a pixel.
        shade(x, y) -> colour overrides the flat colour."""
        x0, y0, x1, y1 = self.box(*bounds)
        inv = 1.0 / self.px
        for py in range(y0, y1):
            y = (py + 0.5) * self.px
            row = py * self.w
            for px_ in range(x0, x1):
                x = (px_ + 0.5) * self.px
                d = sdf(x, y) * inv
                if d >= 0.5:
                    continue
                a = alpha if d <= -0.5 else alpha * (0.5 - d)
                self.blend(row + px_, shade(x, y) if shade else color, a)

    def glow(self, cx, cy, radius, color, strength):
        """Additive soft light falling off to nothing at radius."""
        x0, y0, x1, y1 = self.box(cx - radius, cy - radius, cx + radius, cy + radius)
        for py in range(y0, y1):
            y = (py + 0.5) * self.px
            row = py * self.w
            for px_ in range(x0, x1):
                x = (px_ + 0.5) * self.px
                d = math.hypot(x - cx, y - cy) / radius
                if d < 1.0:
                    f = (1.0 - d) ** 2 * strength
                    self.add(row + px_, color, f)

    def terrain(self, height_of, color, shade=None):
        """Fills everything below the curve y = height_of(x)."""
        inv = 1.0 / self.px
        for px_ in range(self.w):
            x = (px_ + 0.5) * self.px
            top = height_of(x)
            start = max(0, int(top * inv) - 1)
            for py in range(start, self.h):
                y = (py + 0.5) * self.px
                d = (top - y) * inv
                if d >= 0.5:
                    continue
                a = 1.0 if d <= -0.5 else 0.5 - d
                self.blend(py * self.w + px_, shade(x, y) if shade else color, a)

    def rows(self):
        out = []
        for py in range(self.h):
            row = bytearray(self.w * 3)
            base = py * self.w
            for px_ in range(self.w):
                i = base + px_
                row[px_ * 3] = max(0, min(255, int(self.r[i] * 255.0 + 0.5)))
                row[px_ * 3 + 1] = max(0, min(255, int(self.g[i] * 255.0 + 0.5)))
                row[px_ * 3 + 2] = max(0, min(255, int(self.b[i] * 255.0 + 0.5)))
            out.append(bytes(row))
        return out


# ---------------------------------------------------------------------------------------------
# Distance functions (picture units).

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def rect(x0, y0, x1, y1, radius=0.0):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - radius, (y1 - y0) / 2 - radius

    def f(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - radius
    return f


def union(*fs):
    return lambda x, y: min(f(x, y) for f in fs)


def subtract(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def triangle(p0, p1, p2):
    pts = (p0, p1, p2)

    def f(x, y):
        d = float("inf")
        sign = 1.0
        inside = True
        for i in range(3):
            ax, ay = pts[i]
            bx, by = pts[(i + 1) % 3]
            ex, ey = bx - ax, by - ay
            wx, wy = x - ax, y - ay
            t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
            d = min(d, math.hypot(wx - ex * t, wy - ey * t))
            cross = ex * wy - ey * wx
            if i == 0:
                sign = 1.0 if cross > 0 else -1.0
            elif (cross > 0) != (sign > 0):
                inside = False
        return -d if inside else d
    return f


# ---------------------------------------------------------------------------------------------
# The hillside, shared by both pictures.

H = ASPECT


def far_hills(x):
    return 1.02 - 0.06 * math.sin(x * 5.1 + 0.6) - 0.035 * math.sin(x * 11.3 + 2.0)


def mid_hill(x):
    return 1.17 - 0.09 * math.exp(-((x - 0.45) / 0.28) ** 2) + 0.02 * math.sin(x * 7.0 + 1.0)


def near_meadow(x):
    return 1.42 - 0.05 * math.sin(x * 3.3 + 0.4) - 0.02 * math.sin(x * 9.7)


HOUSE_X0, HOUSE_X1 = 0.30, 0.60
HOUSE_BASE = mid_hill(0.45) + 0.012
HOUSE_TOP = HOUSE_BASE - 0.17
ROOF_PEAK = HOUSE_TOP - 0.13
SUN = (0.74, 0.30, 0.075)  # x, y, radius; the moon takes the same place


def cloud_shapes():
    def cloud(cx, cy, s):
        return union(circle(cx - 0.06 * s, cy + 0.01 * s, 0.045 * s), circle(cx, cy - 0.02 * s, 0.06 * s),
                     circle(cx + 0.07 * s, cy + 0.005 * s, 0.045 * s),
                     rect(cx - 0.1 * s, cy, cx + 0.11 * s, cy + 0.05 * s, 0.025 * s))
    return [(cloud(0.24, 0.36, 1.0), (0.06, 0.27, 0.38, 0.44)),
            (cloud(0.86, 0.58, 0.8), (0.76, 0.50, 0.98, 0.64)),
            (cloud(0.45, 0.16, 0.65), (0.36, 0.10, 0.54, 0.21))]


def trees():
    """(x of trunk, ground y, canopy radius)."""
    return [(0.14, mid_hill(0.14) + 0.01, 0.07), (0.21, mid_hill(0.21) + 0.02, 0.05),
            (0.78, mid_hill(0.78) + 0.015, 0.065), (0.88, mid_hill(0.88) + 0.02, 0.045)]


def render(width, night):
    rnd = random.Random(20261224)
    c = Canvas(width)

    # Sky.
    if night:
        c.gradient([(0.0, (0.02, 0.03, 0.12)), (0.6, (0.06, 0.08, 0.24)), (1.1, (0.20, 0.20, 0.42)),
                    (H, (0.20, 0.20, 0.42))])
    else:
        c.gradient([(0.0, (0.22, 0.52, 0.92)), (0.7, (0.50, 0.76, 0.98)), (1.1, (0.86, 0.94, 1.0)),
                    (H, (0.86, 0.94, 1.0))])

    # Stars (drawn first so the moon, clouds and hills cover them).
    if night:
        for _ in range(260):
            sx, sy = rnd.random(), rnd.random() * 1.05
            size = 0.0009 + rnd.random() ** 3 * 0.0032
            tone = mix((0.80, 0.85, 1.0), (1.0, 0.95, 0.78), rnd.random())
            bright = 0.5 + 0.5 * rnd.random()
            if math.hypot(sx - SUN[0], sy - SUN[1]) < SUN[2] * 1.15:
                continue  # the dark part of the moon hides the stars behind it
            c.shape(circle(sx, sy, size), (sx - 0.01, sy - 0.01, sx + 0.01, sy + 0.01), tone, bright)
            if size > 0.0025:
                c.glow(sx, sy, size * 6, tone, 0.25 * bright)
    else:
        for _ in range(260):  # keep the random sequence of both pictures the same
            rnd.random(), rnd.random(), rnd.random(), rnd.random(), rnd.random()

    # Sun or moon.
    mx, my, mr = SUN
    if night:
        c.glow(mx, my, mr * 3.2, (0.35, 0.38, 0.55), 0.45)
        moon = subtract(circle(mx, my, mr), circle(mx + mr * 0.55, my - mr * 0.3, mr * 0.85))
        c.shape(moon, (mx - mr, my - mr, mx + mr, my + mr), (0.99, 0.96, 0.84))
    else:
        c.glow(mx, my, mr * 4.0, (1.0, 0.85, 0.45), 0.55)
        for k in range(12):  # rays
            ang = k * math.pi / 6
            ax, ay = mx + math.cos(ang) * mr * 1.35, my + math.sin(ang) * mr * 1.35
            bx, by = mx + math.cos(ang) * mr * 1.75, my + math.sin(ang) * mr * 1.75

            def ray(x, y, ax=ax, ay=ay, bx=bx, by=by):
                ex, ey = bx - ax, by - ay
                t = max(0.0, min(1.0, ((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey)))
                return math.hypot(x - ax - ex * t, y - ay - ey * t) - 0.007
            c.shape(ray, (min(ax, bx) - 0.01, min(ay, by) - 0.01, max(ax, bx) + 0.01, max(ay, by) + 0.01),
                    (1.0, 0.86, 0.38))
        c.shape(circle(mx, my, mr), (mx - mr, my - mr, mx + mr, my + mr), (1.0, 0.88, 0.36),
                shade=lambda x, y: mix((1.0, 0.95, 0.6), (1.0, 0.78, 0.25), smooth((y - my + mr) / (2 * mr))))

    # Clouds.
    for sdf, bounds in cloud_shapes():
        if night:
            c.shape(sdf, bounds, (0.24, 0.26, 0.42), 0.75)
        else:
            c.shape(sdf, bounds, (1.0, 1.0, 1.0), 0.95,
                    shade=lambda x, y, b=bounds: mix((1.0, 1.0, 1.0), (0.86, 0.90, 0.97),
                                                     smooth((y - b[1]) / (b[3] - b[1]))))

    # Hills, far to near.
    if night:
        c.terrain(far_hills, (0.10, 0.16, 0.30))
        c.terrain(mid_hill, (0.07, 0.17, 0.20),
                  shade=lambda x, y: mix((0.09, 0.22, 0.24), (0.05, 0.13, 0.16), smooth((y - 1.05) / 0.4)))
    else:
        c.terrain(far_hills, (0.55, 0.76, 0.70))
        c.terrain(mid_hill, (0.45, 0.74, 0.36),
                  shade=lambda x, y: mix((0.55, 0.82, 0.40), (0.35, 0.62, 0.28), smooth((y - 1.05) / 0.4)))

    # Trees behind and beside the cottage.
    for tx, ty, tr in trees():
        trunk = rect(tx - tr * 0.12, ty - tr * 1.3, tx + tr * 0.12, ty)
        c.shape(trunk, (tx - tr, ty - tr * 1.4, tx + tr, ty), (0.16, 0.10, 0.08) if night else (0.50, 0.33, 0.20))
        crown = union(circle(tx, ty - tr * 1.9, tr), circle(tx - tr * 0.6, ty - tr * 1.45, tr * 0.7),
                      circle(tx + tr * 0.6, ty - tr * 1.45, tr * 0.7))
        light = (0.10, 0.24, 0.20) if night else (0.36, 0.66, 0.30)
        dark = (0.05, 0.14, 0.13) if night else (0.20, 0.48, 0.22)
        top = ty - tr * 2.9
        c.shape(crown, (tx - tr * 1.4, top, tx + tr * 1.4, ty - tr * 0.7), light,
                shade=lambda x, y, top=top, tr=tr, l=light, d=dark: mix(l, d, smooth((y - top) / (tr * 2.3))))

    # The cottage.
    wall = rect(HOUSE_X0, HOUSE_TOP, HOUSE_X1, HOUSE_BASE)
    c.shape(wall, (HOUSE_X0, HOUSE_TOP, HOUSE_X1, HOUSE_BASE), (0.28, 0.27, 0.38) if night else (0.98, 0.92, 0.80))
    chimney = rect(0.515, ROOF_PEAK + 0.01, 0.55, ROOF_PEAK + 0.10)
    c.shape(chimney, (0.51, ROOF_PEAK, 0.56, ROOF_PEAK + 0.11), (0.25, 0.12, 0.14) if night else (0.70, 0.32, 0.26))
    roof = triangle((HOUSE_X0 - 0.035, HOUSE_TOP + 0.008), ((HOUSE_X0 + HOUSE_X1) / 2, ROOF_PEAK),
                    (HOUSE_X1 + 0.035, HOUSE_TOP + 0.008))
    c.shape(roof, (HOUSE_X0 - 0.04, ROOF_PEAK, HOUSE_X1 + 0.04, HOUSE_TOP + 0.01),
            (0.36, 0.13, 0.16) if night else (0.88, 0.32, 0.26),
            shade=None)
    attic = circle((HOUSE_X0 + HOUSE_X1) / 2, HOUSE_TOP - 0.045, 0.018)
    window_day, window_night = (0.62, 0.84, 0.98), (1.0, 0.84, 0.40)
    frame_day, frame_night = (1.0, 1.0, 1.0), (0.55, 0.42, 0.30)
    windows = [rect(0.33, HOUSE_TOP + 0.035, 0.40, HOUSE_TOP + 0.10, 0.006),
               rect(0.50, HOUSE_TOP + 0.035, 0.57, HOUSE_TOP + 0.10, 0.006)]
    door = rect(0.425, HOUSE_TOP + 0.06, 0.475, HOUSE_BASE, 0.01)
    for wsdf, bx in ((windows[0], 0.33), (windows[1], 0.50)):
        box = (bx - 0.01, HOUSE_TOP + 0.025, bx + 0.08, HOUSE_TOP + 0.11)
        c.shape(lambda x, y, f=wsdf: f(x, y) - 0.006, box, frame_night if night else frame_day)
        c.shape(wsdf, box, window_night if night else window_day)
        # window bars
        c.shape(rect(bx + 0.033, HOUSE_TOP + 0.035, bx + 0.037, HOUSE_TOP + 0.10), box,
                frame_night if night else frame_day)
        c.shape(rect(bx, HOUSE_TOP + 0.066, bx + 0.07, HOUSE_TOP + 0.070), box,
                frame_night if night else frame_day)
    c.shape(lambda x, y: attic(x, y) - 0.005, (0.42, HOUSE_TOP - 0.07, 0.48, HOUSE_TOP - 0.02),
            frame_night if night else frame_day)
    c.shape(attic, (0.42, HOUSE_TOP - 0.07, 0.48, HOUSE_TOP - 0.02), window_night if night else window_day)
    c.shape(door, (0.42, HOUSE_TOP + 0.05, 0.48, HOUSE_BASE), (0.22, 0.12, 0.10) if night else (0.55, 0.32, 0.20))
    c.shape(circle(0.466, HOUSE_TOP + 0.12, 0.004), (0.45, HOUSE_TOP + 0.1, 0.48, HOUSE_TOP + 0.14),
            (0.9, 0.75, 0.3))
    if night:
        for cx in (0.365, 0.535):
            c.glow(cx, HOUSE_TOP + 0.068, 0.09, (0.55, 0.40, 0.12), 0.55)
        c.glow(0.45, HOUSE_TOP - 0.045, 0.05, (0.55, 0.40, 0.12), 0.45)
        # smoke from the chimney, faint in the moonlight
        for k in range(4):
            c.shape(circle(0.535 + k * 0.02, ROOF_PEAK - 0.01 - k * 0.035, 0.012 + k * 0.006),
                    (0.45, ROOF_PEAK - 0.2, 0.65, ROOF_PEAK + 0.02), (0.45, 0.46, 0.62), 0.35 - k * 0.06)
    else:
        for k in range(4):
            c.shape(circle(0.535 + k * 0.02, ROOF_PEAK - 0.01 - k * 0.035, 0.012 + k * 0.006),
                    (0.45, ROOF_PEAK - 0.2, 0.65, ROOF_PEAK + 0.02), (1.0, 1.0, 1.0), 0.75 - k * 0.12)

    # The meadow in front, with the path from the door.
    if night:
        c.terrain(near_meadow, (0.05, 0.13, 0.12),
                  shade=lambda x, y: mix((0.07, 0.17, 0.15), (0.03, 0.08, 0.08), smooth((y - 1.35) / 0.45)))
    else:
        c.terrain(near_meadow, (0.38, 0.70, 0.30),
                  shade=lambda x, y: mix((0.46, 0.78, 0.34), (0.28, 0.56, 0.24), smooth((y - 1.35) / 0.45)))

    def path(x, y):
        if y < HOUSE_BASE - 0.005:
            return 1.0
        t = (y - HOUSE_BASE) / (H - HOUSE_BASE)
        centre = 0.45 + 0.16 * math.sin(t * 2.6) * t
        half = 0.022 + 0.16 * t * t
        return abs(x - centre) - half
    c.shape(path, (0.1, HOUSE_BASE - 0.01, 0.95, H), (0.22, 0.20, 0.24) if night else (0.93, 0.84, 0.62),
            shade=None)
    if night:
        c.glow(0.45, HOUSE_BASE + 0.01, 0.10, (0.45, 0.33, 0.10), 0.5)

    # Flowers in the grass (day) or fireflies (night): the same seeded places.
    spots = []
    for _ in range(70):
        fx = rnd.random()
        fy = near_meadow(fx) + 0.03 + rnd.random() * (H - near_meadow(fx) - 0.05)
        spots.append((fx, fy, rnd.random(), rnd.random()))
    for fx, fy, kind, size in spots:
        if abs(fx - (0.45 + 0.16 * math.sin((fy - HOUSE_BASE) / (H - HOUSE_BASE) * 2.6)
                     * (fy - HOUSE_BASE) / (H - HOUSE_BASE))) < 0.03 + 0.16 * ((fy - HOUSE_BASE) / (H - HOUSE_BASE)) ** 2:
            continue  # not on the path
        r = 0.006 + size * 0.008
        if night:
            c.glow(fx, fy - 0.05, r * 3.5, (0.75, 0.85, 0.25), 0.6)
            c.shape(circle(fx, fy - 0.05, r * 0.35), (fx - r, fy - 0.05 - r, fx + r, fy - 0.05 + r), (1.0, 1.0, 0.6))
        else:
            petal = [(1.0, 0.55, 0.70), (1.0, 0.90, 0.30), (1.0, 1.0, 1.0), (0.70, 0.55, 1.0)][int(kind * 4) % 4]
            for k in range(5):
                ang = k * 2 * math.pi / 5
                px_, py_ = fx + math.cos(ang) * r * 0.9, fy + math.sin(ang) * r * 0.9
                c.shape(circle(px_, py_, r * 0.6), (px_ - r, py_ - r, px_ + r, py_ + r), petal)
            c.shape(circle(fx, fy, r * 0.45), (fx - r, fy - r, fx + r, fy + r), (1.0, 0.75, 0.15))
    return c


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "assets", "Pictures", "Default"))
    parser.add_argument("--width", type=int, default=720)
    args = parser.parse_args()
    if args.width < 512:
        parser.error("--width must be at least 512")
    os.makedirs(args.out, exist_ok=True)
    sidecar = {"version": 1, "mipmaps": True, "wrapMode": "Clamp", "filterMode": "Bilinear"}
    for name, night in (("Day", False), ("Night", True)):
        canvas = render(args.width, night)
        path = os.path.join(args.out, name + ".png")
        write_png(path, canvas.w, canvas.h, canvas.rows())
        with open(os.path.join(args.out, name + ".texture.json"), "w") as f:
            json.dump(sidecar, f)
            f.write("\n")
        print("wrote", os.path.normpath(path), canvas.w, "x", canvas.h)


if __name__ == "__main__":
    main()
