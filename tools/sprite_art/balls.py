"""Marbles: rolling-surface textures, flat glossy balls, overlays, symbols, special balls, covers, rule markers."""

import math
import random

from common import (Doc, save, circle, ellipse, rect, path, group, poly, smooth_closed, smooth_open, rounded_star,
                    heart_path, star_pts, lighten, darken, mix, f, glossy_ball, specular, gloss_streak, glow,
                    soft_shadow)

# base, light, dark, outline, pattern colour
BALLS = {
    "blue":   dict(base="#2b8dff", light="#bfe8ff", dark="#0b3fae", line="#06246b", pat="#8fd4ff", pat2="#ffffff"),
    "green":  dict(base="#35c23f", light="#d2ffa6", dark="#0f7424", line="#07401a", pat="#a6f56a", pat2="#0c5e1f"),
    "red":    dict(base="#f2313d", light="#ffc0b5", dark="#9a0c1f", line="#570613", pat="#ffd6d0", pat2="#ffffff"),
    "orange": dict(base="#ff8a12", light="#ffe2a8", dark="#bf4a00", line="#6e2800", pat="#ffc76a", pat2="#fff1cf"),
    "yellow": dict(base="#ffd21a", light="#fffbd0", dark="#d08800", line="#7a4a00", pat="#fff5a0", pat2="#ff9d00"),
    "purple": dict(base="#a247ef", light="#efd0ff", dark="#55169e", line="#2e0a5c", pat="#dca6ff", pat2="#ffffff"),
    "lava":   dict(base="#ff5a16", light="#ffd27a", dark="#5a1606", line="#2a0a04", pat="#ffb02e", pat2="#3a140c"),
}
ORDER = ["blue", "green", "red", "orange", "yellow", "purple"]

TW, TH = 256, 128  # surface texture size: longitude across, latitude down


def _wrap(items_fn, x):
    """Draw a feature at x and at x +- TW so the texture wraps seamlessly."""
    out = []
    for dx in (-TW, 0, TW):
        out += items_fn(x + dx)
    return out


def _lat_stretch(y):
    """1 / cos(latitude) for texture row y: features drawn wider near the poles look round on the sphere."""
    lat = (y / TH - 0.5) * math.pi
    return 1.0 / max(0.35, math.cos(lat))


def _poles(doc, c):
    """Darker caps at both poles so the squeezed rows read as shading, not as noise."""
    top = doc.linear(0, 0, 0, 22, [(0, c["dark"]), (100, c["dark"], 0)])
    bot = doc.linear(0, TH, 0, TH - 22, [(0, c["dark"]), (100, c["dark"], 0)])
    return [rect(0, 0, TW, 22, fill=top), rect(0, TH - 22, TW, 22, fill=bot)]


def surface(name):
    c = BALLS[name]
    d = Doc(512, 256, TW, TH)
    rnd = random.Random(sum(map(ord, name)))
    base = d.linear(0, 0, 0, TH, [(0, c["dark"]), (22, c["base"]), (78, c["base"]), (100, c["dark"])])
    d.add(rect(0, 0, TW, TH, fill=base))
    if name == "blue":
        # rolling waves: two wide light bands and white crests, two waves around the ball
        for k, (yc, amp, ph, col, w) in enumerate([(42, 10, 0.0, c["pat"], 15), (86, 10, 1.6, c["pat"], 15),
                                                   (42, 10, 0.0, c["pat2"], 3.5), (86, 10, 1.6, c["pat2"], 3.5),
                                                   (64, 6, 0.8, lighten(c["base"], 0.25), 6)]):
            pts = [(x, yc + amp * math.sin(2 * math.pi * 2 * x / TW + ph)) for x in range(-8, TW + 9, 8)]
            d.add(path(smooth_open(pts), fill="none", stroke=col, stroke_width=w, stroke_linecap="round"))
    elif name == "green":
        spots = [(20, 40, 13), (80, 72, 15), (140, 38, 12), (200, 76, 14), (50, 96, 9), (170, 100, 8),
                 (110, 58, 7), (236, 46, 8), (16, 78, 6), (150, 70, 5)]
        for (x, y, r) in spots:
            s = _lat_stretch(y)
            d.add("".join(_wrap(lambda xx: [ellipse(xx, y, r * s + 2.5, r + 2.5, fill=c["pat2"], opacity=0.55),
                                            ellipse(xx, y, r * s, r, fill=c["pat"]),
                                            ellipse(xx - r * s * 0.25, y - r * 0.3, r * s * 0.35, r * 0.3,
                                                    fill="#f4ffe0", opacity=0.8)], x)))
    elif name == "red":
        # a cream zigzag belt around the equator, dots above and below
        zz = []
        for i in range(0, 17):
            x = i * 16
            zz.append((x, 56 if i % 2 == 0 else 72))
        top = [(x, y - 7) for x, y in zz]
        bot = [(x, y + 7) for x, y in reversed(zz)]
        d.add(path(poly(top + bot), fill=c["pat"]))
        d.add(path(poly(zz, close=False), fill="none", stroke=c["pat2"], stroke_width=2.5, stroke_linejoin="round"))
        for i in range(8):
            for y in (32, 96):
                x = i * 32 + (16 if y == 96 else 0)
                s = _lat_stretch(y)
                d.add("".join(_wrap(lambda xx: [ellipse(xx, y, 6 * s, 6, fill=c["pat"])], x)))
    elif name == "orange":
        # citrus segments: eight meridian wedges, light and dark alternating, pith lines between
        for i in range(8):
            x0 = i * 32
            if i % 2 == 0:
                d.add(path("M%s 0 C%s 40 %s 88 %s 128 L%s 128 C%s 88 %s 40 %s 0 Z" % (
                    f(x0 + 16), f(x0 + 2), f(x0 + 2), f(x0 + 16), f(x0 + 16), f(x0 + 30), f(x0 + 30), f(x0 + 16)),
                    fill=c["pat"]))
            d.add(path("M%s 0 L%s 128" % (f(x0), f(x0)), stroke=c["pat2"], stroke_width=2.5))
        d.add(rect(0, 61, TW, 6, fill=c["pat2"], opacity=0.9))
    elif name == "yellow":
        stars = [(20, 40, 16), (84, 82, 17), (148, 38, 15), (212, 80, 16), (54, 66, 7), (118, 56, 8),
                 (180, 62, 7), (244, 50, 7), (110, 102, 6), (40, 100, 6), (176, 104, 6), (80, 28, 6), (206, 26, 6)]
        for (x, y, r) in stars:
            s = _lat_stretch(y)
            d.add("".join(_wrap(lambda xx: [group([path(rounded_star(0, 0, r, r * 0.48), fill=c["pat2"] if r < 8 else "#ffffff",
                                                        stroke=c["pat2"], stroke_width=2 if r >= 8 else 0)],
                                                  transform="translate(%s %s) scale(%s 1)" % (f(xx), f(y), f(s)))], x)))
    elif name == "purple":
        # galaxy swirls and specks
        for k in range(3):
            cx = 42 + k * 86
            for j, (rr, col, w) in enumerate([(26, c["pat"], 9), (14, c["pat2"], 3.5)]):
                pts = []
                for t in range(0, 60):
                    a = t * 0.16
                    r = rr * (0.25 + t / 60.0)
                    pts.append((cx + r * math.cos(a + k) * 1.25, 64 + r * math.sin(a + k)))
                d.add("".join(_wrap(lambda xx: [path(smooth_open([(p[0] + xx - cx, p[1]) for p in pts]), fill="none",
                                                     stroke=col, stroke_width=w, stroke_linecap="round")], cx)))
        for i in range(26):
            x, y = rnd.uniform(0, TW), rnd.uniform(24, 104)
            d.add("".join(_wrap(lambda xx: [circle(xx, y, rnd.choice([1.2, 1.8, 2.4]), fill="#ffffff", opacity=0.9)], x)))
    elif name == "lava":
        d.add(rect(0, 0, TW, TH, fill=c["pat2"]))
        # glowing magma under dark crust plates
        for i in range(7):
            x = i * 37 + 10
            d.add("".join(_wrap(lambda xx: [ellipse(xx, 40 + (i % 3) * 22, 28, 16, fill=d.radial(xx, 40 + (i % 3) * 22, 28,
                  [(0, "#ffe36a"), (40, "#ff8a1c"), (100, "#ff4a10", 0)]))], x)))
        cells = []
        for row in range(3):
            for col in range(6):
                cx = col * 43 + (21 if row % 2 else 0) + rnd.uniform(-5, 5)
                cy = 24 + row * 40 + rnd.uniform(-4, 4)
                pts = []
                for k in range(6):
                    a = math.radians(k * 60 + rnd.uniform(-10, 10))
                    rr = rnd.uniform(14, 18)
                    pts.append((cx + rr * math.cos(a) * 1.1, cy + rr * math.sin(a) * 0.95))
                cells.append((cx, pts))
        for cx, pts in cells:
            d.add("".join(_wrap(lambda xx: [path(smooth_closed([(p[0] + xx - cx, p[1]) for p in pts], 0.35),
                                                 fill="#4a1d12", stroke="#2a0c06", stroke_width=1.5),
                                            path(smooth_closed([(p[0] + xx - cx - 2, p[1] - 2) for p in pts], 0.35),
                                                 fill="none", stroke="#7a3a22", stroke_width=1.2, opacity=0.7)], cx)))
    for it in _poles(d, c):
        d.add(it)
    save(d, "Balls", "ball_%s_surface" % name)


# ---------------------------------------------------------------- flat balls

R = 46.0  # ball radius in the 96-unit canvas
C = 48.0


def rim_overlay(doc, cx=C, cy=C, r=R, strength=1.0, ring=True):
    """Shading that turns a flat disc into a sphere: darker toward the lower-right rim, bright spot top-left."""
    out = []
    shade = doc.radial(cx - r * 0.28, cy - r * 0.3, r * 1.42,
                       [(0, "#ffffff", 0.22 * strength), (30, "#ffffff", 0), (62, "#10082a", 0),
                        (88, "#10082a", 0.32 * strength), (100, "#10082a", 0.55 * strength)])
    out.append(circle(cx, cy, r, fill=shade))
    bounce = doc.radial(cx + r * 0.34, cy + r * 0.5, 1, [(0, "#ffffff", 0.38 * strength), (100, "#ffffff", 0)],
                        sx=r * 0.52, sy=r * 0.2, rot=-35)
    out.append(ellipse(cx + r * 0.34, cy + r * 0.5, r * 0.52, r * 0.2, rot=-35, fill=bounce))
    if ring:
        out.append(circle(cx, cy, r - 0.8, fill="none", stroke="#1b1040", stroke_width=2.2, opacity=0.55))
    out += specular(doc, cx, cy, r, strength)
    return out


def flat_pattern(d, name, c):
    """A hint of each colour's surface pattern, kept inside the disc."""
    out = []
    if name == "blue":
        for yc, col, w in [(36, c["pat"], 10), (62, c["pat"], 10), (36, c["pat2"], 2.5), (62, c["pat2"], 2.5)]:
            half = math.sqrt(max(0.0, (R - 4) ** 2 - (yc - C) ** 2))
            pts = [(C - half + i * (2 * half) / 8, yc + 4 * math.sin(i * math.pi / 2)) for i in range(9)]
            out.append(path(smooth_open(pts), fill="none", stroke=col, stroke_width=w, stroke_linecap="round"))
    elif name == "green":
        for x, y, r in [(30, 36, 9), (60, 62, 11), (62, 28, 6), (30, 66, 6), (48, 46, 4)]:
            out += [circle(x, y, r + 2, fill=c["pat2"], opacity=0.5), circle(x, y, r, fill=c["pat"]),
                    circle(x - r * 0.3, y - r * 0.3, r * 0.35, fill="#f4ffe0", opacity=0.8)]
    elif name == "red":
        zz = [(8 + i * 10, 44 if i % 2 == 0 else 56) for i in range(9)]
        top = [(x, y - 6) for x, y in zz]
        bot = [(x, y + 6) for x, y in reversed(zz)]
        out.append(path(poly(top + bot), fill=c["pat"]))
        out.append(path(poly(zz, close=False), fill="none", stroke="#ffffff", stroke_width=2, stroke_linejoin="round"))
        for x, y in [(34, 24), (58, 24), (34, 76), (58, 76), (46, 18), (46, 82)]:
            if (x - C) ** 2 + (y - C) ** 2 < (R - 6) ** 2:
                out.append(circle(x, y, 4, fill=c["pat"]))
    elif name == "orange":
        for x0 in (-14, 14):
            out.append(path("M48 3 C%s 24 %s 72 48 93 C%s 72 %s 24 48 3 Z" % (
                f(48 + x0 * 2.2), f(48 + x0 * 2.2), f(48 + x0 * 0.6), f(48 + x0 * 0.6)), fill=c["pat"]))
        out.append(path("M48 3 C20 24 20 72 48 93 M48 3 C76 24 76 72 48 93 M48 3 L48 93", fill="none",
                        stroke=c["pat2"], stroke_width=2.2))
        out.append(path("M3 48 L93 48", stroke=c["pat2"], stroke_width=3))
    elif name == "yellow":
        out.append(path(rounded_star(48, 50, 24, 11.5), fill="#ffffff", stroke=c["pat2"], stroke_width=2.5,
                        stroke_linejoin="round"))
        for x, y, r in [(22, 30, 6), (74, 66, 6), (70, 26, 4.5), (24, 70, 4.5)]:
            out.append(path(rounded_star(x, y, r, r * 0.48), fill=c["pat2"]))
    elif name == "purple":
        pts = []
        for t in range(0, 70):
            a = t * 0.15
            r = 32 * (0.1 + t / 70.0)
            pts.append((48 + r * math.cos(a) * 1.1, 48 + r * math.sin(a)))
        out.append(path(smooth_open(pts), fill="none", stroke=c["pat"], stroke_width=8, stroke_linecap="round"))
        out.append(path(smooth_open(pts), fill="none", stroke="#ffffff", stroke_width=2.5, stroke_linecap="round"))
        for x, y in [(24, 30), (70, 24), (76, 60), (30, 72), (56, 80), (18, 52)]:
            out.append(circle(x, y, 1.8, fill="#ffffff"))
    elif name == "lava":
        out.append(circle(C, C, R, fill=d.radial(C, C, R, [(0, "#ffe56a"), (45, "#ff8a1c"), (100, "#d43a08")])))
        rnd = random.Random(7)
        plates = [(30, 30, 14), (62, 26, 12), (70, 56, 14), (40, 64, 15), (52, 44, 8), (18, 52, 9), (50, 84, 9),
                  (80, 38, 8), (24, 76, 7)]
        for (x, y, r) in plates:
            pts = []
            for k in range(6):
                a = math.radians(k * 60 + rnd.uniform(-12, 12))
                rr = r * rnd.uniform(0.85, 1.05)
                px, py = x + rr * math.cos(a), y + rr * math.sin(a)
                dd = math.hypot(px - C, py - C)
                if dd > R - 1.5:
                    px, py = C + (px - C) * (R - 1.5) / dd, C + (py - C) * (R - 1.5) / dd
                pts.append((px, py))
            out.append(path(smooth_closed(pts, 0.3), fill="#4a1d12", stroke="#2a0c06", stroke_width=1.2))
            out.append(path(smooth_closed([(p[0] - 1.2, p[1] - 1.2) for p in pts], 0.3), fill="none", stroke="#8a4428",
                            stroke_width=1, opacity=0.7))
    return out


def flat_ball(name):
    c = BALLS[name]
    d = Doc(96, 96)
    body = d.radial(C - 14, C - 16, R * 1.4, [(0, c["light"]), (30, lighten(c["base"], 0.15)), (65, c["base"]),
                                              (100, c["dark"])])
    d.add(circle(C, C, R, fill=body))
    for it in flat_pattern(d, name, c):
        d.add(it)
    for it in rim_overlay(d):
        d.add(it)
    d.add(circle(C, C, R, fill="none", stroke=c["line"], stroke_width=2.6))
    save(d, "Balls", "ball_%s" % name)


def highlight():
    d = Doc(96, 96)
    for it in rim_overlay(d):
        d.add(it)
    save(d, "Balls", "ball_highlight")


def shadow():
    d = Doc(112, 112)
    d.add(soft_shadow(d, 60, 64, 50, 44, 0.42))
    save(d, "Balls", "ball_shadow")


# ---------------------------------------------------------------- colour-blind symbols

def symbol(name):
    d = Doc(96, 96)
    w = dict(fill="#ffffff", stroke="#1b1040", stroke_width=3.5, stroke_linejoin="round", stroke_opacity=0.75)
    if name == "blue":  # water drop
        s = path("M48 22 C56 34 64 44 64 54 C64 63 57 70 48 70 C39 70 32 63 32 54 C32 44 40 34 48 22 Z", **w)
    elif name == "green":  # leaf
        s = path("M30 66 C28 44 42 28 66 28 C68 52 54 68 30 66 Z M32 64 L54 42", **w)
    elif name == "red":  # heart
        s = path(heart_path(48, 49, 18), **w)
    elif name == "orange":  # diamond
        s = path(poly([(48, 26), (68, 48), (48, 70), (28, 48)]), **w)
    elif name == "yellow":  # star
        s = path(rounded_star(48, 50, 22, 10, round_=0.12), **w)
    elif name == "purple":  # crescent moon
        s = path("M56 26 A22 22 0 1 0 66 62 A17 17 0 1 1 56 26 Z", **w)
    d.add(s)
    save(d, "Balls", "ball_symbol_%s" % name)


# ---------------------------------------------------------------- special balls

def glass_orb(d, tint, rim, r=R):
    """A clear glass shell: pale tinted body, strong rim light, so what is inside reads."""
    body = d.radial(C - 12, C - 14, r * 1.3, [(0, "#ffffff", 0.85), (45, tint, 0.55), (85, mix(tint, rim, 0.5), 0.75),
                                              (100, rim, 0.95)])
    return [circle(C, C, r, fill=body)]


def glass_top(d, rim, r=R):
    out = []
    edge = d.radial(C, C, r, [(0, "#ffffff", 0), (78, "#ffffff", 0), (94, "#ffffff", 0.55), (100, "#ffffff", 0.2)])
    out.append(circle(C, C, r, fill=edge))
    out.append(circle(C, C, r - 1, fill="none", stroke=rim, stroke_width=2.6))
    out += specular(d, C, C, r, 1.0)
    out.append(gloss_streak(d, C + 26, C + 22, 8, 3.5, rot=-45, op=0.7))
    return out


def bird():
    """A round fluffy chick: white so it never reads as one of the six colours."""
    d = Doc(96, 96)
    # little wings out to the sides
    for sx in (-1, 1):
        x = C + sx * 40
        d.add(path("M%s 50 C%s 40 %s 44 %s 58 C%s 64 %s 64 %s 58 Z" % (
            f(C + sx * 30), f(x + sx * 6), f(x + sx * 10), f(x + sx * 8), f(x + sx * 2), f(C + sx * 34), f(C + sx * 30)),
            fill="#ffd6e0", stroke="#7a3a5a", stroke_width=2.4, stroke_linejoin="round"))
    body = d.radial(38, 34, 60, [(0, "#ffffff"), (55, "#fff4ec"), (85, "#f2d8e4"), (100, "#d8b0c8")])
    d.add(circle(C, 52, 38, fill=body, stroke="#7a3a5a", stroke_width=2.6))
    # head tuft
    d.add(path("M42 16 C40 6 48 4 48 12 C50 2 58 6 54 16", fill="#ffffff", stroke="#7a3a5a", stroke_width=2.4,
               stroke_linejoin="round", stroke_linecap="round"))
    # eyes with big highlights
    for x in (36, 60):
        d.add(ellipse(x, 46, 6.5, 7.5, fill="#2a1030"))
        d.add(circle(x + 2, 43.5, 2.6, fill="#ffffff"))
        d.add(circle(x - 2, 49, 1.2, fill="#ffffff"))
    d.add(path("M42 54 L54 54 L48 63 Z", fill="#ffb21a", stroke="#8a4a00", stroke_width=2, stroke_linejoin="round"))
    d.add(path("M42 54 L54 54", stroke="#8a4a00", stroke_width=1.6))
    for x in (28, 68):
        d.add(ellipse(x, 57, 5.5, 3.5, fill="#ff8fb0", opacity=0.85))
    # feet
    for x in (38, 58):
        d.add(path("M%s 88 l-4 5 M%s 88 l0 6 M%s 88 l4 5" % (f(x), f(x), f(x)), stroke="#e08a00", stroke_width=3,
                   stroke_linecap="round"))
    for it in specular(d, C, 52, 38, 0.75):
        d.add(it)
    save(d, "Balls", "ball_bird")


def fairy():
    d = Doc(96, 96)
    d.add(glow(d, C, C, 48, "#ffd6fa", 0.9))
    # butterfly wings behind a glowing core
    wing_l = d.radial(26, 36, 22, [(0, "#ffffff", 0.95), (60, "#ffa6e8", 0.85), (100, "#c05ad8", 0.9)])
    wing_r = d.radial(70, 36, 22, [(0, "#ffffff", 0.95), (60, "#ffa6e8", 0.85), (100, "#c05ad8", 0.9)])
    d.add(path("M46 46 C34 18 10 16 8 32 C6 46 26 54 46 50 Z", fill=wing_l, stroke="#8a2aa8", stroke_width=2))
    d.add(path("M50 46 C62 18 86 16 88 32 C90 46 70 54 50 50 Z", fill=wing_r, stroke="#8a2aa8", stroke_width=2))
    d.add(path("M46 52 C30 56 16 66 22 76 C28 84 42 70 47 56 Z", fill=wing_l, stroke="#8a2aa8", stroke_width=2))
    d.add(path("M50 52 C66 56 80 66 74 76 C68 84 54 70 49 56 Z", fill=wing_r, stroke="#8a2aa8", stroke_width=2))
    core = d.radial(44, 42, 22, [(0, "#ffffff"), (40, "#fff3b0"), (80, "#ffc24a"), (100, "#e08a1a")])
    d.add(circle(48, 50, 20, fill=core, stroke="#b0600a", stroke_width=2.2))
    # sleepy-happy face
    d.add(path("M40 49 Q42.5 46 45 49", fill="none", stroke="#5a2a0a", stroke_width=2, stroke_linecap="round"))
    d.add(path("M51 49 Q53.5 46 56 49", fill="none", stroke="#5a2a0a", stroke_width=2, stroke_linecap="round"))
    d.add(path("M44 55 Q48 59 52 55", fill="none", stroke="#5a2a0a", stroke_width=2, stroke_linecap="round"))
    d.add(ellipse(39, 55, 3, 2, fill="#ff8fb0", opacity=0.8))
    d.add(ellipse(57, 55, 3, 2, fill="#ff8fb0", opacity=0.8))
    d.add(path("M44 31 Q48 24 52 31", fill="none", stroke="#b0600a", stroke_width=2))
    d.add(circle(48, 24, 3.5, fill="#fffbd0", stroke="#e0a020", stroke_width=1.5))
    for x, y, r in [(14, 14, 5), (84, 74, 4.5), (80, 12, 3.5), (12, 80, 3.5)]:
        d.add(path(rounded_star(x, y, r, r * 0.35, n=4, rot=0, round_=0.1), fill="#ffffff"))
    d.add(gloss_streak(d, 42, 41, 8, 4, op=0.9))
    save(d, "Balls", "ball_fairy")


def question_mark(cx, cy, s):
    return ("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s L%s %s" % (
        f(cx - 0.55 * s), f(cy - 0.45 * s),
        f(cx - 0.55 * s), f(cy - 1.05 * s), f(cx + 0.6 * s), f(cy - 1.05 * s), f(cx + 0.6 * s), f(cy - 0.45 * s),
        f(cx + 0.6 * s), f(cy - 0.05 * s), f(cx), f(cy - 0.05 * s), f(cx), f(cy + 0.3 * s), f(cx), f(cy + 0.35 * s)))


def question():
    d = Doc(96, 96)
    body = d.radial(34, 32, 66, [(0, "#ffffff"), (45, "#eef0ff"), (80, "#c6c8e8"), (100, "#9a9cc8")])
    d.add(circle(C, C, R, fill=body))
    # rainbow belt
    cols = ["#ff4d5e", "#ff9a1f", "#ffd21a", "#3cc84a", "#2b8dff", "#a247ef"]
    for i, col in enumerate(cols):
        a0 = -200 + i * 40
        a1 = a0 + 40
        p0 = (C + (R - 2) * math.cos(math.radians(a0)), C + (R - 2) * math.sin(math.radians(a0)))
        p1 = (C + (R - 2) * math.cos(math.radians(a1)), C + (R - 2) * math.sin(math.radians(a1)))
        d.add(path("M%s %s A%s %s 0 0 1 %s %s" % (f(p0[0]), f(p0[1]), f(R - 2), f(R - 2), f(p1[0]), f(p1[1])),
                   fill="none", stroke=col, stroke_width=6))
    qm = question_mark(48, 52, 30)
    d.add(path(qm, fill="none", stroke="#2e0a5c", stroke_width=17, stroke_linecap="round", stroke_linejoin="round"))
    d.add(circle(48, 76, 8.5, fill="#2e0a5c"))
    d.add(path(qm, fill="none", stroke="#8a4cff", stroke_width=10, stroke_linecap="round", stroke_linejoin="round"))
    d.add(circle(48, 76, 5, fill="#8a4cff"))
    d.add(path(question_mark(46.5, 50.5, 30), fill="none", stroke="#d8c0ff", stroke_width=3, stroke_linecap="round",
               opacity=0.9))
    for it in rim_overlay(d, strength=0.7):
        d.add(it)
    d.add(circle(C, C, R, fill="none", stroke="#3a2a7a", stroke_width=2.6))
    save(d, "Balls", "ball_question")


def sharp():
    d = Doc(96, 96)
    spikes = []
    n = 10
    for i in range(n):
        a = math.radians(i * 360 / n - 90)
        b0 = a - math.radians(14)
        b1 = a + math.radians(14)
        spikes.append(poly([(C + 33 * math.cos(b0), C + 33 * math.sin(b0)), (C + 47 * math.cos(a), C + 47 * math.sin(a)),
                            (C + 33 * math.cos(b1), C + 33 * math.sin(b1))]))
    sp = d.linear(10, 10, 86, 86, [(0, "#ffffff"), (40, "#c9d3e0"), (100, "#5d6b80")])
    for s in spikes:
        d.add(path(s, fill=sp, stroke="#2b3344", stroke_width=2.2, stroke_linejoin="round"))
    for it in glossy_ball(d, C, C, 35, "#8c9bb3", light="#ffffff", dark="#3b475c", outline="#1f2636", outline_w=2.6):
        d.add(it)
    # a cyan lightning mark so it never reads as a grey colour ball
    d.add(path(poly([(52, 24), (36, 52), (48, 52), (42, 72), (62, 42), (50, 42), (56, 24)]), fill="#39e6ff",
               stroke="#0a4a6a", stroke_width=2.4, stroke_linejoin="round"))
    save(d, "Balls", "ball_sharp")


def trailbomb():
    d = Doc(96, 96)
    for it in glossy_ball(d, 46, 52, 38, "#3a3f66", light="#9aa6e8", dark="#14162e", outline="#0b0c1c", outline_w=2.6):
        d.add(it)
    # red-white hazard band
    d.add(path("M10 58 C26 70 66 70 82 58 L83 48 C66 60 26 60 9 48 Z", fill="#ff3b4a", stroke="#7a0a18",
               stroke_width=1.8))
    for x in (22, 38, 54, 70):
        d.add(path(poly([(x, 56 + (3 if 30 < x < 62 else 0)), (x + 6, 56 + (3 if 30 < x < 62 else 0)),
                         (x + 3, 62 + (3 if 30 < x < 62 else 0))]), fill="#ffffff", opacity=0.9))
    d.add(rect(58, 14, 16, 14, rx=3, fill="#c0c6d8", stroke="#2b3344", stroke_width=2, transform="rotate(38 66 21)"))
    d.add(path("M70 16 C74 8 82 8 84 12", fill="none", stroke="#8a5a2a", stroke_width=3.2, stroke_linecap="round"))
    d.add(glow(d, 85, 11, 11, "#ffd21a", 1.0))
    d.add(path(rounded_star(85, 11, 8, 3, n=5, round_=0.1), fill="#fff6b0"))
    d.add(path(rounded_star(85, 11, 3.8, 1.6, n=4, rot=0, round_=0.1), fill="#ffffff"))
    save(d, "Balls", "ball_trailbomb")


def bubble():
    d = Doc(96, 96)
    body = d.radial(C, C, R, [(0, "#ffffff", 0.05), (70, "#bfefff", 0.18), (90, "#9ad8ff", 0.45), (100, "#ffffff", 0.85)])
    d.add(circle(C, C, R, fill=body))
    irid = [("#ff8ad8", -160, -100), ("#ffe46a", -100, -40), ("#7affc8", 10, 70), ("#8ab4ff", 90, 160)]
    for col, a0, a1 in irid:
        p0 = (C + (R - 4) * math.cos(math.radians(a0)), C + (R - 4) * math.sin(math.radians(a0)))
        p1 = (C + (R - 4) * math.cos(math.radians(a1)), C + (R - 4) * math.sin(math.radians(a1)))
        d.add(path("M%s %s A%s %s 0 0 1 %s %s" % (f(p0[0]), f(p0[1]), f(R - 4), f(R - 4), f(p1[0]), f(p1[1])),
                   fill="none", stroke=col, stroke_width=5, stroke_linecap="round", opacity=0.75))
    d.add(circle(C, C, R - 0.8, fill="none", stroke="#3aa6e0", stroke_width=2.2, opacity=0.9))
    d.add(path("M22 40 A28 28 0 0 1 40 20", fill="none", stroke="#ffffff", stroke_width=6, stroke_linecap="round"))
    d.add(circle(30, 56, 3, fill="#ffffff", opacity=0.9))
    d.add(ellipse(66, 70, 8, 3.5, rot=-40, fill="#ffffff", opacity=0.7))
    # tiny bubbles inside, so it reads as bubbles at small size
    for x, y, r in [(56, 40, 8), (40, 62, 6), (62, 60, 4.5)]:
        d.add(circle(x, y, r, fill="#ffffff", fill_opacity=0.15, stroke="#ffffff", stroke_width=1.8, stroke_opacity=0.9))
        d.add(circle(x - r * 0.35, y - r * 0.35, r * 0.25, fill="#ffffff"))
    save(d, "Balls", "ball_bubble")


# ---------------------------------------------------------------- covers

def ice(level):
    """Ice: 3 is the thick fresh block, 1 the last thin cracked shell."""
    d = Doc(96, 96)
    # Clear in the middle so the ball's colour and pattern read through even the thickest block; the
    # thickness shows in the frosted rim, which is widest on a fresh block.
    op = {3: 0.9, 2: 0.75, 1: 0.55}[level]
    mid = {3: 0.4, 2: 0.3, 1: 0.2}[level]
    size = {3: 45, 2: 44, 1: 43}[level]
    block = d.linear(8, 6, 88, 90, [(0, "#ffffff", op), (30, "#d8f6ff", mid), (70, "#a8e2ff", mid),
                                    (100, "#4aa8e8", op)])
    x0, y0 = C - size, C - size
    d.add(rect(x0, y0, size * 2, size * 2, rx=18, fill=block, stroke="#2c7fc0", stroke_width=3))
    rim = {3: 9, 2: 6, 1: 3.5}[level]
    d.add(rect(x0 + rim / 2 + 1.5, y0 + rim / 2 + 1.5, size * 2 - rim - 3, size * 2 - rim - 3, rx=16, fill="none",
               stroke="#e8f8ff", stroke_width=rim, opacity=op * 0.75))
    # bevel: bright top-left edge, deep lower-right edge
    d.add(path("M%s %s L%s %s Q%s %s %s %s L%s %s" % (f(x0 + 6), f(y0 + 70), f(x0 + 6), f(y0 + 22), f(x0 + 6), f(y0 + 6),
                                                     f(x0 + 22), f(y0 + 6), f(x0 + 70), f(y0 + 6)),
               fill="none", stroke="#ffffff", stroke_width=4, stroke_linecap="round", opacity=0.9))
    d.add(path("M%s %s L%s %s Q%s %s %s %s L%s %s" % (
        f(x0 + size * 2 - 5), f(y0 + 28), f(x0 + size * 2 - 5), f(y0 + size * 2 - 20), f(x0 + size * 2 - 5),
        f(y0 + size * 2 - 5), f(x0 + size * 2 - 20), f(y0 + size * 2 - 5), f(x0 + 28), f(y0 + size * 2 - 5)),
        fill="none", stroke="#2e86d0", stroke_width=3, stroke_linecap="round", opacity=0.7))
    d.add(gloss_streak(d, 30, 24, 16, 6, rot=-35, op=0.95))
    d.add(path("M22 44 L34 30", stroke="#ffffff", stroke_width=3.5, stroke_linecap="round", opacity=0.85))
    # frost speckles
    for x, y in [(70, 20), (78, 30), (20, 76), (62, 78)]:
        d.add(path(rounded_star(x, y, 3.5, 1, n=4, rot=0, round_=0.1), fill="#ffffff", opacity=0.9))
    cracks = []
    if level <= 2:
        cracks += ["M60 8 L54 26 L62 36 L56 50", "M54 26 L44 30"]
    if level <= 1:
        cracks += ["M8 58 L26 54 L34 64 L50 60", "M34 64 L32 80", "M88 66 L72 62 L66 72", "M56 50 L72 62"]
    for cr in cracks:
        d.add(path(cr, fill="none", stroke="#ffffff", stroke_width=4, stroke_linejoin="round", stroke_linecap="round",
                   opacity=0.95))
        d.add(path(cr, fill="none", stroke="#2c6fae", stroke_width=1.6, stroke_linejoin="round", stroke_linecap="round"))
    save(d, "Board", "specialball_ice%d" % level)


def vine(level):
    """Vines: 3 strands with leaves at full strength, one thin strand at the last layer."""
    d = Doc(96, 96)
    strands = [
        "M4 62 C20 44 40 76 56 54 C68 38 82 48 92 34",
        "M14 14 C34 26 30 50 52 46 C72 42 66 74 86 84",
        "M8 34 C28 30 42 12 62 18 C78 22 72 6 90 10",
    ][:level]
    leaves = [[(22, 52, -30), (56, 54, 40), (82, 44, -60)],
              [(28, 30, 20), (58, 46, -20), (76, 74, 50)],
              [(36, 22, -50), (70, 18, 30)]]
    width = {3: 7.5, 2: 6.5, 1: 5.5}[level]
    for i, s in enumerate(strands):
        d.add(path(s, fill="none", stroke="#1f4a0e", stroke_width=width + 4, stroke_linecap="round"))
        d.add(path(s, fill="none", stroke=d.linear(0, 0, 96, 96, [(0, "#8fd64a"), (100, "#3f8f1f")]), stroke_width=width,
                   stroke_linecap="round"))
        d.add(path(s, fill="none", stroke="#c9f58a", stroke_width=1.8, stroke_linecap="round", opacity=0.8,
                   transform="translate(-1.2 -1.6)"))
    for i in range(level):
        for (x, y, rot) in leaves[i]:
            lg = d.linear(x - 10, y - 6, x + 10, y + 6, [(0, "#b6f06a"), (100, "#3e9a22")])
            d.add(group([path("M0 0 C6 -10 18 -10 22 0 C18 10 6 10 0 0 Z", fill=lg, stroke="#1f4a0e", stroke_width=2,
                              stroke_linejoin="round"),
                         path("M2 0 L18 0", stroke="#2f6f16", stroke_width=1.5, stroke_linecap="round")],
                        transform="translate(%s %s) rotate(%s) translate(-4 0)" % (f(x), f(y), f(rot))))
    if level == 3:
        # thorn buds
        for x, y in [(44, 66), (40, 40), (66, 32)]:
            d.add(circle(x, y, 3.2, fill="#ff6fa0", stroke="#7a1a40", stroke_width=1.5))
    save(d, "Board", "specialball_teng%d" % level)


def mask():
    """A friendly carved wooden mask; the ball's colour shows through its eyes."""
    d = Doc(96, 96)
    start = len(d.body)
    face = ("M48 6 C72 6 86 22 86 46 C86 70 70 90 48 90 C26 90 10 70 10 46 C10 22 24 6 48 6 Z "
            "M25 38 C25 27 45 27 45 38 C45 49 25 49 25 38 Z M51 38 C51 27 71 27 71 38 C71 49 51 49 51 38 Z")
    wood = d.radial(36, 28, 70, [(0, "#f2b36a"), (40, "#c9782e"), (85, "#8a4a1a"), (100, "#5e2e0e")])
    d.add('<path d="%s" fill="%s" fill-rule="evenodd" stroke="#3e1c08" stroke-width="3" stroke-linejoin="round"/>'
          % (face, wood))
    # painted tribal stripes and carved smile
    d.add(path("M18 54 C24 50 30 50 36 54", fill="none", stroke="#ffffff", stroke_width=3.5, stroke_linecap="round"))
    d.add(path("M60 54 C66 50 72 50 78 54", fill="none", stroke="#ffffff", stroke_width=3.5, stroke_linecap="round"))
    d.add(path("M48 14 L48 30", stroke="#2fb8a0", stroke_width=5, stroke_linecap="round"))
    d.add(path("M40 18 L44 28 M56 18 L52 28", stroke="#ffd21a", stroke_width=3, stroke_linecap="round"))
    d.add(path("M32 64 C38 78 58 78 64 64 C56 70 40 70 32 64 Z", fill="#3e1c08", stroke="#3e1c08", stroke_width=2,
               stroke_linejoin="round"))
    d.add(path("M38 67 L42 71 M48 69 L48 73 M58 67 L54 71", stroke="#f6e2c0", stroke_width=2.2, stroke_linecap="round"))
    d.add(path("M44 46 L48 56 L52 46", fill="none", stroke="#5e2e0e", stroke_width=2.5, stroke_linejoin="round",
               stroke_linecap="round"))
    # eye rims
    d.add(ellipse(35, 38, 10, 10, fill="none", stroke="#3e1c08", stroke_width=2.5))
    d.add(ellipse(61, 38, 10, 10, fill="none", stroke="#3e1c08", stroke_width=2.5))
    d.add(gloss_streak(d, 30, 20, 14, 5, rot=-30, op=0.55))
    # a little smaller than the ball, so a ring of the ball's colour shows round the mask as well
    d.body[start:] = [group(d.body[start:], transform="translate(48 48) scale(0.84) translate(-48 -48)")]
    save(d, "Board", "specialball_mask")


def lightbug():
    d = Doc(64, 64)
    d.add(glow(d, 32, 38, 30, "#fff27a", 0.75))
    wing = d.radial(32, 24, 18, [(0, "#ffffff", 0.9), (100, "#bfe8ff", 0.55)])
    d.add(ellipse(22, 24, 11, 7, rot=-30, fill=wing, stroke="#6aa0c8", stroke_width=1.5))
    d.add(ellipse(42, 24, 11, 7, rot=30, fill=wing, stroke="#6aa0c8", stroke_width=1.5))
    belly = d.radial(30, 36, 14, [(0, "#ffffff"), (35, "#fffa9a"), (75, "#ffd21a"), (100, "#e09a00")])
    d.add(ellipse(32, 40, 10, 13, fill=belly, stroke="#a06a00", stroke_width=2))
    d.add(path("M23 38 Q32 42 41 38 M23 45 Q32 49 41 45", fill="none", stroke="#e8a800", stroke_width=1.6))
    d.add(circle(32, 24, 8, fill=d.radial(29, 21, 10, [(0, "#6a6a9a"), (100, "#1e1e3a")]), stroke="#0e0e22",
                 stroke_width=1.8))
    d.add(circle(29, 23, 2.6, fill="#ffffff"))
    d.add(circle(35, 23, 2.6, fill="#ffffff"))
    d.add(circle(29.5, 23.5, 1.3, fill="#0e0e22"))
    d.add(circle(35.5, 23.5, 1.3, fill="#0e0e22"))
    d.add(path("M28 17 C26 10 22 9 20 10 M36 17 C38 10 42 9 44 10", fill="none", stroke="#1e1e3a", stroke_width=1.8,
               stroke_linecap="round"))
    d.add(circle(20, 10, 2.2, fill="#ffe95a"))
    d.add(circle(44, 10, 2.2, fill="#ffe95a"))
    save(d, "Board", "board_lightbug")


def rule_badge(name, base, icon):
    d = Doc(56, 56)
    d.add(soft_shadow(d, 29, 31, 27, 25, 0.35))
    for it in glossy_ball(d, 28, 28, 24, base, outline="#ffffff", outline_w=3.2, shine=0.7):
        d.add(it)
    d.add(circle(28, 28, 25.8, fill="none", stroke=darken(base, 0.6), stroke_width=1.6))
    for it in icon(d):
        d.add(it)
    save(d, "Board", name)


def _slow_icon(d):
    # a snail
    return [path("M12 38 L42 38 C46 38 46 34 44 32 L40 28", fill="#ffe0a0", stroke="#5a3a10", stroke_width=2.2,
                 stroke_linejoin="round", stroke_linecap="round"),
            circle(27, 27, 10, fill="#ff9a3a", stroke="#5a3a10", stroke_width=2.2),
            path("M27 27 m-5 0 a5 5 0 1 1 5 5 a3 3 0 1 1 -2.5 -3", fill="none", stroke="#5a3a10", stroke_width=1.8,
                 stroke_linecap="round"),
            path("M41 29 L43 20 M44 30 L48 22", stroke="#5a3a10", stroke_width=1.8, stroke_linecap="round"),
            circle(43, 19.5, 1.8, fill="#5a3a10"), circle(48, 21.5, 1.8, fill="#5a3a10")]


def _pause_icon(d):
    return [rect(17, 15, 8, 26, rx=3, fill="#ffffff", stroke="#6a4a00", stroke_width=1.8),
            rect(31, 15, 8, 26, rx=3, fill="#ffffff", stroke="#6a4a00", stroke_width=1.8)]


def _back_icon(d):
    # rewind: two arrow heads pointing back along the rail
    w = dict(fill="#ffffff", stroke="#6a0a18", stroke_width=2.2, stroke_linejoin="round")
    return [path(poly([(27, 16), (27, 40), (11, 28)]), **w), path(poly([(44, 16), (44, 40), (28, 28)]), **w)]


def make():
    for n in list(BALLS):
        surface(n)
        flat_ball(n)
    for n in ORDER:
        symbol(n)
    highlight()
    shadow()
    bird()
    fairy()
    question()
    sharp()
    trailbomb()
    bubble()
    for lv in (1, 2, 3):
        ice(lv)
        vine(lv)
    mask()
    lightbug()
    rule_badge("rule_slow", "#2fb8e8", _slow_icon)
    rule_badge("rule_pause", "#ffc21a", _pause_icon)
    rule_badge("rule_back", "#ff4a5a", _back_icon)
