#!/usr/bin/env python3
"""Makes the helix tower game's content, the same bytes on every run:

  assets/Data/helix_colors.json   the colour schemes (ball, column, plain parts, deadly parts,
                                  backdrop top and bottom)
  assets/Helix/PartTexture.png    the 512 x 512 picture every platform part is mapped onto: the
                                  ring's top in a circle of radius 200 around the centre, the
                                  outer wall in the strips along the top and bottom edges, the
                                  end caps at the right edge (white and grey: the materials tint it)
  assets/Helix/Blot0..3.png       paint splashes left by the ball (white, tinted by the scheme)
  assets/Helix/BallSkin0..4.png   the ball looks' patterns (white marks on transparent, wrapped
                                  round the sphere), and BallIcon0..4.png to choose them by
  assets/Helix/Tile.png           the picture of the game in the mini-games list
  assets/Sounds/Helix*.wav        bounce, platform thrown, platform smashed, win
  assets/Helix/HelixMusic0..1.wav two music loops (all sounds 22.05 kHz, 16-bit, mono)

Python 3 standard library only:  python3 tools/helix_art/make_helix_art.py [--out ASSETS_DIR]
"""
import argparse
import json
import math
import os
import random
import struct
import wave
import zlib


# ---- pictures ----

def write_png(path, w, h, rgba):
    """rgba: list of rows (top first) of (r, g, b, a) floats 0..1."""
    raw = bytearray()
    for row in rgba:
        raw.append(0)
        for r, g, b, a in row:
            raw += bytes((int(round(max(0, min(1, r)) * 255)), int(round(max(0, min(1, g)) * 255)),
                          int(round(max(0, min(1, b)) * 255)), int(round(max(0, min(1, a)) * 255))))

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def smooth(e0, e1, x):
    t = min(1.0, max(0.0, (x - e0) / (e1 - e0)))
    return t * t * (3 - 2 * t)


def part_texture():
    """Image rows top first; the mesh's V runs from the bottom, so row y holds V = 511 - y."""
    n = 512
    rows = []
    for y in range(n):
        v = n - 1 - y + 0.5
        row = []
        for x in range(n):
            u = x + 0.5
            dx, dy = u - 256, v - 256
            r = math.hypot(dx, dy)
            if v < 52 or v > 460:
                # Outer wall: lighter at the top edge, a groove in the middle.
                f = (v / 52.0) if v < 52 else ((v - 460) / 52.0)
                g = 0.78 + 0.18 * f - 0.10 * math.exp(-((f - 0.45) ** 2) / 0.01)
                row.append((g, g, g, 1.0))
            elif x >= 455:
                g = 0.70 + 0.1 * ((v - 150) / 200.0)
                row.append((g, g, g, 1.0))
            elif r <= 205:
                # Top: brighter towards the rim, a raised lip, fine rings like pressed plastic.
                t = r / 200.0
                g = 0.86 + 0.12 * t
                g -= 0.05 * (0.5 + 0.5 * math.cos(r * 0.9)) * smooth(0.45, 0.6, t)
                g += 0.10 * math.exp(-((t - 0.965) ** 2) / 0.0006)
                g -= 0.16 * smooth(0.985, 1.02, t)
                row.append((g, g, g, 1.0))
            else:
                row.append((0.8, 0.8, 0.8, 1.0))
        rows.append(row)
    return rows


def blot(seed, size=128):
    rnd = random.Random(seed)
    lobes = [(rnd.uniform(0, 2 * math.pi), rnd.uniform(0.05, 0.16), rnd.randint(3, 9)) for _ in range(5)]
    drops = [(rnd.uniform(0, 2 * math.pi), rnd.uniform(0.62, 0.9), rnd.uniform(0.035, 0.08)) for _ in range(rnd.randint(4, 8))]
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            px, py = (x + 0.5) / size * 2 - 1, (y + 0.5) / size * 2 - 1
            r, a = math.hypot(px, py), math.atan2(py, px)
            edge = 0.46 + sum(amp * math.sin(k * a + ph) for ph, amp, k in lobes) * 0.5
            cover = 1.0 - smooth(edge - 0.02, edge + 0.02, r)
            for da, dr, rad in drops:
                d = math.hypot(px - dr * math.cos(da), py - dr * math.sin(da))
                cover = max(cover, 1.0 - smooth(rad - 0.02, rad + 0.01, d))
            shade = 0.9 + 0.1 * (1 - r)
            row.append((shade, shade, shade, cover))
        rows.append(row)
    return rows


def skin(kind, w=256, h=128):
    """Equirectangular: x is the longitude, y the latitude (top = north)."""
    rows = []
    for y in range(h):
        lat = (0.5 - (y + 0.5) / h) * math.pi
        row = []
        for x in range(w):
            lon = (x + 0.5) / w * 2 * math.pi
            a = 0.0
            if kind == 1:    # stripes round the ball
                a = 1.0 - smooth(0.08, 0.11, abs(math.sin(lat * 3.0)))
            elif kind == 2:  # polka dots
                for i in range(-2, 3):
                    la = i * math.pi / 5
                    cnt = max(1, int(round(8 * math.cos(la))))
                    for j in range(cnt):
                        lo = (j + 0.5 * (i % 2)) * 2 * math.pi / cnt
                        d = math.acos(max(-1, min(1, math.sin(lat) * math.sin(la) +
                                                  math.cos(lat) * math.cos(la) * math.cos(lon - lo))))
                        a = max(a, 1.0 - smooth(0.17, 0.2, d))
            elif kind == 3:  # a band with a zigzag, like a beach ball's seam
                zz = 0.25 * math.sin(lon * 6)
                a = 1.0 - smooth(0.07, 0.1, abs(lat - zz))
            elif kind == 4:  # a two-tone ball: one half marked
                a = smooth(-0.03, 0.03, math.sin(lon))
            row.append((1.0, 1.0, 1.0, a))
        rows.append(row)
    return rows


def icon(kind, size=160):
    """A shaded ball with its look's marks, for the look chooser."""
    tex = skin(kind, 128, 64) if kind else None
    rows = []
    base = (0.98, 0.55, 0.35)
    for y in range(size):
        row = []
        for x in range(size):
            px, py = (x + 0.5) / size * 2 - 1, 1 - (y + 0.5) / size * 2
            r2 = px * px + py * py
            cover = 1.0 - smooth(0.90, 0.94, math.sqrt(r2))
            if cover <= 0:
                row.append((1, 1, 1, 0))
                continue
            pz = math.sqrt(max(0.0, 1 - min(1.0, r2)))
            light = max(0.0, -0.4 * px + 0.55 * py + 0.73 * pz)
            c = [b * (0.45 + 0.6 * light) for b in base]
            if tex:
                lat = math.asin(max(-1, min(1, py)))
                lon = math.atan2(px, pz) + math.pi
                tx = int(lon / (2 * math.pi) * 128) % 128
                ty = int((0.5 - lat / math.pi) * 64)
                m = tex[min(63, max(0, ty))][tx][3]
                c = [ci * (1 - m) + (0.45 + 0.6 * light) * m for ci in c]
            shine = math.pow(max(0.0, light), 24) * 0.6
            row.append((c[0] + shine, c[1] + shine, c[2] + shine, cover))
        rows.append(row)
    return rows


def tile_picture(w=400, h=560):
    """The mini-games list's picture: a column with ring platforms, gaps and a dark part, and the
    ball above them, on a soft sky."""
    top, bottom = (0.72, 0.83, 1.0), (0.96, 0.91, 1.0)
    rings = [(150, 0.0, 1.2), (280, 2.2, 1.0), (410, 4.1, 1.3), (540, 0.9, 0.9)]
    rows = []
    for y in range(h):
        f = y / h
        row = []
        for x in range(w):
            c = [top[i] * (1 - f) + bottom[i] * f for i in range(3)]
            cx = x - w / 2
            if abs(cx) < 34:
                g = 0.93 - 0.25 * (cx / 34) ** 2
                c = [g, g, g]
            for ry, gap, dark in rings:
                dy = (y - ry) / 38.0
                d = (cx / 170.0) ** 2 + dy ** 2
                if d <= 1.0 and dy > -0.35:
                    ang = math.atan2(dy, cx / 170.0)
                    if (ang - gap) % (2 * math.pi) < 0.9:
                        continue
                    shade = 0.75 + 0.25 * (1 - d)
                    base = (0.12, 0.1, 0.2) if (ang - gap) % (2 * math.pi) < 0.9 + dark else (0.36, 0.55, 1.0)
                    c = [b * shade for b in base]
                    if dy > 0.55:
                        c = [v * 0.8 for v in c]
            bx, by = cx + 60, y - 80
            r = math.hypot(bx, by) / 34.0
            if r < 1.0:
                light = max(0.0, 0.6 - 0.4 * bx / 34 - 0.5 * by / 34)
                c = [min(1, 1.0 * (0.55 + 0.5 * light)), min(1, 0.37 * (0.55 + 0.5 * light) + 0.3 * light ** 8),
                     min(1, 0.5 * (0.55 + 0.5 * light) + 0.3 * light ** 8)]
            row.append((c[0], c[1], c[2], 1.0))
        rows.append(row)
    return rows


# ---- sounds ----

RATE = 22050


def write_wav(path, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = 0.85 / peak
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s * scale)) * 32767)) for s in samples))


def env(i, n, attack=0.004, release=0.05):
    t = i / RATE
    a = min(1.0, t / attack) if attack > 0 else 1.0
    rel = min(1.0, (n - i) / (release * RATE))
    return a * rel


def bounce():
    n = int(0.16 * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        f = 180 + 260 * math.exp(-t * 40)
        out.append(math.sin(2 * math.pi * f * t) * math.exp(-t * 28) * env(i, n))
    return out


def noise_burst(seconds, seed, low, decay):
    rnd = random.Random(seed)
    n = int(seconds * RATE)
    out, y = [], 0.0
    for i in range(n):
        t = i / RATE
        y += (rnd.uniform(-1, 1) - y) * low
        out.append(y * math.exp(-t * decay) * env(i, n, 0.002, 0.03))
    return out


def throw():
    base = noise_burst(0.35, 7, 0.35, 9.0)
    n = len(base)
    return [s + 0.4 * math.sin(2 * math.pi * (520 - 300 * i / n) * i / RATE) * math.exp(-i / RATE * 12)
            for i, s in enumerate(base)]


def smash():
    base = noise_burst(0.55, 11, 0.7, 6.0)
    rnd = random.Random(12)
    for _ in range(14):
        at = rnd.randint(0, len(base) // 2)
        f = rnd.uniform(1800, 4200)
        for k in range(int(0.05 * RATE)):
            if at + k < len(base):
                base[at + k] += 0.5 * math.sin(2 * math.pi * f * k / RATE) * math.exp(-k / RATE * 70)
    return base


def note(freq, seconds, gain=1.0, bright=0.3):
    n = int(seconds * RATE)
    return [gain * env(i, n, 0.01, 0.08) * math.exp(-i / RATE * 2.5) *
            (math.sin(2 * math.pi * freq * i / RATE) + bright * math.sin(4 * math.pi * freq * i / RATE))
            for i in range(n)]


def mix(dst, src, at):
    if at + len(src) > len(dst):
        dst.extend([0.0] * (at + len(src) - len(dst)))
    for i, s in enumerate(src):
        dst[at + i] += s


def win():
    out = []
    for k, f in enumerate([523.25, 659.25, 783.99, 1046.5]):
        mix(out, note(f, 0.9 - 0.1 * k), int(k * 0.11 * RATE))
    for f in (523.25, 659.25, 783.99):
        mix(out, note(f, 1.2, 0.5), int(0.5 * RATE))
    return out


def music(seed, root, tempo):
    """A light loop: bass, chords and a wandering melody on a pentatonic scale; the tail is folded
    back onto the start so it loops without a click."""
    rnd = random.Random(seed)
    beat = 60.0 / tempo
    bars = 8
    length = int(bars * 4 * beat * RATE)
    out = [0.0] * length
    progression = [0, 5, 3, 4, 0, 5, 3, 4]
    major = [0, 2, 4, 5, 7, 9, 11]
    penta = [0, 2, 4, 7, 9]

    def hz(semi):
        return root * 2 ** (semi / 12.0)

    for bar, degree in enumerate(progression):
        start = int(bar * 4 * beat * RATE)
        chord = [major[(degree + k) % 7] + 12 * ((degree + k) // 7) for k in (0, 2, 4)]
        for b in range(4):
            mix(out, note(hz(chord[0] - 12), beat * 0.9, 0.55, 0.1), start + int(b * beat * RATE))
        for k, c in enumerate(chord):
            mix(out, note(hz(c), beat * 3.6, 0.18, 0.05), start + int(0.02 * k * RATE))
        step = 0
        while step < 8:
            dur = rnd.choice([1, 1, 2])
            if rnd.random() < 0.85:
                semi = 12 + penta[rnd.randrange(5)] + (12 if rnd.random() < 0.2 else 0)
                mix(out, note(hz(semi), beat * 0.5 * dur, 0.32, 0.4), start + int(step * beat * 0.5 * RATE))
            step += dur
    tail = out[length:]
    out = out[:length]
    for i, s in enumerate(tail[:length]):
        out[i] += s
    return out


SCHEMES = [
    # ball, column, plain parts, deadly parts, backdrop top, backdrop bottom
    ("#FF5E7E", "#FFFFFF", "#5B8CFF", "#1F1B2E", "#B9D4FF", "#F3E8FF"),
    ("#FFC93C", "#FFF7E6", "#FF7A59", "#2A1E3B", "#FFD6A5", "#FFF1E6"),
    ("#7CF29A", "#F0FFF6", "#12B5A4", "#202638", "#A8EDEA", "#E9FFF9"),
    ("#FF8FD8", "#FFF0FA", "#8E6CFF", "#1E1A2F", "#D7C6FF", "#FFE9F7"),
    ("#4FD1FF", "#EEFBFF", "#FF5C8A", "#23202F", "#FFC2D1", "#E8F7FF"),
    ("#FF9248", "#FFF6EE", "#2EC4B6", "#1B2430", "#9DE3DB", "#FFF3E4"),
]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", default=os.path.normpath(os.path.join(here, "..", "..", "assets")))
    args = parser.parse_args()
    pictures = os.path.join(args.out, "Helix")
    sounds = os.path.join(args.out, "Sounds")
    data = os.path.join(args.out, "Data")
    for d in (pictures, sounds, data):
        os.makedirs(d, exist_ok=True)

    schemes = [dict(zip(("ball", "tower", "basic", "death", "top", "bottom"), s)) for s in SCHEMES]
    with open(os.path.join(data, "helix_colors.json"), "w", encoding="utf-8") as f:
        json.dump({"version": 1, "schemes": schemes}, f, indent=2)
        f.write("\n")

    write_png(os.path.join(pictures, "PartTexture.png"), 512, 512, part_texture())
    for i in range(4):
        write_png(os.path.join(pictures, "Blot%d.png" % i), 128, 128, blot(100 + i))
    for k in range(5):
        write_png(os.path.join(pictures, "BallSkin%d.png" % k), 256, 128, skin(k))
        write_png(os.path.join(pictures, "BallIcon%d.png" % k), 160, 160, icon(k))

    write_png(os.path.join(pictures, "Tile.png"), 400, 560, tile_picture())

    write_wav(os.path.join(sounds, "HelixBounce.wav"), bounce())
    write_wav(os.path.join(sounds, "HelixThrow.wav"), throw())
    write_wav(os.path.join(sounds, "HelixSmash.wav"), smash())
    write_wav(os.path.join(sounds, "HelixWin.wav"), win())
    # The music stays out of the sound folder, which the sound player loads whole in every scene.
    write_wav(os.path.join(pictures, "HelixMusic0.wav"), music(21, 261.63, 112))
    write_wav(os.path.join(pictures, "HelixMusic1.wav"), music(22, 220.0, 96))


if __name__ == "__main__":
    main()
