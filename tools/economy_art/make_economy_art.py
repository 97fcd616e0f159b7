#!/usr/bin/env python3
"""Draws the economy's icons into assets/Economy: full-colour pictures (not tinted) with a soft
shadow, 192 x 192 pixels each.

  Coin       a gold coin with a raised rim and an embossed sequin.
  Crystal    a faceted violet-blue gem.
  VideoSign  a rounded screen with a play triangle: "watch a video".
  Chest      a wooden chest with gold bands and a lock: the free reward.
  CoinStack  three coins stacked: the price sign of shop locks.

It reuses the canvas of tools/ui_art (standard library only), so every run writes the same
files:
    python3 tools/economy_art/make_economy_art.py [output folder]
"""
import importlib.util
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("make_ui_art", os.path.join(HERE, "..", "ui_art", "make_ui_art.py"))
ui = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(ui)
Canvas, rounded_box, segment = ui.Canvas, ui.rounded_box, ui.segment

SIZE = 192


def mix(a, b, t):
    t = min(1.0, max(0.0, t))
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def disc(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ellipse(cx, cy, rx, ry):
    # Scaled distance: good enough for one pixel of antialiasing on these sizes.
    return lambda x, y: (math.hypot((x - cx) / rx, (y - cy) / ry) - 1.0) * min(rx, ry)


def polygon(points):
    """Signed distance to a convex polygon given clockwise in picture coordinates (y down)."""
    edges = []
    n = len(points)
    for i in range(n):
        ax, ay = points[i]
        bx, by = points[(i + 1) % n]
        length = math.hypot(bx - ax, by - ay)
        # Outward normal for clockwise order with y pointing down.
        edges.append((ax, ay, (by - ay) / length, -(bx - ax) / length))

    def dist(x, y):
        return max((x - ax) * nx + (y - ay) * ny for ax, ay, nx, ny in edges)

    return dist


def drop_shadow(c, dist, dy=6, blur=7, alpha=0.30):
    c.shadow(lambda x, y: dist(x, y - dy), blur, alpha)


def coin(size=SIZE):
    c = Canvas(size, size)
    cx, cy, r = size / 2.0, size / 2.0 - 4, size / 2.0 - 14
    drop_shadow(c, disc(cx, cy, r))
    rim_dark, rim_light = (0.86, 0.52, 0.08), (1.0, 0.80, 0.25)
    c.shape(disc(cx, cy, r), shade=lambda x, y: mix(rim_light, rim_dark, (y - (cy - r)) / (2 * r)))
    face_top, face_bottom = (1.0, 0.88, 0.38), (0.98, 0.68, 0.14)
    c.shape(disc(cx, cy, r * 0.82), shade=lambda x, y: mix(face_top, face_bottom, (y - (cy - r)) / (2 * r)))
    # The embossed sequin: a ring and a highlight crescent.
    c.shape(lambda x, y: abs(math.hypot(x - cx, y - cy) - r * 0.50) - r * 0.07, rgb=(0.90, 0.58, 0.10), alpha=0.9)
    c.shape(disc(cx, cy, r * 0.18), rgb=(0.90, 0.58, 0.10), alpha=0.85)
    c.shape(lambda x, y: max(disc(cx - r * 0.2, cy - r * 0.25, r * 0.62)(x, y),
                             -disc(cx - r * 0.05, cy - r * 0.1, r * 0.62)(x, y)),
            rgb=(1.0, 0.98, 0.85), alpha=0.75)
    return c


def crystal(size=SIZE):
    c = Canvas(size, size)
    cx = size / 2.0
    top, girdle, bottom = 30.0, 74.0, size - 26.0
    w_top, w_girdle = 44.0, 74.0
    outline = [(cx - w_top, top), (cx + w_top, top), (cx + w_girdle, girdle), (cx, bottom), (cx - w_girdle, girdle)]
    drop_shadow(c, polygon(outline))
    c.shape(polygon(outline), rgb=(0.36, 0.34, 0.86))
    # Facets, light from the upper left.
    facets = [
        ([(cx - w_top, top), (cx - 14, top), (cx - 30, girdle), (cx - w_girdle, girdle)], (0.62, 0.74, 1.0)),
        ([(cx - 14, top), (cx + 14, top), (cx + 30, girdle), (cx - 30, girdle)], (0.78, 0.86, 1.0)),
        ([(cx + 14, top), (cx + w_top, top), (cx + w_girdle, girdle), (cx + 30, girdle)], (0.52, 0.58, 0.98)),
        ([(cx - w_girdle, girdle), (cx - 30, girdle), (cx, bottom)], (0.46, 0.52, 0.96)),
        ([(cx - 30, girdle), (cx + 30, girdle), (cx, bottom)], (0.58, 0.60, 1.0)),
        ([(cx + 30, girdle), (cx + w_girdle, girdle), (cx, bottom)], (0.34, 0.30, 0.80)),
    ]
    for points, rgb in facets:
        c.shape(polygon(points), rgb=rgb, alpha=0.95)
    # Facet edges.
    lines = [((cx - 14, top), (cx - 30, girdle)), ((cx + 14, top), (cx + 30, girdle)),
             ((cx - w_girdle, girdle), (cx + w_girdle, girdle)), ((cx - 30, girdle), (cx, bottom)),
             ((cx + 30, girdle), (cx, bottom))]
    for (ax, ay), (bx, by) in lines:
        c.shape(lambda x, y, ax=ax, ay=ay, bx=bx, by=by: segment(x, y, ax, ay, bx, by) - 1.2,
                rgb=(0.92, 0.95, 1.0), alpha=0.55)
    # A sparkle.
    sx, sy = cx - 34, top + 18
    c.shape(lambda x, y: min(segment(x, y, sx - 12, sy, sx + 12, sy), segment(x, y, sx, sy - 12, sx, sy + 12)) - 2.2,
            rgb=(1.0, 1.0, 1.0), alpha=0.9)
    return c


def video_sign(size=SIZE):
    c = Canvas(size, size)
    cx, cy = size / 2.0, size / 2.0 - 4
    screen = lambda x, y: rounded_box(x, y, cx, cy, 78, 58, 26)
    drop_shadow(c, screen)
    c.shape(screen, shade=lambda x, y: mix((1.0, 0.46, 0.62), (0.86, 0.22, 0.48), (y - cy + 58) / 116.0))
    c.shape(lambda x, y: rounded_box(x, y, cx, cy - 34, 66, 14, 12), rgb=(1.0, 1.0, 1.0), alpha=0.18)
    tri = [(cx - 20, cy - 32), (cx + 34, cy), (cx - 20, cy + 32)]
    c.shape(lambda x, y: polygon(tri)(x, y) - 4.0, rgb=(1.0, 1.0, 1.0))
    return c


def chest(size=SIZE):
    c = Canvas(size, size)
    cx = size / 2.0
    left, right = 22.0, size - 22.0
    lid_top, seam, bottom = 44.0, 96.0, size - 30.0
    hw = (right - left) / 2.0
    body = lambda x, y: rounded_box(x, y, cx, (seam + bottom) / 2.0, hw, (bottom - seam) / 2.0, 10)
    lid = lambda x, y: max(rounded_box(x, y, cx, (lid_top + seam) / 2.0 + 6, hw, (seam - lid_top) / 2.0 + 6, 30),
                           y - seam)
    whole = lambda x, y: min(body(x, y), lid(x, y))
    drop_shadow(c, whole)
    wood_light, wood_dark = (0.78, 0.48, 0.24), (0.56, 0.30, 0.14)
    c.shape(body, shade=lambda x, y: mix(wood_light, wood_dark, (y - seam) / (bottom - seam)))
    c.shape(lid, shade=lambda x, y: mix((0.88, 0.58, 0.30), wood_light, (y - lid_top) / (seam - lid_top)))
    # Planks.
    for py in (seam + 26, seam + 50):
        c.shape(lambda x, y, py=py: max(abs(y - py) - 1.2, body(x, y) + 4), rgb=(0.44, 0.24, 0.10), alpha=0.55)
    gold, gold_dark = (1.0, 0.82, 0.30), (0.88, 0.58, 0.12)
    # Bands: the seam and two uprights.
    c.shape(lambda x, y: max(abs(y - seam) - 6, whole(x, y)), rgb=gold_dark)
    for bx in (left + 30, right - 30):
        c.shape(lambda x, y, bx=bx: max(abs(x - bx) - 9, whole(x, y)),
                shade=lambda x, y: mix(gold, gold_dark, (y - lid_top) / (bottom - lid_top)))
    # The lock.
    c.shape(lambda x, y: rounded_box(x, y, cx, seam + 8, 17, 21, 6), rgb=gold)
    c.shape(lambda x, y: rounded_box(x, y, cx, seam + 8, 17, 21, 6) + 3, rgb=(1.0, 0.9, 0.5))
    c.shape(disc(cx, seam + 3, 5), rgb=(0.40, 0.22, 0.08))
    c.shape(lambda x, y: rounded_box(x, y, cx, seam + 14, 2.5, 8, 2), rgb=(0.40, 0.22, 0.08))
    # Shine on the lid.
    c.shape(lambda x, y: max(rounded_box(x, y, cx - 10, lid_top + 16, hw - 40, 5, 5), lid(x, y)),
            rgb=(1.0, 0.95, 0.85), alpha=0.35)
    return c


def coin_stack(size=SIZE):
    c = Canvas(size, size)
    cx, rx, ry, thick = size / 2.0, 62.0, 24.0, 22.0
    bases = [size - 48.0, size - 48.0 - thick, size - 48.0 - 2 * thick]
    whole = lambda x, y: min(min(ellipse(cx, b, rx, ry)(x, y), rounded_box(x, y, cx, b - thick / 2, rx, thick / 2, 2))
                             for b in bases)
    drop_shadow(c, whole, dy=5)
    for b in bases:
        side = lambda x, y, b=b: min(ellipse(cx, b, rx, ry)(x, y), rounded_box(x, y, cx, b - thick / 2, rx, thick / 2, 1))
        c.shape(side, shade=lambda x, y: mix((0.98, 0.66, 0.12), (0.84, 0.48, 0.06), abs(x - cx) / rx))
        # Reeded edge.
        c.shape(lambda x, y, b=b: max(side(x, y), abs(((x - cx) % 9.0) - 4.5) - 1.1, (b - thick) - y + 4),
                rgb=(0.80, 0.46, 0.06), alpha=0.5)
        top = ellipse(cx, b - thick, rx, ry)
        c.shape(top, shade=lambda x, y, b=b: mix((1.0, 0.90, 0.42), (0.98, 0.72, 0.18), (y - (b - thick - ry)) / (2 * ry)))
        c.shape(lambda x, y, b=b: abs(ellipse(cx, b - thick, rx * 0.72, ry * 0.72)(x, y)) - 2.2,
                rgb=(0.90, 0.58, 0.10), alpha=0.8)
    return c


ICONS = {
    "Coin": coin,
    "Crystal": crystal,
    "VideoSign": video_sign,
    "Chest": chest,
    "CoinStack": coin_stack,
}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "assets", "Economy")
    os.makedirs(out, exist_ok=True)
    for name, make in ICONS.items():
        canvas = make()
        with open(os.path.join(out, name + ".png"), "wb") as f:
            f.write(canvas.png())
        print(f"{name}.png {canvas.w}x{canvas.h}")


if __name__ == "__main__":
    main()
