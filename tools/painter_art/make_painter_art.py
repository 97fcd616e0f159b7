#!/usr/bin/env python3
"""Makes the painter's reference pictures, the same bytes on every run:

  assets/Painter/Sets/Set<N>_<step>.png   seven little lessons (N = 1..7), each a few steps of
                                          how to draw one picture: every step adds a few lines
                                          (the new ones in pink), the last one is coloured in.
                                          280 x 504 pixels, the canvas's shape.

Python 3 standard library only:  python3 tools/painter_art/make_painter_art.py [--out ASSETS_DIR]
"""
import argparse
import math
import os
import struct
import zlib

W, H = 280, 504
INK = (0.24, 0.16, 0.36)
NEW = (0.95, 0.36, 0.56)
PAPER = (1.0, 1.0, 1.0)


def write_png(path, w, h, rows):
    """rows: list (top first) of lists of (r, g, b) floats 0..1."""
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for r, g, b in row:
            raw += bytes((int(round(max(0, min(1, r)) * 255)), int(round(max(0, min(1, g)) * 255)),
                          int(round(max(0, min(1, b)) * 255)), 255))

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


# ---- shapes, in picture units: x 0..1 left to right, y 0..1.8 bottom to top ----

def ellipse_points(cx, cy, rx, ry, a0=0.0, a1=360.0, n=48):
    pts = []
    for i in range(n + 1):
        a = math.radians(a0 + (a1 - a0) * i / n)
        pts.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
    return pts


class Canvas:
    def __init__(self):
        self.px = [[PAPER for _ in range(W)] for _ in range(H)]  # top row first

    def _blend(self, x, y, colour, a):
        if 0 <= x < W and 0 <= y < H and a > 0:
            r, g, b = self.px[y][x]
            self.px[y][x] = (r + (colour[0] - r) * a, g + (colour[1] - g) * a, b + (colour[2] - b) * a)

    @staticmethod
    def _to_px(p):
        return p[0] * W, (1.8 - p[1]) / 1.8 * H

    def polyline(self, pts, colour, width=5.0):
        q = [self._to_px(p) for p in pts]
        half = width / 2.0
        for (x0, y0), (x1, y1) in zip(q, q[1:]):
            minx, maxx = int(min(x0, x1) - half - 2), int(max(x0, x1) + half + 2)
            miny, maxy = int(min(y0, y1) - half - 2), int(max(y0, y1) + half + 2)
            dx, dy = x1 - x0, y1 - y0
            l2 = dx * dx + dy * dy
            for y in range(max(0, miny), min(H, maxy + 1)):
                for x in range(max(0, minx), min(W, maxx + 1)):
                    px, py = x + 0.5 - x0, y + 0.5 - y0
                    t = 0.0 if l2 == 0 else max(0.0, min(1.0, (px * dx + py * dy) / l2))
                    d = math.hypot(px - t * dx, py - t * dy)
                    a = max(0.0, min(1.0, half + 0.5 - d))
                    self._blend(x, y, colour, a)

    def fill(self, pts, colour):
        q = [self._to_px(p) for p in pts]
        miny, maxy = int(min(p[1] for p in q)), int(max(p[1] for p in q)) + 1
        for y in range(max(0, miny), min(H, maxy + 1)):
            yc = y + 0.5
            xs = []
            for (x0, y0), (x1, y1) in zip(q, q[1:] + q[:1]):
                if (y0 <= yc < y1) or (y1 <= yc < y0):
                    xs.append(x0 + (yc - y0) / (y1 - y0) * (x1 - x0))
            xs.sort()
            for a, b in zip(xs[0::2], xs[1::2]):
                for x in range(max(0, int(a + 0.5)), min(W, int(b + 0.5))):
                    self.px[y][x] = colour


# A picture: a list of steps; a step is a list of (outline points, fill colour or None).

def cat():
    head = ellipse_points(0.5, 1.05, 0.26, 0.22)
    ears = [[(0.29, 1.16), (0.27, 1.42), (0.42, 1.26)], [(0.71, 1.16), (0.73, 1.42), (0.58, 1.26)]]
    body = ellipse_points(0.5, 0.52, 0.3, 0.34)
    tail = [(0.78, 0.35), (0.92, 0.45), (0.93, 0.7), (0.86, 0.85)]
    eyes = [ellipse_points(0.41, 1.1, 0.035, 0.05), ellipse_points(0.59, 1.1, 0.035, 0.05)]
    nose = [(0.47, 1.0), (0.53, 1.0), (0.5, 0.96), (0.47, 1.0)]
    whiskers = [[(0.2, 1.0), (0.4, 0.98)], [(0.8, 1.0), (0.6, 0.98)], [(0.22, 0.93), (0.4, 0.95)], [(0.78, 0.93), (0.6, 0.95)]]
    orange, pink, green = (1.0, 0.66, 0.3), (0.98, 0.55, 0.65), (0.4, 0.75, 0.35)
    return [[(head, orange)], [(e, orange) for e in [e + e[:1] for e in ears]], [(body, orange), (tail, None)],
            [(e, green) for e in eyes] + [(nose, pink)] + [(w, None) for w in whiskers]]


def house():
    walls = [(0.18, 0.3), (0.82, 0.3), (0.82, 0.85), (0.18, 0.85), (0.18, 0.3)]
    roof = [(0.1, 0.85), (0.5, 1.25), (0.9, 0.85), (0.1, 0.85)]
    door = [(0.42, 0.3), (0.42, 0.6), (0.58, 0.6), (0.58, 0.3)]
    win1 = [(0.24, 0.62), (0.36, 0.62), (0.36, 0.76), (0.24, 0.76), (0.24, 0.62)]
    win2 = [(0.64, 0.62), (0.76, 0.62), (0.76, 0.76), (0.64, 0.76), (0.64, 0.62)]
    chimney = [(0.68, 1.05), (0.68, 1.22), (0.76, 1.22), (0.76, 0.97)]
    grass = [(0.0, 0.3), (1.0, 0.3)]
    return [[(walls, (0.98, 0.9, 0.7))], [(roof, (0.9, 0.3, 0.3)), (chimney, None)],
            [(door + door[:1], (0.6, 0.4, 0.25)), (win1, (0.6, 0.85, 1.0)), (win2, (0.6, 0.85, 1.0))],
            [(grass, None)]]


def flower():
    stem = [(0.5, 0.2), (0.5, 0.45), (0.48, 0.7), (0.5, 0.95)]
    leaf = [(0.5, 0.5), (0.68, 0.62), (0.74, 0.52), (0.5, 0.5)]
    leaf2 = [(0.49, 0.62), (0.3, 0.74), (0.26, 0.64), (0.49, 0.62)]
    centre = ellipse_points(0.5, 1.1, 0.08, 0.08)
    petals = [ellipse_points(0.5 + 0.17 * math.cos(math.radians(a)), 1.1 + 0.17 * math.sin(math.radians(a)), 0.09, 0.09)
              for a in range(0, 360, 60)]
    pot = [(0.32, 0.2), (0.68, 0.2), (0.62, 0.0), (0.38, 0.0), (0.32, 0.2)]
    return [[(stem, None), (pot, (0.85, 0.5, 0.35))], [(leaf, (0.4, 0.75, 0.35)), (leaf2, (0.4, 0.75, 0.35))],
            [(p, (0.98, 0.55, 0.72)) for p in petals], [(centre, (1.0, 0.85, 0.25))]]


def fish():
    body = ellipse_points(0.45, 0.9, 0.3, 0.18)
    tail = [(0.74, 0.9), (0.95, 1.08), (0.95, 0.72), (0.74, 0.9)]
    fin = [(0.4, 1.06), (0.52, 1.2), (0.58, 1.05)]
    eye = ellipse_points(0.28, 0.95, 0.03, 0.03)
    bubbles = [ellipse_points(0.15, 1.2 + 0.12 * i, 0.025 + 0.01 * i, 0.025 + 0.01 * i) for i in range(3)]
    stripes = [[(0.45, 0.74), (0.42, 1.06)], [(0.58, 0.76), (0.56, 1.04)]]
    return [[(body, (0.3, 0.65, 0.95))], [(tail, (0.2, 0.5, 0.9)), (fin, None)],
            [(eye, (0.1, 0.1, 0.15))] + [(s, None) for s in stripes], [(b, None) for b in bubbles]]


def sun():
    disc = ellipse_points(0.5, 1.0, 0.2, 0.2)
    rays = [[(0.5 + 0.27 * math.cos(math.radians(a)), 1.0 + 0.27 * math.sin(math.radians(a))),
             (0.5 + 0.4 * math.cos(math.radians(a)), 1.0 + 0.4 * math.sin(math.radians(a)))] for a in range(0, 360, 30)]
    eyes = [ellipse_points(0.43, 1.05, 0.025, 0.035), ellipse_points(0.57, 1.05, 0.025, 0.035)]
    smile = ellipse_points(0.5, 0.98, 0.1, 0.07, 200, 340, 16)
    cloud = ellipse_points(0.3, 0.4, 0.14, 0.07) + ellipse_points(0.45, 0.45, 0.12, 0.09)
    return [[(disc, (1.0, 0.85, 0.25))], [(r, None) for r in rays], [(e, (0.24, 0.16, 0.36)) for e in eyes] + [(smile, None)],
            [(ellipse_points(0.32, 0.42, 0.14, 0.07), (0.85, 0.92, 1.0)), (ellipse_points(0.48, 0.46, 0.12, 0.09), (0.85, 0.92, 1.0))]]


def tree():
    trunk = [(0.44, 0.15), (0.44, 0.6), (0.56, 0.6), (0.56, 0.15)]
    crown = [ellipse_points(0.5, 0.9, 0.3, 0.24), ellipse_points(0.36, 1.1, 0.18, 0.16), ellipse_points(0.64, 1.1, 0.18, 0.16),
             ellipse_points(0.5, 1.25, 0.16, 0.14)]
    apples = [ellipse_points(x, y, 0.035, 0.035) for x, y in ((0.38, 0.92), (0.6, 0.86), (0.5, 1.12), (0.68, 1.06))]
    ground = [(0.05, 0.15), (0.95, 0.15)]
    return [[(trunk + trunk[:1], (0.6, 0.4, 0.25)), (ground, None)], [(c, (0.4, 0.75, 0.35)) for c in crown[:2]],
            [(c, (0.4, 0.75, 0.35)) for c in crown[2:]], [(a, (0.93, 0.25, 0.3)) for a in apples]]


def car():
    body = [(0.08, 0.6), (0.92, 0.6), (0.92, 0.82), (0.72, 0.84), (0.62, 1.02), (0.3, 1.02), (0.22, 0.84), (0.08, 0.82),
            (0.08, 0.6)]
    wheels = [ellipse_points(0.26, 0.6, 0.09, 0.09), ellipse_points(0.74, 0.6, 0.09, 0.09)]
    window = [(0.32, 0.86), (0.46, 0.86), (0.46, 0.98), (0.34, 0.98), (0.32, 0.86)]
    window2 = [(0.5, 0.86), (0.66, 0.86), (0.6, 0.98), (0.5, 0.98), (0.5, 0.86)]
    light = ellipse_points(0.88, 0.74, 0.025, 0.03)
    road = [(0.0, 0.5), (1.0, 0.5)]
    return [[(body, (0.93, 0.3, 0.35))], [(w, (0.25, 0.25, 0.3)) for w in wheels],
            [(window, (0.7, 0.9, 1.0)), (window2, (0.7, 0.9, 1.0))], [(light, (1.0, 0.85, 0.25)), (road, None)]]


PICTURES = [cat, house, flower, fish, sun, tree, car]


def render(steps, upto, coloured):
    c = Canvas()
    if coloured:
        for step in steps:
            for outline, fill in step:
                if fill:
                    c.fill(outline, fill)
    for i, step in enumerate(steps[:upto + 1]):
        colour = NEW if (i == upto and not coloured) else INK
        for outline, _ in step:
            c.polyline(outline, colour)
    return c.px


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "..", "assets"))
    args = parser.parse_args()
    folder = os.path.join(args.out, "Painter", "Sets")
    os.makedirs(folder, exist_ok=True)
    for n, picture in enumerate(PICTURES, start=1):
        steps = picture()
        for s in range(len(steps)):
            write_png(os.path.join(folder, "Set%d_%d.png" % (n, s)), W, H, render(steps, s, False))
        write_png(os.path.join(folder, "Set%d_%d.png" % (n, len(steps))), W, H, render(steps, len(steps) - 1, True))


if __name__ == "__main__":
    main()
