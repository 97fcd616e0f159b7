#!/usr/bin/env python3
"""Makes the glass game's shop content, the same bytes on every run:

  assets/Glass/Shop/Skin0..7.png      the glass skins: a tumbler filling its picture (walls at the
                                      left, right and bottom edges, open at the top), 200 x 256
                                      pixels, one world unit high (the .sprite.json beside each)
  assets/Glass/Shop/Drops0..7.png     the drop-colour swatches: a drop striped with the preset's
                                      colours, 160 x 160
  assets/Glass/Shop/Line0..7.png      the line-colour swatches: a drawn squiggle whose crumbs
                                      cycle through the preset's colours, 160 x 160
  assets/Glass/Shop/TabSkin.png, TabDrops.png, TabLine.png   the page tabs' icons (white, tinted)
  assets/Glass/Shop/ShopButton.png    the shop button's icon: a paint brush over a glass (white)
  assets/Glass/Shop/Lock.png          a padlock (white) for level-locked items
  assets/Glass/Shop/Hint.png          a light bulb (white) for the hint video button
  assets/Data/glass_shop.json         the shop's pages and items: each item's picture, lock (none,
                                      coins, crystals, video, or a level to reach) and, for the
                                      colour pages, the preset's colours

Python 3 standard library only:  python3 tools/glass_art/make_glass_shop_art.py [--out ASSETS_DIR]
"""
import argparse
import json
import math
import os
import struct
import zlib


# ---- pictures ----

def write_png(path, w, h, pixels):
    """pixels: flat list, rows top first, of (r, g, b, a) floats 0..1."""
    raw = bytearray()
    for y in range(h):
        raw.append(0)
        for x in range(w):
            r, g, b, a = pixels[y * w + x]
            raw += bytes((int(round(max(0, min(1, r)) * 255)), int(round(max(0, min(1, g)) * 255)),
                          int(round(max(0, min(1, b)) * 255)), int(round(max(0, min(1, a)) * 255))))

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def clamp(v, lo=0.0, hi=1.0):
    return lo if v < lo else hi if v > hi else v


def cover(d):
    """Coverage of a pixel whose centre lies d pixels outside a shape's edge (negative: inside)."""
    return clamp(0.5 - d)


def over(dst, src):
    """src over dst, straight alpha."""
    sr, sg, sb, sa = src
    dr, dg, db, da = dst
    a = sa + da * (1 - sa)
    if a <= 1e-6:
        return (0.0, 0.0, 0.0, 0.0)
    return ((sr * sa + dr * da * (1 - sa)) / a, (sg * sa + dg * da * (1 - sa)) / a,
            (sb * sa + db * da * (1 - sa)) / a, a)


def mix(c0, c1, t):
    return tuple(c0[i] + (c1[i] - c0[i]) * t for i in range(len(c0)))


def hexc(h, a=1.0):
    h = h.lstrip("#")
    return (int(h[0:2], 16) / 255.0, int(h[2:4], 16) / 255.0, int(h[4:6], 16) / 255.0, a)


def sd_segment(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy + 1e-9))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def sd_round_box(px, py, cx, cy, hw, hh, r):
    qx, qy = abs(px - cx) - hw + r, abs(py - cy) - hh + r
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r


def sd_drop(px, py, cx, cy, r):
    """A water drop: a circle of radius r at (cx, cy) with a point above it (y grows downwards)."""
    dx, dy = px - cx, py - cy
    circle = math.hypot(dx, dy) - r
    # The cone from the tip down to the circle's tangent points.
    tip_y = cy - 2.1 * r
    if py < cy:
        h = cy - tip_y
        t = (py - tip_y) / h
        half = r * math.sin(math.acos(r / h)) * clamp(t) * 1.02
        cone = abs(dx) - half
        cone = max(cone, tip_y - py)
        return min(circle, cone)
    return circle


# ---- glass skins ----

SKIN_W, SKIN_H = 200, 256
WALL = 13.0       # wall thickness, pixels
BOTTOM = 22.0     # base thickness
TOP_HALF = 96.0   # half width at the rim
FOOT_HALF = 80.0  # half width at the base

SKINS = [
    # name,          wall colour,        glass tint,          pattern
    ("Clear",   hexc("#d9f2ff", 0.92), hexc("#bfe6ff", 0.16), "shine"),
    ("Frost",   hexc("#c8f5e4", 0.95), hexc("#d8fff1", 0.30), "frost"),
    ("Amber",   hexc("#f5b041", 0.92), hexc("#ffd27a", 0.18), "rings"),
    ("Rose",    hexc("#ff8fb1", 0.92), hexc("#ffc2d4", 0.16), "dots"),
    ("Cobalt",  hexc("#3f6fe0", 0.94), hexc("#9fb9ff", 0.16), "flutes"),
    ("Gilded",  hexc("#e8f4ff", 0.90), hexc("#d0ecff", 0.14), "gold"),
    ("Starry",  hexc("#8e5cf0", 0.94), hexc("#c9b3ff", 0.18), "stars"),
    ("Rainbow", hexc("#ffffff", 0.95), hexc("#ffffff", 0.12), "rainbow"),
]


def glass_edges(y):
    """Left and right outer edge x of the tumbler at row y (y from the top)."""
    t = y / (SKIN_H - 1)
    half = TOP_HALF + (FOOT_HALF - TOP_HALF) * t
    return SKIN_W / 2 - half, SKIN_W / 2 + half


def star_sd(px, py, cx, cy, r):
    ang = math.atan2(py - cy, px - cx)
    d = math.hypot(px - cx, py - cy)
    k = 0.55 + 0.45 * math.cos(5 * (ang + math.pi / 2))
    return d - r * (0.5 + 0.5 * k)


def hsv(h, s, v, a=1.0):
    i = int(h * 6) % 6
    f = h * 6 - int(h * 6)
    p, q, t = v * (1 - s), v * (1 - f * s), v * (1 - (1 - f) * s)
    r, g, b = [(v, t, p), (q, v, p), (p, v, t), (p, q, v), (t, p, v), (v, p, q)][i]
    return (r, g, b, a)


def skin(index):
    name, wall, tint, pattern = SKINS[index]
    px = []
    for y in range(SKIN_H):
        left, right = glass_edges(y + 0.5)
        for x in range(SKIN_W):
            fx, fy = x + 0.5, y + 0.5
            # Signed distances: outside the outer outline, inside the cavity.
            d_out = max(left - fx, fx - right, fy - SKIN_H + 1.5, 1.5 - fy)
            d_in = max(left + WALL - fx, fx - (right - WALL), fy - (SKIN_H - BOTTOM), -fy - 10)
            outer = cover(d_out)
            solid = outer * cover(-d_in)   # wall
            cavity = outer * cover(d_in)
            c = (0.0, 0.0, 0.0, 0.0)
            if cavity > 0:
                c = over(c, (tint[0], tint[1], tint[2], tint[3] * cavity))
            if solid > 0:
                col = wall
                u = (fx - left) / max(1.0, right - left)
                if pattern == "rainbow":
                    col = hsv((fy / SKIN_H * 0.85) % 1.0, 0.55, 1.0, wall[3])
                elif pattern == "rings" and int(fy / 18) % 2 == 0:
                    col = mix(wall, hexc("#b9701c", wall[3]), 0.55)
                elif pattern == "flutes":
                    col = mix(wall, hexc("#203c8c", wall[3]), 0.5 + 0.5 * math.sin(fy * 0.35))
                elif pattern == "gold":
                    col = hexc("#f2c94c", 0.98) if fy < 26 or fy > SKIN_H - BOTTOM - 4 else wall
                # A light edge along the outer side.
                edge = cover(abs(d_out + 2.5) - 1.2)
                col = mix(col, (1, 1, 1, col[3]), 0.45 * edge)
                c = over(c, (col[0], col[1], col[2], col[3] * solid))
            # Patterns on the glass body (walls and cavity alike).
            body = outer
            if body > 0:
                if pattern == "dots":
                    gx, gy = (fx % 34) - 17, ((fy + (17 if int(fx / 34) % 2 else 0)) % 34) - 17
                    a = cover(math.hypot(gx, gy) - 6) * body
                    c = over(c, (1.0, 0.97, 0.98, 0.75 * a))
                elif pattern == "stars":
                    gx, gy = (fx % 50), ((fy + (25 if int(fx / 50) % 2 else 0)) % 50)
                    a = cover(star_sd(gx, gy, 25, 25, 11)) * body
                    c = over(c, (1.0, 0.92, 0.45, 0.9 * a))
                elif pattern == "frost":
                    n = (math.sin(fx * 12.9898 + fy * 78.233) * 43758.5453) % 1.0
                    c = over(c, (1, 1, 1, 0.20 * n * body))
                elif pattern == "shine" or pattern == "gold" or pattern == "flutes":
                    pass
                # The shine stripe every skin has, near the left wall.
                sx = left + WALL + 16
                a = cover(abs(fx - sx - (fy - 40) * 0.05) - 5) * cover(40 - fy) * cover(fy - (SKIN_H - 60)) * body
                c = over(c, (1, 1, 1, 0.55 * a))
            px.append(c)
    return px


# ---- colour presets ----

DROP_PRESETS = [
    ("Water",    ["#3fa9f5", "#5cc3ff", "#2e8ee0"]),
    ("Lemonade", ["#ffe14d", "#fff28a", "#ffd21f"]),
    ("Cherry",   ["#e8324a", "#ff5a6e"]),
    ("Mint",     ["#3ddc97", "#7df0c0"]),
    ("Grape",    ["#8e44dd", "#b073f0", "#6f2fc0"]),
    ("Orange",   ["#ff8a1f", "#ffae52"]),
    ("Cola",     ["#6b3a1e", "#8a4f2a"]),
    ("Rainbow",  ["#ff4d4d", "#ffb84d", "#f7f74d", "#4dd97a", "#4d9fff"]),
]

LINE_PRESETS = [
    ("Pencil",   ["#4a4a55"]),
    ("Crayons",  ["#ff5a5a", "#ffb13b", "#4cc96f", "#4a90ff"]),
    ("Ink",      ["#2747b8", "#3557d1"]),
    ("Candy",    ["#ff6fb5", "#ffffff"]),
    ("Forest",   ["#2f8f4e", "#6bbf59", "#a5d66b"]),
    ("Sunset",   ["#ff7b54", "#ffb26b", "#ffd56b"]),
    ("Neon",     ["#39ff14", "#00e5ff", "#ff00e6"]),
    ("Gold",     ["#d4a017", "#f2c94c", "#b8860b"]),
]

SWATCH = 160


def drop_swatch(colors):
    cols = [hexc(h) for h in colors]
    px = []
    for y in range(SWATCH):
        for x in range(SWATCH):
            fx, fy = x + 0.5, y + 0.5
            d = sd_drop(fx, fy, 80, 100, 46)
            a = cover(d)
            c = (0.0, 0.0, 0.0, 0.0)
            if a > 0:
                # Diagonal bands of the preset's colours.
                band = int(((fx + fy) / 34.0)) % len(cols)
                col = cols[band]
                # Shading: darker towards the lower right, a highlight at the upper left.
                shade = clamp(1.0 - 0.18 * clamp((fx - 60 + fy - 100) / 90.0))
                col = (col[0] * shade, col[1] * shade, col[2] * shade, 1.0)
                hl = cover(math.hypot(fx - 62, fy - 92) - 12)
                col = mix(col, (1, 1, 1, 1), 0.6 * hl)
                c = (col[0], col[1], col[2], a)
                # A dark rim keeps light colours visible on the white tile.
                rim = cover(abs(d + 2.0) - 1.6)
                c = over(c, (0.1, 0.12, 0.2, 0.35 * rim * a))
            px.append(c)
    return px


def line_points():
    pts = []
    for i in range(61):
        t = i / 60.0
        x = 22 + t * 116
        y = 80 + 34 * math.sin(t * math.pi * 2.2) * (1 - 0.3 * t)
        pts.append((x, y))
    return pts


def line_swatch(colors):
    cols = [hexc(h) for h in colors]
    pts = line_points()
    px = []
    for y in range(SWATCH):
        for x in range(SWATCH):
            fx, fy = x + 0.5, y + 0.5
            best, seg = 1e9, 0
            for i in range(len(pts) - 1):
                d = sd_segment(fx, fy, pts[i][0], pts[i][1], pts[i + 1][0], pts[i + 1][1])
                if d < best:
                    best, seg = d, i
            c = (0.0, 0.0, 0.0, 0.0)
            # The shadow, then the line as crumbs: each run of 6 points is one colour.
            sd = min(sd_segment(fx - 3, fy - 3, pts[i][0], pts[i][1], pts[i + 1][0], pts[i + 1][1])
                     for i in range(seg - 1 if seg > 0 else 0, min(seg + 2, len(pts) - 1)))
            c = over(c, (0.1, 0.1, 0.2, 0.25 * cover(sd - 9)))
            a = cover(best - 9)
            if a > 0:
                col = cols[(seg // 6 + 1) % len(cols)]
                c = over(c, (col[0], col[1], col[2], a))
                rim = cover(abs(best - 8.0) - 1.2)
                c = over(c, (0.1, 0.12, 0.2, 0.35 * rim))
            px.append(c)
    return px


# ---- interface icons (white on transparent, tinted by the widget) ----

ICON = 128


def icon(kind):
    px = []
    for y in range(ICON):
        for x in range(ICON):
            fx, fy = x + 0.5, y + 0.5
            d = 1e9
            if kind == "TabSkin" or kind == "ShopButton":
                # A tumbler outline.
                ox = 0 if kind == "TabSkin" else -14
                l0, r0 = 30 + ox, 98 + ox
                t = clamp((fy - 20) / 90.0)
                left, right = l0 + 8 * t, r0 - 8 * t
                outer = max(left - fx, fx - right, fy - 110, 20 - fy)
                inner = max(left + 10 - fx, fx - (right - 10), fy - 98, 10 - fy)
                d = max(outer, -inner)
                if kind == "ShopButton":
                    # A brush leaning on it.
                    handle = sd_segment(fx, fy, 118, 10, 80, 70) - 7
                    tip = sd_segment(fx, fy, 80, 70, 66, 92) - 11
                    d = min(max(d, -(min(handle, tip) - 6)), handle, tip)
            elif kind == "TabDrops":
                d = sd_drop(fx, fy, 64, 80, 34)
            elif kind == "TabLine":
                pts = [(16 + i * 4, 64 + 26 * math.sin(i * 0.28)) for i in range(25)]
                d = min(sd_segment(fx, fy, pts[i][0], pts[i][1], pts[i + 1][0], pts[i + 1][1])
                        for i in range(len(pts) - 1)) - 8
            elif kind == "Lock":
                body = sd_round_box(fx, fy, 64, 80, 38, 30, 8)
                arc = abs(math.hypot(fx - 64, fy - 50) - 24) - 7
                arc = max(arc, fy - 52)
                shackle = min(arc, max(abs(fx - 40) - 7, abs(fy - 58) - 8), max(abs(fx - 88) - 7, abs(fy - 58) - 8))
                hole = math.hypot(fx - 64, fy - 76) - 7
                d = min(max(body, -hole), shackle)
            elif kind == "Hint":
                bulb = math.hypot(fx - 64, fy - 52) - 34
                neck = sd_round_box(fx, fy, 64, 92, 17, 16, 4)
                d = min(bulb, neck)
                groove = abs(fy - 96) - 2.2
                d = max(d, -max(groove, abs(fx - 64) - 19))
                base = sd_round_box(fx, fy, 64, 114, 10, 5, 4)
                d = min(d, base)
                shine = abs(math.hypot(fx - 64, fy - 52) - 22) - 3
                shine = max(shine, fx - 58, fy - 50)
                d = max(d, -shine)
            a = cover(d)
            px.append((1.0, 1.0, 1.0, a))
    return px


# ---- data ----

def lock(kind, value=0):
    if kind == "none":
        return {"kind": "none"}
    if kind == "video":
        return {"kind": "video"}
    if kind == "level":
        return {"kind": "level", "level": value}
    return {"kind": kind, "price": value}


SKIN_LOCKS = [lock("none"), lock("coins", 300), lock("video"), lock("level", 5), lock("coins", 800),
              lock("crystals", 15), lock("level", 12), lock("coins", 1500)]
DROP_LOCKS = [lock("none"), lock("coins", 200), lock("video"), lock("level", 4), lock("coins", 600),
              lock("level", 9), lock("crystals", 10), lock("level", 20)]
LINE_LOCKS = [lock("none"), lock("video"), lock("coins", 250), lock("level", 3), lock("coins", 500),
              lock("level", 8), lock("crystals", 10), lock("level", 15)]


def shop_data():
    def page(name, kind, presets, locks, picture, first_lock):
        items = []
        for i, l in enumerate(locks):
            item = {"name": presets[i][0] if presets else SKINS[i][0], "picture": picture + str(i), "lock": l}
            if presets:
                item["colors"] = presets[i][1]
            if l["kind"] in ("coins", "crystals", "video"):
                item["lockItem"] = first_lock + i
            items.append(item)
        return {"name": name, "type": kind, "icon": "Glass/Shop/Tab" + {"GlassSkin": "Skin", "ColorDrop": "Drops",
                                                                          "ColorLine": "Line"}[kind],
                "items": items}

    return {
        "version": 1,
        "hintVideoItem": 60,
        "rewardVideoItem": 61,
        "pages": [
            page("GlassSkin", "GlassSkin", None, SKIN_LOCKS, "Glass/Shop/Skin", 1200),
            page("ColorDrop", "ColorDrop", DROP_PRESETS, DROP_LOCKS, "Glass/Shop/Drops", 1220),
            page("ColorLine", "ColorLine", LINE_PRESETS, LINE_LOCKS, "Glass/Shop/Line", 1240),
        ],
    }


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "assets"))
    args = parser.parse_args()
    shop = os.path.join(args.out, "Glass", "Shop")
    os.makedirs(shop, exist_ok=True)
    os.makedirs(os.path.join(args.out, "Data"), exist_ok=True)

    for i in range(len(SKINS)):
        write_png(os.path.join(shop, "Skin%d.png" % i), SKIN_W, SKIN_H, skin(i))
        with open(os.path.join(shop, "Skin%d.sprite.json" % i), "w") as f:
            f.write('{"version": 1, "pixelsPerUnit": %d}\n' % SKIN_H)
    for i, (_, colors) in enumerate(DROP_PRESETS):
        write_png(os.path.join(shop, "Drops%d.png" % i), SWATCH, SWATCH, drop_swatch(colors))
    for i, (_, colors) in enumerate(LINE_PRESETS):
        write_png(os.path.join(shop, "Line%d.png" % i), SWATCH, SWATCH, line_swatch(colors))
    for kind in ("TabSkin", "TabDrops", "TabLine", "ShopButton", "Lock", "Hint"):
        write_png(os.path.join(shop, kind + ".png"), ICON, ICON, icon(kind))
    with open(os.path.join(args.out, "Data", "glass_shop.json"), "w") as f:
        json.dump(shop_data(), f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
