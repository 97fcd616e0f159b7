#!/usr/bin/env python3
"""Draws the interface sprites into assets/UI: white shapes (widgets tint them) with soft
shadows, plus a "<name>.sprite.json" next to each 9-slice sprite giving its border.

Only the standard library is used, so the output is the same on every machine:
    python3 tools/ui_art/make_ui_art.py [output folder]
"""
import json
import math
import os
import struct
import sys
import zlib


def smoothstep(e0, e1, x):
    if e1 == e0:
        return 0.0 if x < e0 else 1.0
    t = min(1.0, max(0.0, (x - e0) / (e1 - e0)))
    return t * t * (3.0 - 2.0 * t)


def rounded_box(px, py, cx, cy, hw, hh, r):
    """Signed distance (pixels) from a point to a rounded rectangle (negative inside)."""
    qx = abs(px - cx) - (hw - r)
    qy = abs(py - cy) - (hh - r)
    ox, oy = max(qx, 0.0), max(qy, 0.0)
    return math.hypot(ox, oy) + min(max(qx, qy), 0.0) - r


def segment(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


class Canvas:
    """RGBA floats, row 0 at the top (PNG order); colours not premultiplied."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        # Transparent white, so filtering at a shape's edge never pulls in black.
        self.px = [[1.0, 1.0, 1.0, 0.0] for _ in range(w * h)]

    def blend(self, x, y, rgb, a):
        if a <= 0.0:
            return
        p = self.px[y * self.w + x]
        out_a = a + p[3] * (1.0 - a)
        if out_a <= 0.0:
            return
        for i in range(3):
            p[i] = (rgb[i] * a + p[i] * p[3] * (1.0 - a)) / out_a
        p[3] = out_a

    def shape(self, dist, rgb=(1.0, 1.0, 1.0), alpha=1.0, shade=None):
        """Fills where dist(x, y) < 0 with one pixel of antialiasing; shade(x, y) -> rgb."""
        for y in range(self.h):
            for x in range(self.w):
                d = dist(x + 0.5, y + 0.5)
                cover = min(1.0, max(0.0, 0.5 - d))
                if cover > 0.0:
                    self.blend(x, y, shade(x + 0.5, y + 0.5) if shade else rgb, cover * alpha)

    def shadow(self, dist, blur, alpha):
        for y in range(self.h):
            for x in range(self.w):
                d = dist(x + 0.5, y + 0.5)
                a = alpha * (1.0 - smoothstep(-blur, blur, d))
                self.blend(x, y, (0.10, 0.12, 0.20), a)

    def png(self):
        raw = bytearray()
        for y in range(self.h):
            raw.append(0)
            for x in range(self.w):
                for c in self.px[y * self.w + x]:
                    raw.append(int(round(min(1.0, max(0.0, c)) * 255.0)))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def panel(size=128, radius=36, shadow_offset=6, blur=10):
    """Rounded panel with a soft drop shadow; the border keeps corners and shadow intact."""
    c = Canvas(size, size)
    m = blur + 2  # room for the shadow
    cx, cy = size / 2.0, size / 2.0 - shadow_offset / 2.0
    hw, hh = size / 2.0 - m, size / 2.0 - m - shadow_offset / 2.0
    c.shadow(lambda x, y: rounded_box(x, y, cx, cy + shadow_offset, hw, hh, radius), blur, 0.28)
    c.shape(lambda x, y: rounded_box(x, y, cx, cy, hw, hh, radius))
    edge = m + radius + 2
    return c, [edge, edge + shadow_offset, edge, edge]


def gradient_panel(size=128, radius=36):
    """Rounded panel shading from white at the top to a light grey at the bottom."""
    c = Canvas(size, size)
    m = 4
    top, bottom = m, size - m

    def shade(x, y):
        t = (y - top) / float(bottom - top)
        v = 1.0 - 0.14 * t
        return (v, v, min(1.0, v + 0.02))

    c.shape(lambda x, y: rounded_box(x, y, size / 2.0, size / 2.0, size / 2.0 - m, size / 2.0 - m, radius),
            shade=shade)
    edge = m + radius + 2
    return c, [edge, edge, edge, edge]


def pill(width=160, height=96, shadow_offset=6, blur=6):
    """A pill button: fully rounded ends, a darker lip below it so it reads as pressable."""
    c = Canvas(width, height)
    m = blur + 1
    r = (height - 2 * m - shadow_offset) / 2.0
    cx, cy = width / 2.0, m + r
    hw = width / 2.0 - m
    c.shadow(lambda x, y: rounded_box(x, y, cx, cy + shadow_offset + 1, hw, r, r), blur, 0.30)
    c.shape(lambda x, y: rounded_box(x, y, cx, cy + shadow_offset * 0.6, hw, r, r), rgb=(0.78, 0.80, 0.86))

    def shade(x, y):
        t = (y - (cy - r)) / (2.0 * r)
        v = 1.0 - 0.08 * max(0.0, t - 0.5)  # a faint shade on the lower half
        return (v, v, v)

    c.shape(lambda x, y: rounded_box(x, y, cx, cy, hw, r, r), shade=shade)
    edge = int(m + r + 2)
    return c, [edge, int(height - cy + 2 - 1), edge, int(cy - 1)]


def circle(size=128, ring=0.0):
    c = Canvas(size, size)
    r = size / 2.0 - 1.5
    if ring > 0.0:
        c.shape(lambda x, y: abs(math.hypot(x - size / 2.0, y - size / 2.0) - (r - ring / 2.0)) - ring / 2.0)
    else:
        c.shape(lambda x, y: math.hypot(x - size / 2.0, y - size / 2.0) - r)
    return c, None


def checkmark(size=96, thickness=13):
    c = Canvas(size, size)
    a, b, d = (size * 0.20, size * 0.52), (size * 0.42, size * 0.74), (size * 0.80, size * 0.28)
    c.shape(lambda x, y: min(segment(x, y, *a, *b), segment(x, y, *b, *d)) - thickness / 2.0)
    return c, None


def cross(size=96, thickness=13):
    c = Canvas(size, size)
    lo, hi = size * 0.26, size * 0.74
    c.shape(lambda x, y: min(segment(x, y, lo, lo, hi, hi), segment(x, y, lo, hi, hi, lo)) - thickness / 2.0)
    return c, None


def tile(size=64, radius=16):
    """Small rounded square for grid tiles and chips."""
    c = Canvas(size, size)
    c.shape(lambda x, y: rounded_box(x, y, size / 2.0, size / 2.0, size / 2.0 - 1, size / 2.0 - 1, radius))
    edge = radius + 2
    return c, [edge, edge, edge, edge]


def speaker(size=96, muted=False, thickness=8):
    """A loudspeaker with sound waves, or with a cross where the waves were when muted."""
    c = Canvas(size, size)
    s = size / 96.0
    body = lambda x, y: rounded_box(x, y, 24 * s, 48 * s, 10 * s, 13 * s, 3 * s)

    def cone(x, y):
        # The cone: a trapezoid from the body (narrow, x = 30) to the mouth (tall, x = 52).
        t = min(1.0, max(0.0, (x - 28 * s) / (24 * s)))
        half = (13 + 17 * t) * s
        return max(abs(y - 48 * s) - half, 28 * s - x, x - 52 * s)

    def waves(x, y):
        r = math.hypot(x - 46 * s, y - 48 * s)
        ang = abs(math.atan2(y - 48 * s, x - 46 * s))
        d = min(abs(r - 20 * s), abs(r - 34 * s)) - thickness * s / 2.0
        # Only the arcs on the right of the mouth, with rounded ends.
        return d if ang < 0.85 else max(d, (ang - 0.85) * r)

    def mark(x, y):
        lo, hi = 62 * s, 86 * s
        top, bottom = 36 * s, 60 * s
        return min(segment(x, y, lo, top, hi, bottom), segment(x, y, lo, bottom, hi, top)) - thickness * s / 2.0

    extra = mark if muted else waves
    c.shape(lambda x, y: min(body(x, y), cone(x, y), extra(x, y)))
    return c, None


def gear(size=96, teeth=8):
    """A cog wheel with a hole: the settings button's picture."""
    c = Canvas(size, size)
    cx = cy = size / 2.0
    s = size / 96.0

    def cog(x, y):
        r = math.hypot(x - cx, y - cy)
        ang = math.atan2(y - cy, x - cx)
        # Rounded teeth: the outer radius swings between the rim and the tips.
        wave = 0.5 + 0.5 * math.cos(ang * teeth)
        outer = (33 + 9 * smoothstep(0.35, 0.75, wave)) * s
        return max(r - outer, 14 * s - r)

    c.shape(cog)
    return c, None


SPRITES = {
    "Panel": panel,
    "PanelGradient": gradient_panel,
    "ButtonPill": pill,
    "Circle": circle,
    "Ring": lambda: circle(128, ring=14.0),
    "Check": checkmark,
    "Close": cross,
    "Tile": tile,
    "SoundOn": speaker,
    "SoundOff": lambda: speaker(muted=True),
    "Gear": gear,
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "assets", "UI")
    os.makedirs(out, exist_ok=True)
    for name, make in SPRITES.items():
        canvas, border = make()
        with open(os.path.join(out, name + ".png"), "wb") as f:
            f.write(canvas.png())
        sidecar = os.path.join(out, name + ".sprite.json")
        if border:
            # The border is left, bottom, right, top; PNG rows run top-down, so the shadow under
            # a panel (larger y in the picture) widens the bottom border.
            with open(sidecar, "w") as f:
                json.dump({"version": 1, "border": border}, f)
                f.write("\n")
        elif os.path.exists(sidecar):
            os.remove(sidecar)
        print(f"{name}.png {canvas.w}x{canvas.h}" + (f" border {border}" if border else ""))


if __name__ == "__main__":
    main()
