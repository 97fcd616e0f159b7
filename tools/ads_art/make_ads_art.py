#!/usr/bin/env python3
"""Draws the house adverts of the stand-in ad network into assets/Ads/.

  SequinsN.png   portrait art (540 x 960) of advert N: a board of overlapping sequins in the
                 advert's front colours with a stroke-shaped trail of flipped sequins in its
                 back colours, glints along the trail, and a darker area where the engine
                 draws the game's name and the tagline
  BannerN.png    the banner strip art (640 x 100) in the same colours, darker behind the texts
  Close.png      the close button (128 x 128): a dark disc with a white cross
and a "<name>.texture.json" beside each one (bilinear, clamped edges).

The texts themselves are drawn by the engine (assets/Data/ads.json lists them), so they are
sharp at every size and come in both languages.

Run from anywhere:  python3 tools/ads_art/make_ads_art.py [--out DIR]
Python 3 standard library only; the output is the same on every run.
"""
import argparse
import json
import math
import os
import random
import struct
import zlib

# (front top, front bottom, back top, back bottom, background) per advert, in 0..1 RGB.
PALETTES = [
    ((0.98, 0.45, 0.78), (0.55, 0.16, 0.62), (1.00, 0.86, 0.42), (0.93, 0.55, 0.16), (0.10, 0.04, 0.16)),
    ((0.32, 0.86, 0.96), (0.14, 0.32, 0.78), (0.98, 0.62, 0.86), (0.72, 0.30, 0.80), (0.03, 0.06, 0.16)),
    ((0.56, 0.95, 0.55), (0.10, 0.52, 0.42), (0.99, 0.97, 0.90), (0.72, 0.78, 0.86), (0.02, 0.10, 0.08)),
]


def smoothstep(e0, e1, x):
    t = min(1.0, max(0.0, (x - e0) / (e1 - e0)))
    return t * t * (3.0 - 2.0 * t)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


class Canvas:
    """RGBA floats, row 0 at the top (PNG order), not premultiplied."""

    def __init__(self, w, h, colour=(0.0, 0.0, 0.0, 0.0)):
        self.w, self.h = w, h
        self.px = [list(colour) for _ in range(w * h)]

    def blend(self, x, y, rgb, alpha):
        if alpha <= 0.0 or x < 0 or y < 0 or x >= self.w or y >= self.h:
            return
        p = self.px[y * self.w + x]
        a = min(1.0, alpha)
        out_a = a + p[3] * (1.0 - a)
        if out_a <= 0.0:
            return
        for i in range(3):
            p[i] = (rgb[i] * a + p[i] * p[3] * (1.0 - a)) / out_a
        p[3] = out_a

    def add(self, x, y, rgb, amount):
        if amount <= 0.0 or x < 0 or y < 0 or x >= self.w or y >= self.h:
            return
        p = self.px[y * self.w + x]
        for i in range(3):
            p[i] = min(1.0, p[i] + rgb[i] * amount)

    def scale(self, x, y, factor):
        p = self.px[y * self.w + x]
        for i in range(3):
            p[i] *= factor

    def write_png(self, path):
        rows = bytearray()
        stride = self.w * 4
        for y in range(self.h):
            line = bytearray(stride)
            for x in range(self.w):
                p = self.px[y * self.w + x]
                for i in range(4):
                    line[x * 4 + i] = max(0, min(255, int(round(p[i] * 255.0))))
            # "Sub" filter: smooth gradients compress far better than raw rows.
            filtered = bytearray(stride)
            for i in range(stride):
                left = line[i - 4] if i >= 4 else 0
                filtered[i] = (line[i] - left) & 0xFF
            rows += b"\x01" + filtered

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        png = b"\x89PNG\r\n\x1a\n"
        png += chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(bytes(rows), 9))
        png += chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(png)


def trail(u, v, phase):
    """Distance (in height units) of the point (u, v) from the stroke's centre line: an S-shaped
    swoosh across the picture, like the trail a finger leaves on the board."""
    centre = 0.62 - 0.38 * u + 0.10 * math.sin(u * 5.0 + phase)
    return abs(v - centre)


def draw_sequin(canvas, cx, cy, r, squash, front, back, flipped, shade, rng):
    """One sequin: a disc (squashed vertically when tilted) with a soft rim, a highlight toward
    the upper left, and a small hole in the middle."""
    top, bottom = back if flipped else front
    ry = r * squash
    x0, x1 = int(cx - r - 2), int(cx + r + 2)
    y0, y1 = int(cy - ry - 2), int(cy + ry + 2)
    hx, hy = cx - r * 0.35, cy - ry * 0.45
    for y in range(max(0, y0), min(canvas.h, y1 + 1)):
        for x in range(max(0, x0), min(canvas.w, x1 + 1)):
            dx, dy = (x + 0.5 - cx) / r, (y + 0.5 - cy) / ry
            d = math.sqrt(dx * dx + dy * dy)
            cover = 1.0 - smoothstep(0.94, 1.02, d)
            if cover <= 0.0:
                continue
            hole = smoothstep(0.10, 0.16, d)
            base = mix(top, bottom, min(1.0, max(0.0, (dy + 1.0) * 0.5)))
            rim = 1.0 - 0.35 * smoothstep(0.70, 1.0, d)
            hd = math.hypot((x + 0.5 - hx) / r, (y + 0.5 - hy) / ry)
            gloss = 0.55 * (1.0 - smoothstep(0.0, 0.55, hd))
            rgb = tuple(min(1.0, c * rim * shade + gloss) for c in base)
            # Shadow first, so the sequin seems to lie on the one below it.
            canvas.blend(x, y + 2, (0.0, 0.0, 0.0), cover * 0.25)
            canvas.blend(x, y, rgb, cover * hole)


def glint(canvas, cx, cy, size, strength):
    """A four-pointed star of light, added over what is there."""
    reach = int(size * 1.2) + 1
    for y in range(int(cy) - reach, int(cy) + reach + 1):
        for x in range(int(cx) - reach, int(cx) + reach + 1):
            dx, dy = abs(x + 0.5 - cx) / size, abs(y + 0.5 - cy) / size
            ray = max(0.0, 1.0 - dx) * max(0.0, 1.0 - dy * 12.0) + max(0.0, 1.0 - dy) * max(0.0, 1.0 - dx * 12.0)
            core = max(0.0, 1.0 - math.hypot(dx, dy) * 3.0)
            canvas.add(x, y, (1.0, 1.0, 0.95), strength * (ray + core * 1.5))


def sequin_board(w, h, radius, palette, seed, phase, dark_areas):
    rng = random.Random(seed)
    front = (palette[0], palette[1])
    back = (palette[2], palette[3])
    canvas = Canvas(w, h, palette[4] + (1.0,))
    # Background: a soft vertical gradient so gaps between sequins are never flat.
    for y in range(h):
        f = 0.7 + 0.6 * y / h
        for x in range(w):
            canvas.scale(x, y, f)
    step_x = radius * 1.9
    step_y = radius * 1.55
    rows = int(h / step_y) + 3
    cols = int(w / step_x) + 3
    edge_points = []
    for row in range(-1, rows):
        for col in range(-1, cols):
            cx = col * step_x + (step_x * 0.5 if row % 2 else 0.0) + rng.uniform(-0.6, 0.6)
            cy = row * step_y + rng.uniform(-0.6, 0.6)
            u, v = cx / w, cy / h
            band = trail(u, v, phase)
            width = 0.09 if h > w else 0.22
            flipped = band < width
            if abs(band - width) < 0.03:
                edge_points.append((cx, cy))
            # Sequins at the trail's edge are caught mid-turn: squashed and brighter.
            turning = 1.0 - smoothstep(0.0, 0.05, abs(band - width))
            squash = 1.0 - 0.55 * turning * rng.uniform(0.6, 1.0)
            shade = rng.uniform(0.82, 1.05) + 0.2 * turning
            draw_sequin(canvas, cx, cy, radius, squash, front, back, flipped, shade, rng)
    # Darker areas behind the texts the engine draws.
    for (ux, uy, rx, ry, depth) in dark_areas:
        for y in range(h):
            for x in range(w):
                d = math.hypot((x / w - ux) / rx, (y / h - uy) / ry)
                if d < 1.2:
                    canvas.scale(x, y, 1.0 - depth * (1.0 - smoothstep(0.45, 1.15, d)))
    # Glints along the trail, and a few elsewhere.
    rng.shuffle(edge_points)
    count = 26 if h > w else 9
    for cx, cy in edge_points[:count]:
        glint(canvas, cx + rng.uniform(-radius, radius) * 0.4, cy, radius * rng.uniform(0.9, 1.7), rng.uniform(0.5, 0.9))
    for _ in range(count // 2):
        glint(canvas, rng.uniform(0, w), rng.uniform(0, h), radius * rng.uniform(0.5, 1.0), rng.uniform(0.3, 0.6))
    return canvas


def close_button(size):
    canvas = Canvas(size, size)
    c = size / 2.0
    r = size * 0.44
    arm = size * 0.17
    for y in range(size):
        for x in range(size):
            px, py = x + 0.5 - c, y + 0.5 - c
            d = math.hypot(px, py)
            disc = 1.0 - smoothstep(r - 1.0, r + 1.0, d)
            if disc <= 0.0:
                continue
            ring = 1.0 - smoothstep(2.0, 4.0, abs(d - (r - 5.0)))
            # Distance to the two diagonals of the cross, within its arms.
            dl = abs(px - py) / math.sqrt(2.0)
            dr = abs(px + py) / math.sqrt(2.0)
            along = max(abs(px + py), abs(px - py)) / math.sqrt(2.0)
            inside = 1.0 - smoothstep(arm * 1.4 - 1.0, arm * 1.4 + 1.0, along)
            cross = (1.0 - smoothstep(4.0, 6.5, min(dl, dr))) * inside
            white = max(ring * 0.85, cross)
            rgb = mix((0.10, 0.05, 0.14), (1.0, 1.0, 1.0), white)
            canvas.blend(x, y, rgb, disc * (0.78 + 0.22 * white))
    return canvas


def write(canvas, out, name):
    canvas.write_png(os.path.join(out, name + ".png"))
    with open(os.path.join(out, name + ".texture.json"), "w") as f:
        json.dump({"version": 1, "filterMode": "Bilinear", "wrapMode": "Clamp", "mipmaps": False}, f)
        f.write("\n")
    print("wrote", os.path.join(out, name + ".png"))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "assets", "Ads"))
    args = parser.parse_args()
    out = os.path.normpath(args.out)
    os.makedirs(out, exist_ok=True)
    for n, palette in enumerate(PALETTES):
        # The engine draws the name about 28% and the tagline about 38% down the picture.
        portrait = sequin_board(540, 960, 20.0, palette, 100 + n, n * 1.7,
                                [(0.5, 0.32, 0.62, 0.16, 0.72)])
        write(portrait, out, "Sequins%d" % n)
        banner = sequin_board(640, 100, 11.0, palette, 200 + n, n * 1.7 + 0.8,
                              [(0.27, 0.5, 0.26, 0.9, 0.65), (0.72, 0.5, 0.30, 0.9, 0.6)])
        write(banner, out, "Banner%d" % n)
    write(close_button(128), out, "Close")


if __name__ == "__main__":
    main()
