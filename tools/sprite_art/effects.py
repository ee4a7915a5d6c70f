"""Particles and effect sprites. White ones are meant to be tinted by the particle system."""

import math
import random

from common import (Doc, save, circle, ellipse, rect, path, group, poly, smooth_closed, smooth_open, rounded_star,
                    lighten, darken, mix, f, glossy_ball, specular, gloss_streak, glow, soft_shadow, glossy_blob)
from board import _leaf


def spark():
    d = Doc(64, 64)
    d.add(glow(d, 32, 32, 32, "#ffffff", 0.7))
    d.add(path(rounded_star(32, 32, 30, 5, n=4, rot=0, round_=0.05), fill="#ffffff"))
    d.add(circle(32, 32, 6, fill="#ffffff"))
    save(d, "Effects", "spark")


def star_particle():
    d = Doc(64, 64)
    d.add(glow(d, 32, 33, 32, "#ffffff", 0.5))
    d.add(path(rounded_star(32, 34, 24, 11), fill="#ffffff", stroke="#d8d8e8", stroke_width=2, stroke_linejoin="round"))
    d.add(gloss_streak(d, 26, 28, 7, 4, op=0.9))
    save(d, "Effects", "star_particle")


def ring_burst():
    d = Doc(128, 128)
    g = d.radial(64, 64, 64, [(0, "#ffffff", 0), (72, "#ffffff", 0), (84, "#ffffff", 0.95), (92, "#ffffff", 0.5),
                              (100, "#ffffff", 0)])
    d.add(circle(64, 64, 64, fill=g))
    save(d, "Effects", "ring_burst")


def ice_shard():
    d = Doc(48, 48)
    g = d.linear(10, 4, 38, 44, [(0, "#ffffff"), (45, "#bfeaff"), (100, "#4aa8e8")])
    d.add(path(poly([(24, 3), (36, 18), (30, 44), (14, 40), (10, 16)]), fill=g, stroke="#2a7ab8", stroke_width=2,
               stroke_linejoin="round"))
    d.add(path(poly([(24, 3), (22, 24), (30, 44)], close=False), fill="none", stroke="#ffffff", stroke_width=1.5, opacity=0.8))
    d.add(path("M16 18 L20 10", stroke="#ffffff", stroke_width=2.5, stroke_linecap="round"))
    save(d, "Effects", "ice_shard")


def vine_piece():
    d = Doc(48, 48)
    _leaf(d, 24, 24, -35, 18, "#7fd05a", "#1f4a0e")
    save(d, "Effects", "vine_piece")


def mask_piece():
    d = Doc(48, 48)
    for it in glossy_blob(d, "M8 14 L30 6 L42 22 L34 40 L12 36 Z", (6, 6, 42, 40), "#c9782e", outline="#3e1c08", ow=2.5):
        d.add(it)
    d.add(path("M14 22 L26 18", stroke="#ffffff", stroke_width=3, stroke_linecap="round"))
    save(d, "Effects", "mask_piece")


def lava_blob():
    d = Doc(48, 48)
    d.add(glow(d, 24, 24, 24, "#ff8a1c", 0.6))
    g = d.radial(20, 18, 20, [(0, "#fff6a0"), (35, "#ffc23a"), (75, "#ff6a1a"), (100, "#c8300a")])
    d.add(path(smooth_closed([(24, 8), (36, 16), (38, 30), (26, 40), (12, 34), (10, 18)], 0.6), fill=g, stroke="#7a1a04",
               stroke_width=2))
    d.add(circle(19, 17, 3.5, fill="#ffffff", opacity=0.85))
    save(d, "Effects", "lava_blob")


def question_swirl():
    d = Doc(128, 128)
    cols = ["#ff4d5e", "#ff9a1f", "#ffd21a", "#3cc84a", "#2b8dff", "#a247ef"]
    for k, col in enumerate(cols):
        pts = []
        for t in range(0, 30):
            r = 8 + t * 1.9
            a = math.radians(k * 60 + t * 11)
            pts.append((64 + r * math.cos(a), 64 + r * math.sin(a)))
        d.add(path(smooth_open(pts), fill="none", stroke=col, stroke_width=7, stroke_linecap="round", opacity=0.9))
    d.add(glow(d, 64, 64, 26, "#ffffff", 0.9))
    save(d, "Effects", "question_swirl")


def bubble_piece():
    d = Doc(48, 48)
    d.add(circle(24, 24, 18, fill="#bfefff", fill_opacity=0.2, stroke="#ffffff", stroke_width=2.5))
    d.add(path("M12 20 A13 13 0 0 1 20 11", fill="none", stroke="#ffffff", stroke_width=3.5, stroke_linecap="round"))
    d.add(path("M36 30 A13 13 0 0 1 30 36", fill="none", stroke="#ff9ad8", stroke_width=2.5, stroke_linecap="round",
               opacity=0.8))
    save(d, "Effects", "bubble_piece")


def frost():
    d = Doc(128, 128)
    d.add(glow(d, 64, 64, 64, "#bfeaff", 0.8))
    for k in range(6):
        a = k * 60
        arm = [path("M0 0 L0 -50", stroke="#ffffff", stroke_width=7, stroke_linecap="round"),
               path("M0 -22 L-12 -34 M0 -22 L12 -34 M0 -38 L-9 -47 M0 -38 L9 -47", stroke="#ffffff", stroke_width=5,
                    stroke_linecap="round")]
        d.add(group([path("M0 0 L0 -50", stroke="#4aa8e8", stroke_width=11, stroke_linecap="round"),
                     path("M0 -22 L-12 -34 M0 -22 L12 -34 M0 -38 L-9 -47 M0 -38 L9 -47", stroke="#4aa8e8", stroke_width=9,
                          stroke_linecap="round")], transform="translate(64 64) rotate(%d)" % a))
        d.add(group(arm, transform="translate(64 64) rotate(%d)" % a))
    d.add(circle(64, 64, 10, fill="#ffffff", stroke="#4aa8e8", stroke_width=3))
    save(d, "Effects", "frost")


def hammer():
    d = Doc(192, 192)
    # handle
    d.add(path("M60 150 L122 72", stroke="#4a2608", stroke_width=22, stroke_linecap="round"))
    d.add(path("M60 150 L122 72", stroke=d.linear(50, 100, 70, 120, [(0, "#f2b36a"), (100, "#a0602a")]), stroke_width=14,
               stroke_linecap="round"))
    d.add(path("M56 156 L68 140", stroke="#ff4a5a", stroke_width=18, stroke_linecap="round"))
    # head
    d.add(group([
        rect(-58, -32, 116, 64, rx=18, fill=d.linear(0, -32, 0, 32, [(0, "#fff0c8"), (30, "#ffc61a"), (100, "#a86a00")]),
             stroke="#5a3400", stroke_width=5),
        rect(-64, -36, 22, 72, rx=8, fill="#ff4a5a", stroke="#6a0a18", stroke_width=4),
        rect(42, -36, 22, 72, rx=8, fill="#ff4a5a", stroke="#6a0a18", stroke_width=4),
        rect(-40, -24, 80, 10, rx=5, fill="#ffffff", opacity=0.6),
        path(rounded_star(0, 4, 14, 6), fill="#ffffff", stroke="#a86a00", stroke_width=2)],
        transform="translate(126 66) rotate(38)"))
    save(d, "Effects", "hammer")


def missile():
    d = Doc(128, 64)
    body = d.linear(0, 14, 0, 50, [(0, "#ffffff"), (40, "#e0e6f0"), (100, "#8a96b0")])
    d.add(path("M18 20 L88 20 C108 20 120 28 124 32 C120 36 108 44 88 44 L18 44 Z", fill=body, stroke="#2b3344",
               stroke_width=3, stroke_linejoin="round"))
    d.add(path("M96 21 C110 23 120 28 124 32 C120 36 110 41 96 43 Z", fill="#ff3b4a", stroke="#6a0a18", stroke_width=2.5))
    d.add(path("M22 20 L8 6 L34 14 Z M22 44 L8 58 L34 50 Z", fill="#ff3b4a", stroke="#6a0a18", stroke_width=2.5,
               stroke_linejoin="round"))
    d.add(rect(54, 20, 10, 24, fill="#2b8dff", stroke="#0b3fae", stroke_width=2))
    d.add(circle(78, 32, 6, fill="#7ae8ff", stroke="#2b3344", stroke_width=2))
    d.add(rect(24, 24, 60, 4, rx=2, fill="#ffffff", opacity=0.8))
    save(d, "Effects", "missile")


def missile_flame():
    d = Doc(96, 48)
    outer = d.linear(0, 0, 96, 0, [(0, "#ff4a10", 0), (45, "#ff6a1a", 0.8), (100, "#ffc23a")])
    d.add(path("M96 8 C70 6 30 14 0 24 C30 34 70 42 96 40 Z", fill=outer))
    inner = d.linear(30, 0, 96, 0, [(0, "#ffe36a", 0), (100, "#ffffff")])
    d.add(path("M96 16 C76 16 56 20 30 24 C56 28 76 32 96 32 Z", fill=inner))
    save(d, "Effects", "missile_flame")


def landmine():
    d = Doc(96, 96)
    d.add(soft_shadow(d, 50, 56, 42, 34, 0.4))
    for it in glossy_ball(d, 48, 50, 34, "#5a6a4a", light="#c8d8a0", dark="#222a18", outline="#10140a", outline_w=3):
        d.add(it)
    for k in range(8):
        a = math.radians(k * 45)
        x, y = 48 + 34 * math.cos(a), 50 + 34 * math.sin(a)
        d.add(circle(x, y, 5, fill="#8a9a70", stroke="#10140a", stroke_width=2))
    d.add(circle(48, 50, 14, fill="#2a3220", stroke="#10140a", stroke_width=2))
    d.add(glow(d, 48, 50, 20, "#ff3b3b", 0.9))
    d.add(circle(48, 50, 7, fill="#ff4a4a", stroke="#6a0a0a", stroke_width=2))
    d.add(circle(46, 48, 2.5, fill="#ffffff"))
    save(d, "Effects", "landmine")


def explosion(frame):
    d = Doc(192, 192)
    c = 96
    rnd = random.Random(frame)
    if frame == 1:
        d.add(glow(d, c, c, 70, "#ffffff", 1.0))
        d.add(path(rounded_star(c, c, 56, 22, n=8, rot=0, round_=0.1), fill="#fff6a0"))
        d.add(circle(c, c, 22, fill="#ffffff"))
    elif frame == 2:
        d.add(glow(d, c, c, 96, "#ffb03a", 0.9))
        d.add(path(rounded_star(c, c, 90, 46, n=10, rot=-90, round_=0.15), fill="#ff6a1a", stroke="#c82a0a", stroke_width=4))
        d.add(path(rounded_star(c, c, 66, 36, n=10, rot=-72, round_=0.15), fill="#ffc23a"))
        d.add(circle(c, c, 34, fill="#fff6c0"))
    elif frame == 3:
        for k in range(8):
            a = math.radians(k * 45 + 10)
            x, y = c + 56 * math.cos(a), c + 56 * math.sin(a)
            d.add(circle(x, y, 30, fill=d.radial(x - 10, y - 10, 40, [(0, "#ffffff"), (50, "#d8d0e0"), (100, "#8a7a9a")]),
                         stroke="#5a4a6a", stroke_width=3))
        d.add(path(rounded_star(c, c, 70, 40, n=10, rot=-90, round_=0.2), fill="#ff8a1a", stroke="#c83a0a", stroke_width=3))
        d.add(circle(c, c, 30, fill="#ffd23a"))
    else:
        for k in range(9):
            a = math.radians(k * 40 + 20)
            x, y = c + 68 * math.cos(a), c + 68 * math.sin(a)
            d.add(circle(x, y, 22, fill=d.radial(x - 8, y - 8, 30, [(0, "#ffffff"), (60, "#d8d0e0"), (100, "#a89ab8")]),
                         stroke="#7a6a8a", stroke_width=2.5, opacity=0.75))
    if frame in (2, 3):
        for k in range(6):
            a = math.radians(k * 60 + 30 + frame * 10)
            x, y = c + 80 * math.cos(a), c + 80 * math.sin(a)
            d.add(path(rounded_star(x, y, 9, 3, n=4, rot=0, round_=0.1), fill="#ffffff"))
    save(d, "Effects", "explosion_%d" % frame)


def feather():
    d = Doc(64, 64)
    g = d.linear(10, 54, 54, 10, [(0, "#ffffff"), (70, "#ffd0d8"), (100, "#ff8aa0")])
    d.add(path("M10 54 C14 30 30 12 54 8 C52 30 36 48 10 54 Z", fill=g, stroke="#c84a6a", stroke_width=2,
               stroke_linejoin="round"))
    d.add(path("M6 58 L46 16", stroke="#c84a6a", stroke_width=2, stroke_linecap="round"))
    for t in (0.35, 0.55, 0.75):
        x, y = 6 + 40 * t, 58 - 42 * t
        d.add(path("M%s %s l8 2 M%s %s l-2 -8" % (f(x), f(y), f(x), f(y)), stroke="#c84a6a", stroke_width=1.2, opacity=0.6))
    save(d, "Effects", "feather")


def fairy_glow():
    d = Doc(128, 128)
    d.add(glow(d, 64, 64, 64, "#ffb0f0", 0.8))
    d.add(glow(d, 64, 64, 30, "#fff6c0", 1.0))
    for k in range(5):
        a = math.radians(k * 72 - 90)
        x, y = 64 + 44 * math.cos(a), 64 + 44 * math.sin(a)
        d.add(path(rounded_star(x, y, 8, 2.2, n=4, rot=0, round_=0.1), fill="#ffffff"))
    save(d, "Effects", "fairy_glow")


def light_beam():
    d = Doc(64, 256)
    g = d.linear(0, 0, 64, 0, [(0, "#ffffff", 0), (35, "#ffffff", 0.45), (50, "#ffffff", 0.95), (65, "#ffffff", 0.45),
                               (100, "#ffffff", 0)])
    d.add(rect(0, 0, 64, 256, fill=g))
    fade = d.linear(0, 0, 0, 256, [(0, "#ffffff", 0), (15, "#ffffff", 0.5), (100, "#ffffff", 0)])
    d.add(rect(20, 0, 24, 256, fill=fade))
    save(d, "Effects", "light_beam")


def smoke_puff():
    d = Doc(96, 96)
    for (x, y, r) in [(40, 52, 26), (60, 46, 24), (50, 34, 20), (30, 40, 16), (66, 62, 16)]:
        d.add(circle(x, y, r, fill=d.radial(x - r * 0.3, y - r * 0.3, r * 1.3, [(0, "#ffffff"), (70, "#e8e4f0"),
                                                                               (100, "#b8b0c8")]), opacity=0.85))
    save(d, "Effects", "smoke_puff")


def make():
    spark()
    star_particle()
    ring_burst()
    ice_shard()
    vine_piece()
    mask_piece()
    lava_blob()
    question_swirl()
    bubble_piece()
    frost()
    hammer()
    missile()
    missile_flame()
    landmine()
    for k in (1, 2, 3, 4):
        explosion(k)
    feather()
    fairy_glow()
    light_beam()
    smoke_puff()
