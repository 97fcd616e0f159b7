#!/usr/bin/env python3
"""Draws the game's icon: a rounded tile of the board's sequins, a diagonal stroke having
flipped the lower half to their back colour, with a glint where the stroke passed. It uses the
sequins, glints and first palette of the house adverts (tools/ads_art), drawn afresh at each
size so small icons stay sharp.

  packaging/icons/hicolor/NxN/apps/paillette.png   N = 48, 64, 128, 256, 512 (desktop menus)
  assets/UI/AppIcon.png                            128 x 128, the window's own icon

Run from anywhere:  python3 tools/icons/make_icons.py [--root DIR]
Python 3 standard library only; the output is the same on every run.
"""
import argparse
import importlib.util
import math
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))
SIZES = [48, 64, 128, 256, 512]
WINDOW_ICON = 128


def load_ads_art():
    path = os.path.join(HERE, "..", "ads_art", "make_ads_art.py")
    found = importlib.util.spec_from_file_location("make_ads_art", path)
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


def icon(art, size):
    palette = art.PALETTES[0]
    front = (palette[0], palette[1])
    back = (palette[2], palette[3])
    canvas = art.Canvas(size, size, palette[4] + (1.0,))
    rng = random.Random(7)  # the same jitter at every size, scaled with it
    radius = size * 0.155
    step_x = radius * 1.9
    step_y = radius * 1.55
    rows = int(size / step_y) + 3
    cols = int(size / step_x) + 3
    for row in range(-1, rows):
        for col in range(-1, cols):
            cx = col * step_x + (step_x * 0.5 if row % 2 else 0.0) + rng.uniform(-0.02, 0.02) * radius
            cy = row * step_y + rng.uniform(-0.02, 0.02) * radius
            # The stroke ran from the lower left to the upper right: below it, backs show.
            side = (cx / size) + (cy / size) - 1.05
            flipped = side > 0.0
            turning = 1.0 - art.smoothstep(0.0, 0.12, abs(side))
            squash = 1.0 - 0.5 * turning
            shade = rng.uniform(0.88, 1.02) + 0.15 * turning
            art.draw_sequin(canvas, cx, cy, radius, squash, front, back, flipped, shade, rng)
    art.glint(canvas, size * 0.56, size * 0.47, radius * 1.5, 0.85)
    art.glint(canvas, size * 0.30, size * 0.74, radius * 0.8, 0.5)
    round_corners(art, canvas, size * 0.2)
    return canvas


def round_corners(art, canvas, corner):
    """Clears what lies outside a rounded square inset by a small margin (antialiased)."""
    size = canvas.w
    margin = size / 24.0
    half = size / 2.0 - margin
    inner = half - corner
    for y in range(size):
        for x in range(size):
            qx = abs(x + 0.5 - size / 2.0) - inner
            qy = abs(y + 0.5 - size / 2.0) - inner
            d = math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - corner
            cover = 1.0 - art.smoothstep(-0.5, 0.5, d)
            p = canvas.px[y * size + x]
            p[3] *= cover


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(HERE, "..", ".."),
                        help="the repository's root folder (default: this tool's repository)")
    args = parser.parse_args()
    root = os.path.normpath(args.root)
    art = load_ads_art()
    for size in SIZES:
        folder = os.path.join(root, "packaging", "icons", "hicolor", "%dx%d" % (size, size), "apps")
        os.makedirs(folder, exist_ok=True)
        canvas = icon(art, size)
        canvas.write_png(os.path.join(folder, "paillette.png"))
        print("wrote", os.path.join(folder, "paillette.png"))
        if size == WINDOW_ICON:
            ui = os.path.join(root, "assets", "UI")
            os.makedirs(ui, exist_ok=True)
            canvas.write_png(os.path.join(ui, "AppIcon.png"))
            print("wrote", os.path.join(ui, "AppIcon.png"))


if __name__ == "__main__":
    main()
