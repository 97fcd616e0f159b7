#!/usr/bin/env python3
"""Generates the sequin mask textures under assets/Masks/.

For every shape number N it writes
  Mask0N.png          face-1 mask: white disc of the shape with a soft rim, edge in alpha
  Mask0N_1.png        face-0 mask: the same shape, the back of the sequin (duller rim)
  Mask0N_shadow.png   soft blurred shadow of the shape (black, shadow strength in alpha)
and a "<name>.texture.json" beside each one (mipmaps on, edges clamped).

The board shader cuts each face where the mask alpha falls below one half and multiplies the
picture by the mask colour, so the alpha carries an anti-aliased outline and the colour a subtle
rim. The shadow quad is PieceTemplate::kShadowSize times the face, so the shadow shape is drawn
at 1 / that size of its texture.

Run from anywhere:  python3 tools/masks/make_masks.py [--out DIR] [--size PX]
Python 3 standard library only; the output is the same on every run.
"""
import argparse
import json
import math
import os
import struct
import zlib

SHAPES = ["round", "hexagon", "square", "heart", "star"]
SHADOW_QUAD = 1.2       # PieceTemplate::kShadowSize
SHAPE_RADIUS = 0.48     # half the shape's width, in face units (the face quad is 1 x 1)
SUPERSAMPLE = 4         # samples per pixel side for the anti-aliased edge
SHADOW_ALPHA = 0.55


# ---- signed distances (negative inside), shape radius 1 ----

def sd_round(x, y):
    return math.hypot(x, y) - 1.0


def sd_hexagon(x, y):
    # Flat sides left and right, points up and down; slightly rounded corners.
    k = (-0.866025404, 0.5, 0.577350269)
    r = 0.88
    px, py = abs(y), abs(x)
    d = 2.0 * min(k[0] * px + k[1] * py, 0.0)
    px -= d * k[0]
    py -= d * k[1]
    px -= min(max(px, -k[2] * r), k[2] * r)
    py -= r
    return math.copysign(math.hypot(px, py), py) - 0.08


def sd_square(x, y):
    b, rounding = 0.86, 0.14
    qx, qy = abs(x) - b + rounding, abs(y) - b + rounding
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - rounding


def sd_heart(x, y):
    # A classic heart outline, point down, fitted to the unit circle.
    k = 1.62
    x, y = abs(x) / k, (y + 0.9) / k
    if x + y > 1.0:
        return (math.hypot(x - 0.25, y - 0.75) - math.sqrt(2.0) / 4.0) * k
    d1 = (x * x + (y - 1.0) ** 2)
    t = max(x + y, 0.0) * 0.5
    d2 = (x - t) ** 2 + (y - t) ** 2
    return math.sqrt(min(d1, d2)) * math.copysign(1.0, x - y) * k


def sd_star(x, y):
    # Five points, one straight up, softened tips.
    n, m = 5, 2.3
    r = 1.0
    an = math.pi / n
    en = math.pi / m
    acs = (math.cos(an), math.sin(an))
    ecs = (math.cos(en), math.sin(en))
    bn = (math.atan2(x, y) % (2.0 * an)) - an
    length = math.hypot(x, y)
    px, py = length * math.cos(bn), length * abs(math.sin(bn))
    px -= r * acs[0]
    py -= r * acs[1]
    h = min(max(-(px * ecs[0] + py * ecs[1]), 0.0), r * acs[1] / ecs[1])
    px += ecs[0] * h
    py += ecs[1] * h
    return math.hypot(px, py) * math.copysign(1.0, px) - 0.04


SDF = {"round": sd_round, "hexagon": sd_hexagon, "square": sd_square,
       "heart": sd_heart, "star": sd_star}


def smoothstep(e0, e1, v):
    t = min(max((v - e0) / (e1 - e0), 0.0), 1.0)
    return t * t * (3.0 - 2.0 * t)


# ---- images ----

def coverage_and_depth(sdf, size, extent):
    """Per pixel: the fraction of samples inside the shape and the mean depth inside (shape
    units). extent is the half-width of the texture in shape units."""
    cover = [[0.0] * size for _ in range(size)]
    depth = [[0.0] * size for _ in range(size)]
    n = SUPERSAMPLE
    for row in range(size):          # row 0 = top of the picture
        for col in range(size):
            inside = 0
            dsum = 0.0
            for sy in range(n):
                for sx in range(n):
                    u = (col + (sx + 0.5) / n) / size
                    v = 1.0 - (row + (sy + 0.5) / n) / size
                    x = (u * 2.0 - 1.0) * extent
                    y = (v * 2.0 - 1.0) * extent
                    d = sdf(x, y)
                    if d < 0.0:
                        inside += 1
                        dsum += -d
            cover[row][col] = inside / (n * n)
            depth[row][col] = dsum / inside if inside else 0.0
    return cover, depth


def face_pixels(cover, depth, back):
    """White face with a rim: darker toward the edge, a thin bright ring just inside it, and a
    darkened bent edge. The back face has a duller ring."""
    ring_at, ring_gain = (0.10, 0.05) if back else (0.08, 0.10)
    edge_value = 0.72
    out = []
    for crow, drow in zip(cover, depth):
        line = []
        for c, d in zip(crow, drow):
            if c <= 0.0:
                value = edge_value  # matches the edge so filtering leaves no dark fringe
            else:
                value = 1.0 - 0.10 * smoothstep(0.45, 0.0, d)
                value += ring_gain * math.exp(-((d - ring_at) / 0.03) ** 2)
                value -= (1.0 - edge_value) * smoothstep(0.05, 0.0, d)
                value = min(max(value, 0.0), 1.0)
            g = round(value * 255)
            line.append((g, g, g, round(c * 255)))
        out.append(line)
    return out


def blur(img, radius, passes=3):
    """Repeated box blur (close to a Gaussian) of a square float image, clamped edges."""
    size = len(img)
    for _ in range(passes):
        for axis in (0, 1):
            res = [[0.0] * size for _ in range(size)]
            for a in range(size):
                for b in range(size):
                    total = 0.0
                    for k in range(-radius, radius + 1):
                        j = min(max(b + k, 0), size - 1)
                        total += img[a][j] if axis == 0 else img[j][a]
                    if axis == 0:
                        res[a][b] = total / (2 * radius + 1)
                    else:
                        res[b][a] = total / (2 * radius + 1)
            img = res
    return img


def shadow_pixels(cover, size):
    soft = blur(cover, max(1, size // 40))
    return [[(0, 0, 0, round(min(max(v, 0.0), 1.0) * SHADOW_ALPHA * 255)) for v in row] for row in soft]


def write_png(path, pixels):
    height, width = len(pixels), len(pixels[0])
    raw = bytearray()
    for row in pixels:
        raw.append(0)  # no filter
        for r, g, b, a in row:
            raw += bytes((r, g, b, a))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def write_settings(path):
    with open(path, "w") as f:
        json.dump({"version": 1, "mipmaps": True, "wrapMode": "Clamp", "filterMode": "Bilinear"}, f)
        f.write("\n")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default_out = os.path.normpath(os.path.join(here, "..", "..", "assets", "Masks"))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", default=default_out)
    parser.add_argument("--size", type=int, default=128)
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)

    face_extent = 0.5 / SHAPE_RADIUS                 # texture half-width in shape units
    shadow_extent = face_extent * SHADOW_QUAD
    for number, shape in enumerate(SHAPES):
        base = os.path.join(args.out, "Mask0%d" % number)
        cover, depth = coverage_and_depth(SDF[shape], args.size, face_extent)
        # Depth in face units, so the rim has the same width on every shape.
        depth = [[d * SHAPE_RADIUS for d in row] for row in depth]
        write_png(base + ".png", face_pixels(cover, depth, back=False))
        write_png(base + "_1.png", face_pixels(cover, depth, back=True))
        shadow_cover, _ = coverage_and_depth(SDF[shape], args.size, shadow_extent)
        write_png(base + "_shadow.png", shadow_pixels(shadow_cover, args.size))
        for suffix in ("", "_1", "_shadow"):
            write_settings(base + suffix + ".texture.json")
        print("wrote %s (%s)" % (base, shape))


if __name__ == "__main__":
    main()
