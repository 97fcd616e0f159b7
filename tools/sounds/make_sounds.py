#!/usr/bin/env python3
"""Synthesises the game's sound effects into assets/Sounds/ (WAV, 44.1 kHz, 16-bit, mono).

  SequinTurn01..06   a sequin turning over: a tick of a few ms of noise and the damped ring of a
                     thin plastic disc (modes between 3 and 8 kHz), often with a weaker second
                     tick as it lands on its neighbour. Every clip is a different disc.
  SequinSame01..04   a sequin brushed but staying on its side: a lighter, shorter, duller tick
                     (played at full volume, so it is made quieter than the turn clicks).
  SequinRustle       the loop while fingers stroke the board: soft band-limited noise, gently
                     swelling, sprinkled with faint micro-ticks. Seamless: the noise bed is
                     cross-faded across the seam and the ticks wrap around it.
  ButtonClick, ButtonBack   interface taps: a short pitched pop (the back tap lower).
  Coin               a two-note chime.
  Success            a rising bell arpeggio.
  Deny               two short, soft buzzes going down.
  Fanfare            a small brass fanfare with a held major chord.

Everything is computed from seeded random numbers, so every run writes the same files.
Peaks are normalised per clip and never reach full scale; every clip starts and ends at 0.

Run from anywhere:  python3 tools/sounds/make_sounds.py [--out DIR] [--only NAME ...]
Python 3 standard library only.
"""
import argparse
import math
import os
import random
import struct
import wave

RATE = 44100
TWO_PI = 2.0 * math.pi


# ---- small DSP helpers (lists of floats, about -1..1) ----

def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def mix_into(dst, src, offset=0, gain=1.0):
    """Adds src into dst starting at sample offset, growing dst when needed."""
    end = offset + len(src)
    if end > len(dst):
        dst.extend([0.0] * (end - len(dst)))
    for i, v in enumerate(src):
        dst[offset + i] += v * gain
    return dst


class Biquad:
    """RBJ cookbook biquad, transposed direct form II."""

    def __init__(self, kind, freq, q=0.707, gain_db=0.0):
        w = TWO_PI * freq / RATE
        cw, sw = math.cos(w), math.sin(w)
        alpha = sw / (2.0 * q)
        a = 10.0 ** (gain_db / 40.0)
        if kind == "lowpass":
            b0, b1, b2 = (1 - cw) / 2, 1 - cw, (1 - cw) / 2
            a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
        elif kind == "highpass":
            b0, b1, b2 = (1 + cw) / 2, -(1 + cw), (1 + cw) / 2
            a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
        elif kind == "bandpass":  # constant 0 dB peak gain
            b0, b1, b2 = alpha, 0.0, -alpha
            a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
        elif kind == "peak":
            b0, b1, b2 = 1 + alpha * a, -2 * cw, 1 - alpha * a
            a0, a1, a2 = 1 + alpha / a, -2 * cw, 1 - alpha / a
        else:
            raise ValueError(kind)
        self.b0, self.b1, self.b2 = b0 / a0, b1 / a0, b2 / a0
        self.a1, self.a2 = a1 / a0, a2 / a0
        self.z1 = self.z2 = 0.0

    def process(self, samples):
        b0, b1, b2, a1, a2 = self.b0, self.b1, self.b2, self.a1, self.a2
        z1, z2 = self.z1, self.z2
        out = []
        append = out.append
        for x in samples:
            y = b0 * x + z1
            z1 = b1 * x - a1 * y + z2
            z2 = b2 * x - a2 * y
            append(y)
        self.z1, self.z2 = z1, z2
        return out


def filtered(samples, *stages):
    for kind, freq, q in stages:
        samples = Biquad(kind, freq, q).process(samples)
    return samples


def white(rng, n):
    return [rng.uniform(-1.0, 1.0) for _ in range(n)]


def damped_mode(freq, tau, seconds, amp=1.0, phase=0.0, attack=0.0002):
    """A decaying sine: one ringing mode of a struck body."""
    n = int(seconds * RATE)
    w = TWO_PI * freq / RATE
    out = []
    k_decay = math.exp(-1.0 / (tau * RATE))
    env = amp
    att = max(1, int(attack * RATE))
    for i in range(n):
        a = env * (0.5 - 0.5 * math.cos(math.pi * i / att) if i < att else 1.0)
        out.append(a * math.sin(w * i + phase))
        env *= k_decay
    return out


def fade_edges(samples, fade_in=0.0003, fade_out=0.004):
    """Raised-cosine edges so no clip starts or stops on a jump."""
    n = len(samples)
    fi = min(n // 2, max(1, int(fade_in * RATE)))
    fo = min(n // 2, max(1, int(fade_out * RATE)))
    for i in range(fi):
        samples[i] *= 0.5 - 0.5 * math.cos(math.pi * i / fi)
    for i in range(fo):
        samples[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / fo)
    if n:
        samples[0] = 0.0
        samples[-1] = 0.0
    return samples


def remove_dc(samples):
    mean = sum(samples) / max(1, len(samples))
    return [s - mean for s in samples]


def normalise(samples, peak_db):
    peak = max((abs(s) for s in samples), default=0.0)
    if peak <= 0.0:
        return samples
    g = (10.0 ** (peak_db / 20.0)) / peak
    return [s * g for s in samples]


def trim_tail(samples, threshold_db=-70.0, keep=0.003):
    """Cuts the inaudible end of a decaying clip (it only costs memory and voice time)."""
    limit = 10.0 ** (threshold_db / 20.0) * max(abs(s) for s in samples)
    last = len(samples) - 1
    while last > 0 and abs(samples[last]) < limit:
        last -= 1
    return samples[: min(len(samples), last + int(keep * RATE))]


def write_wav(path, samples):
    frames = bytearray()
    for s in samples:
        v = int(round(s * 32767.0))
        frames += struct.pack("<h", max(-32767, min(32767, v)))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))


# ---- sequin ticks ----

def sequin_tick(rng, base, brightness, decay=1.0):
    """One sequin hitting something: noise impact plus the disc's inharmonic ring. decay scales
    how long the disc rings; the clip lasts until every mode has died away (-80 dB)."""
    # Ring: modes of a thin free disc (roughly 1 : 1.6 : 2.2 : 2.9), slightly detuned per sequin.
    ratios = [1.0, rng.uniform(1.52, 1.68), rng.uniform(2.08, 2.30), rng.uniform(2.78, 3.02)]
    amps = [1.0, rng.uniform(0.45, 0.7), rng.uniform(0.25, 0.45) * (0.6 + brightness),
            rng.uniform(0.1, 0.22) * brightness]
    taus = [decay * rng.uniform(0.006, 0.012) / (1.0 + 0.55 * k) for k in range(len(ratios))]
    n = int(9.5 * max(taus) * RATE)
    out = [0.0] * n
    # Impact: 1-3 ms of noise, high-passed so it reads as a hard, light object.
    burst_len = int(rng.uniform(0.0012, 0.0030) * RATE)
    burst = white(rng, burst_len)
    burst = [v * math.exp(-6.0 * i / burst_len) for i, v in enumerate(burst)]
    burst = filtered(burst, ("highpass", 2200.0 + 1500.0 * brightness, 0.7))
    mix_into(out, burst, 0, 0.9)
    for r, a, tau in zip(ratios, amps, taus):
        f = base * r
        if f > 15000.0:
            continue
        mix_into(out, damped_mode(f, tau, 9.0 * tau, a, rng.uniform(0, TWO_PI)), 0, 0.55)
    return out


def make_sequin_turn(index):
    rng = random.Random(1000 + index)
    base = 3000.0 + 1900.0 * ((index * 0.618034) % 1.0) + rng.uniform(-120, 120)  # 3.0 .. 5.0 kHz
    out = sequin_tick(rng, base, rng.uniform(0.6, 1.0))
    # Most turns end on the neighbour: a weaker tick of another disc a few ms later.
    if index % 3 != 2:
        second = sequin_tick(rng, base * rng.uniform(1.12, 1.35), rng.uniform(0.3, 0.7), 0.6)
        mix_into(out, second, int(rng.uniform(0.007, 0.018) * RATE), rng.uniform(0.35, 0.55))
    # A touch of fabric: very short low-mid noise so the tick is not purely metallic.
    body = filtered(white(rng, int(0.006 * RATE)), ("bandpass", rng.uniform(1100, 1700), 1.2))
    body = [v * math.exp(-5.0 * i / len(body)) for i, v in enumerate(body)]
    mix_into(out, body, 0, 0.35)
    out = filtered(out, ("highpass", 400.0, 0.7), ("lowpass", 14000.0, 0.7))
    return fade_edges(normalise(trim_tail(out), -1.5))


def make_sequin_same(index):
    rng = random.Random(2000 + index)
    base = 2500.0 + 1500.0 * ((index * 0.381966 + 0.2) % 1.0)  # 2.5 .. 4.0 kHz
    out = sequin_tick(rng, base, rng.uniform(0.2, 0.45), 0.55)
    # A brushed sequin rattles once against its neighbour, close behind.
    mix_into(out, sequin_tick(rng, base * rng.uniform(0.9, 1.1), 0.2, 0.4),
             int(rng.uniform(0.0025, 0.005) * RATE), 0.4)
    out = filtered(out, ("highpass", 500.0, 0.7), ("lowpass", 9000.0, 0.7))
    return fade_edges(normalise(trim_tail(out), -8.0))


# ---- the stroke rustle loop ----

def make_rustle(seconds=4.0):
    rng = random.Random(3000)
    n = int(seconds * RATE)
    cross = int(0.25 * RATE)
    # Noise bed: a bit longer than the loop; the extra part is cross-faded over the start.
    raw = white(rng, n + cross)
    bed = filtered(raw, ("highpass", 1800.0, 0.6), ("lowpass", 7500.0, 0.6))
    bed = Biquad("peak", 4200.0, 0.9, 3.0).process(bed)
    loop = bed[:n]
    for i in range(cross):
        # Equal-power: the two noises are independent, so their powers add.
        t = (i + 0.5) / cross
        loop[i] = bed[n + i] * math.cos(0.5 * math.pi * t) + loop[i] * math.sin(0.5 * math.pi * t)
    # Gentle swelling; every rate completes whole cycles in the loop, so the seam is invisible.
    lfos = [(2, 0.18, rng.uniform(0, TWO_PI)), (5, 0.11, rng.uniform(0, TWO_PI)),
            (11, 0.06, rng.uniform(0, TWO_PI))]
    for i in range(n):
        ph = i / n
        m = 0.65
        for cycles, depth, p0 in lfos:
            m += depth * math.sin(TWO_PI * cycles * ph + p0)
        loop[i] *= m
    # Micro-ticks: many sequins passing under the finger, denser where the bed swells.
    ticks = [0.0] * n
    t = 0.0
    while t < seconds:
        t += rng.expovariate(70.0)
        pos = int(t * RATE) % n
        ph = pos / n
        density = 0.65 + sum(d * math.sin(TWO_PI * c * ph + p0) for c, d, p0 in lfos)
        if rng.random() > density:
            continue
        f = rng.uniform(3200.0, 7200.0)
        tick = damped_mode(f, rng.uniform(0.0012, 0.003), 0.012, rng.uniform(0.25, 1.0),
                           rng.uniform(0, TWO_PI))
        for k, v in enumerate(tick):  # wraps around the seam
            ticks[(pos + k) % n] += v
    # High-pass the ticks around the loop (run twice, keep the second pass) so the filter's
    # start-up does not mark the seam; it takes away the thump their onsets carry.
    ticks = filtered(ticks + ticks, ("highpass", 1500.0, 0.7))[n:]
    rms = lambda xs: math.sqrt(sum(v * v for v in xs) / len(xs))
    tick_gain = 0.55 * rms(loop) / max(1e-9, rms(ticks))
    out = [a + b * tick_gain for a, b in zip(loop, ticks)]
    out = remove_dc(out)
    # Start (and so end) at a zero crossing: the loop is seamless around, and a player that
    # starts or stops it does so without a jump.
    best = min((i for i in range(1, n // 8) if out[i - 1] <= 0.0 < out[i]),
               key=lambda i: abs(out[i]) + abs(out[i - 1]))
    out = out[best:] + out[:best]
    return normalise(out, -9.0)  # no edge fades: it loops


# ---- interface sounds ----

def pitched_pop(rng, f_start, f_end, length, tau):
    n = int(length * RATE)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = f_end + (f_start - f_end) * math.exp(-t / 0.008)
        phase += TWO_PI * f / RATE
        env = math.exp(-t / tau)
        out.append(env * (math.sin(phase) + 0.18 * math.sin(2.0 * phase)))
    click = filtered(white(rng, int(0.0015 * RATE)), ("highpass", 3000.0, 0.7))
    mix_into(out, click, 0, 0.25)
    return out


def make_button_click():
    rng = random.Random(4000)
    out = pitched_pop(rng, 1900.0, 1050.0, 0.1, 0.014)
    return fade_edges(normalise(filtered(out, ("highpass", 150.0, 0.7)), -3.0))


def make_button_back():
    rng = random.Random(4001)
    out = pitched_pop(rng, 1300.0, 700.0, 0.11, 0.016)
    return fade_edges(normalise(filtered(out, ("highpass", 150.0, 0.7)), -3.0))


def chime_note(freq, length, tau, bright=1.0, release=0.015):
    """A small bright chime: a few odd partials and a bell partial, struck and decaying."""
    n = int(length * RATE)
    partials = [(1.0, 1.0, 1.0), (3.0, 0.22 * bright, 0.45), (5.0, 0.08 * bright, 0.3),
                (2.76, 0.12, 0.6)]
    out = [0.0] * n
    for ratio, amp, tau_scale in partials:
        f = freq * ratio
        if f > 16000.0:
            continue
        mix_into(out, damped_mode(f, tau * tau_scale, length, amp, 0.0, 0.0015), 0)
    # The next note or the clip's end cuts the ring: fade it instead of stopping on a jump.
    fade = min(n // 2, int(release * RATE))
    for i in range(fade):
        out[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / fade)
    return out


def make_coin():
    out = silence(0.9)
    mix_into(out, chime_note(987.77, 0.12, 0.05, 1.0, 0.03), 0, 0.75)  # B5
    mix_into(out, chime_note(1318.51, 0.8, 0.16, 1.0, 0.1), int(0.075 * RATE))  # E6
    return fade_edges(normalise(trim_tail(out), -3.0), 0.0005, 0.02)


def make_success():
    notes = [523.25, 659.26, 783.99, 1046.50]  # C5 E5 G5 C6
    out = silence(1.6)
    for k, f in enumerate(notes):
        last = k == len(notes) - 1
        mix_into(out, chime_note(f, 1.3 if last else 0.7, 0.34 if last else 0.2, 0.7,
                                 0.3 if last else 0.06),
                 int(k * 0.095 * RATE), 0.9 if last else 0.7)
    # A soft octave shimmer over the last note.
    mix_into(out, damped_mode(2093.0, 0.3, 0.9, 0.12, 0.0, 0.02), int(3 * 0.095 * RATE))
    return fade_edges(normalise(trim_tail(out, -60.0), -3.0), 0.0005, 0.05)


def soft_square(freq, length, rng):
    n = int(length * RATE)
    out = []
    phase = 0.0
    for i in range(n):
        phase += freq / RATE
        p = phase % 1.0
        out.append(1.0 if p < 0.5 else -1.0)
    out = filtered(out, ("lowpass", 1800.0, 0.6), ("lowpass", 2600.0, 0.6))
    att, rel = int(0.006 * RATE), int(0.03 * RATE)
    for i in range(n):
        e = 1.0
        if i < att:
            e = i / att
        elif i > n - rel:
            e = (n - i) / rel
        out[i] *= e
    return out


def make_deny():
    rng = random.Random(5000)
    out = silence(0.42)
    mix_into(out, soft_square(311.13, 0.13, rng), 0)                 # D#4
    mix_into(out, soft_square(233.08, 0.17, rng), int(0.17 * RATE))  # A#3
    out = filtered(out, ("highpass", 120.0, 0.7))
    return fade_edges(normalise(out, -4.0), 0.0005, 0.01)


# ---- fanfare ----

def brass_note(freq, length, rng, loud=1.0):
    """A brass-like note: a band-limited sawtooth through a low-pass that opens with the
    loudness, a small pitch scoop at the attack and a late vibrato."""
    n = int(length * RATE)
    out = []
    phase = rng.random()
    # State-variable filter state.
    low = band = 0.0
    att, dec, rel = 0.03, 0.12, 0.09
    for i in range(n):
        t = i / RATE
        # Envelope: quick swell, slight settle, release at the end.
        if t < att:
            env = (t / att) ** 1.5
        elif t < att + dec:
            env = 1.0 - 0.22 * (t - att) / dec
        else:
            env = 0.78
        if t > length - rel:
            env *= max(0.0, (length - t) / rel)
        env *= loud
        vib = 0.0
        if t > 0.22:
            vib = 0.0035 * min(1.0, (t - 0.22) / 0.2) * math.sin(TWO_PI * 5.3 * t)
        scoop = -0.012 * math.exp(-t / 0.025)
        f = freq * (1.0 + vib + scoop)
        dt = f / RATE
        phase += dt
        if phase >= 1.0:
            phase -= 1.0
        # PolyBLEP sawtooth (keeps the upper partials from folding back).
        s = 2.0 * phase - 1.0
        if phase < dt:
            x = phase / dt
            s -= x + x - x * x - 1.0
        elif phase > 1.0 - dt:
            x = (phase - 1.0) / dt
            s -= x * x + x + x + 1.0
        # Brighter when louder, as a horn is.
        cutoff = 500.0 + 4200.0 * env ** 1.3
        fc = 2.0 * math.sin(math.pi * min(cutoff, 9000.0) / RATE)
        low += fc * band
        high = s - low - 0.9 * band
        band += fc * high
        out.append(low * env)
    return out


def reverb(samples, wet=0.18, seconds_tail=0.9):
    """A small Schroeder room: parallel combs into series all-passes."""
    n = len(samples) + int(seconds_tail * RATE)
    dry = samples + [0.0] * (n - len(samples))
    combs = [(1557, 0.80), (1617, 0.79), (1491, 0.81), (1422, 0.78)]
    acc = [0.0] * n
    for delay, fb in combs:
        buf = [0.0] * delay
        idx = 0
        damp = 0.0
        for i in range(n):
            y = buf[idx]
            damp = y * 0.7 + damp * 0.3
            buf[idx] = dry[i] + damp * fb
            idx = (idx + 1) % delay
            acc[i] += y
    for delay, g in [(225, 0.5), (556, 0.5)]:
        buf = [0.0] * delay
        idx = 0
        for i in range(n):
            b = buf[idx]
            x = acc[i]
            y = -g * x + b
            buf[idx] = x + g * y
            idx = (idx + 1) % delay
            acc[i] = y
    return [d + a * wet * 0.25 for d, a in zip(dry, acc)]


def make_fanfare():
    rng = random.Random(6000)
    G4, C5, E5, G5, C4 = 392.00, 523.25, 659.26, 783.99, 261.63
    out = silence(2.6)

    def voice(freq, start, length, gain, loud=1.0):
        for cents in (-4.0, 4.0):  # two players, slightly apart
            note = brass_note(freq * 2.0 ** (cents / 1200.0), length, rng, loud)
            mix_into(out, note, int(start * RATE), gain * 0.5)

    beat = 0.13
    voice(G4, 0.00, beat * 0.9, 0.8, 0.85)
    voice(G4, beat, beat * 0.9, 0.8, 0.85)
    voice(G4, 2 * beat, beat * 0.9, 0.8, 0.9)
    voice(C5, 3 * beat, 0.36, 0.9)
    voice(E5, 3 * beat + 0.36, 0.16, 0.8, 0.9)
    start = 3 * beat + 0.54
    hold = 1.45
    for f, g in ((C5, 0.7), (E5, 0.55), (G5, 0.5), (C4, 0.5)):
        voice(f, start, hold, g)
    out = filtered(out, ("highpass", 90.0, 0.7), ("lowpass", 9000.0, 0.6))
    out = reverb(out)
    return fade_edges(normalise(trim_tail(out, -62.0), -1.5), 0.0005, 0.08)


# ---- driver ----

def catalogue():
    items = {}
    for i in range(1, 7):
        items["SequinTurn%02d" % i] = (lambda i=i: make_sequin_turn(i))
    for i in range(1, 5):
        items["SequinSame%02d" % i] = (lambda i=i: make_sequin_same(i))
    items["SequinRustle"] = make_rustle
    items["ButtonClick"] = make_button_click
    items["ButtonBack"] = make_button_back
    items["Coin"] = make_coin
    items["Success"] = make_success
    items["Deny"] = make_deny
    items["Fanfare"] = make_fanfare
    return items


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default_out = os.path.normpath(os.path.join(here, "..", "..", "assets", "Sounds"))
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", default=default_out, help="output folder (default: assets/Sounds)")
    parser.add_argument("--only", nargs="*", help="clip names to make (default: all)")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    items = catalogue()
    names = args.only or list(items)
    for name in names:
        if name not in items:
            parser.error("unknown clip '%s' (known: %s)" % (name, ", ".join(items)))
        samples = items[name]()
        path = os.path.join(args.out, name + ".wav")
        write_wav(path, samples)
        print("%-14s %6.3f s  -> %s" % (name, len(samples) / RATE, path))


if __name__ == "__main__":
    main()
