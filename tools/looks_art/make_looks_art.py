#!/usr/bin/env python3
"""Draws the icons of the sequin-look shop into assets/Economy, in the style of the economy's
icons (full colour, soft shadow, 192 x 192 pixels):

  Sparkle    a four-pointed pink star: the sparkles, the shop's own currency.
  ShopBag    a shopping bag with a sequin on it: the way into the look shop.
  Exchange   two arrows chasing each other: the currency exchange.
  Gift       a wrapped present: promo codes.
  Sheen      a bright glint: a level of the sheen upgrade (SheenOff: the same, greyed).
  Cloth0..3  a round swatch of woven cloth in each cloth colour of the board.

It reuses the canvases of tools/ui_art and tools/economy_art (standard library only), so every
run writes the same files:
    python3 tools/looks_art/make_looks_art.py [output folder]
"""
import importlib.util
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location(
    "make_economy_art", os.path.join(HERE, "..", "economy_art", "make_economy_art.py"))
eco = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(eco)
Canvas, rounded_box, segment = eco.Canvas, eco.rounded_box, eco.segment
mix, disc, polygon, drop_shadow = eco.mix, eco.disc, eco.polygon, eco.drop_shadow

SIZE = 192
# The board's cloth colours, darkest first; the game's scene code uses the same values.
CLOTH = [(0.075, 0.065, 0.085), (0.30, 0.05, 0.12), (0.08, 0.15, 0.34), (0.04, 0.22, 0.13)]


def star(cx, cy, outer, inner, points):
    """Distance to a star, as the smaller of the distances to its kite-shaped points."""
    kites = []
    for i in range(points):
        a = -math.pi / 2 + i * 2 * math.pi / points
        b0, b1 = a - math.pi / points, a + math.pi / points
        kites.append(polygon([(cx + inner * math.cos(b0), cy + inner * math.sin(b0)),
                              (cx + outer * math.cos(a), cy + outer * math.sin(a)),
                              (cx + inner * math.cos(b1), cy + inner * math.sin(b1)),
                              (cx, cy)]))
    return lambda x, y: min(k(x, y) for k in kites)


def sparkle(size=SIZE, light=(1.0, 0.70, 0.86), dark=(0.90, 0.26, 0.58), glint=True):
    c = Canvas(size, size)
    cx, cy = size / 2.0, size / 2.0 - 4
    shape = star(cx, cy, 78, 22, 4)
    drop_shadow(c, shape)
    c.shape(shape, shade=lambda x, y: mix(light, dark, (x - cx + y - cy + 80) / 160.0))
    c.shape(star(cx - 6, cy - 6, 40, 10, 4), rgb=(1.0, 1.0, 1.0), alpha=0.45)
    if glint:
        c.shape(star(cx + 48, cy - 46, 18, 5, 4), rgb=(1.0, 0.92, 0.55))
    return c


def sheen(size=SIZE):
    return sparkle(size, light=(1.0, 0.95, 0.60), dark=(0.98, 0.66, 0.12))


def sheen_off(size=SIZE):
    return sparkle(size, light=(0.86, 0.85, 0.90), dark=(0.62, 0.60, 0.70), glint=False)


def shop_bag(size=SIZE):
    c = Canvas(size, size)
    cx = size / 2.0
    body = lambda x, y: rounded_box(x, y, cx, 112, 66, 56, 16)
    handle = lambda x, y: max(abs(math.hypot(x - cx, y - 58) - 34) - 7, y - 62)
    drop_shadow(c, lambda x, y: min(body(x, y), handle(x, y)))
    c.shape(handle, rgb=(0.62, 0.22, 0.48))
    c.shape(body, shade=lambda x, y: mix((1.0, 0.50, 0.66), (0.86, 0.24, 0.50), (y - 56) / 112.0))
    c.shape(lambda x, y: max(rounded_box(x, y, cx, 66, 66, 10, 8), body(x, y)), rgb=(0.70, 0.18, 0.44), alpha=0.5)
    # A sequin on the bag.
    c.shape(disc(cx, 118, 30), shade=lambda x, y: mix((1.0, 0.92, 0.50), (0.96, 0.64, 0.12), (y - 88) / 60.0))
    c.shape(lambda x, y: abs(math.hypot(x - cx, y - 118) - 17) - 3, rgb=(0.90, 0.56, 0.08), alpha=0.8)
    c.shape(disc(cx - 9, 108, 7), rgb=(1.0, 1.0, 0.92), alpha=0.8)
    return c


def exchange(size=SIZE):
    c = Canvas(size, size)
    cx, cy, r = size / 2.0, size / 2.0 - 4, 58.0

    def arc(x, y, start):
        a = (math.atan2(y - cy, x - cx) - start) % (2 * math.pi)
        band = abs(math.hypot(x - cx, y - cy) - r) - 12
        return band if a < math.pi * 0.78 else 1e9

    def head(start):
        a = start + math.pi * 0.78
        hx, hy = cx + r * math.cos(a), cy + r * math.sin(a)
        tx, ty = -math.sin(a), math.cos(a)
        nx, ny = math.cos(a), math.sin(a)
        return polygon([(hx + nx * 28, hy + ny * 28), (hx + tx * 34, hy + ty * 34), (hx - nx * 28, hy - ny * 28)])

    whole = lambda x, y: min(arc(x, y, 0.3), arc(x, y, 0.3 + math.pi), head(0.3)(x, y), head(0.3 + math.pi)(x, y))
    drop_shadow(c, whole)
    c.shape(lambda x, y: min(arc(x, y, 0.3), head(0.3)(x, y)), rgb=(1.0, 0.72, 0.16))
    c.shape(lambda x, y: min(arc(x, y, 0.3 + math.pi), head(0.3 + math.pi)(x, y)), rgb=(0.44, 0.42, 0.92))
    return c


def gift(size=SIZE):
    c = Canvas(size, size)
    cx = size / 2.0
    box = lambda x, y: rounded_box(x, y, cx, 122, 62, 46, 10)
    lid = lambda x, y: rounded_box(x, y, cx, 70, 72, 16, 8)
    bows = [disc(cx - 24, 42, 20), disc(cx + 24, 42, 20)]
    whole = lambda x, y: min(box(x, y), lid(x, y), *(b(x, y) for b in bows))
    drop_shadow(c, whole)
    for b in bows:
        c.shape(b, rgb=(1.0, 0.80, 0.26))
        c.shape(lambda x, y, b=b: b(x, y) + 9, rgb=(0.90, 0.58, 0.10))
    c.shape(box, shade=lambda x, y: mix((0.58, 0.46, 1.0), (0.40, 0.30, 0.86), (y - 76) / 92.0))
    c.shape(lid, rgb=(0.66, 0.56, 1.0))
    c.shape(lambda x, y: max(abs(x - cx) - 11, min(box(x, y), lid(x, y))), rgb=(1.0, 0.80, 0.26))
    return c


def cloth(rgb):
    def make(size=SIZE):
        c = Canvas(size, size)
        cx, cy, r = size / 2.0, size / 2.0 - 4, 74.0
        shape = disc(cx, cy, r)
        drop_shadow(c, shape)
        c.shape(lambda x, y: shape(x, y) + 0.0, rgb=(0.95, 0.93, 1.0))
        light = mix(rgb, (1.0, 1.0, 1.0), 0.22)

        def weave(x, y):
            # Alternating over-under threads: lighter where the warp lies on top.
            u, v = (x - cx) / 12.0, (y - cy) / 12.0
            over = (int(math.floor(u)) + int(math.floor(v))) % 2 == 0
            return light if over else rgb

        c.shape(lambda x, y: shape(x, y) + 8, shade=weave)
        c.shape(lambda x, y: max(disc(cx - 20, cy - 24, 40)(x, y), shape(x, y) + 8), rgb=(1.0, 1.0, 1.0), alpha=0.12)
        return c
    return make


ICONS = {"Sparkle": sparkle, "ShopBag": shop_bag, "Exchange": exchange, "Gift": gift, "Sheen": sheen,
         "SheenOff": sheen_off}
for _i, _rgb in enumerate(CLOTH):
    ICONS[f"Cloth{_i}"] = cloth(_rgb)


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
