"""Item icons, named by the item type names the screens look up, plus the single-item variants."""

import math

from common import (Doc, save, circle, ellipse, rect, path, group, poly, smooth_closed, smooth_open, rounded_star,
                    heart_path, lighten, darken, mix, f, glossy_ball, specular, gloss_streak, glow, soft_shadow,
                    glossy_blob)

GOLD = "#ffc61a"


def coin(d, cx, cy, r, tilt=1.0):
    """A gold coin with a star, slightly lit from the top-left."""
    out = []
    rim = d.linear(cx - r, cy - r, cx + r, cy + r, [(0, "#fff4b0"), (40, "#ffc61a"), (100, "#b86a00")])
    out.append(ellipse(cx, cy + r * 0.08, r, r * tilt, fill="#9a5200", stroke="#5a2e00", stroke_width=r * 0.08))
    out.append(ellipse(cx, cy, r, r * tilt, fill=rim, stroke="#6a3a00", stroke_width=r * 0.08))
    face = d.radial(cx - r * 0.3, cy - r * 0.3, r * 1.2, [(0, "#fffbd0"), (50, "#ffd84a"), (100, "#e09a00")])
    out.append(ellipse(cx, cy, r * 0.74, r * 0.74 * tilt, fill=face, stroke="#c07a00", stroke_width=r * 0.05))
    out.append(group([path(rounded_star(0, 0, r * 0.46, r * 0.22), fill="#ffb000", stroke="#a85a00",
                           stroke_width=r * 0.05, stroke_linejoin="round")],
                     transform="translate(%s %s) scale(1 %s)" % (f(cx), f(cy + r * 0.02), f(tilt))))
    out.append(gloss_streak(d, cx - r * 0.35, cy - r * 0.4 * tilt, r * 0.32, r * 0.14, op=0.85))
    return out


def _canvas():
    d = Doc(128, 128)
    d.add(soft_shadow(d, 66, 104, 46, 14, 0.35))
    return d


def gold_coins(single=False):
    d = _canvas()
    if single:
        for it in coin(d, 64, 62, 42):
            d.add(it)
    else:
        for (x, y, r) in [(40, 82, 26), (86, 84, 26), (62, 90, 26), (48, 50, 28), (82, 48, 30), (64, 66, 32)]:
            for it in coin(d, x, y, r, 0.92):
                d.add(it)
    return d


def single_coin():
    d = Doc(64, 64)
    for it in coin(d, 32, 32, 28):
        d.add(it)
    save(d, "Items", "SingleCoin")


def bomb(d, cx=60, cy=70, r=40, clock=True):
    for it in glossy_ball(d, cx, cy, r, "#3a3f66", light="#9aa6e8", dark="#14162e", outline="#0b0c1c", outline_w=3.5):
        d.add(it)
    d.add(rect(cx + r * 0.45, cy - r * 1.1, r * 0.42, r * 0.36, rx=4, fill="#c0c6d8", stroke="#2b3344", stroke_width=3,
               transform="rotate(38 %s %s)" % (f(cx + r * 0.66), f(cy - r * 0.92))))
    d.add(path("M%s %s C%s %s %s %s %s %s" % (f(cx + r * 0.8), f(cy - r * 1.05), f(cx + r * 0.9), f(cy - r * 1.4),
                                             f(cx + r * 1.2), f(cy - r * 1.45), f(cx + r * 1.3), f(cy - r * 1.35)),
               fill="none", stroke="#8a5a2a", stroke_width=4, stroke_linecap="round"))
    sx, sy = cx + r * 1.32, cy - r * 1.36
    d.add(glow(d, sx, sy, 14, "#ffd21a", 1.0))
    d.add(path(rounded_star(sx, sy, 10, 3.5, n=5, round_=0.1), fill="#fff6b0"))
    if clock:
        d.add(circle(cx, cy + 2, r * 0.5, fill="#ffffff", stroke="#14162e", stroke_width=3))
        for k in range(12):
            a = math.radians(k * 30)
            d.add(circle(cx + r * 0.4 * math.cos(a), cy + 2 + r * 0.4 * math.sin(a), 1.4, fill="#3a3f66"))
        d.add(path("M%s %s L%s %s L%s %s" % (f(cx), f(cy + 2 - r * 0.32), f(cx), f(cy + 2), f(cx + r * 0.22), f(cy + 2 + r * 0.1)),
                   fill="none", stroke="#ff3b4a", stroke_width=3.5, stroke_linecap="round", stroke_linejoin="round"))


def time_bomb():
    d = _canvas()
    bomb(d)
    return d


def energy_dash():
    d = _canvas()
    for it in glossy_ball(d, 64, 66, 44, "#8a4cff", light="#e2c8ff", dark="#3a1080", outline="#1e0848", outline_w=3.5):
        d.add(it)
    bolt = poly([(70, 20), (40, 70), (60, 70), (50, 108), (88, 54), (66, 54), (78, 20)])
    d.add(path(bolt, fill="#2a0a5a", transform="translate(2 3)", opacity=0.5))
    d.add(path(bolt, fill=d.linear(40, 20, 88, 108, [(0, "#ffffff"), (40, "#fff27a"), (100, "#ffb000")]), stroke="#7a4a00",
               stroke_width=3.5, stroke_linejoin="round"))
    for (x, y) in [(22, 40), (104, 82), (30, 96)]:
        d.add(path(rounded_star(x, y, 8, 2.5, n=4, rot=0, round_=0.1), fill="#ffffff"))
    return d


def land_mine():
    d = _canvas()
    cx, cy = 64, 72
    for it in glossy_ball(d, cx, cy, 40, "#5a6a4a", light="#c8d8a0", dark="#222a18", outline="#10140a", outline_w=3.5):
        d.add(it)
    for k in range(8):
        a = math.radians(k * 45)
        x, y = cx + 40 * math.cos(a), cy + 40 * math.sin(a)
        d.add(circle(x, y, 7, fill=d.radial(x - 2, y - 2, 8, [(0, "#d8e8b0"), (100, "#5a6a4a")]), stroke="#10140a",
                     stroke_width=2.5))
    d.add(circle(cx, cy, 16, fill="#2a3220", stroke="#10140a", stroke_width=2.5))
    d.add(glow(d, cx, cy, 26, "#ff3b3b", 0.9))
    d.add(circle(cx, cy, 9, fill="#ff4a4a", stroke="#6a0a0a", stroke_width=2.5))
    d.add(circle(cx - 3, cy - 3, 3, fill="#ffffff"))
    return d


def freeze():
    d = _canvas()
    g = d.linear(20, 16, 108, 112, [(0, "#ffffff"), (35, "#cdf3ff"), (70, "#7acfff"), (100, "#2a86d8")])
    d.add(rect(18, 18, 92, 92, rx=22, fill=g, stroke="#1a5a9a", stroke_width=4))
    d.add(path("M26 86 L26 40 Q26 26 40 26 L86 26", fill="none", stroke="#ffffff", stroke_width=5, stroke_linecap="round",
               opacity=0.9))
    for k in range(6):
        a = k * 60
        d.add(group([path("M0 0 L0 -32 M0 -14 L-9 -23 M0 -14 L9 -23 M0 -25 L-6 -31 M0 -25 L6 -31", stroke="#1a5a9a",
                          stroke_width=8, stroke_linecap="round"),
                     path("M0 0 L0 -32 M0 -14 L-9 -23 M0 -14 L9 -23 M0 -25 L-6 -31 M0 -25 L6 -31", stroke="#ffffff",
                          stroke_width=4, stroke_linecap="round")],
                    transform="translate(64 64) rotate(%d)" % a))
    d.add(gloss_streak(d, 42, 36, 18, 7, op=0.9))
    return d


def missile_icon():
    d = _canvas()
    g = group([
        path("M-44 -16 L20 -16 C40 -16 54 -6 60 0 C54 6 40 16 20 16 L-44 16 Z",
             fill=d.linear(0, -16, 0, 16, [(0, "#ffffff"), (45, "#dfe6f2"), (100, "#8a96b0")]), stroke="#2b3344",
             stroke_width=4, stroke_linejoin="round"),
        path("M26 -15 C42 -12 54 -6 60 0 C54 6 42 12 26 15 Z", fill="#ff3b4a", stroke="#6a0a18", stroke_width=3),
        path("M-40 -16 L-54 -34 L-20 -16 Z M-40 16 L-54 34 L-20 16 Z", fill="#ff3b4a", stroke="#6a0a18", stroke_width=3,
             stroke_linejoin="round"),
        rect(-14, -16, 12, 32, fill="#2b8dff", stroke="#0b3fae", stroke_width=2.5),
        circle(12, 0, 7, fill="#7ae8ff", stroke="#2b3344", stroke_width=2.5),
        rect(-38, -11, 60, 5, rx=2.5, fill="#ffffff", opacity=0.85),
        path("M-46 -9 C-62 -6 -70 0 -80 0 C-70 0 -62 6 -46 9 Z", fill="#ffc23a", stroke="#ff6a1a", stroke_width=2.5)],
        transform="translate(70 62) rotate(-35)")
    d.add(g)
    return d


def hammer_icon():
    d = _canvas()
    d.add(path("M34 106 L80 50", stroke="#4a2608", stroke_width=18, stroke_linecap="round"))
    d.add(path("M34 106 L80 50", stroke=d.linear(30, 80, 50, 96, [(0, "#f2b36a"), (100, "#a0602a")]), stroke_width=11,
               stroke_linecap="round"))
    d.add(path("M30 110 L40 98", stroke="#ff4a5a", stroke_width=15, stroke_linecap="round"))
    d.add(group([
        rect(-40, -22, 80, 44, rx=13, fill=d.linear(0, -22, 0, 22, [(0, "#fff0c8"), (30, "#ffc61a"), (100, "#a86a00")]),
             stroke="#5a3400", stroke_width=4),
        rect(-45, -25, 16, 50, rx=6, fill="#ff4a5a", stroke="#6a0a18", stroke_width=3.5),
        rect(29, -25, 16, 50, rx=6, fill="#ff4a5a", stroke="#6a0a18", stroke_width=3.5),
        rect(-28, -16, 56, 7, rx=3.5, fill="#ffffff", opacity=0.6)],
        transform="translate(82 44) rotate(40)"))
    return d


def life(single=False):
    d = _canvas()
    g = d.radial(48, 40, 70, [(0, "#ffd0d8"), (30, "#ff6a7e"), (80, "#e8203a"), (100, "#a00a20")])
    d.add(path(heart_path(64, 64, 46), fill=g, stroke="#6a0414", stroke_width=4.5, stroke_linejoin="round"))
    d.add(gloss_streak(d, 42, 42, 15, 8, rot=-40, op=0.95))
    d.add(circle(88, 42, 4, fill="#ffffff", opacity=0.8))
    return d


def active():
    """Activity points: a golden medal with a star."""
    d = _canvas()
    d.add(path("M40 70 L28 114 L44 106 L52 120 L62 80 Z", fill="#2b8dff", stroke="#0b3fae", stroke_width=3,
               stroke_linejoin="round"))
    d.add(path("M88 70 L100 114 L84 106 L76 120 L66 80 Z", fill="#ff4a5a", stroke="#7a0a18", stroke_width=3,
               stroke_linejoin="round"))
    for it in coin(d, 64, 54, 40):
        d.add(it)
    return d


def limit_badge(d):
    """Clock badge for the time-limited (unlimited-use) items."""
    cx, cy = 98, 98
    for it in glossy_ball(d, cx, cy, 22, "#2fb8e8", outline="#ffffff", outline_w=3.5, shine=0.6):
        d.add(it)
    d.add(circle(cx, cy, 24, fill="none", stroke="#0a4a6a", stroke_width=2))
    d.add(circle(cx, cy, 13, fill="#ffffff", stroke="#0a4a6a", stroke_width=2))
    d.add(path("M%s %s L%s %s L%s %s" % (f(cx), f(cy - 9), f(cx), f(cy), f(cx + 7), f(cy + 3)), fill="none",
               stroke="#0a4a6a", stroke_width=3, stroke_linecap="round", stroke_linejoin="round"))


def make():
    icons = {
        "GoldCoins": gold_coins,
        "TimeBomb": time_bomb,
        "EnergyDash": energy_dash,
        "LandMine": land_mine,
        "Freeze": freeze,
        "Missile": missile_icon,
        "Hammer": hammer_icon,
        "Life": life,
        "Active": active,
    }
    limited = {"LimitTimeBomb": time_bomb, "LimitEnergyDask": energy_dash, "LimitLandMine": land_mine, "LimitLife": life}
    for name, fn in icons.items():
        save(fn(), "Items", name)
    for name, fn in limited.items():
        d = fn()
        limit_badge(d)
        save(d, "Items", name)
    # single-item icons for reward lines shown one by one
    for name, fn in list(icons.items()) + list(limited.items()):
        if name == "GoldCoins":
            d = gold_coins(single=True)
        else:
            d = fn()
            if name in limited:
                limit_badge(d)
        save(d, "Items", name + "_Single")
    single_coin()
