#!/usr/bin/env python3
"""Synthesises every sound effect and music loop of the game from code.

    tools/sound_synth.py [--assets DIR] [--jobs N] [--only NAME ...] [--check]

Writes, under DIR/GameMain (default: the source tree's assets):
  Sounds/<name>.wav      one per row of DataTables/Sound.txt   (16-bit PCM, mono, 44100 Hz)
  UI/UISounds/<name>.wav one per row of DataTables/UISound.txt (same format)
  Music/<name>.ogg       one per row of DataTables/Music.txt   (Ogg Vorbis q3, stereo, 44100 Hz;
                         needs `oggenc` from vorbis-tools)
--check only reports table rows whose file is missing (exit status 1 when any is).

Python standard library only. Every random source has a fixed seed, so a run always writes the same
files. Sounds are peak-normalised to -3 dBFS with short fades at both ends; the two loops fold their
reverb tail back onto their start so they loop without a seam.
"""
import argparse
import concurrent.futures
import functools
import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

SR = 44100
TAU = 2.0 * math.pi
PEAK_DB = -3.0

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


# ----------------------------------------------------------------------------------------------
# Buffers and basic signals (a buffer is a plain list of floats at SR)


def n_(t):
    return max(0, int(round(t * SR)))


def buf(t):
    return [0.0] * n_(t)


def mtof(m):
    return 440.0 * 2.0 ** ((m - 69) / 12.0)


def seed_of(name):
    return sum((i + 1) * ord(c) for i, c in enumerate(name)) + 7919


def add(dst, src, at=0.0, gain=1.0):
    """Mixes src into dst starting at `at` seconds, growing dst when needed."""
    return add_i(dst, src, n_(at), gain)


def add_i(dst, src, o, gain=1.0):
    """Mixes src into dst starting at sample o."""
    end = o + len(src)
    if end > len(dst):
        dst.extend([0.0] * (end - len(dst)))
    if gain == 1.0:
        dst[o:end] = [a + b for a, b in zip(dst[o:end], src)]
    else:
        dst[o:end] = [a + b * gain for a, b in zip(dst[o:end], src)]
    return dst


def scale(x, g):
    return [v * g for v in x]


def mul(x, e):
    return [a * b for a, b in zip(x, e)]


def track(freq, n):
    """Per-sample frequency: a number, an (f0, f1) exponential sweep, or a function of t."""
    if isinstance(freq, (int, float)):
        return [float(freq)] * n
    if isinstance(freq, list):
        return (freq + [freq[-1]] * n)[:n]
    if isinstance(freq, tuple):
        f0, f1 = freq[0], freq[1]
        if n <= 1:
            return [f0] * n
        r = (f1 / f0) ** (1.0 / (n - 1))
        out = [0.0] * n
        f = f0
        for i in range(n):
            out[i] = f
            f *= r
        return out
    return [freq(i / SR) for i in range(n)]


def _blep(t, dt):
    if t < dt:
        t /= dt
        return t + t - t * t - 1.0
    if t > 1.0 - dt:
        t = (t - 1.0) / dt
        return t * t + t + t + 1.0
    return 0.0


def osc(freq, dur, wave_="sine", phase=0.0, vib=None):
    """Oscillator with a frequency track; vib = (rate Hz, depth as a ratio, delay s)."""
    n = n_(dur)
    fr = track(freq, n)
    if vib:
        rate, depth, delay = vib
        for i in range(n):
            t = i / SR
            if t > delay:
                d = min(1.0, (t - delay) / 0.15)
                fr[i] *= 1.0 + depth * d * math.sin(TAU * rate * (t - delay))
    out = [0.0] * n
    ph = phase
    sin = math.sin
    if wave_ == "sine":
        for i in range(n):
            out[i] = sin(TAU * ph)
            ph += fr[i] / SR
            ph -= int(ph)
    elif wave_ == "tri":
        for i in range(n):
            out[i] = 4.0 * abs(ph - 0.5) - 1.0
            ph += fr[i] / SR
            ph -= int(ph)
    elif wave_ == "saw":
        for i in range(n):
            dt = fr[i] / SR
            out[i] = 2.0 * ph - 1.0 - _blep(ph, dt)
            ph += dt
            ph -= int(ph)
    elif wave_ == "square":
        for i in range(n):
            dt = fr[i] / SR
            v = 1.0 if ph < 0.5 else -1.0
            out[i] = v + _blep(ph, dt) - _blep((ph + 0.5) % 1.0, dt)
            ph += dt
            ph -= int(ph)
    return out


def partials(freq, dur, parts, attack=0.002):
    """A struck tone: sines at freq*ratio, each with its own 60 dB decay time (ratio, amp, t60)."""
    n = n_(dur)
    out = [0.0] * n
    for ratio, amp, t60 in parts:
        f = freq * ratio
        if f >= SR * 0.45 or amp == 0.0:
            continue
        w = TAU * f / SR
        c = 2.0 * math.cos(w)
        s1 = math.sin(-w)
        s2 = math.sin(-2.0 * w)
        d = 10.0 ** (-3.0 / (max(t60, 0.001) * SR))
        g = amp
        for i in range(n):
            y = c * s1 - s2
            s2 = s1
            s1 = y
            out[i] += y * g
            g *= d
            if g < 1e-5:
                break
    na = n_(attack)
    for i in range(min(na, n)):
        out[i] *= i / na
    return out


def noise(dur, rng):
    u = rng.uniform
    return [u(-1.0, 1.0) for _ in range(n_(dur))]


def brown(dur, rng, fc=300.0):
    return lowpass1(noise(dur, rng), fc, gain_comp=True)


# ----------------------------------------------------------------------------------------------
# Envelopes


def env(points, n):
    """Piecewise-linear envelope through (t, level) points; holds the last level."""
    out = [0.0] * n
    pts = [(n_(t), v) for t, v in points]
    for k in range(len(pts) - 1):
        (i0, v0), (i1, v1) = pts[k], pts[k + 1]
        span = max(1, i1 - i0)
        for i in range(max(0, i0), min(n, i1)):
            out[i] = v0 + (v1 - v0) * (i - i0) / span
    last_i, last_v = pts[-1]
    for i in range(max(0, last_i), n):
        out[i] = last_v
    return out


def decay(n, t60, attack=0.002, hold=0.0):
    out = [0.0] * n
    d = 10.0 ** (-3.0 / (max(t60, 0.001) * SR))
    na = max(1, n_(attack))
    nh = n_(hold)
    g = 1.0
    for i in range(n):
        if i < na:
            out[i] = i / na
        elif i < na + nh:
            out[i] = 1.0
        else:
            out[i] = g
            g *= d
    return out


def adsr(n, a, d, s, r, gate):
    """Attack, decay, sustain level, release; the release starts at `gate` seconds."""
    na, nd, ng, nr = max(1, n_(a)), max(1, n_(d)), n_(gate), max(1, n_(r))
    out = [0.0] * n
    level = 0.0
    for i in range(n):
        if i < ng:
            if i < na:
                level = i / na
            elif i < na + nd:
                level = 1.0 - (1.0 - s) * (i - na) / nd
            else:
                level = s
            out[i] = level
        else:
            k = i - ng
            out[i] = level * max(0.0, 1.0 - k / nr)
    return out


# ----------------------------------------------------------------------------------------------
# Filters and effects


def lowpass1(x, fc, gain_comp=False):
    a = 1.0 - math.exp(-TAU * fc / SR)
    y = 0.0
    out = [0.0] * len(x)
    for i, v in enumerate(x):
        y += a * (v - y)
        out[i] = y
    if gain_comp:
        # Brown-ish noise is quiet; bring it back to about unit level.
        out = scale(out, min(40.0, 1.0 / max(a, 1e-6) ** 0.5 * 0.6))
    return out


def highpass1(x, fc):
    a = math.exp(-TAU * fc / SR)
    out = [0.0] * len(x)
    px = 0.0
    y = 0.0
    for i, v in enumerate(x):
        y = a * (y + v - px)
        px = v
        out[i] = y
    return out


def biquad(x, kind, freq, q=0.707, step=32):
    """RBJ biquad ('lp', 'hp', 'bp'); freq is a number, an (f0, f1) sweep or a function of t."""
    n = len(x)
    out = [0.0] * n
    x1 = x2 = y1 = y2 = 0.0
    if isinstance(freq, tuple):
        f0, f1 = freq
        fr = lambda t: f0 * (f1 / f0) ** min(1.0, t * SR / max(1, n - 1))  # noqa: E731
    elif callable(freq):
        fr = freq
    else:
        fr = lambda t: freq  # noqa: E731
    for start in range(0, n, step):
        f = min(max(fr(start / SR), 20.0), SR * 0.45)
        w0 = TAU * f / SR
        cs = math.cos(w0)
        al = math.sin(w0) / (2.0 * q)
        a0 = 1.0 + al
        if kind == "lp":
            b0 = b2 = (1.0 - cs) / 2.0 / a0
            b1 = (1.0 - cs) / a0
        elif kind == "hp":
            b0 = b2 = (1.0 + cs) / 2.0 / a0
            b1 = -(1.0 + cs) / a0
        else:
            b0 = al / a0
            b1 = 0.0
            b2 = -al / a0
        a1 = -2.0 * cs / a0
        a2 = (1.0 - al) / a0
        for i in range(start, min(n, start + step)):
            v = x[i]
            y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
            x2 = x1
            x1 = v
            y2 = y1
            y1 = y
            out[i] = y
    return out


def reverb(x, wet=0.25, room=0.82, damp=0.35, tail=0.8, spread=0, size=1.0):
    """A small Schroeder reverb (four damped combs, two allpasses); returns dry + wet."""
    src = x + [0.0] * n_(tail)
    n = len(src)
    combs = [int((c + spread) * size) for c in (1116, 1277, 1422, 1557)]
    alls = [int((a + spread) * size) for a in (556, 441)]
    acc = [0.0] * n
    g_in = (1.0 - room) * 0.5
    for L in combs:
        line = [0.0] * L
        idx = 0
        f = 0.0
        for i in range(n):
            o = line[idx]
            f = o * (1.0 - damp) + f * damp
            line[idx] = src[i] * g_in + f * room
            idx += 1
            if idx == L:
                idx = 0
            acc[i] += o
    for L in alls:
        line = [0.0] * L
        idx = 0
        for i in range(n):
            b = line[idx]
            v = acc[i]
            line[idx] = v + b * 0.5
            acc[i] = b - v
            idx += 1
            if idx == L:
                idx = 0
    return [d + w * wet for d, w in zip(src, acc)]


def softclip(x, drive=1.5):
    t = math.tanh(drive)
    return [math.tanh(drive * v) / t for v in x]


# ----------------------------------------------------------------------------------------------
# Building blocks of the sound effects


def glass(freq, t60=0.12, amp=1.0):
    """A glass marble's ping: bright, slightly inharmonic."""
    return scale(partials(freq, t60 * 1.2, [(1.0, 1.0, t60), (2.32, 0.45, t60 * 0.6), (4.25, 0.22, t60 * 0.4),
                                             (6.63, 0.1, t60 * 0.25)], attack=0.0005), amp)


def bell(freq, t60=0.6, amp=1.0, bright=1.0):
    """A glockenspiel-like bar."""
    parts = [(1.0, 1.0, t60), (2.76, 0.35 * bright, t60 * 0.45), (5.40, 0.16 * bright, t60 * 0.25),
             (8.93, 0.07 * bright, t60 * 0.15)]
    return scale(partials(freq, t60 * 1.1, parts, attack=0.001), amp)


def chime(freq, t60=0.8, amp=1.0):
    """A softer, rounder chime: mostly harmonic with a touch of shimmer."""
    parts = [(1.0, 1.0, t60), (2.0, 0.3, t60 * 0.6), (3.0, 0.12, t60 * 0.4), (4.2, 0.06, t60 * 0.3),
             (1.003, 0.4, t60)]
    return scale(partials(freq, t60 * 1.1, parts, attack=0.002), amp)


def marimba(freq, t60=0.5, amp=1.0):
    parts = [(1.0, 1.0, t60), (3.93, 0.22, t60 * 0.22), (9.2, 0.05, t60 * 0.08)]
    return scale(partials(freq, t60 * 1.1, parts, attack=0.0015), amp)


def noise_burst(rng, dur, kind, freq, q=0.8, t60=None, attack=0.001, amp=1.0):
    x = biquad(noise(dur, rng), kind, freq, q)
    e = decay(len(x), t60 if t60 else dur, attack)
    return scale(mul(x, e), amp)


def whoosh(rng, dur, f0, f1, q=1.2, amp=1.0, peak=0.5):
    """Band-passed noise sweeping from f0 to f1, swelling to its peak at `peak` of its length."""
    x = biquad(noise(dur, rng), "bp", (f0, f1), q)
    e = env([(0.0, 0.0), (dur * peak, 1.0), (dur, 0.0)], len(x))
    return scale(mul(x, e), amp * 2.0)


def sweep_tone(f0, f1, dur, t60=None, wave_="sine", amp=1.0, attack=0.002):
    x = osc((f0, f1), dur, wave_)
    e = decay(len(x), t60 if t60 else dur, attack)
    return scale(mul(x, e), amp)


def thump(f0=130.0, f1=40.0, dur=0.3, amp=1.0):
    """A soft low impact: a sine falling in pitch."""
    return sweep_tone(f0, f1, dur, t60=dur * 0.8, amp=amp, attack=0.001)


PENTA = [0, 2, 4, 7, 9]


def penta_notes(lo, hi, root=0):
    return [m for m in range(lo, hi + 1) if (m - root) % 12 in PENTA]


def sparkle(rng, dur, count, lo=84, hi=103, t60=0.25, amp=0.3, start=0.0, rising=False):
    """Little bell pings scattered (or climbing) over `dur` seconds."""
    out = buf(start + dur + t60 * 1.2)
    notes = penta_notes(lo, hi)
    for k in range(count):
        if rising:
            t = start + dur * k / max(1, count)
            m = notes[min(len(notes) - 1, int(len(notes) * k / max(1, count)))]
        else:
            t = start + dur * rng.random()
            m = rng.choice(notes)
        add(out, bell(mtof(m), t60 * rng.uniform(0.7, 1.2), bright=0.6), t, amp * rng.uniform(0.5, 1.0))
    return out


def explosion(rng, dur, bright=0.5, low=1.0, crackle=0.3):
    """A friendly cartoon explosion: a low boom, a noise blast closing down, and crackles."""
    out = buf(dur)
    n = len(out)
    blast = biquad(noise(dur, rng), "lp", (2500.0 + 7000.0 * bright, 160.0), 0.7)
    add(out, mul(blast, decay(n, dur * 0.75, 0.002)), 0, 1.0)
    add(out, thump(120.0, 32.0, dur * 0.8, 1.0), 0, 0.9 * low)
    add(out, noise_burst(rng, 0.02, "hp", 1500.0, t60=0.02), 0, 0.6)
    for _ in range(int(40 * crackle)):
        t = rng.random() ** 1.5 * dur * 0.7
        c = noise_burst(rng, 0.006, "bp", rng.uniform(1500, 6000), 1.5, t60=0.006)
        add(out, c, t, rng.uniform(0.2, 0.8) * (1.0 - t / dur))
    # Tame the first transient so the body of the blast carries.
    return softclip(scale(out, 1.0 / max(abs(v) for v in out)), 2.5)


def arpeggio(notes, gap, voice, at=0.0, amp=1.0, dst=None):
    out = dst if dst is not None else []
    for i, m in enumerate(notes):
        add(out, voice(mtof(m)), at + gap * i, amp)
    return out


# ----------------------------------------------------------------------------------------------
# Sound effects, one function per asset name; each takes its own seeded random source


def s_click(rng):
    out = partials(1500.0, 0.07, [(1.0, 1.0, 0.05), (2.05, 0.45, 0.025), (3.1, 0.2, 0.012)], attack=0.0003)
    add(out, partials(750.0, 0.05, [(1.0, 1.0, 0.04)], attack=0.0005), 0, 0.35)
    add(out, noise_burst(rng, 0.004, "hp", 3000.0, t60=0.004), 0, 0.35)
    return out


def clack(rng, f, amp=1.0):
    out = partials(f, 0.09, [(1.0, 1.0, 0.05), (1.47, 0.7, 0.04), (2.09, 0.5, 0.03), (2.56, 0.35, 0.025),
                             (3.8, 0.2, 0.02)], attack=0.0003)
    add(out, noise_burst(rng, 0.003, "bp", 5000.0, 1.0, t60=0.003), 0, 0.6)
    add(out, partials(420.0, 0.05, [(1.0, 1.0, 0.03)], attack=0.0005), 0, 0.3)
    return scale(out, amp)


def s_hit_ball(rng):
    out = clack(rng, 2600.0)
    add(out, clack(rng, 2750.0, 0.35), 0.018)
    return out


def s_explore_ball(rng):
    out = sweep_tone(1000.0, 260.0, 0.09, t60=0.08, amp=1.0)
    add(out, whoosh(rng, 0.08, 2200.0, 800.0, 1.0, peak=0.1), 0, 0.35)
    for _ in range(6):
        add(out, glass(rng.uniform(2500, 6000), 0.12), rng.uniform(0.005, 0.15), rng.uniform(0.15, 0.3))
    return reverb(out, wet=0.15, tail=0.25)


def s_explore_bubble(rng):
    out = sweep_tone(350.0, 1500.0, 0.12, t60=0.1, amp=1.0)
    add(out, sweep_tone(600.0, 1900.0, 0.09, t60=0.07, amp=0.5), 0.05)
    add(out, noise_burst(rng, 0.004, "hp", 2000.0, t60=0.004), 0, 0.3)
    return reverb(out, wet=0.15, tail=0.2)


SCALE = [0, 2, 4, 5, 7, 9, 11]


def combo_voice(t60):
    return lambda f: partials(f, t60 * 1.1, [(1.0, 1.0, t60), (2.0, 0.3, t60 * 0.6), (3.0, 0.15, t60 * 0.4),
                                            (4.2, 0.08, t60 * 0.3), (1.004, 0.3, t60)], attack=0.001)


def make_combo(k):
    """Combo k of 7: a major arpeggio whose root climbs the scale; longer, richer, brighter each step."""

    def s(rng):
        root = 72 + SCALE[k - 1]
        chord = [0, 4, 7, 12] + ([16] if k >= 4 else []) + ([19] if k >= 6 else []) + ([24] if k >= 7 else [])
        gap = 0.045 - 0.003 * k
        out = []
        for i, iv in enumerate(chord):
            last = i == len(chord) - 1
            t60 = (0.35 + 0.05 * k) if last else 0.2
            add(out, combo_voice(t60)(mtof(root + iv)), gap * i, 0.9 if last else 0.7)
        top = gap * (len(chord) - 1)
        if k >= 3:
            shimmer = mul(osc(mtof(root + 24), 0.35 + 0.04 * k),
                          mul(decay(n_(0.35 + 0.04 * k), 0.3 + 0.04 * k, 0.01),
                              [0.6 + 0.4 * math.sin(TAU * 14 * i / SR) for i in range(n_(0.35 + 0.04 * k))]))
            add(out, shimmer, top, 0.12 + 0.02 * k)
        add(out, sparkle(rng, 0.15 + 0.03 * k, 2 * k, root + 12, root + 36, 0.18, 0.25, top * 0.5), 0)
        if k >= 5:
            add(out, whoosh(rng, 0.3, 1200.0, 6000.0, 2.0, peak=0.8), 0, 0.035 * (k - 3))
        if k == 7:
            for iv in (0, 4, 7, 12):
                pad = mul(osc(mtof(root + iv - 12), 0.7, "tri"), env([(0, 0), (0.15, 1), (0.7, 0)], n_(0.7)))
                add(out, pad, top, 0.1)
        return reverb(out, wet=0.2 + 0.03 * k, tail=0.35)

    return s


def s_good(rng):
    out = arpeggio([79, 84], 0.09, combo_voice(0.4))
    add(out, sparkle(rng, 0.15, 4, 91, 103, 0.2, 0.2, 0.09))
    return reverb(out, wet=0.25, tail=0.3)


def s_great(rng):
    out = arpeggio([76, 79, 84], 0.075, combo_voice(0.5))
    for m in (72, 76, 79):
        add(out, marimba(mtof(m), 0.5), 0.15, 0.35)
    add(out, sparkle(rng, 0.25, 7, 88, 105, 0.2, 0.22, 0.12))
    return reverb(out, wet=0.28, tail=0.35)


def s_perfect(rng):
    out = arpeggio([72, 76, 79, 84], 0.065, combo_voice(0.5))
    held = mul(osc(mtof(88), 0.6, vib=(7.0, 0.006, 0.05)), env([(0, 0), (0.02, 1), (0.25, 0.6), (0.6, 0)],
                                                                n_(0.6)))
    add(out, held, 0.26, 0.35)
    add(out, combo_voice(0.6)(mtof(88)), 0.26, 0.6)
    add(out, sparkle(rng, 0.4, 12, 88, 108, 0.2, 0.2, 0.2, rising=True))
    add(out, whoosh(rng, 0.4, 1500.0, 6000.0, 2.0, peak=0.7), 0, 0.07)
    return reverb(out, wet=0.3, tail=0.4)


def s_ace(rng):
    notes = penta_notes(72, 96)
    out = arpeggio(notes, 0.028, combo_voice(0.25), amp=0.55)
    top = 0.028 * len(notes)
    for m in (72, 76, 79, 84, 86):
        add(out, chime(mtof(m), 0.9), top, 0.3)
    add(out, sparkle(rng, 0.6, 16, 91, 110, 0.22, 0.22, top))
    add(out, whoosh(rng, 0.45, 1000.0, 6000.0, 2.0, peak=0.8), 0, 0.09)
    return reverb(out, wet=0.3, tail=0.45)


def s_reward(rng):
    out = arpeggio([67, 72, 76, 79, 84], 0.06, lambda f: marimba(f, 0.45), amp=0.7)
    for m in (84, 88, 91):
        add(out, chime(mtof(m), 0.8), 0.3, 0.3)
    add(out, sparkle(rng, 0.5, 10, 91, 108, 0.25, 0.22, 0.3))
    return reverb(out, wet=0.3, tail=0.4)


def s_reward_box_out(rng):
    n = n_(0.45)
    # A spring "boing": a rising sweep with a decaying wobble.
    f = [250.0 * (2.6 ** min(1.0, i / n_(0.12))) * (1.0 + 0.08 * math.sin(TAU * 18 * i / SR) *
                                                    math.exp(-i / n_(0.15))) for i in range(n)]
    out = scale(mul(osc(f, 0.45, "tri"), decay(n, 0.35, 0.004)), 0.8)
    add(out, whoosh(rng, 0.12, 600.0, 2500.0, 1.0, peak=0.3), 0, 0.4)
    add(out, sweep_tone(500.0, 1200.0, 0.04, t60=0.04, amp=0.5), 0.1)
    return reverb(out, wet=0.15, tail=0.2)


def s_trail_score(rng):
    out = glass(2637.0, 0.06)
    add(out, partials(1318.5, 0.06, [(1.0, 0.5, 0.04)], attack=0.0005))
    return out


def s_skill_energy(rng):
    dur = 0.6
    n = n_(dur)
    fr = track((220.0, 1100.0), n)
    idx = env([(0, 3.0), (dur, 0.8)], n)
    out = [0.0] * n
    pc = pm = 0.0
    for i in range(n):
        out[i] = math.sin(TAU * pc + idx[i] * math.sin(TAU * pm))
        pc += fr[i] / SR
        pm += 2.0 * fr[i] / SR
    out = mul(out, env([(0, 0), (0.05, 0.6), (0.55, 1.0), (dur, 0)], n))
    add(out, whoosh(rng, dur, 500.0, 5000.0, 1.3, peak=0.75), 0, 0.3)
    add(out, sparkle(rng, 0.3, 8, 91, 108, 0.2, 0.25, 0.5, rising=True))
    return reverb(out, wet=0.2, tail=0.3)


def s_skill_missile_shoot(rng):
    out = thump(140.0, 50.0, 0.15, 0.8)
    add(out, whoosh(rng, 0.55, 400.0, 3200.0, 1.0, peak=0.35), 0, 0.6)
    hiss = biquad(noise(0.5, rng), "hp", 3000.0)
    flutter = [0.6 + 0.4 * math.sin(TAU * 31 * i / SR) for i in range(len(hiss))]
    add(out, mul(mul(hiss, flutter), env([(0, 0), (0.05, 1), (0.5, 0)], len(hiss))), 0.03, 0.25)
    return reverb(out, wet=0.15, tail=0.25)


def s_skill_missile_explore(rng):
    return reverb(explosion(rng, 0.85, bright=0.7, low=1.0, crackle=0.4), wet=0.18, tail=0.3)


def s_skill_trail_bomb(rng):
    out = []
    for i in range(2):
        add(out, partials(1800.0, 0.04, [(1.0, 1.0, 0.02), (2.7, 0.4, 0.01)], attack=0.0003), 0.09 * i, 0.5)
    add(out, explosion(rng, 0.8, bright=0.85, low=0.8, crackle=0.6), 0.2)
    return reverb(out, wet=0.18, tail=0.3)


def s_skill_end_bomb(rng):
    out = partials(900.0, 0.08, [(1.0, 1.0, 0.05), (2.41, 0.6, 0.04), (3.9, 0.3, 0.03)], attack=0.0005)
    add(out, explosion(rng, 1.0, bright=0.45, low=1.3, crackle=0.3), 0.08)
    for _ in range(14):
        t = 0.25 + rng.random() * 0.6
        debris = noise_burst(rng, 0.03, "bp", rng.uniform(300, 1500), 2.0, t60=0.03)
        add(out, debris, t, rng.uniform(0.1, 0.3))
    return reverb(out, wet=0.2, tail=0.35)


def s_skill_freeze(rng):
    out = noise_burst(rng, 0.06, "hp", 2500.0, t60=0.05, amp=0.8)
    notes = [108, 103, 100, 96, 91, 88, 84]
    for i, m in enumerate(notes):
        add(out, glass(mtof(m), 0.35), 0.03 + 0.05 * i, 0.35)
    hiss = biquad(biquad(noise(0.9, rng), "hp", (9000.0, 4000.0)), "lp", 12000.0)
    add(out, mul(hiss, env([(0, 0), (0.05, 1), (0.9, 0)], len(hiss))), 0, 0.07)
    add(out, sparkle(rng, 0.6, 10, 96, 112, 0.2, 0.2, 0.1))
    return reverb(out, wet=0.35, tail=0.5)


def s_skill_hammer(rng):
    out = whoosh(rng, 0.12, 500.0, 1500.0, 1.0, peak=0.9, amp=0.3)
    hit = 0.11
    add(out, thump(110.0, 40.0, 0.35, 1.0), hit)
    add(out, noise_burst(rng, 0.08, "bp", 900.0, 1.2, t60=0.06), hit, 0.7)
    clank = partials(620.0, 0.3, [(1.0, 0.5, 0.2), (2.77, 0.3, 0.15), (4.1, 0.2, 0.1)], attack=0.0005)
    add(out, clank, hit, 0.5)
    return reverb(out, wet=0.15, tail=0.25)


def make_star(k):
    def s(rng):
        m = [76, 79, 84][k - 1]
        out = sweep_tone(mtof(m - 5), mtof(m), 0.04, t60=0.05, amp=0.3)
        add(out, chime(mtof(m), 0.6), 0.03, 0.8)
        add(out, bell(mtof(m + 12), 0.4), 0.03, 0.3)
        add(out, thump(180.0, 90.0, 0.12, 0.35), 0.03)
        add(out, sparkle(rng, 0.25, 3 + 3 * k, m + 12, m + 31, 0.2, 0.2, 0.05))
        if k == 3:
            for iv in (4, 7):
                add(out, chime(mtof(m + iv), 0.5), 0.08, 0.35)
        return reverb(out, wet=0.3, tail=0.35)

    return s


def s_firework(rng):
    dur = 0.45
    whistle = osc((900.0, 2600.0), dur, vib=(28.0, 0.01, 0.0))
    add_h = biquad(noise(dur, rng), "bp", (1200.0, 3000.0), 4.0)
    out = mul([a * 0.5 + b * 0.6 for a, b in zip(whistle, add_h)],
              env([(0, 0), (0.1, 0.6), (dur, 0.3)], n_(dur)))
    out = scale(out, 0.6)
    add(out, explosion(rng, 0.5, bright=0.6, low=0.8, crackle=0.2), dur)
    for _ in range(55):
        t = dur + 0.05 + rng.random() ** 0.8 * 0.8
        pop = noise_burst(rng, 0.005, "hp", 3000.0, t60=0.005)
        add(out, pop, t, rng.uniform(0.1, 0.45) * (1.4 - (t - dur)))
    add(out, sparkle(rng, 0.6, 10, 96, 110, 0.2, 0.15, dur + 0.05))
    return reverb(out, wet=0.25, tail=0.4)


def brass(freq, dur, vib=True, bright=1.0, rel=0.12):
    n = n_(dur + rel)
    x = osc(freq, dur + rel, "saw", vib=(5.0, 0.008, 0.2) if vib else None)
    # The filter opens on the attack and settles: the "blat" of a horn.
    cut = lambda t: freq * (1.2 + 4.0 * bright * min(1.0, t / 0.05) *  # noqa: E731
                            (0.55 + 0.45 * math.exp(-t / 0.2)))
    x = biquad(x, "lp", cut, 0.9)
    return mul(x, adsr(n, 0.03, 0.1, 0.8, rel, dur))


def s_failed(rng):
    # "Wah, wah, wah, waaah": a muted horn sliding down, gentle rather than harsh.
    out = []
    t = 0.0
    for m, d in ((67, 0.22), (66, 0.22), (65, 0.22), (64, 0.62)):
        tone = brass(mtof(m - 12), d, vib=(d > 0.5), bright=0.7)
        wah = lambda tt, d=d: 500.0 + 900.0 * math.sin(math.pi * min(1.0, tt / max(d, 0.01)))  # noqa: E731
        add(out, biquad(tone, "lp", wah, 2.0), t, 0.8)
        t += d + 0.04
    return reverb(out, wet=0.2, tail=0.4)


def s_target_failed(rng):
    out = arpeggio([76, 72, 69], 0.16, lambda f: marimba(f, 0.5), amp=0.8)
    add(out, thump(120.0, 60.0, 0.3, 0.5), 0.32)
    return reverb(out, wet=0.25, tail=0.4)


def pluck(freq, dur, rng, bright=0.6, sustain=0.996):
    """Karplus-Strong string: a harp or guitar pluck."""
    period = max(2, int(round(SR / freq - 0.5)))
    line = lowpass1(noise(period / SR + 1e-9, rng), 1000.0 + 9000.0 * bright)[:period]
    if len(line) < period:
        line += [0.0] * (period - len(line))
    m = max(abs(v) for v in line) or 1.0
    line = [v / m for v in line]
    n = n_(dur)
    out = [0.0] * n
    k = 0
    prev = line[-1]
    for i in range(n):
        cur = line[k]
        v = sustain * 0.5 * (cur + prev)
        prev = cur
        line[k] = v
        out[i] = cur
        k += 1
        if k == period:
            k = 0
    return mul(out, decay(n, dur, 0.001))


def s_unlock_new_area(rng):
    out = []
    notes = penta_notes(60, 96)
    for i, m in enumerate(notes):
        add(out, pluck(mtof(m), 0.8, rng, 0.6), 0.035 * i, 0.45)
    top = 0.035 * len(notes)
    for m in (72, 76, 79, 84):
        add(out, chime(mtof(m), 1.2), top, 0.3)
    pad = []
    for m in (60, 64, 67):
        add(pad, mul(osc(mtof(m), 1.2, "tri"), env([(0, 0), (0.3, 1), (1.2, 0)], n_(1.2))), 0, 0.12)
    add(out, pad, top - 0.2)
    add(out, sparkle(rng, 0.8, 14, 91, 110, 0.25, 0.2, top))
    return reverb(out, wet=0.35, tail=0.6)


def s_shoot(rng):
    out = sweep_tone(520.0, 180.0, 0.08, t60=0.07, amp=1.0)
    add(out, whoosh(rng, 0.11, 2500.0, 900.0, 1.0, peak=0.2), 0, 0.45)
    add(out, glass(3000.0, 0.03), 0, 0.3)
    return out


def s_lightning_explore(rng):
    dur = 0.65
    n = n_(dur)
    held = [0.0] * n
    f = 90.0
    for i in range(n):
        if i % n_(0.006) == 0:
            f = rng.uniform(60.0, 180.0)
        held[i] = f
    buzz = biquad(osc(held, dur, "saw"), "lp", 2500.0)
    out = mul(buzz, decay(n, 0.55, 0.002))
    out = scale(out, 0.5)
    crack = noise(dur, rng)
    gate = [0.0] * n
    g = 0.0
    for i in range(n):
        if i % n_(0.004) == 0:
            g = 1.0 if rng.random() < 0.45 * (1.0 - i / n) + 0.05 else 0.0
        gate[i] = g
    add(out, mul(biquad(mul(crack, gate), "hp", 1800.0), decay(n, 0.5, 0.001)), 0, 0.5)
    add(out, noise_burst(rng, 0.03, "hp", 800.0, t60=0.03), 0, 0.9)
    add(out, mul(brown(dur, rng, 90.0), decay(n, 0.6, 0.01)), 0, 0.25)
    out = softclip(scale(out, 1.0 / max(abs(v) for v in out)), 2.0)
    return reverb(out, wet=0.15, tail=0.25)


def s_explore_lava(rng):
    out = thump(95.0, 38.0, 0.45, 1.0)
    add(out, noise_burst(rng, 0.5, "lp", (1500.0, 300.0), 0.7, t60=0.4), 0, 0.6)
    for _ in range(12):
        t = rng.uniform(0.05, 0.6)
        f0 = rng.uniform(150.0, 300.0)
        add(out, sweep_tone(f0, f0 * 2.4, 0.05, t60=0.05, amp=1.0), t, rng.uniform(0.2, 0.4))
    sizzle = biquad(biquad(noise(0.8, rng), "hp", 4000.0), "lp", 9000.0)
    add(out, mul(sizzle, env([(0, 0), (0.08, 1), (0.8, 0)], len(sizzle))), 0, 0.07)
    return reverb(out, wet=0.15, tail=0.25)


def s_exchange_bullet(rng):
    out = sweep_tone(700.0, 1000.0, 0.06, t60=0.09, wave_="tri", amp=0.8, attack=0.003)
    add(out, sweep_tone(1000.0, 1450.0, 0.07, t60=0.1, wave_="tri", amp=0.8, attack=0.003), 0.065)
    add(out, whoosh(rng, 0.12, 1500.0, 4000.0, 1.0), 0, 0.2)
    return out


def s_light_bug(rng):
    out = []
    trem = lambda n: [0.6 + 0.4 * math.sin(TAU * 12 * i / SR) for i in range(n)]  # noqa: E731
    notes = penta_notes(93, 105)
    for i in range(3):
        f = mtof(rng.choice(notes))
        p = partials(f, 0.3, [(1.0, 1.0, 0.25), (2.0, 0.15, 0.1)], attack=0.01)
        add(out, mul(p, trem(len(p))), 0.09 * i, 0.6)
    fl = biquad(biquad(noise(0.4, rng), "bp", 4000.0, 3.0), "lp", 6000.0)
    add(out, mul(fl, [0.5 + 0.5 * math.sin(TAU * 40 * i / SR) for i in range(len(fl))]), 0, 0.15)
    return reverb(out, wet=0.3, tail=0.3)


def s_ball_upto_hole(rng):
    dur = 1.3
    n = n_(dur)
    trem = [0.7 + 0.3 * math.sin(TAU * 6 * i / SR) for i in range(n)]
    e = env([(0, 0), (0.08, 1), (0.8, 0.8), (dur, 0)], n)
    # A falling tritone with a slow wobble; the mid voices carry it on a phone's small speaker.
    out = scale(mul(mul(osc((110.0, 55.0), dur, "tri"), trem), e), 0.6)
    for f0, g in ((220.0, 0.5), (311.13, 0.4)):
        v = biquad(osc((f0, f0 / 2.0), dur, "saw", vib=(5.0, 0.01, 0.1)), "lp", 1400.0)
        add(out, mul(mul(v, trem), e), 0, g)
    add(out, whoosh(rng, 0.9, 1500.0, 200.0, 3.0, peak=0.2), 0, 0.25)
    return reverb(out, wet=0.25, tail=0.4)


def s_explore_soul(rng):
    dur = 0.65
    n = n_(dur)
    form = lambda t: 600.0 + 1200.0 * math.sin(math.pi * min(1.0, t / dur)) ** 2  # noqa: E731
    air = biquad(noise(dur, rng), "bp", form, 6.0)
    e = env([(0, 0), (0.15, 1), (dur, 0)], n)
    out = scale(mul(air, e), 2.0)
    add(out, mul(osc((660.0, 990.0), dur, vib=(6.0, 0.02, 0.05)), e), 0, 0.4)
    add(out, sparkle(rng, 0.4, 5, 96, 108, 0.2, 0.15, 0.25))
    return reverb(out, wet=0.4, tail=0.5)


def s_stone_roll(rng):
    dur = 1.8
    n = n_(dur)
    rumble = brown(dur, rng, 160.0)
    rate = [8.0 + 3.0 * math.sin(TAU * 0.7 * i / SR) for i in range(n)]
    am = [0.0] * n
    ph = 0.0
    for i in range(n):
        am[i] = 0.55 + 0.45 * abs(math.sin(math.pi * ph))
        ph += rate[i] / SR
    e = env([(0, 0), (0.3, 1), (1.2, 1), (dur, 0)], n)
    out = mul(mul(rumble, am), e)
    rattle = biquad(noise(dur, rng), "bp", 520.0, 1.2)
    add(out, mul(mul(rattle, am), e), 0, 0.5)
    out = biquad(out, "lp", 1800.0)
    for _ in range(10):
        t = rng.uniform(0.05, 1.5)
        add(out, thump(rng.uniform(70.0, 100.0), 40.0, 0.12, rng.uniform(0.3, 0.6)), t)
    for _ in range(12):
        t = rng.uniform(0.1, 1.4)
        add(out, clack(rng, rng.uniform(2200.0, 3000.0), rng.uniform(0.08, 0.18)), t)
    return out


def s_treasure_box_open(rng):
    # Creak: a stick-slip pulse train through a wooden resonance.
    dur = 0.35
    n = n_(dur)
    creak = [0.0] * n
    i = 0
    while i < n:
        creak[i] = 1.0
        i += int(SR / (rng.uniform(90.0, 140.0) * (1.0 + 0.4 * i / n)))
    out = scale(biquad(biquad(creak, "bp", 800.0, 3.0), "bp", 1600.0, 2.0), 6.0)
    out = mul(out, env([(0, 0), (0.05, 1), (dur, 0.6)], n))
    add(out, thump(150.0, 70.0, 0.15, 0.6), dur)
    notes = penta_notes(76, 100)
    for j, m in enumerate(notes):
        add(out, bell(mtof(m), 0.35, bright=0.7), dur + 0.03 + 0.03 * j, 0.35)
    top = dur + 0.03 * len(notes)
    for m in (84, 88, 91):
        add(out, chime(mtof(m), 0.8), top, 0.28)
    add(out, sparkle(rng, 0.5, 10, 96, 110, 0.22, 0.18, top))
    return reverb(out, wet=0.3, tail=0.45)


def s_get_coin(rng):
    def coin(f, t60):
        return partials(f, t60 * 1.1, [(1.0, 1.0, t60), (2.0, 0.25, t60 * 0.5), (3.0, 0.3, t60 * 0.4),
                                       (5.03, 0.12, t60 * 0.3), (1.007, 0.5, t60)], attack=0.0008)

    out = coin(mtof(81), 0.08)
    add(out, coin(mtof(88), 0.35), 0.065, 0.9)
    return reverb(out, wet=0.15, tail=0.2)


def s_menu_star(rng):
    out = chime(mtof(93), 0.45)
    add(out, marimba(mtof(69), 0.3), 0, 0.4)
    add(out, sparkle(rng, 0.2, 4, 96, 108, 0.18, 0.2, 0.04))
    return reverb(out, wet=0.3, tail=0.3)


def s_menu_star_fly(rng):
    out = whoosh(rng, 0.42, 800.0, 4000.0, 1.2, peak=0.6)
    add(out, sparkle(rng, 0.35, 9, 86, 108, 0.15, 0.25, 0.03, rising=True))
    return reverb(out, wet=0.25, tail=0.3)


def s_exchange_seat(rng):
    out = whoosh(rng, 0.16, 600.0, 2200.0, 1.0, peak=0.6, amp=0.6)
    add(out, sweep_tone(420.0, 260.0, 0.1, t60=0.09, amp=0.8), 0.15)
    add(out, glass(1800.0, 0.05), 0.15, 0.25)
    return out


def s_target_enter(rng):
    out = whoosh(rng, 0.25, 3000.0, 800.0, 1.0, peak=0.3, amp=0.5)
    add(out, chime(mtof(79), 0.5), 0.15, 0.7)
    add(out, chime(mtof(86), 0.6), 0.28, 0.7)
    return reverb(out, wet=0.3, tail=0.35)


def s_target_complete(rng):
    out = arpeggio([72, 76, 79], 0.08, lambda f: marimba(f, 0.4), amp=0.7)
    for m in (84, 88, 91):
        add(out, chime(mtof(m), 0.8), 0.24, 0.32)
    add(out, sparkle(rng, 0.4, 8, 91, 108, 0.22, 0.2, 0.25))
    return reverb(out, wet=0.3, tail=0.4)


def s_bird_explore(rng):
    out = noise_burst(rng, 0.03, "bp", 1500.0, 1.0, t60=0.03, amp=0.5)
    for i in range(3):
        f0 = 2200.0 + 200.0 * i
        c = osc((f0, f0 * 1.6), 0.06, vib=(45.0, 0.04, 0.0))
        add(out, mul(c, env([(0, 0), (0.005, 1), (0.06, 0)], len(c))), 0.03 + 0.085 * i, 0.6)
    wing = biquad(biquad(noise(0.25, rng), "bp", 1500.0, 1.5), "lp", 5000.0)
    flap = [max(0.0, math.sin(TAU * 22 * i / SR)) for i in range(len(wing))]
    add(out, mul(mul(wing, flap), env([(0, 1), (0.25, 0)], len(wing))), 0, 0.4)
    return reverb(out, wet=0.2, tail=0.25)


def s_get_collects(rng):
    out = arpeggio([84, 88, 91], 0.045, lambda f: bell(f, 0.35), amp=0.6)
    add(out, sparkle(rng, 0.2, 6, 96, 108, 0.18, 0.2, 0.1))
    return reverb(out, wet=0.25, tail=0.3)


def s_get_star(rng):
    out = sweep_tone(mtof(81), mtof(86), 0.05, t60=0.06, amp=0.3)
    add(out, chime(mtof(86), 0.5), 0.04, 0.8)
    add(out, sparkle(rng, 0.3, 7, 91, 110, 0.18, 0.2, 0.05, rising=True))
    return reverb(out, wet=0.3, tail=0.3)


SOUNDS = {
    "click": s_click,
    "hit_ball": s_hit_ball,
    "explore_ball": s_explore_ball,
    "explore_bubble": s_explore_bubble,
    "ace": s_ace,
    "reward": s_reward,
    "reward_box_out": s_reward_box_out,
    "good": s_good,
    "great": s_great,
    "perfect": s_perfect,
    "trail_score": s_trail_score,
    "skill_energy": s_skill_energy,
    "skill_missile_shoot": s_skill_missile_shoot,
    "skill_missile_explore": s_skill_missile_explore,
    "skill_trail_bomb": s_skill_trail_bomb,
    "skill_end_bomb": s_skill_end_bomb,
    "skill_freeze": s_skill_freeze,
    "skill_hammer": s_skill_hammer,
    "firework": s_firework,
    "failed": s_failed,
    "unlock_new_area": s_unlock_new_area,
    "shoot": s_shoot,
    "lightning_explore": s_lightning_explore,
    "explore_lava": s_explore_lava,
    "exchange_bullet": s_exchange_bullet,
    "light_bug": s_light_bug,
    "ball_upto_hole": s_ball_upto_hole,
    "explore_soul": s_explore_soul,
    "stone_roll": s_stone_roll,
    "target_failed": s_target_failed,
    "treasure_box_open": s_treasure_box_open,
    "get_coin": s_get_coin,
    "menu_star": s_menu_star,
    "menu_star_fly": s_menu_star_fly,
    "exchange_seat": s_exchange_seat,
    "target_enter": s_target_enter,
    "target_complete": s_target_complete,
    "bird_explore": s_bird_explore,
    "get_collects": s_get_collects,
    "get_star": s_get_star,
}
for _k in range(1, 8):
    SOUNDS["combo%d" % _k] = make_combo(_k)
for _k in range(1, 4):
    SOUNDS["star%d" % _k] = make_star(_k)


# Longest each sound may ring (seconds); tails past it fade out. Keeps the set small on a phone.
MAX_LEN = {
    "click": 0.06, "hit_ball": 0.08, "explore_ball": 0.4, "explore_bubble": 0.3, "ace": 0.9, "reward": 0.8,
    "reward_box_out": 0.45, "good": 0.55, "great": 0.7, "perfect": 0.8, "trail_score": 0.06,
    "skill_energy": 0.8, "skill_missile_shoot": 0.7, "skill_missile_explore": 0.65, "skill_trail_bomb": 0.85,
    "skill_end_bomb": 0.8, "skill_freeze": 0.85, "skill_hammer": 0.5, "star1": 0.55, "star2": 0.55,
    "star3": 0.6, "firework": 1.2, "failed": 1.45, "unlock_new_area": 1.35, "shoot": 0.12,
    "lightning_explore": 0.5, "explore_lava": 0.7, "exchange_bullet": 0.14, "light_bug": 0.6,
    "ball_upto_hole": 1.2, "explore_soul": 0.8, "stone_roll": 1.3, "target_failed": 0.75,
    "treasure_box_open": 1.15, "get_coin": 0.45, "menu_star": 0.5, "menu_star_fly": 0.7,
    "exchange_seat": 0.24,
    "target_enter": 0.7, "target_complete": 0.7, "bird_explore": 0.5, "get_collects": 0.55, "get_star": 0.6,
    "combo1": 0.55, "combo2": 0.58, "combo3": 0.62, "combo4": 0.66, "combo5": 0.7, "combo6": 0.75,
    "combo7": 0.85,
}


def finish(x, max_len=None, peak_db=PEAK_DB, floor_db=-45.0):
    """Removes DC, trims silence, fades both ends and peak-normalises."""
    x = highpass1(x, 15.0)
    peak = max((abs(v) for v in x), default=0.0)
    if peak <= 0.0:
        raise ValueError("silent sound")
    thr = peak * 10.0 ** (floor_db / 20.0)
    first = next(i for i, v in enumerate(x) if abs(v) > thr)
    last = len(x) - 1 - next(i for i, v in enumerate(reversed(x)) if abs(v) > thr)
    x = x[max(0, first - n_(0.0005)):last + 1]
    fo = min(n_(0.06), len(x) // 4)
    if max_len and len(x) > n_(max_len):
        del x[n_(max_len):]
        fo = n_(max_len * 0.3)
    fi = n_(0.001)
    for i in range(min(fi, len(x))):
        x[i] *= i / fi
    for i in range(fo):
        x[len(x) - 1 - i] *= math.sin(0.5 * math.pi * i / fo) ** 2
    g = 10.0 ** (peak_db / 20.0) / max(abs(v) for v in x)
    return [v * g for v in x]


def write_wav(path, channels):
    """Writes 16-bit PCM; `channels` is a list of equally long float lists."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    n = len(channels[0])
    if len(channels) == 1:
        inter = channels[0]
    else:
        inter = [0.0] * (n * len(channels))
        for c, ch in enumerate(channels):
            inter[c::len(channels)] = ch
    ints = (max(-32767, min(32767, int(round(v * 32767.0)))) for v in inter)
    data = struct.pack("<%dh" % len(inter), *ints)
    with wave.open(path, "wb") as w:
        w.setnchannels(len(channels))
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(data)


# ----------------------------------------------------------------------------------------------
# Music: instruments (note renders are cached: the patterns repeat), a stereo mixer, three pieces


@functools.lru_cache(maxsize=None)
def i_marimba(m, vel=1.0):
    return tuple(scale(marimba(mtof(m), 0.7), vel))


@functools.lru_cache(maxsize=None)
def i_bell(m, vel=1.0):
    return tuple(scale(bell(mtof(m), 0.9, bright=0.7), vel))


@functools.lru_cache(maxsize=None)
def i_pad(m, dur, vel=1.0):
    f = mtof(m)
    tail = 0.6
    n = n_(dur + tail)
    x = [a + b for a, b in zip(osc(f * 1.0023, dur + tail, "tri"), osc(f * 0.9977, dur + tail, "tri", 0.3))]
    x = lowpass1(x, 1800.0)
    return tuple(scale(mul(x, adsr(n, 0.4, 0.5, 0.8, tail, dur)), 0.5 * vel))


@functools.lru_cache(maxsize=None)
def i_bass(m, dur, vel=1.0, bright=0.0):
    f = mtof(m)
    tail = 0.08
    n = n_(dur + tail)
    out = partials(f, dur + tail, [(1.0, 1.0, 2.0), (2.0, 0.35 + 0.3 * bright, 1.0),
                                   (3.0, 0.12 + 0.2 * bright, 0.6),
                                   (4.0, 0.1 * bright, 0.3)], attack=0.004)
    return tuple(scale(mul(out, adsr(n, 0.001, 0.01, 1.0, tail, dur)), vel))


@functools.lru_cache(maxsize=None)
def i_flute(m, dur, vel=1.0):
    f = mtof(m)
    tail = 0.15
    n = n_(dur + tail)
    x = osc(f, dur + tail, vib=(5.5, 0.004, 0.2))
    x2 = osc(2.0 * f, dur + tail, vib=(5.5, 0.004, 0.2))
    out = [a + 0.18 * b for a, b in zip(x, x2)]
    out = mul(out, adsr(n, 0.04, 0.1, 0.85, tail, dur))
    chiff = noise_burst(random.Random(m), 0.03, "bp", 2.0 * f, 1.5, t60=0.03)
    add(out, chiff, 0, 0.25)
    return tuple(scale(out, vel))


@functools.lru_cache(maxsize=None)
def i_lead(m, dur, vel=1.0):
    """A soft toy lead: square and triangle, lightly filtered."""
    f = mtof(m)
    tail = 0.08
    n = n_(dur + tail)
    sq = osc(f, dur + tail, "square", vib=(6.0, 0.004, 0.18))
    tr = osc(f, dur + tail, "tri", vib=(6.0, 0.004, 0.18))
    x = [0.3 * a + 0.7 * b for a, b in zip(sq, tr)]
    x = biquad(x, "lp", lambda t: 1500.0 + 3000.0 * math.exp(-t / 0.08), 0.8)
    return tuple(scale(mul(x, adsr(n, 0.006, 0.12, 0.7, tail, dur)), vel))


@functools.lru_cache(maxsize=None)
def i_pluck(m, dur, vel=1.0, bright=0.5):
    return tuple(scale(pluck(mtof(m), dur, random.Random(m * 31 + 7), bright, 0.995), vel))


@functools.lru_cache(maxsize=None)
def i_brass(m, dur, vel=1.0, rel=0.12):
    return tuple(scale(brass(mtof(m), dur, vib=dur > 0.5, rel=rel), vel))


@functools.lru_cache(maxsize=None)
def i_kick(vel=1.0):
    out = thump(150.0, 45.0, 0.3, 1.0)
    add(out, noise_burst(random.Random(1), 0.004, "hp", 2000.0, t60=0.004), 0, 0.2)
    return tuple(scale(out, vel))


@functools.lru_cache(maxsize=None)
def i_snare(vel=1.0):
    rng = random.Random(2)
    out = noise_burst(rng, 0.16, "bp", 2200.0, 0.7, t60=0.14)
    add(out, partials(190.0, 0.1, [(1.0, 1.0, 0.07), (1.7, 0.5, 0.05)], attack=0.001), 0, 0.5)
    return tuple(scale(out, vel))


@functools.lru_cache(maxsize=None)
def i_clap(vel=1.0):
    rng = random.Random(3)
    out = []
    for k in range(3):
        add(out, noise_burst(rng, 0.012, "bp", 1400.0, 1.2, t60=0.012), 0.009 * k, 0.7)
    add(out, noise_burst(rng, 0.15, "bp", 1400.0, 1.2, t60=0.12), 0.027, 0.8)
    return tuple(scale(out, vel))


@functools.lru_cache(maxsize=None)
def i_hat(vel=1.0, open_=False):
    d = 0.25 if open_ else 0.04
    return tuple(noise_burst(random.Random(4 + open_), d, "hp", 7000.0, 0.7, t60=d, amp=vel))


@functools.lru_cache(maxsize=None)
def i_shaker(vel=1.0):
    x = biquad(noise(0.07, random.Random(5)), "bp", 6500.0, 1.0)
    return tuple(scale(mul(x, env([(0, 0), (0.015, 1), (0.07, 0)], len(x))), vel))


@functools.lru_cache(maxsize=None)
def i_rim(vel=1.0):
    out = partials(1700.0, 0.04, [(1.0, 1.0, 0.025), (2.3, 0.4, 0.015)], attack=0.0005)
    add(out, noise_burst(random.Random(6), 0.005, "bp", 3500.0, 1.0, t60=0.005), 0, 0.4)
    return tuple(scale(out, vel))


@functools.lru_cache(maxsize=None)
def i_tom(m, vel=1.0):
    f = mtof(m)
    out = sweep_tone(f * 1.3, f, 0.3, t60=0.25, amp=1.0)
    add(out, noise_burst(random.Random(7), 0.02, "bp", 1000.0, 1.0, t60=0.02), 0, 0.3)
    return tuple(scale(out, vel))


@functools.lru_cache(maxsize=None)
def i_timpani(m, vel=1.0):
    f = mtof(m)
    out = partials(f, 1.6, [(1.0, 1.0, 1.4), (1.5, 0.5, 0.9), (1.99, 0.3, 0.7), (2.44, 0.15, 0.5)],
                   attack=0.003)
    add(out, noise_burst(random.Random(8), 0.05, "lp", 500.0, 0.7, t60=0.05), 0, 0.5)
    return tuple(scale(out, vel))


@functools.lru_cache(maxsize=None)
def i_crash(vel=1.0):
    rng = random.Random(9)
    x = biquad(noise(2.2, rng), "hp", 3500.0)
    out = mul(x, decay(len(x), 2.0, 0.002))
    for _ in range(8):
        add(out, partials(rng.uniform(3000, 9000), 1.5, [(1.0, 0.08, 1.2)], attack=0.002))
    return tuple(scale(out, vel))


class Mixer:
    """A stereo mix with a reverb send; `beat` converts beats to seconds."""

    def __init__(self, bpm, length_s, tail_s=3.0):
        self.bpm = bpm
        self.length = n_(length_s)
        n = self.length + n_(tail_s)
        self.L = [0.0] * n
        self.R = [0.0] * n
        self.S = [0.0] * n

    def beat(self, b):
        return b * 60.0 / self.bpm

    def play(self, samples, beat, gain=1.0, pan=0.0, send=0.2):
        o = n_(self.beat(beat))
        if o >= len(self.L):
            return
        src = samples[:len(self.L) - o]
        a = (pan + 1.0) * math.pi / 4.0
        gl, gr = math.cos(a) * gain * 1.414, math.sin(a) * gain * 1.414
        add_i(self.L, src, o, gl)
        add_i(self.R, src, o, gr)
        if send > 0.0:
            add_i(self.S, src, o, gain * send)

    def render(self, loop, room=0.84, wet=0.9):
        wl = reverb(self.S, wet=1.0, room=room, damp=0.4, tail=0.0, spread=0)
        wr = reverb(self.S, wet=1.0, room=room, damp=0.4, tail=0.0, spread=23)
        # reverb() returns dry + wet; take the wet part only.
        L = [a + (b - s) * wet for a, b, s in zip(self.L, wl, self.S)]
        R = [a + (b - s) * wet for a, b, s in zip(self.R, wr, self.S)]
        if loop:
            # Fold everything that rings past the loop point back onto the start: no seam.
            n = self.length
            for ch in (L, R):
                tail = ch[n:]
                for i, v in enumerate(tail):
                    ch[i % n] += v
                del ch[n:]
        else:
            last = max(i for i in range(len(L)) if abs(L[i]) > 1e-4 or abs(R[i]) > 1e-4)
            del L[last + 1:]
            del R[last + 1:]
        L, R = softclip(L, 1.2), softclip(R, 1.2)
        g = 10.0 ** (PEAK_DB / 20.0) / max(max(abs(v) for v in L), max(abs(v) for v in R))
        L, R = scale(L, g), scale(R, g)
        if not loop:
            fo = n_(0.3)
            for i in range(fo):
                L[-1 - i] *= i / fo
                R[-1 - i] *= i / fo
        return L, R


def chord_tones(name):
    roots = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
    r = roots[name[0]]
    minor = name.endswith("m")
    return r, [r, r + (3 if minor else 4), r + 7]


def music_menu():
    """Calm and happy, 96 BPM, 12 bars of 4/4 (30 s), G major."""
    key = -5
    bars = ["C", "G", "Am", "F", "C", "G", "F", "G", "Am", "Em", "F", "G"]
    melody = [
        [(0, 1, 76), (1, 1, 79), (2, 2, 84)],
        [(0, 1.5, 83), (1.5, 0.5, 81), (2, 2, 79)],
        [(0, 1, 81), (1, 1, 84), (2, 1, 88), (3, 1, 86)],
        [(0, 1.5, 84), (1.5, 0.5, 81), (2, 2, 77)],
        [(0, 0.5, 76), (0.5, 0.5, 77), (1, 1, 79), (2, 1, 76), (3, 1, 72)],
        [(0, 1, 74), (1, 1, 79), (2, 2, 83)],
        [(0, 1, 81), (1, 1, 79), (2, 1, 77), (3, 1, 81)],
        [(0, 3, 79)],
        [(0, 1, 84), (1, 0.5, 83), (1.5, 0.5, 81), (2, 2, 76)],
        [(0, 1, 79), (1, 1, 76), (2, 2, 83)],
        [(0, 1.5, 81), (1.5, 0.5, 79), (2, 1, 77), (3, 1, 76)],
        [(0, 2, 74), (2, 1, 79), (3, 1, 77)],
    ]
    mx = Mixer(96, 12 * 4 * 60.0 / 96)
    arp = [0, 2, 4, 1, 4, 2, 1, 2]  # indexes into root, third, fifth, octave, tenth
    for b, name in enumerate(bars):
        r, tones = chord_tones(name)
        t0 = 4 * b
        for m in tones:
            mx.play(i_pad(60 + m + key, 2.5), t0, 0.09, pan=0.0, send=0.5)
        ladder = [60 + tones[0], 60 + tones[1], 60 + tones[2], 72 + tones[0], 72 + tones[1]]
        for k, ix in enumerate(arp):
            mx.play(i_marimba(ladder[ix] + key, 0.9 if k % 2 == 0 else 0.7), t0 + 0.5 * k, 0.28, pan=-0.35,
                    send=0.25)
        bass = 36 + r + key
        for beat, dur, m in ((0, 1.4, bass), (1.5, 0.45, bass), (2, 0.9, bass + 7), (3, 0.9, bass + 12)):
            mx.play(i_bass(m, dur * 60.0 / 96), t0 + beat, 0.3, pan=0.0, send=0.05)
        for start, dur, m in melody[b]:
            mx.play(i_flute(m + key, dur * 60.0 / 96 * 0.95), t0 + start, 0.3, pan=0.15, send=0.35)
            mx.play(i_bell(m + key + 12, 0.5), t0 + start, 0.08, pan=0.4, send=0.4)
        for k in range(8):
            mx.play(i_shaker(1.0 if k % 2 else 0.6), t0 + 0.5 * k, 0.12, pan=0.45, send=0.1)
        mx.play(i_kick(), t0, 0.3, send=0.02)
        mx.play(i_kick(0.7), t0 + 2.5, 0.3, send=0.02)
        mx.play(i_rim(), t0 + 1, 0.12, pan=-0.2, send=0.2)
        mx.play(i_rim(), t0 + 3, 0.12, pan=-0.2, send=0.2)
    return mx.render(loop=True)


def music_game():
    """Upbeat and light, 120 BPM, 20 bars of 4/4 (40 s), A major."""
    key = -3
    bars = ["C", "Am", "F", "G", "C", "Am", "F", "G",
            "F", "G", "Em", "Am", "F", "G", "C", "C",
            "Am", "F", "G", "G"]
    e = 0.5
    mel_a = [
        [(0, e, 72), (0.5, e, 76), (1, e, 79), (1.5, e, 76), (2, 1, 84), (3, e, 83), (3.5, e, 79)],
        [(0, 1, 81), (1, e, 76), (1.5, e, 72), (2, 1.5, 76), (3.5, e, 74)],
        [(0, e, 72), (0.5, e, 77), (1, e, 81), (1.5, e, 77), (2, 1, 84), (3, e, 86), (3.5, e, 84)],
        [(0, 1.5, 83), (1.5, e, 79), (2, 2, 74)],
        [(0, e, 72), (0.5, e, 76), (1, e, 79), (1.5, e, 76), (2, 1, 84), (3, e, 83), (3.5, e, 79)],
        [(0, e, 81), (0.5, e, 84), (1, e, 88), (1.5, e, 84), (2, 1, 81), (3, 1, 79)],
        [(0, 1, 77), (1, e, 81), (1.5, e, 84), (2, 1, 86), (3, e, 84), (3.5, e, 83)],
        [(0, 2, 79), (2, e, 74), (2.5, e, 76), (3, e, 77), (3.5, e, 79)],
    ]
    mel_b = [
        [(0, 1.5, 81), (1.5, e, 79), (2, 1, 77), (3, 1, 72)],
        [(0, 1.5, 79), (1.5, e, 77), (2, 1, 74), (3, 1, 71)],
        [(0, 1, 76), (1, 1, 79), (2, 1, 83), (3, 1, 79)],
        [(0, 3, 81), (3, e, 79), (3.5, e, 81)],
        [(0, 1, 84), (1, e, 81), (1.5, e, 77), (2, 1, 81), (3, 1, 84)],
        [(0, 1, 86), (1, e, 83), (1.5, e, 79), (2, 1, 83), (3, 1, 86)],
        [(0, 2, 88), (2, 1, 84), (3, 1, 79)],
        [(0, 2, 84)],
    ]
    mel_c = [
        [(0, 1, 76), (1.5, e, 72), (2, 2, 76)],
        [(0, 1, 77), (1.5, e, 72), (2, 2, 77)],
        [(0, 1, 79), (1, 1, 83), (2, 1, 86), (3, 1, 83)],
        [(0, 1, 79), (1, 1, 74)],
    ]
    melody = mel_a + mel_b + mel_c
    mx = Mixer(120, 20 * 2.0)
    for b, name in enumerate(bars):
        r, tones = chord_tones(name)
        t0 = 4 * b
        breakdown = b in (16, 17)
        build = b in (18, 19)
        # Bass: bouncing eighths, root and octave.
        bass = 36 + r + key
        for k in range(8):
            if breakdown and k % 2:
                continue
            m = bass + (12 if k in (3, 7) else 0) + (7 if k == 6 else 0)
            mx.play(i_bass(m, 0.2, 1.0, 0.6), t0 + 0.5 * k, 0.22, send=0.03)
        # Chord stabs on the off-beats, a plucked chord on the first beat.
        for k in (1, 3, 5, 7):
            for m in tones:
                mx.play(i_marimba(60 + m + key, 0.8), t0 + 0.5 * k, 0.14, pan=-0.4, send=0.2)
        if not build:
            for j, m in enumerate(tones):
                mx.play(i_pluck(60 + m + key, 1.0, 0.8, 0.4), t0 + 0.02 * j, 0.25, pan=0.4, send=0.3)
        # Melody, and a bell echo of it in the second half.
        for start, dur, m in melody[b]:
            mx.play(i_lead(m + key, dur * 0.5 * 0.85), t0 + start, 0.3, pan=0.1, send=0.25)
            if 8 <= b < 16 or breakdown:
                mx.play(i_bell(m + key + 12, 0.6), t0 + start + 0.5, 0.08, pan=0.5, send=0.4)
        # Drums.
        if not breakdown:
            kicks = [0, 1, 2, 3] if build else [0, 1.5, 2]
            for k in kicks:
                mx.play(i_kick(), t0 + k, 0.34, send=0.02)
            mx.play(i_clap(), t0 + 1, 0.3, pan=0.1, send=0.2)
            if b != 19:
                mx.play(i_clap(), t0 + 3, 0.3, pan=0.1, send=0.2)
        for k in range(8):
            openh = (k == 7 and b % 2 == 1)
            mx.play(i_hat(1.0 if k % 2 else 0.6, openh), t0 + 0.5 * k, 0.09 if openh else 0.12, pan=-0.3,
                    send=0.05)
        if b == 19:
            for k, m in enumerate((52, 52, 50, 50, 47, 47, 45, 45)):
                mx.play(i_tom(m, 0.6 + 0.05 * k), t0 + 2 + 0.25 * k, 0.22, pan=-0.5 + 0.12 * k, send=0.15)
    return mx.render(loop=True, room=0.8, wet=0.7)


def music_victory():
    """A short fanfare, 120 BPM: a triplet call, a climb, and a ringing C major chord."""
    mx = Mixer(120, 8.0, tail_s=2.5)
    t3 = 1.0 / 3.0
    lead = [(0, t3, 67), (t3, t3, 67), (2 * t3, t3, 67), (1, 1.4, 72), (2.5, 0.5, 71),
            (3, t3, 72), (3 + t3, t3, 74), (3 + 2 * t3, t3, 76), (4, 1, 77), (5, 0.5, 76), (5.5, 0.5, 74),
            (6, 2, 79), (8, 4, 84)]
    for start, dur, m in lead:
        rel = 1.0 if start >= 8 else 0.12  # the last chord dies away rather than stops
        mx.play(i_brass(m, dur * 0.5 * 0.92, 1.0, rel), start, 0.3, pan=0.1, send=0.3)
        mx.play(i_brass(m - 12, dur * 0.5 * 0.92, 1.0, rel), start, 0.16, pan=-0.1, send=0.3)
    harmony = [(1, 1.5, (60, 64)), (4, 1, (65, 69)), (6, 2, (62, 67, 71)), (8, 4, (64, 67, 72, 76))]
    for start, dur, ms in harmony:
        for m in ms:
            mx.play(i_brass(m, dur * 0.5, 1.0, 1.0 if start >= 8 else 0.12), start, 0.11, pan=-0.3, send=0.35)
    for start, m in ((1, 48), (4, 53), (6, 55), (8, 48), (8.01, 36)):
        mx.play(i_timpani(m), start, 0.4, send=0.2)
    for k in range(16):
        mx.play(i_snare(0.2 + 0.05 * k), 6 + 0.125 * k, 0.14, pan=0.2, send=0.2)
    mx.play(i_crash(), 8, 0.3, pan=0.3, send=0.3)
    mx.play(i_crash(0.6), 1, 0.18, pan=-0.3, send=0.3)
    for k, m in enumerate(penta_notes(84, 108)):
        mx.play(i_bell(m), 8 + 0.06 * k, 0.1, pan=-0.6 + 0.1 * k, send=0.5)
    for m in (48, 55, 60, 64):
        mx.play(i_pad(m, 2.5), 8, 0.1, send=0.5)
    return mx.render(loop=False)


MUSIC = {"bgm_menu": music_menu, "bgm_game": music_game, "bgm_victory": music_victory}


# ----------------------------------------------------------------------------------------------
# Tables, jobs, driver


def table_names(assets, table):
    path = os.path.join(assets, "GameMain", "DataTables", table + ".txt")
    names = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            cols = line.rstrip("\n").split("\t")
            names.append(cols[3])
    return names


def targets(assets):
    """(kind, asset name, output path) for every table row."""
    g = os.path.join(assets, "GameMain")
    out = [("sound", n, os.path.join(g, "Sounds", n + ".wav")) for n in table_names(assets, "Sound")]
    ui = os.path.join(g, "UI", "UISounds")
    out += [("sound", n, os.path.join(ui, n + ".wav")) for n in table_names(assets, "UISound")]
    out += [("music", n, os.path.join(g, "Music", n + ".ogg")) for n in table_names(assets, "Music")]
    return out


def make_sound(name):
    return finish(SOUNDS[name](random.Random(seed_of(name))), MAX_LEN.get(name))


def job(kind, name, paths, tmpdir):
    if kind == "sound":
        x = make_sound(name)
        for p in paths:
            write_wav(p, [x])
        return name, len(x) / SR
    L, R = MUSIC[name]()
    wav = os.path.join(tmpdir, name + ".wav")
    write_wav(wav, [L, R])
    for p in paths:
        os.makedirs(os.path.dirname(p), exist_ok=True)
        subprocess.run(["oggenc", "-Q", "-q", "3", "-s", str(seed_of(name)), "-o", p, wav], check=True)
    return name, len(L) / SR


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--assets", default=os.path.join(ROOT, "assets"))
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--only", nargs="*", help="asset names to write (default: all)")
    ap.add_argument("--check", action="store_true", help="only report table rows without a file")
    args = ap.parse_args()

    tg = targets(args.assets)
    if args.check:
        missing = [p for _, _, p in tg if not os.path.isfile(p)]
        for p in missing:
            print("missing:", os.path.relpath(p, args.assets))
        print("%d table rows, %d files missing" % (len(tg), len(missing)))
        return 1 if missing else 0

    unknown = [n for k, n, _ in tg if n not in (SOUNDS if k == "sound" else MUSIC)]
    if unknown:
        print("no synthesiser for: " + ", ".join(sorted(set(unknown))), file=sys.stderr)
        return 1
    if any(k == "music" for k, _, _ in tg) and not shutil.which("oggenc"):
        print("oggenc not found (Debian package vorbis-tools)", file=sys.stderr)
        return 1
    groups = {}
    for k, n, p in tg:
        if args.only and n not in args.only:
            continue
        groups.setdefault((k, n), []).append(p)
    # Longest first so the music does not finish last on its own.
    order = sorted(groups, key=lambda kn: kn[0] != "music")
    with tempfile.TemporaryDirectory() as tmp:
        with concurrent.futures.ProcessPoolExecutor(max_workers=max(1, args.jobs)) as ex:
            futs = [ex.submit(job, k, n, groups[(k, n)], tmp) for k, n in order]
            for f in futs:
                name, secs = f.result()
                print("%-24s %6.2f s" % (name, secs))
    return 0


if __name__ == "__main__":
    sys.exit(main())
