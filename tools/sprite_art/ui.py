"""Screen pieces: buttons and panels (9-slice friendly), icons, bars, rewards, chests, logo."""

import math

from common import (Doc, save, circle, ellipse, rect, path, group, poly, smooth_closed, smooth_open, rounded_star,
                    heart_path, lighten, darken, mix, f, glossy_ball, specular, gloss_streak, glow, soft_shadow,
                    glossy_blob)
from items import coin, life, bomb
from balls import BALLS

NAVY = "#1b2450"

BUTTONS = {
    "green": ("#5fe04a", "#2fa82a", "#1a6a1a", "#0e3a0e"),
    "blue": ("#5ac8ff", "#2a86e8", "#1a4ab0", "#0a2468"),
    "red": ("#ff7a7a", "#f23a4a", "#a8142a", "#5a0614"),
    "yellow": ("#fff27a", "#ffc61a", "#d0860a", "#6a3a00"),
}


def button(name):
    """240x112, corners 40 px: slice 40 px on every side."""
    top, mid, low, line = BUTTONS[name]
    d = Doc(240, 112)
    d.add(rect(2, 8, 236, 102, rx=36, fill=darken(low, 0.25), stroke=line, stroke_width=4))
    body = d.linear(0, 4, 0, 96, [(0, top), (50, mid), (100, low)])
    d.add(rect(2, 2, 236, 96, rx=36, fill=body, stroke=line, stroke_width=4))
    d.add(rect(10, 8, 220, 38, rx=19, fill=d.linear(0, 8, 0, 46, [(0, "#ffffff", 0.7), (100, "#ffffff", 0.08)])))
    d.add(rect(20, 84, 200, 5, rx=2.5, fill=darken(low, 0.15), opacity=0.5))
    save(d, "UI", "button_%s" % name)


def panel():
    """256x256, corners 72 px: slice 72 px on every side."""
    d = Doc(256, 256)
    d.add(rect(4, 10, 248, 244, rx=48, fill="#0a1838", opacity=0.35))
    rim = d.linear(0, 0, 0, 256, [(0, "#7ad8ff"), (50, "#3aa0f0"), (100, "#1f6ac8")])
    d.add(rect(4, 4, 248, 244, rx=48, fill=rim, stroke=NAVY, stroke_width=5))
    d.add(rect(12, 10, 232, 30, rx=15, fill="#ffffff", opacity=0.35))
    inner = d.linear(0, 22, 0, 232, [(0, "#fffdf4"), (100, "#fbe9c4")])
    d.add(rect(22, 22, 212, 208, rx=32, fill=inner, stroke="#1f5aa8", stroke_width=4))
    d.add(rect(26, 26, 204, 14, rx=7, fill="#ffffff", opacity=0.7))
    save(d, "UI", "panel")


def panel_header():
    """A ribbon banner, 560x128; ends 120 px wide if stretched as three slices."""
    d = Doc(560, 128)
    for sx in (1, -1):
        x0 = 0 if sx == 1 else 560
        tail = [(x0, 40), (x0 + sx * 90, 40), (x0 + sx * 90, 108), (x0, 108), (x0 + sx * 28, 74)]
        d.add(path(poly(tail), fill="#b8142a", stroke="#5a0614", stroke_width=4, stroke_linejoin="round"))
        d.add(path(poly([(x0 + sx * 70, 96), (x0 + sx * 90, 108), (x0 + sx * 90, 96)]), fill="#5a0614"))
    body = d.linear(0, 14, 0, 100, [(0, "#ff8a8a"), (45, "#f23a4a"), (100, "#b8142a")])
    d.add(path("M70 16 Q280 0 490 16 L490 96 Q280 80 70 96 Z", fill=body, stroke="#5a0614", stroke_width=5,
               stroke_linejoin="round"))
    d.add(path("M84 26 Q280 12 476 26", fill="none", stroke="#ffffff", stroke_width=6, stroke_linecap="round", opacity=0.5))
    d.add(path("M80 88 Q280 72 480 88", fill="none", stroke="#ffd0d0", stroke_width=2.5, opacity=0.5,
               stroke_dasharray="10 8"))
    save(d, "UI", "panel_header")


def round_button(d, base, c=48, r=42):
    d.add(circle(c, c + 4, r, fill=darken(base, 0.55)))
    for it in glossy_ball(d, c, c, r, base, outline=darken(base, 0.65), outline_w=4, shine=0.0):
        d.add(it)
    d.add(ellipse(c, c - r * 0.5, r * 0.7, r * 0.32, fill=d.linear(0, c - r * 0.85, 0, c - r * 0.15,
                                                                       [(0, "#ffffff", 0.75), (100, "#ffffff", 0.05)])))


def glyph(d, shape, line):
    """White glyph with a dark outline so it reads on any button colour."""
    for w, col in ((9, line), (4.5, "#ffffff")):
        d.add(path(shape, fill="none", stroke=col, stroke_width=w, stroke_linecap="round", stroke_linejoin="round"))


def icon(name, base, build):
    d = Doc(96, 96)
    round_button(d, base)
    build(d, darken(base, 0.65))
    save(d, "UI", name)


def _gear(d, line):
    pts = []
    for k in range(32):
        a = math.radians(k * 11.25 - 5.6)
        r = 29 if (k // 2) % 2 == 0 else 21
        pts.append((48 + r * math.cos(a), 48 + r * math.sin(a)))
    g = '<path d="%s M58 48 A10 10 0 1 0 38 48 A10 10 0 1 0 58 48 Z" fill="#ffffff" fill-rule="evenodd" stroke="%s" stroke-width="3" stroke-linejoin="round"/>'
    d.add(g % (poly(pts), line))


def _pause(d, line):
    d.add(rect(32, 28, 11, 40, rx=4, fill="#ffffff", stroke=line, stroke_width=3))
    d.add(rect(53, 28, 11, 40, rx=4, fill="#ffffff", stroke=line, stroke_width=3))


def _speaker(d, line):
    d.add(path(poly([(24, 40), (36, 40), (50, 27), (50, 69), (36, 56), (24, 56)]), fill="#ffffff", stroke=line,
               stroke_width=3, stroke_linejoin="round"))


def _sound_on(d, line):
    _speaker(d, line)
    glyph(d, "M58 38 Q64 48 58 58 M65 31 Q76 48 65 65", line)


def _sound_off(d, line):
    _speaker(d, line)
    glyph(d, "M58 38 L72 56 M72 38 L58 56", line)


def _note(d, line):
    d.add(path("M40 64 L40 28 L68 22 L68 58", fill="none", stroke=line, stroke_width=9, stroke_linecap="round",
               stroke_linejoin="round"))
    d.add(path("M40 64 L40 28 L68 22 L68 58", fill="none", stroke="#ffffff", stroke_width=4.5, stroke_linecap="round",
               stroke_linejoin="round"))
    for (x, y) in ((33, 65), (61, 59)):
        d.add(ellipse(x, y, 9, 7, rot=-20, fill="#ffffff", stroke=line, stroke_width=3))


def _music_on(d, line):
    _note(d, line)


def _music_off(d, line):
    _note(d, line)
    glyph(d, "M24 24 L72 72", line)


def _close(d, line):
    glyph(d, "M34 34 L62 62 M62 34 L34 62", line)


def _plus(d, line):
    glyph(d, "M48 28 L48 68 M28 48 L68 48", line)


def _home(d, line):
    d.add(path(poly([(48, 24), (72, 46), (66, 46), (66, 70), (30, 70), (30, 46), (24, 46)]), fill="#ffffff", stroke=line,
               stroke_width=3.5, stroke_linejoin="round"))
    d.add(rect(42, 54, 12, 16, rx=2, fill=line))


def _replay(d, line):
    glyph(d, "M66 40 A20 20 0 1 0 68 54", line)
    d.add(path(poly([(58, 34), (74, 28), (72, 46)]), fill="#ffffff", stroke=line, stroke_width=3, stroke_linejoin="round"))


def _video(d, line):
    d.add(rect(22, 32, 40, 32, rx=7, fill="#ffffff", stroke=line, stroke_width=3))
    d.add(path(poly([(62, 44), (76, 34), (76, 62), (62, 52)]), fill="#ffffff", stroke=line, stroke_width=3,
               stroke_linejoin="round"))
    d.add(path(poly([(36, 40), (50, 48), (36, 56)]), fill=line))


def _info(d, line):
    glyph(d, "M48 44 L48 68", line)
    d.add(circle(48, 30, 5.5, fill="#ffffff", stroke=line, stroke_width=3))


def bar(name, trough, fill_cols, line):
    d = Doc(256, 48)
    d.add(rect(2, 2, 252, 44, rx=22, fill=trough, stroke=line, stroke_width=4))
    d.add(rect(8, 30, 240, 10, rx=5, fill="#ffffff", opacity=0.15))
    save(d, "UI", "%s_bg" % name)
    d = Doc(256, 48)
    body = d.linear(0, 6, 0, 42, [(0, fill_cols[0]), (50, fill_cols[1]), (100, fill_cols[2])])
    d.add(rect(6, 6, 244, 36, rx=18, fill=body, stroke=darken(fill_cols[2], 0.3), stroke_width=2.5))
    d.add(rect(14, 10, 228, 11, rx=5.5, fill="#ffffff", opacity=0.55))
    save(d, "UI", "%s_fill" % name)


def heart():
    d = life()
    d.w = d.h = 96
    save(d, "UI", "heart")


def star(on):
    d = Doc(96, 96)
    d.add(soft_shadow(d, 50, 80, 34, 10, 0.3))
    shape = rounded_star(48, 50, 44, 21, round_=0.16)
    if on:
        g = d.radial(36, 32, 64, [(0, "#fffbd0"), (30, "#ffe14d"), (75, "#ffb000"), (100, "#d07800")])
        d.add(path(shape, fill=g, stroke="#8a4a00", stroke_width=4, stroke_linejoin="round"))
        d.add(path(rounded_star(48, 50, 28, 13, round_=0.16), fill="none", stroke="#fff6b0", stroke_width=2.5,
                   opacity=0.7))
        d.add(gloss_streak(d, 36, 34, 12, 6, op=0.95))
    else:
        g = d.radial(36, 32, 64, [(0, "#8a90b8"), (100, "#3a4068")])
        d.add(path(shape, fill=g, stroke="#1e2244", stroke_width=4, stroke_linejoin="round"))
        d.add(path(rounded_star(48, 52, 30, 14, round_=0.16), fill="#1e2244", opacity=0.35))
    save(d, "UI", "star_on" if on else "star_off")


def coin_ui():
    d = Doc(64, 64)
    for it in coin(d, 32, 32, 28):
        d.add(it)
    save(d, "UI", "coin")


def lock():
    d = Doc(96, 96)
    d.add(soft_shadow(d, 50, 86, 30, 8, 0.3))
    d.add(path("M30 46 L30 32 A18 18 0 0 1 66 32 L66 46", fill="none", stroke="#3a3e4a", stroke_width=14,
               stroke_linecap="round"))
    d.add(path("M30 46 L30 32 A18 18 0 0 1 66 32 L66 46", fill="none", stroke=d.linear(0, 14, 0, 46, [(0, "#ffffff"), (100, "#9aa0b0")]),
               stroke_width=7, stroke_linecap="round"))
    body = d.linear(0, 42, 0, 86, [(0, "#fff27a"), (45, "#ffc61a"), (100, "#c07800")])
    d.add(rect(18, 42, 60, 44, rx=12, fill=body, stroke="#6a3a00", stroke_width=4))
    d.add(rect(24, 47, 48, 8, rx=4, fill="#ffffff", opacity=0.55))
    d.add(circle(48, 62, 6.5, fill="#6a3a00"))
    d.add(path("M48 64 L48 76", stroke="#6a3a00", stroke_width=6, stroke_linecap="round"))
    save(d, "UI", "lock")


def check():
    d = Doc(96, 96)
    round_button(d, "#3fd06a")
    glyph(d, "M28 50 L42 64 L70 32", "#0e4a1e")
    save(d, "UI", "check")


def fail_mark():
    d = Doc(96, 96)
    round_button(d, "#f23a4a")
    glyph(d, "M34 34 L62 62 M62 34 L34 62", "#5a0614")
    save(d, "UI", "fail_mark")


def timer_icon():
    d = Doc(96, 96)
    d.add(rect(40, 6, 16, 12, rx=3, fill="#c0c6d8", stroke="#2b3344", stroke_width=3))
    d.add(rect(64, 16, 12, 10, rx=3, fill="#c0c6d8", stroke="#2b3344", stroke_width=3, transform="rotate(40 70 21)"))
    for it in glossy_ball(d, 48, 54, 36, "#2fb8e8", outline="#0a3a5a", outline_w=4, shine=0.5):
        d.add(it)
    d.add(circle(48, 54, 26, fill="#ffffff", stroke="#0a3a5a", stroke_width=3))
    for k in range(12):
        a = math.radians(k * 30)
        d.add(circle(48 + 21 * math.cos(a), 54 + 21 * math.sin(a), 1.8, fill="#0a3a5a"))
    d.add(path("M48 38 L48 54 L60 60", fill="none", stroke="#ff3b4a", stroke_width=4.5, stroke_linecap="round",
               stroke_linejoin="round"))
    d.add(circle(48, 54, 3.5, fill="#0a3a5a"))
    save(d, "UI", "timer_icon")


def gift():
    d = Doc(128, 128)
    d.add(soft_shadow(d, 66, 112, 50, 12, 0.35))
    body = d.linear(0, 54, 0, 112, [(0, "#ff7ad0"), (100, "#c0208a")])
    d.add(rect(20, 54, 88, 56, rx=8, fill=body, stroke="#5a0a3a", stroke_width=4))
    lid = d.linear(0, 38, 0, 60, [(0, "#ffa6e4"), (100, "#e03aa0")])
    d.add(rect(12, 38, 104, 22, rx=7, fill=lid, stroke="#5a0a3a", stroke_width=4))
    rib = d.linear(54, 0, 74, 0, [(0, "#fff27a"), (100, "#e0a000")])
    d.add(rect(55, 38, 18, 72, fill=rib, stroke="#6a3a00", stroke_width=3))
    d.add(path("M64 38 C44 14 22 22 30 34 C36 42 52 40 64 38 Z M64 38 C84 14 106 22 98 34 C92 42 76 40 64 38 Z",
               fill="#ffd21a", stroke="#6a3a00", stroke_width=3.5, stroke_linejoin="round"))
    d.add(circle(64, 38, 7, fill="#ffe14d", stroke="#6a3a00", stroke_width=3))
    d.add(rect(18, 42, 90, 5, rx=2.5, fill="#ffffff", opacity=0.5))
    save(d, "UI", "gift")


# Chest looks: body and lid gradients, outline, plank lines, and the bands with their outline.
CHESTS = {
    "wood": dict(body=("#d8904a", "#8a4a1a"), lid=("#f2b06a", "#a0602a"), inside="#5a2a10", line="#4a2008",
                 plank="#6a3410", band=("#fff27a", "#ffc61a", "#b06a00"), band_line="#6a3a00"),
    # Polished steel with royal-blue bands.
    "silver": dict(body=("#f2f6fb", "#8e9cb2"), lid=("#ffffff", "#a9b7ca"), inside="#2c3850", line="#2a3548",
                   plank="#6d7b92", band=("#9fd0ff", "#3f86f0", "#1c3f9e"), band_line="#10245a"),
    # Bright gold with ruby bands.
    "gold": dict(body=("#ffe46a", "#c77d00"), lid=("#fff3a0", "#e0a010"), inside="#6a3a00", line="#6a3800",
                 plank="#a86a00", band=("#ff9a8a", "#e0303a", "#8a0e1e"), band_line="#4a0610"),
}


def chest(open_, look="wood"):
    c = CHESTS[look]
    d = Doc(192, 192)
    d.add(soft_shadow(d, 98, 170, 84, 18, 0.4))
    wood = d.linear(0, 90, 0, 168, [(0, c["body"][0]), (100, c["body"][1])])
    if open_:
        d.add(glow(d, 96, 84, 90, "#fff2a0", 0.9))
        lid = d.linear(0, 20, 0, 80, [(0, c["lid"][0]), (100, c["lid"][1])])
        d.add(path("M26 88 L38 28 Q96 8 154 28 L166 88 Z", fill=lid, stroke=c["line"], stroke_width=5, stroke_linejoin="round"))
        d.add(path("M30 84 L40 34 Q96 16 152 34 L162 84 Z", fill=c["inside"], opacity=0.6))
        for (x, y) in [(70, 86), (100, 80), (124, 88), (86, 92)]:
            for it in coin(d, x, y, 16, 0.6):
                d.add(it)
        for (x, y, r) in [(60, 60, 10), (132, 54, 12), (96, 40, 9)]:
            d.add(path(rounded_star(x, y, r, r * 0.3, n=4, rot=0, round_=0.1), fill="#ffffff"))
    d.add(rect(22, 92, 148, 76, rx=12, fill=wood, stroke=c["line"], stroke_width=5))
    for y in (108, 128, 148):
        d.add(path("M30 %d L162 %d" % (y, y), stroke=c["plank"], stroke_width=2, opacity=0.5))
    if not open_:
        lid = d.linear(0, 40, 0, 96, [(0, c["lid"][0]), (100, c["lid"][1])])
        d.add(path("M18 96 L18 70 Q18 34 96 34 Q174 34 174 70 L174 96 Z", fill=lid, stroke=c["line"], stroke_width=5,
                   stroke_linejoin="round"))
        d.add(path("M30 56 Q96 38 162 56", fill="none", stroke="#ffffff", stroke_width=5, opacity=0.45, stroke_linecap="round"))
    band = d.linear(0, 30, 0, 170, [(0, c["band"][0]), (50, c["band"][1]), (100, c["band"][2])])
    for x in (40, 140):
        d.add(rect(x, 92 if open_ else 36, 14, 76 if open_ else 132, rx=4, fill=band, stroke=c["band_line"], stroke_width=3))
    d.add(rect(18, 88, 156, 14, rx=5, fill=band, stroke=c["band_line"], stroke_width=3))
    # The lock is gold on every chest.
    gold = d.linear(0, 30, 0, 170, [(0, "#fff27a"), (50, "#ffc61a"), (100, "#b06a00")]) if look != "wood" else band
    d.add(rect(80, 92, 32, 34, rx=7, fill=gold, stroke="#6a3a00", stroke_width=3.5))
    d.add(circle(96, 106, 5, fill="#6a3a00"))
    d.add(path("M96 108 L96 118", stroke="#6a3a00", stroke_width=4, stroke_linecap="round"))
    prefix = "chest" if look == "wood" else "chest_" + look
    save(d, "UI", prefix + ("_open" if open_ else "_closed"))


def calendar_day():
    d = Doc(176, 208)
    d.add(rect(6, 14, 164, 190, rx=24, fill="#0a1838", opacity=0.3))
    d.add(rect(4, 8, 168, 190, rx=24, fill="#fffdf4", stroke=NAVY, stroke_width=4))
    top = d.linear(0, 8, 0, 60, [(0, "#7ad8ff"), (100, "#2a86e8")])
    d.add(path("M4 56 L4 32 Q4 8 28 8 L148 8 Q172 8 172 32 L172 56 Z", fill=top, stroke=NAVY, stroke_width=4,
               stroke_linejoin="round"))
    d.add(rect(14, 14, 148, 12, rx=6, fill="#ffffff", opacity=0.45))
    for x in (48, 128):
        d.add(rect(x - 6, 0, 12, 24, rx=6, fill="#c0c6d8", stroke="#2b3344", stroke_width=3))
    d.add(rect(16, 68, 144, 118, rx=16, fill="#fbe9c4", opacity=0.7))
    save(d, "UI", "calendar_day")


def coin_pack(n):
    d = Doc(192, 192)
    d.add(soft_shadow(d, 98, 168, 76, 18, 0.4))
    if n == 1:
        spots = [(70, 130, 30), (118, 132, 30), (94, 104, 34)]
    elif n == 2:
        # a sack of coins
        sack = d.radial(80, 90, 100, [(0, "#f2d6a0"), (60, "#c8985a"), (100, "#7a5226")])
        d.add(path("M56 70 C24 100 26 170 96 170 C166 170 168 100 136 70 Z", fill=sack, stroke="#4a2a08", stroke_width=5,
                   stroke_linejoin="round"))
        d.add(path("M60 72 C70 60 122 60 132 72", fill="none", stroke="#4a2a08", stroke_width=8, stroke_linecap="round"))
        d.add(path("M64 46 L82 66 L110 66 L128 46 Q96 56 64 46 Z", fill=sack, stroke="#4a2a08", stroke_width=4,
                   stroke_linejoin="round"))
        for it in coin(d, 96, 118, 28):
            d.add(it)
        spots = [(150, 156, 20), (40, 156, 18), (72, 52, 16), (118, 50, 18), (96, 40, 18)]
    else:
        chest_body = d.linear(0, 100, 0, 170, [(0, "#d8904a"), (100, "#8a4a1a")])
        d.add(glow(d, 96, 90, 96, "#fff2a0", 0.8))
        d.add(rect(24, 96, 144, 72, rx=12, fill=chest_body, stroke="#4a2008", stroke_width=5))
        spots = [(50, 96, 24), (142, 96, 24), (76, 80, 26), (118, 78, 26), (96, 60, 28), (96, 100, 26)]
    for (x, y, r) in spots:
        for it in coin(d, x, y, r, 0.85):
            d.add(it)
    if n == 3:
        gold = d.linear(0, 110, 0, 170, [(0, "#fff27a"), (50, "#ffc61a"), (100, "#b06a00")])
        d.add(rect(20, 110, 152, 14, rx=5, fill=gold, stroke="#6a3a00", stroke_width=3))
        d.add(rect(80, 114, 32, 30, rx=7, fill=gold, stroke="#6a3a00", stroke_width=3.5))
    for (x, y, r) in [(30, 40, 10), (166, 70, 8), (150, 24, 7)]:
        d.add(path(rounded_star(x, y, r, r * 0.3, n=4, rot=0, round_=0.1), fill="#ffffff"))
    save(d, "UI", "shop_coin_pack_%d" % n)


# ---------------------------------------------------------------- logo: letters as thick stroked skeletons

LETTERS = {
    "M": (86, ["M0 100 L0 0 L43 58 L86 0 L86 100"]),
    "A": (76, ["M0 100 L38 0 L76 100", "M16 64 L60 64"]),
    "R": (64, ["M0 100 L0 0 L30 0 C62 0 62 50 30 50 L0 50", "M30 50 L62 100"]),
    "B": (62, ["M0 0 L0 100", "M0 0 L28 0 C56 0 56 48 28 48 L0 48", "M0 48 L32 48 C64 48 64 100 32 100 L0 100"]),
    "L": (52, ["M0 0 L0 100 L52 100"]),
    "E": (52, ["M52 0 L0 0 L0 100 L52 100", "M0 50 L42 50"]),
    "I": (0, ["M0 0 L0 100"]),
    "S": (58, ["M56 14 C44 -6 2 -4 2 24 C2 52 56 44 56 74 C56 104 10 106 0 84"]),
}


def _word(d, word, x, y, scale, colors, thick=30):
    gap = 40
    cx = x
    layers = [[], [], [], [], []]
    for i, ch in enumerate(word):
        w, strokes = LETTERS[ch]
        base = colors[i % len(colors)]
        t = "translate(%s %s) scale(%s)" % (f(cx), f(y), f(scale))
        g = d.linear(0, -10, 0, 110, [(0, lighten(base, 0.55)), (45, base), (100, darken(base, 0.35))])
        for s in strokes:
            layers[0].append(path(s, fill="none", stroke="#1b1040", stroke_width=thick + 18, stroke_linecap="round",
                                  stroke_linejoin="round", transform=t + " translate(0 9)"))
            layers[1].append(path(s, fill="none", stroke="#1b1040", stroke_width=thick + 18, stroke_linecap="round",
                                  stroke_linejoin="round", transform=t))
            layers[2].append(path(s, fill="none", stroke=darken(base, 0.45), stroke_width=thick + 4, stroke_linecap="round",
                                  stroke_linejoin="round", transform=t + " translate(0 5)"))
            layers[3].append(path(s, fill="none", stroke=g, stroke_width=thick, stroke_linecap="round",
                                  stroke_linejoin="round", transform=t))
            layers[4].append(path(s, fill="none", stroke="#ffffff", stroke_width=thick * 0.22, stroke_linecap="round",
                                  stroke_linejoin="round", opacity=0.6, transform=t + " translate(-5 -7)"))
        cx += (w + gap) * scale
    for layer in layers:
        for it in layer:
            d.add(it)
    return cx


def _word_width(word, scale, gap=40):
    return sum((LETTERS[c][0] + gap) * scale for c in word) - gap * scale


def logo():
    d = Doc(960, 540)
    # sea-and-sand plate behind the letters
    d.add(ellipse(480, 430, 420, 80, fill="#000000", opacity=0.18))
    plate = d.linear(0, 330, 0, 500, [(0, "#7ae8ff"), (100, "#1f8fe0")])
    d.add(path("M90 420 C150 330 810 330 870 420 C900 470 60 470 90 420 Z", fill=plate, stroke=NAVY, stroke_width=6))
    d.add(path("M150 420 C260 395 360 440 480 415 C600 392 700 440 810 418", fill="none", stroke="#ffffff", stroke_width=7,
               opacity=0.8, stroke_linecap="round"))
    cols = [BALLS[c]["base"] for c in ("red", "orange", "yellow", "green", "blue", "purple")]
    s1 = 1.36
    w1 = _word_width("MARBLE", s1)
    _word(d, "MARBLE", 480 - w1 / 2, 40, s1, cols, 30)
    s2 = 1.22
    w2 = _word_width("ISLES", s2)
    _word(d, "ISLES", 480 - w2 / 2, 258, s2, ["#ffd21a", "#ffb000", "#ffd21a", "#ffb000", "#ffd21a"], 30)
    # marbles rolling along the bottom edge
    for i, (x, name) in enumerate([(170, "red"), (240, "blue"), (720, "green"), (790, "purple")]):
        c = BALLS[name]
        for it in glossy_ball(d, x, 430, 34, c["base"], light=c["light"], dark=c["dark"], outline="#1b1040", outline_w=5):
            d.add(it)
    # a palm sprout on the I
    d.add(path("M%s 262 Q%s 232 %s 214" % (f(480 - w2 / 2), f(480 - w2 / 2 + 6), f(480 - w2 / 2 + 2)), fill="none",
               stroke="#1b1040", stroke_width=10, stroke_linecap="round"))
    for rot in (-160, -120, -60, -20):
        a = math.radians(rot)
        x0, y0 = 480 - w2 / 2 + 2, 214
        lx, ly = x0 + 30 * math.cos(a), y0 + 22 * math.sin(a)
        d.add(group([path("M-30 0 C-12 -16 14 -16 30 0 C14 12 -12 12 -30 0 Z", fill="#5fd06a", stroke="#1b1040",
                          stroke_width=4, stroke_linejoin="round")],
                    transform="translate(%s %s) rotate(%s)" % (f(lx), f(ly), f(rot))))
    for (x, y, r) in [(110, 80, 18), (860, 120, 14), (830, 40, 10), (70, 250, 10)]:
        d.add(path(rounded_star(x, y, r, r * 0.3, n=4, rot=0, round_=0.1), fill="#ffffff", stroke="#1b1040", stroke_width=2))
    save(d, "UI", "logo")


def menu_gradient():
    """64x512 white fading to clear downward: tinted with an island's top colour over its bottom colour."""
    d = Doc(64, 512)
    d.add(rect(0, 0, 64, 512, fill=d.linear(0, 0, 0, 512, [(0, "#ffffff", 1.0), (35, "#ffffff", 0.85),
                                                             (100, "#ffffff", 0.0)])))
    save(d, "UI", "menu_gradient")


def menu_shine():
    """96x256 soft white bar, bright down the middle: the sweep over the play button."""
    d = Doc(96, 256)
    d.add(rect(0, 0, 96, 256, fill=d.linear(0, 0, 96, 0, [(0, "#ffffff", 0.0), (50, "#ffffff", 0.75),
                                                           (100, "#ffffff", 0.0)])))
    save(d, "UI", "menu_shine")


def red_dot():
    """48x48 red notice dot with a white rim and a shine."""
    d = Doc(48, 48)
    d.add(circle(24, 25, 21, fill="#5a0614", opacity=0.35))
    body = d.radial(17, 15, 24, [(0, "#ff9a8a"), (55, "#f2313d"), (100, "#9a0c1f")])
    d.add(circle(24, 23, 19, fill=body, stroke="#ffffff", stroke_width=4))
    d.add(ellipse(18, 15, 7, 4, rot=-30, fill="#ffffff", opacity=0.7))
    save(d, "UI", "red_dot")


def bottom_bar():
    """256x192 bar for the menu's page buttons: navy glass with a sky-blue top rim; slice 64 px."""
    d = Doc(256, 192)
    d.add(rect(0, 0, 256, 192, rx=56, fill=d.linear(0, 0, 0, 192, [(0, "#3aa0f0"), (12, "#2a6ac8"), (100, "#1b2450")]),
               stroke=NAVY, stroke_width=5))
    d.add(rect(14, 8, 228, 22, rx=11, fill="#ffffff", opacity=0.3))
    save(d, "UI", "bottom_bar")


def menu_tab_task():
    """128x128 task board: a cream sheet with ticks on a clipboard."""
    d = Doc(128, 128)
    d.add(rect(22, 14, 84, 104, rx=14, fill=d.linear(0, 14, 0, 118, [(0, "#ffb84a"), (100, "#c06a10")]),
               stroke="#6a3a00", stroke_width=4))
    d.add(rect(32, 28, 64, 80, rx=8, fill="#fffdf4", stroke="#c8a878", stroke_width=2))
    d.add(rect(46, 8, 36, 18, rx=6, fill="#8a90a8", stroke=NAVY, stroke_width=3))
    for i, y in enumerate((48, 68, 88)):
        d.add(path("M40 %d l6 6 l10 -12" % y, fill="none", stroke="#35c23f", stroke_width=5,
                   stroke_linecap="round", stroke_linejoin="round"))
        d.add(rect(62, y - 3, 26, 6, rx=3, fill="#c8b8a0"))
    d.add(ellipse(40, 26, 10, 5, rot=-25, fill="#ffffff", opacity=0.5))
    save(d, "UI", "menu_tab_task")


def make():
    for n in BUTTONS:
        button(n)
    panel()
    panel_header()
    icons = [("close_button", "#f23a4a", _close), ("icon_settings", "#2a86e8", _gear), ("icon_pause", "#2a86e8", _pause),
             ("icon_sound_on", "#2a86e8", _sound_on), ("icon_sound_off", "#8a90a8", _sound_off),
             ("icon_music_on", "#2a86e8", _music_on), ("icon_music_off", "#8a90a8", _music_off),
             ("icon_plus", "#3fd06a", _plus), ("icon_home", "#2a86e8", _home), ("icon_replay", "#ffb000", _replay),
             ("icon_video", "#a247ef", _video), ("icon_info", "#2a86e8", _info)]
    for name, base, build in icons:
        icon(name, base, build)
    bar("progress_bar", "#2a2450", ("#b8ff6a", "#4fd02a", "#1f8a1a"), "#120e2a")
    bar("energy_bar", "#2a1a50", ("#ffb8ff", "#c04cff", "#6a1ac8"), "#120a2a")
    heart()
    star(True)
    star(False)
    coin_ui()
    lock()
    check()
    fail_mark()
    timer_icon()
    gift()
    for look in CHESTS:
        chest(False, look)
        chest(True, look)
    calendar_day()
    for n in (1, 2, 3):
        coin_pack(n)
    logo()
    menu_gradient()
    menu_shine()
    red_dot()
    bottom_bar()
    menu_tab_task()
