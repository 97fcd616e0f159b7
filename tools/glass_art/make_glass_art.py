#!/usr/bin/env python3
"""Makes the glass game's pictures and sounds, the same bytes on every run:

  assets/Glass/Box.png            plain white square (line strokes, the gray marker, hints)
  assets/Glass/Block.png          white rounded block, 9-sliced (level boxes and platforms)
  assets/Glass/Circle.png         white disc (round pieces, line crumbs)
  assets/Glass/Triangle.png       white triangle (triangular pieces)
  assets/Glass/GlassSkin0..3.png  the glass looks (clear, frosted, striped, dotted)
  assets/Glass/Pen.png            the pen that follows the finger
  assets/Glass/Hand.png           the first level's "draw here" finger
  assets/Glass/Tile.png           the picture of the game in the mini-games list
  assets/Sounds/Glass*.wav        pouring loop, knock, scribble loop, win (22.05 kHz mono)

Python 3 standard library only:  python3 tools/glass_art/make_glass_art.py [--out ASSETS_DIR]
"""
import argparse
import json
import math
import os
import random
import struct
import wave
import zlib

RATE = 22050


def write_png(path, w, h, pixel):
    """pixel(x, y) -> (r, g, b, a) floats 0..1, y = 0 at the top row."""
    raw = bytearray()
    for y in range(h):
        raw.append(0)
        for x in range(w):
            r, g, b, a = pixel(x + 0.5, y + 0.5)
            raw += bytes(int(round(max(0.0, min(1.0, c)) * 255)) for c in (r, g, b, a))

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def cover(d):
    """Coverage of a pixel whose centre is d pixels inside an edge (antialiasing)."""
    return max(0.0, min(1.0, d + 0.5))


def rounded_box(w, h, r, x, y):
    """Signed distance inside a rounded rectangle of size w x h, corner radius r."""
    qx = abs(x - w / 2) - (w / 2 - r)
    qy = abs(y - h / 2) - (h / 2 - r)
    outside = math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
    return -outside


def seg_dist(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def sprite_json(path, data):
    with open(path, "w") as f:
        json.dump(dict({"version": 1}, **data), f)
        f.write("\n")


def pictures(out):
    g = os.path.join(out, "Glass")
    os.makedirs(g, exist_ok=True)
    write_png(os.path.join(g, "Box.png"), 16, 16, lambda x, y: (1, 1, 1, 1))

    def block(x, y):
        d = rounded_box(64, 64, 14, x, y)
        shade = 1.0 - 0.10 * (y / 64.0)
        edge = 0.82 if d < 4 else 1.0
        return (shade * edge, shade * edge, shade * edge, cover(d))
    write_png(os.path.join(g, "Block.png"), 64, 64, block)
    sprite_json(os.path.join(g, "Block.sprite.json"), {"pixelsPerUnit": 200, "border": [20, 20, 20, 20]})

    write_png(os.path.join(g, "Circle.png"), 128, 128,
              lambda x, y: (1, 1, 1, cover(62 - math.hypot(x - 64, y - 64))))

    def triangle(x, y):
        # Apex at the top centre, base along the bottom.
        ax, ay, bx, by, cx, cy = 64, 2, 126, 126, 2, 126
        def side(px, py, qx, qy):
            nx, ny = qy - py, -(qx - px)
            n = math.hypot(nx, ny)
            return ((x - px) * nx + (y - py) * ny) / n
        d = min(-side(ax, ay, bx, by), -side(bx, by, cx, cy), -side(cx, cy, ax, ay))
        return (1, 1, 1, cover(d))
    write_png(os.path.join(g, "Triangle.png"), 128, 128, triangle)

    # Glass skins: 132 x 146, a rim, thin walls and a sheen; the inside mostly clear so the
    # water shows through.
    W, H = 132, 146

    def skin(kind):
        def px(x, y):
            wall = 9.0
            inner_l, inner_r, inner_b = wall, W - wall, H - wall
            inside = inner_l < x < inner_r and y < inner_b
            d_out = rounded_box(W, H + 20, 12, x, y + 20)  # open at the top
            if d_out <= 0:
                return (0, 0, 0, 0)
            a_edge = cover(d_out)
            if not inside or y < 5:
                c = (0.78, 0.90, 0.98) if kind != 2 else (0.98, 0.80, 0.88)
                return (c[0], c[1], c[2], 0.92 * a_edge)
            alpha = 0.10
            r, gg, b = 0.85, 0.95, 1.0
            if kind == 1:
                alpha = 0.22
                r, gg, b = 0.92, 0.96, 1.0
            elif kind == 2 and int(y / 14) % 2 == 0:
                alpha = 0.16
                r, gg, b = 1.0, 0.75, 0.85
            elif kind == 3 and (int(x / 16) + int(y / 16)) % 2 == 0 and math.hypot((x % 16) - 8, (y % 16) - 8) < 3:
                alpha = 0.45
                r, gg, b = 1.0, 0.95, 0.55
            # The sheen: a light stripe near the left wall.
            if 18 < x < 26:
                alpha = max(alpha, 0.35)
                r, gg, b = 1, 1, 1
            return (r, gg, b, alpha)
        return px
    for k in range(4):
        write_png(os.path.join(g, "GlassSkin%d.png" % k), W, H, skin(k))

    # The pen, drawn pointing down-left so its tip is at the picture's centre when turned.
    def pen(x, y):
        # Body from the tip (64, 64) up to the right (120, 8).
        d = seg_dist(x, y, 70, 58, 116, 12)
        body = cover(9 - d)
        tip = cover(5 - seg_dist(x, y, 64, 64, 70, 58))
        if body <= 0 and tip <= 0:
            return (0, 0, 0, 0)
        if tip > 0 and seg_dist(x, y, 64, 64, 70, 58) < 6:
            return (0.25, 0.22, 0.32, max(tip, body))
        band = seg_dist(x, y, 98, 30, 104, 24) < 4
        c = (0.98, 0.78, 0.30) if not band else (0.95, 0.40, 0.55)
        return (c[0], c[1], c[2], body)
    write_png(os.path.join(g, "Pen.png"), 128, 128, pen)

    def hand(x, y):
        # A round fingertip with a ring of touch waves.
        d = math.hypot(x - 64, y - 72)
        if d < 26:
            return (1.0, 0.86, 0.74, cover(26 - d))
        ring = abs(d - 40)
        if ring < 4 and y < 72:
            return (1, 1, 1, 0.8 * cover(4 - ring))
        return (0, 0, 0, 0)
    write_png(os.path.join(g, "Hand.png"), 128, 128, hand)

    # Menu tile: a spout, a drawn line and a filling glass.
    def tile(x, y):
        bg = (0.80 + 0.17 * (1 - y / 560), 0.90 + 0.09 * (1 - y / 560), 0.98)
        col = bg
        if 60 < x < 120 and 40 < y < 170:
            col = (0.36, 0.38, 0.48)
        line = seg_dist(x, y, 60, 260, 300, 360)
        if line < 9:
            col = (0.30, 0.24, 0.42)
        for k in range(14):
            t = k / 13.0
            cx = 95 + 200 * t
            cy = 190 + 130 * t - 40 * math.sin(t * 3.1)
            if math.hypot(x - cx, y - cy) < 16:
                col = (0.22, 0.58, 0.98)
        gx0, gx1, gy0, gy1 = 250, 370, 380, 520
        if gx0 < x < gx1 and gy0 < y < gy1:
            wall = x < gx0 + 8 or x > gx1 - 8 or y > gy1 - 8
            if wall:
                col = (0.65, 0.82, 0.95)
            elif y > 440:
                col = (0.22, 0.58, 0.98)
            else:
                col = (col[0] * 0.9 + 0.1, col[1] * 0.9 + 0.1, col[2])
        return (col[0], col[1], col[2], 1.0)
    write_png(os.path.join(g, "Tile.png"), 400, 560, tile)


def write_wav(path, samples):
    # Both ends faded to silence over 4 ms: no click when a sound starts, stops or loops.
    samples = list(samples)
    edge = min(len(samples) // 2, int(RATE * 0.004))
    for i in range(edge):
        k = i / edge
        samples[i] *= k
        samples[-1 - i] *= k
    samples[0] = samples[-1] = 0.0
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = 0.85 / peak
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s * scale)) * 32767)) for s in samples))


def sounds(out):
    s = os.path.join(out, "Sounds")
    os.makedirs(s, exist_ok=True)
    rnd = random.Random(24)
    # Pouring: filtered noise with bubbling, looping (1.5 s, the ends faded into each other).
    n = int(RATE * 1.5)
    lp = 0.0
    pour = []
    for i in range(n):
        lp += 0.08 * (rnd.uniform(-1, 1) - lp)
        bub = math.sin(2 * math.pi * (380 + 120 * math.sin(i / RATE * 9)) * i / RATE) * max(0, math.sin(i / RATE * 23)) ** 8
        pour.append(lp * 0.8 + 0.25 * bub)
    fade = int(RATE * 0.1)
    for i in range(fade):
        k = i / fade
        pour[i] = pour[i] * k + pour[n - fade + i] * (1 - k)
    write_wav(os.path.join(s, "GlassPour.wav"), pour[: n - fade])
    # Knock: a short wooden tock.
    n = int(RATE * 0.18)
    write_wav(os.path.join(s, "GlassKnock.wav"),
              [math.exp(-i / RATE * 40) * (math.sin(2 * math.pi * 180 * i / RATE) + 0.4 * math.sin(2 * math.pi * 410 * i / RATE))
               + 0.2 * rnd.uniform(-1, 1) * math.exp(-i / RATE * 200) for i in range(n)])
    # Scribble: scratchy noise bursts, looping.
    n = int(RATE * 0.8)
    hp_prev = 0.0
    scr = []
    for i in range(n):
        v = rnd.uniform(-1, 1)
        hp = v - hp_prev
        hp_prev = v
        scr.append(hp * (0.4 + 0.6 * max(0, math.sin(i / RATE * 2 * math.pi * 6)) ** 2))
    write_wav(os.path.join(s, "GlassScribble.wav"), scr)
    # Win: a rising arpeggio with a sparkle.
    notes = [523.25, 659.25, 783.99, 1046.5]
    win = []
    for k, f in enumerate(notes):
        m = int(RATE * (0.14 if k < 3 else 0.5))
        for i in range(m):
            e = min(1, i / (RATE * 0.005)) * math.exp(-i / RATE * (9 if k < 3 else 4))
            win.append(e * (math.sin(2 * math.pi * f * i / RATE) + 0.3 * math.sin(4 * math.pi * f * i / RATE)))
    write_wav(os.path.join(s, "GlassWin.wav"), win)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", default=os.path.join(here, "..", "..", "assets"))
    a = ap.parse_args()
    pictures(a.out)
    sounds(a.out)


if __name__ == "__main__":
    main()
