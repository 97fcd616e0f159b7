#!/usr/bin/env python3
"""Draws the rewards' pictures into assets/Rewards: full-colour icons with a soft shadow and the
prize wheel.

  Trophy        a gold cup on a plinth: the achievements.
  Calendar      a page of a calendar with a ring binding and a star: the daily rewards.
  WheelIcon     a small prize wheel: the button that opens the wheel.
  WheelDisc     the wheel itself, eight segments in alternating colours with a studded rim;
                segment boundaries sit at every 45 degrees from the top, so segment i's middle
                is at 22.5 + 45 i degrees.
  WheelPointer  the pointer over the wheel's top, pointing down.
  Badge         a round gold seal with a tick: a goal reached.
  Brush, Camera, Clock, WaterGlass, Stars2, Stars3
                the icons of the achievements of painting, photos, time in the game, the glass
                game and the quiz's two- and three-star levels.

It reuses the canvas of tools/ui_art (standard library only), so every run writes the same
files:
    python3 tools/rewards_art/make_rewards_art.py [output folder]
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


def polygon(points):
    """Signed distance to a convex polygon given clockwise in picture coordinates (y down)."""
    edges = []
    n = len(points)
    for i in range(n):
        ax, ay = points[i]
        bx, by = points[(i + 1) % n]
        length = math.hypot(bx - ax, by - ay)
        edges.append((ax, ay, (by - ay) / length, -(bx - ax) / length))
    return lambda x, y: max((x - ax) * nx + (y - ay) * ny for ax, ay, nx, ny in edges)


def drop_shadow(c, dist, dy=6, blur=7, alpha=0.30):
    c.shadow(lambda x, y: dist(x, y - dy), blur, alpha)


GOLD, GOLD_DARK, GOLD_LIGHT = (1.0, 0.80, 0.26), (0.86, 0.54, 0.08), (1.0, 0.94, 0.62)


def trophy(size=SIZE):
    c = Canvas(size, size)
    cx = size / 2.0
    cup = lambda x, y: max(disc(cx, 62, 56)(x, y), 40 - y)  # a bowl: the lower part of a disc
    rim = lambda x, y: rounded_box(x, y, cx, 40, 58, 8, 6)
    stem = lambda x, y: rounded_box(x, y, cx, 124, 10, 14, 3)
    foot = lambda x, y: rounded_box(x, y, cx, 146, 40, 9, 5)
    plinth = lambda x, y: rounded_box(x, y, cx, 166, 54, 12, 6)
    handles = lambda x, y: min(abs(math.hypot(x - (cx - 56), y - 66) - 20) - 6,
                               abs(math.hypot(x - (cx + 56), y - 66) - 20) - 6)
    handles_cut = lambda x, y: max(handles(x, y), -cup(x, y) - 0.5, y - 92)
    whole = lambda x, y: min(cup(x, y), rim(x, y), stem(x, y), foot(x, y), plinth(x, y), handles_cut(x, y))
    drop_shadow(c, whole)
    c.shape(handles_cut, rgb=GOLD_DARK)
    c.shape(cup, shade=lambda x, y: mix(GOLD_LIGHT, GOLD_DARK, (x - (cx - 56)) / 112.0 * 0.6 + (y - 40) / 80.0 * 0.4))
    c.shape(rim, rgb=GOLD)
    c.shape(stem, rgb=GOLD_DARK)
    c.shape(foot, rgb=GOLD)
    c.shape(plinth, shade=lambda x, y: mix((0.56, 0.36, 0.78), (0.38, 0.22, 0.58), (y - 154) / 24.0))
    # A star on the cup and a shine.
    star = []
    for k in range(10):
        r = 20 if k % 2 == 0 else 8.5
        a = -math.pi / 2 + k * math.pi / 5
        star.append((cx + r * math.cos(a), 74 + r * math.sin(a)))
    for k in range(5):  # the star as five convex kites
        tip, left, right = star[2 * k], star[2 * k - 1], star[(2 * k + 1) % 10]
        c.shape(polygon([tip, right, (cx, 74), left]), rgb=(1.0, 0.98, 0.86))
    c.shape(lambda x, y: max(disc(cx - 26, 60, 16)(x, y), cup(x, y) + 6), rgb=(1.0, 1.0, 1.0), alpha=0.35)
    return c


def calendar(size=SIZE):
    c = Canvas(size, size)
    cx = size / 2.0
    page = lambda x, y: rounded_box(x, y, cx, 104, 72, 66, 18)
    drop_shadow(c, page)
    c.shape(page, rgb=(1.0, 1.0, 1.0))
    band = lambda x, y: max(page(x, y), y - 72)
    c.shape(band, shade=lambda x, y: mix((1.0, 0.46, 0.62), (0.88, 0.24, 0.48), (y - 38) / 34.0))
    for rx in (cx - 36, cx + 36):
        c.shape(lambda x, y, rx=rx: rounded_box(x, y, rx, 36, 8, 20, 8), rgb=(0.36, 0.26, 0.52))
    # The day's star.
    star = []
    for k in range(10):
        r = 28 if k % 2 == 0 else 12
        a = -math.pi / 2 + k * math.pi / 5
        star.append((cx + r * math.cos(a), 118 + r * math.sin(a)))
    for k in range(5):
        tip, left, right = star[2 * k], star[2 * k - 1], star[(2 * k + 1) % 10]
        c.shape(polygon([tip, right, (cx, 118), left]), rgb=GOLD)
    return c


SEGMENT_COLOURS = [(1.0, 0.46, 0.62), (1.0, 0.84, 0.36), (0.56, 0.42, 0.92), (0.46, 0.86, 0.78)]


def wheel(size, segments=8, studs=True, shadow=True):
    c = Canvas(size, size)
    cx = cy = size / 2.0
    outer = size / 2.0 - (10 if shadow else 2)
    rim_width = outer * 0.09
    inner = outer - rim_width
    if shadow:
        drop_shadow(c, disc(cx, cy, outer), dy=max(3, size // 80), blur=max(4, size // 60))
    c.shape(disc(cx, cy, outer), shade=lambda x, y: mix(GOLD_LIGHT, GOLD_DARK, (y - cy + outer) / (2 * outer)))
    step = 2 * math.pi / segments

    def wedge(k):
        # Angles from the top, clockwise on screen (y points down in the picture).
        a0, a1 = k * step, (k + 1) * step
        mid, half = (a0 + a1) / 2.0, step / 2.0

        def dist(x, y):
            dx, dy = x - cx, cy - y
            r = math.hypot(dx, dy)
            a = math.atan2(dx, dy)  # 0 at the top, growing clockwise
            off = (a - mid + math.pi) % (2 * math.pi) - math.pi
            angular = (abs(off) - half) * max(r, 1.0)
            return max(r - inner, angular)

        return dist

    for k in range(segments):
        colour = SEGMENT_COLOURS[k % len(SEGMENT_COLOURS)]
        c.shape(wedge(k), shade=lambda x, y, colour=colour: mix(colour, mix(colour, (1.0, 1.0, 1.0), 0.45),
                                                                  1.0 - math.hypot(x - cx, y - cy) / inner))
    # Thin lines between the segments.
    for k in range(segments):
        a = k * step
        ex, ey = cx + inner * math.sin(a), cy - inner * math.cos(a)
        c.shape(lambda x, y, ex=ex, ey=ey: segment(x, y, cx, cy, ex, ey) - max(1.0, size / 320.0),
                rgb=(1.0, 1.0, 1.0), alpha=0.85)
    if studs:
        for k in range(segments * 2):
            a = k * step / 2.0
            sx, sy = cx + (inner + rim_width / 2.0) * math.sin(a), cy - (inner + rim_width / 2.0) * math.cos(a)
            c.shape(disc(sx, sy, rim_width * 0.26), rgb=(1.0, 0.99, 0.90))
    hub = outer * 0.13
    c.shape(disc(cx, cy, hub), shade=lambda x, y: mix(GOLD_LIGHT, GOLD_DARK, (y - cy + hub) / (2 * hub)))
    c.shape(disc(cx, cy, hub * 0.45), rgb=(1.0, 0.98, 0.88))
    return c


def wheel_disc():
    return wheel(512)


def wheel_icon(size=SIZE):
    c = wheel(size, segments=8, studs=False)
    # The pointer on top.
    cx = size / 2.0
    c.shape(polygon([(cx - 16, 4), (cx + 16, 4), (cx, 34)]), rgb=(0.36, 0.26, 0.52))
    return c


def wheel_pointer(w=96, h=120):
    c = Canvas(w, h)
    cx = w / 2.0
    shape = lambda x, y: min(polygon([(cx - 34, 30), (cx + 34, 30), (cx, h - 8)])(x, y), disc(cx, 34, 30)(x, y))
    drop_shadow(c, shape, dy=4, blur=5)
    c.shape(shape, shade=lambda x, y: mix((0.50, 0.36, 0.72), (0.30, 0.20, 0.46), y / h))
    c.shape(disc(cx, 34, 12), rgb=(1.0, 0.96, 0.80))
    return c


def badge(size=96):
    c = Canvas(size, size)
    cx = cy = size / 2.0
    r = size / 2.0 - 6
    drop_shadow(c, disc(cx, cy, r), dy=3, blur=4)
    c.shape(disc(cx, cy, r), shade=lambda x, y: mix(GOLD_LIGHT, GOLD_DARK, (y - cy + r) / (2 * r)))
    tick = lambda x, y: min(segment(x, y, cx - r * 0.45, cy, cx - r * 0.1, cy + r * 0.38),
                            segment(x, y, cx - r * 0.1, cy + r * 0.38, cx + r * 0.5, cy - r * 0.35)) - r * 0.12
    c.shape(tick, rgb=(1.0, 1.0, 1.0))
    return c


def star_points(cx, cy, outer, inner):
    points = []
    for k in range(10):
        r = outer if k % 2 == 0 else inner
        a = -math.pi / 2 + k * math.pi / 5
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return points


def draw_star(c, cx, cy, outer, rgb=GOLD):
    pts = star_points(cx, cy, outer, outer * 0.42)
    whole = lambda x, y: min(polygon([pts[2 * k], pts[(2 * k + 1) % 10], (cx, cy), pts[2 * k - 1]])(x, y)
                             for k in range(5))
    drop_shadow(c, whole, dy=4, blur=4, alpha=0.25)
    for k in range(5):
        c.shape(polygon([pts[2 * k], pts[(2 * k + 1) % 10], (cx, cy), pts[2 * k - 1]]), rgb=rgb)
    c.shape(lambda x, y: max(whole(x, y) + 0.0, disc(cx - outer * 0.2, cy - outer * 0.25, outer * 0.35)(x, y)),
            rgb=(1.0, 0.98, 0.86), alpha=0.5)


def stars(count, size=SIZE):
    c = Canvas(size, size)
    if count == 2:
        draw_star(c, 62, 104, 46)
        draw_star(c, 130, 88, 46)
    else:
        draw_star(c, 46, 116, 36)
        draw_star(c, 146, 116, 36)
        draw_star(c, 96, 78, 46)
    return c


def brush(size=SIZE):
    c = Canvas(size, size)
    # A round brush on a slant: the wooden handle, the metal ferrule, the painted tip.
    ax, ay, bx, by = 150, 36, 76, 124
    handle = lambda x, y: segment(x, y, ax, ay, bx + 16, by - 18) - 11
    ferrule = lambda x, y: segment(x, y, bx + 18, by - 20, bx, by) - 15
    tip = lambda x, y: min(segment(x, y, bx, by, 50, 156) - 13, disc(50, 156, 13)(x, y))
    whole = lambda x, y: min(handle(x, y), ferrule(x, y), tip(x, y))
    drop_shadow(c, whole)
    c.shape(handle, shade=lambda x, y: mix((0.62, 0.40, 0.92), (0.44, 0.26, 0.72), (x - 80) / 80.0))
    c.shape(ferrule, rgb=(0.80, 0.82, 0.90))
    c.shape(tip, shade=lambda x, y: mix((1.0, 0.46, 0.62), (0.88, 0.24, 0.48), (y - 120) / 50.0))
    c.shape(disc(40, 176, 9), rgb=(1.0, 0.46, 0.62))
    return c


def camera(size=SIZE):
    c = Canvas(size, size)
    cx, cy = size / 2.0, size / 2.0 + 8
    body = lambda x, y: min(rounded_box(x, y, cx, cy, 78, 52, 20), rounded_box(x, y, cx - 30, cy - 56, 26, 12, 6))
    drop_shadow(c, body)
    c.shape(body, shade=lambda x, y: mix((0.56, 0.42, 0.92), (0.38, 0.24, 0.70), (y - cy + 64) / 116.0))
    c.shape(disc(cx + 6, cy, 38), rgb=(1.0, 1.0, 1.0))
    c.shape(disc(cx + 6, cy, 28), shade=lambda x, y: mix((0.46, 0.86, 0.98), (0.20, 0.46, 0.80), (y - cy + 28) / 56.0))
    c.shape(disc(cx - 4, cy - 10, 8), rgb=(1.0, 1.0, 1.0), alpha=0.8)
    c.shape(disc(cx + 58, cy - 34, 7), rgb=GOLD)
    return c


def clock(size=SIZE):
    c = Canvas(size, size)
    cx, cy, r = size / 2.0, size / 2.0 - 2, 74
    drop_shadow(c, disc(cx, cy, r))
    c.shape(disc(cx, cy, r), shade=lambda x, y: mix((1.0, 0.46, 0.62), (0.88, 0.24, 0.48), (y - cy + r) / (2 * r)))
    c.shape(disc(cx, cy, r - 12), rgb=(1.0, 1.0, 1.0))
    for k in range(12):
        a = k * math.pi / 6
        l = 10 if k % 3 == 0 else 5
        x0, y0 = cx + (r - 20) * math.sin(a), cy - (r - 20) * math.cos(a)
        x1, y1 = cx + (r - 20 - l) * math.sin(a), cy - (r - 20 - l) * math.cos(a)
        c.shape(lambda x, y, x0=x0, y0=y0, x1=x1, y1=y1: segment(x, y, x0, y0, x1, y1) - 2.5, rgb=(0.36, 0.26, 0.52))
    c.shape(lambda x, y: segment(x, y, cx, cy, cx, cy - 42) - 5, rgb=(0.36, 0.26, 0.52))
    c.shape(lambda x, y: segment(x, y, cx, cy, cx + 30, cy + 12) - 5, rgb=(0.36, 0.26, 0.52))
    c.shape(disc(cx, cy, 8), rgb=GOLD)
    return c


def water_glass(size=SIZE):
    c = Canvas(size, size)
    cx = size / 2.0
    top, bottom = 30.0, size - 28.0
    outline = [(cx - 58, top), (cx + 58, top), (cx + 42, bottom), (cx - 42, bottom)]
    drop_shadow(c, polygon(outline))
    c.shape(polygon(outline), rgb=(0.86, 0.94, 1.0), alpha=0.9)
    level = 84.0
    t = (level - top) / (bottom - top)
    water = [(cx - 58 + 16 * t, level), (cx + 58 - 16 * t, level), (cx + 42, bottom), (cx - 42, bottom)]
    c.shape(lambda x, y: polygon(water)(x, y) + 6,
            shade=lambda x, y: mix((0.46, 0.80, 1.0), (0.22, 0.48, 0.92), (y - level) / (bottom - level)))
    c.shape(lambda x, y: max(abs(polygon(outline)(x, y)) - 3.5, y - bottom - 2), rgb=(0.60, 0.76, 0.96))
    c.shape(lambda x, y: rounded_box(x, y, cx - 34, 100, 5, 40, 5), rgb=(1.0, 1.0, 1.0), alpha=0.55)
    for bx, by, br in ((cx + 10, 130, 6), (cx - 6, 112, 4), (cx + 22, 104, 3)):
        c.shape(disc(bx, by, br), rgb=(1.0, 1.0, 1.0), alpha=0.7)
    return c


ICONS = {
    "Trophy": trophy,
    "Calendar": calendar,
    "WheelIcon": wheel_icon,
    "WheelDisc": wheel_disc,
    "WheelPointer": wheel_pointer,
    "Badge": badge,
    "Brush": brush,
    "Camera": camera,
    "Clock": clock,
    "WaterGlass": water_glass,
    "Stars2": lambda: stars(2),
    "Stars3": lambda: stars(3),
}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "assets", "Rewards")
    os.makedirs(out, exist_ok=True)
    for name, make in ICONS.items():
        canvas = make()
        with open(os.path.join(out, name + ".png"), "wb") as f:
            f.write(canvas.png())
        print(f"{name}.png {canvas.w}x{canvas.h}")


if __name__ == "__main__":
    main()
