"""Backgrounds behind the board, their foreground frames, the island map and the loading screen."""

import math
import random

from common import (AREAS, Doc, save, circle, ellipse, rect, path, group, poly, smooth_closed, smooth_open,
                    rounded_star, lighten, darken, mix, f, gloss_streak, glow, soft_shadow, glossy_blob)
from board import _leaf, _flower, _starfish, _shell, _crystal, _snow_pine

W, H = 1080, 1920


def _edge_point(rnd, margin=190):
    """A point near the left or right edge (or the very top and bottom), keeping the centre calm."""
    side = rnd.random()
    if side < 0.4:
        return rnd.uniform(-20, margin), rnd.uniform(0, H)
    if side < 0.8:
        return rnd.uniform(W - margin, W + 20), rnd.uniform(0, H)
    if side < 0.9:
        return rnd.uniform(0, W), rnd.uniform(-20, 160)
    return rnd.uniform(0, W), rnd.uniform(H - 160, H + 20)


def _blob(rnd, x, y, r, n=9, jitter=0.25):
    pts = []
    for k in range(n):
        a = 2 * math.pi * k / n
        rr = r * (1 + rnd.uniform(-jitter, jitter))
        pts.append((x + rr * math.cos(a), y + rr * math.sin(a) * 0.8))
    return smooth_closed(pts, 0.5)


def _tuft(d, x, y, s, col, dark):
    for rot in (-120, -90, -60):
        a = math.radians(rot)
        d.add(path("M%s %s Q%s %s %s %s" % (f(x), f(y), f(x + s * 0.3 * math.cos(a) - 4), f(y + s * 0.6 * math.sin(a)),
                                              f(x + s * math.cos(a)), f(y + s * math.sin(a))),
                   fill="none", stroke=dark, stroke_width=s * 0.22, stroke_linecap="round"))
        d.add(path("M%s %s Q%s %s %s %s" % (f(x), f(y), f(x + s * 0.3 * math.cos(a) - 4), f(y + s * 0.6 * math.sin(a)),
                                              f(x + s * math.cos(a)), f(y + s * math.sin(a))),
                   fill="none", stroke=col, stroke_width=s * 0.12, stroke_linecap="round"))


def bg_area(area):
    a = AREAS[area]
    rnd = random.Random(100 + area)
    d = Doc(W, H)
    base = d.linear(0, 0, 0, H, [(0, lighten(a["ground"], 0.12)), (50, a["ground"]), (100, a["ground2"])])
    d.add(rect(0, 0, W, H, fill=base))
    # big soft patches give the ground texture without competing with the marbles
    for i in range(26):
        x, y = rnd.uniform(-100, W + 100), rnd.uniform(-100, H + 100)
        r = rnd.uniform(90, 230)
        col = lighten(a["ground"], 0.18) if i % 2 else darken(a["ground2"], 0.08)
        d.add(path(_blob(rnd, x, y, r), fill=col, opacity=0.35))
    # a vignette toward the edges keeps the eye in the middle
    vig = d.radial(W / 2, H / 2, 1, [(0, a["deep"], 0), (62, a["deep"], 0), (100, a["deep"], 0.45)], sx=W * 0.78, sy=H * 0.62)
    if area == 1:
        d.add(path(_blob(rnd, 930, 300, 150, 10, 0.15), fill="#4fc0e8", stroke="#2a8ab8", stroke_width=10))
        d.add(path(_blob(rnd, 920, 290, 110, 10, 0.1), fill="#8ae0ff", opacity=0.6))
        for (x, y) in [(880, 250), (960, 330)]:
            d.add(ellipse(x, y, 34, 26, fill="#5fb84a", stroke="#2a6a22", stroke_width=5))
        for i in range(60):
            x, y = _edge_point(rnd)
            if rnd.random() < 0.5:
                _tuft(d, x, y, rnd.uniform(26, 44), "#a6e07a", "#3f8a30")
            else:
                _flower(d, x, y, rnd.uniform(9, 15), rnd.choice(["#ff7eb6", "#ffe14d", "#ffffff", "#b48aff"]))
        for i in range(90):  # faint clover dots across the whole field
            x, y = rnd.uniform(0, W), rnd.uniform(0, H)
            d.add(circle(x, y, rnd.uniform(3, 6), fill="#ffffff", opacity=0.12))
    elif area == 2:
        sea = d.linear(0, 0, 0, 360, [(0, "#1aa8d8"), (70, "#4fe0e8"), (100, "#bff6f0")])
        d.add(path("M0 0 L1080 0 L1080 300 C900 360 760 250 560 320 C380 380 220 280 0 330 Z", fill=sea))
        for k, y in enumerate((300, 330, 350)):
            d.add(path("M0 %s C220 %s 380 %s 560 %s C760 %s 900 %s 1080 %s" % (f(y + 30), f(y - 20), f(y + 50), f(y - 10),
                                                                            f(y - 60), f(y + 30), f(y - 30)),
                       fill="none", stroke="#ffffff", stroke_width=10 - k * 3, opacity=0.7 - k * 0.2, stroke_linecap="round"))
        for i in range(14):
            x, y = rnd.uniform(40, W - 40), rnd.uniform(20, 240)
            d.add(path("M%s %s q15 -10 30 0" % (f(x), f(y)), fill="none", stroke="#ffffff", stroke_width=5, opacity=0.6,
                       stroke_linecap="round"))
        for i in range(40):
            x, y = _edge_point(rnd)
            y = max(y, 420)
            k = rnd.random()
            if k < 0.3:
                _starfish(d, x, y, rnd.uniform(16, 24), rnd.choice(["#ff8a5a", "#ffb23a", "#ff6f9a"]), rnd.uniform(0, 70))
            elif k < 0.6:
                _shell(d, x, y, rnd.uniform(12, 18), rnd.uniform(-40, 40))
            else:
                d.add(ellipse(x, y, rnd.uniform(8, 14), rnd.uniform(5, 9), fill="#fff4dc", stroke="#d8b27a", stroke_width=3))
        for i in range(120):
            d.add(circle(rnd.uniform(0, W), rnd.uniform(380, H), rnd.uniform(2, 4), fill="#c89a5a", opacity=0.25))
    elif area == 3:
        for i in range(10):  # old paving stones
            x, y = rnd.uniform(60, W - 60), rnd.uniform(100, H - 100)
            s = rnd.uniform(50, 90)
            d.add(rect(x, y, s, s * 0.8, rx=10, fill="#6a8a5a", opacity=0.35, transform="rotate(%s %s %s)" % (
                f(rnd.uniform(-15, 15)), f(x), f(y))))
        for i in range(46):
            x, y = _edge_point(rnd, 170)
            rot = rnd.uniform(0, 360)
            _leaf(d, x, y, rot, rnd.uniform(50, 90), rnd.choice(["#3faa48", "#2f9a40", "#57c05a"]), "#0e3a18")
        for i in range(12):
            x, y = _edge_point(rnd, 150)
            _flower(d, x, y, rnd.uniform(12, 18), rnd.choice(["#ffb22e", "#ff5e7a"]))
    elif area == 4:
        for i in range(6):  # frozen ponds
            x, y = _edge_point(rnd, 260)
            d.add(path(_blob(rnd, x, y, rnd.uniform(90, 150)), fill="#bfe6ff", stroke="#8ac4ee", stroke_width=6, opacity=0.9))
            d.add(path("M%s %s l60 -40" % (f(x - 40), f(y + 10)), stroke="#ffffff", stroke_width=8, opacity=0.8,
                       stroke_linecap="round"))
        for i in range(24):
            x, y = _edge_point(rnd, 150)
            _snow_pine(d, x, y, rnd.uniform(50, 80))
        for i in range(70):
            d.add(path(rounded_star(rnd.uniform(0, W), rnd.uniform(0, H), 7, 2, n=4, rot=0, round_=0.1), fill="#ffffff",
                       opacity=0.7))
    elif area == 5:
        for i in range(9):  # sandstone strata
            y = 120 + i * 210 + rnd.uniform(-30, 30)
            d.add(path("M-20 %s C300 %s 700 %s 1100 %s" % (f(y), f(y - 60), f(y + 60), f(y - 20)), fill="none",
                       stroke=darken(a["ground"], 0.12), stroke_width=rnd.uniform(14, 26), opacity=0.3))
        for i in range(22):
            x, y = _edge_point(rnd, 160)
            r = rnd.uniform(30, 70)
            g = d.radial(x - r * 0.4, y - r * 0.4, r * 1.6, [(0, "#ffcf9a"), (50, "#c8703e"), (100, "#7a2e16")])
            d.add(path(_blob(rnd, x, y, r, 7, 0.2), fill=g, stroke="#5a1e0a", stroke_width=5))
        for i in range(10):
            x, y = _edge_point(rnd, 150)
            g = d.radial(x - 10, y - 10, 40, [(0, "#a8ec8a"), (50, "#4ab05a"), (100, "#1e6a34")])
            d.add(circle(x, y, 30, fill=g, stroke="#0e3a1e", stroke_width=5))
            _flower(d, x, y, 10, "#ff5e9a")
    elif area == 6:
        for i in range(16):  # glowing fissures at the sides
            x, y = _edge_point(rnd, 180)
            pts = [(x, y)]
            for k in range(5):
                x += rnd.uniform(-50, 50)
                y += rnd.uniform(30, 70)
                pts.append((x, y))
            pd = "M" + " L".join("%s %s" % (f(px), f(py)) for px, py in pts)
            d.add(path(pd, fill="none", stroke="#ff6a1a", stroke_width=22, opacity=0.3, stroke_linecap="round",
                       stroke_linejoin="round"))
            d.add(path(pd, fill="none", stroke="#ffc23a", stroke_width=6, stroke_linecap="round", stroke_linejoin="round"))
        for i in range(22):
            x, y = _edge_point(rnd, 160)
            r = rnd.uniform(30, 60)
            g = d.radial(x - r * 0.4, y - r * 0.4, r * 1.6, [(0, "#8a7a82"), (50, "#4a3a42"), (100, "#1e1418")])
            d.add(path(_blob(rnd, x, y, r, 6, 0.25), fill=g, stroke="#0e0608", stroke_width=5))
        for i in range(50):
            x, y = rnd.uniform(0, W), rnd.uniform(0, H)
            d.add(circle(x, y, rnd.uniform(2, 5), fill="#ffb03a", opacity=0.6))
    d.add(rect(0, 0, W, H, fill=vig))
    save(d, "Backgrounds", "bg_area_%d" % area)


def bg_top(area):
    """A foreground frame: themed clusters in the corners and a soft vignette; the middle stays clear."""
    a = AREAS[area]
    rnd = random.Random(200 + area)
    d = Doc(W, H)
    top = d.linear(0, 0, 0, 260, [(0, a["deep"], 0.55), (100, a["deep"], 0)])
    bot = d.linear(0, H, 0, H - 260, [(0, a["deep"], 0.55), (100, a["deep"], 0)])
    d.add(rect(0, 0, W, 260, fill=top))
    d.add(rect(0, H - 260, W, 260, fill=bot))
    corners = [(0, 0), (W, 0), (0, H), (W, H)]
    for (cx, cy) in corners:
        for i in range(9):
            x = cx + (rnd.uniform(0, 170) if cx == 0 else -rnd.uniform(0, 170))
            y = cy + (rnd.uniform(0, 170) if cy == 0 else -rnd.uniform(0, 170))
            rot = math.degrees(math.atan2(H / 2 - y, W / 2 - x)) + rnd.uniform(-50, 50)
            if area in (1, 3):
                _leaf(d, x, y, rot, rnd.uniform(60, 100), rnd.choice(["#4fb848", "#3f9a40", "#6ccf5a"]), "#123a18")
            elif area == 2:
                _leaf(d, x, y, rot, rnd.uniform(70, 110), rnd.choice(["#5fd06a", "#3fb85a"]), "#1e5a2a")
            elif area == 4:
                d.add(ellipse(x, y, rnd.uniform(50, 90), rnd.uniform(30, 50), rot=rot, fill="#ffffff", stroke="#b8d8ee",
                              stroke_width=5))
            elif area == 5:
                r = rnd.uniform(40, 70)
                g = d.radial(x - r * 0.4, y - r * 0.4, r * 1.6, [(0, "#ffcf9a"), (50, "#c8703e"), (100, "#7a2e16")])
                d.add(path(_blob(rnd, x, y, r, 7, 0.2), fill=g, stroke="#5a1e0a", stroke_width=5))
            elif area == 6:
                r = rnd.uniform(40, 70)
                g = d.radial(x - r * 0.4, y - r * 0.4, r * 1.6, [(0, "#7a6a72"), (50, "#3a2a32"), (100, "#140c10")])
                d.add(path(_blob(rnd, x, y, r, 6, 0.25), fill=g, stroke="#0a0406", stroke_width=5))
        if area == 1:
            _flower(d, cx + (90 if cx == 0 else -90), cy + (90 if cy == 0 else -90), 20, "#ff7eb6")
        if area == 3:
            _flower(d, cx + (100 if cx == 0 else -100), cy + (80 if cy == 0 else -80), 22, "#ffb22e")
        if area == 4:
            _crystal(d, cx + (80 if cx == 0 else -80), cy + (100 if cy == 0 else -100), 60, rnd.uniform(-30, 30))
        if area == 6:
            d.add(glow(d, cx + (60 if cx == 0 else -60), cy + (60 if cy == 0 else -60), 120, "#ff6a1a", 0.35))
    save(d, "Backgrounds", "bg_top_%d" % area)


# ---------------------------------------------------------------- island map


def map_sea():
    rnd = random.Random(5)
    d = Doc(W, H)
    g = d.linear(0, 0, 0, H, [(0, "#1f8fe0"), (50, "#27b4e8"), (100, "#1f8fe0")])
    d.add(rect(0, 0, W, H, fill=g))
    for i in range(18):
        x, y = rnd.uniform(-100, W + 100), rnd.uniform(-100, H + 100)
        d.add(path(_blob(rnd, x, y, rnd.uniform(120, 260)), fill="#5fd4f0", opacity=0.25))
    for i in range(70):
        x, y = rnd.uniform(20, W - 60), rnd.uniform(20, H - 20)
        w = rnd.uniform(30, 60)
        d.add(path("M%s %s q%s -14 %s 0 q%s 14 %s 0" % (f(x), f(y), f(w / 4), f(w / 2), f(w / 4), f(w / 2)), fill="none",
                   stroke="#ffffff", stroke_width=5, opacity=0.45, stroke_linecap="round"))
    for i in range(40):
        d.add(path(rounded_star(rnd.uniform(0, W), rnd.uniform(0, H), 8, 2, n=4, rot=0, round_=0.1), fill="#ffffff",
                   opacity=0.8))
    save(d, "Map", "map_sea")


def _tree(d, x, y, s, col="#4fb848", dark="#1e5a1e"):
    d.add(soft_shadow(d, x + s * 0.3, y + s * 0.5, s * 0.9, s * 0.45, 0.35))
    d.add(rect(x - s * 0.12, y - s * 0.1, s * 0.24, s * 0.6, rx=s * 0.08, fill="#8a5226", stroke="#4a2608", stroke_width=3))
    g = d.radial(x - s * 0.3, y - s * 0.75, s * 1.2, [(0, lighten(col, 0.45)), (50, col), (100, darken(col, 0.35))])
    d.add(path(smooth_closed([(x - s * 0.7, y - s * 0.2), (x - s * 0.55, y - s * 0.8), (x, y - s * 1.1),
                              (x + s * 0.55, y - s * 0.8), (x + s * 0.7, y - s * 0.2), (x, y + s * 0.05)], 0.6),
               fill=g, stroke=dark, stroke_width=4))
    d.add(gloss_streak(d, x - s * 0.25, y - s * 0.7, s * 0.25, s * 0.12, op=0.5))


def _palm(d, x, y, s):
    d.add(soft_shadow(d, x + s * 0.4, y + s * 0.2, s, s * 0.35, 0.3))
    d.add(path("M%s %s Q%s %s %s %s" % (f(x), f(y), f(x + s * 0.25), f(y - s * 0.6), f(x + s * 0.1), f(y - s * 1.2)),
               fill="none", stroke="#6a3a14", stroke_width=s * 0.2, stroke_linecap="round"))
    d.add(path("M%s %s Q%s %s %s %s" % (f(x), f(y), f(x + s * 0.25), f(y - s * 0.6), f(x + s * 0.1), f(y - s * 1.2)),
               fill="none", stroke="#c8874a", stroke_width=s * 0.12, stroke_linecap="round"))
    for rot in (-170, -130, -90, -50, -10, 30, 150):
        a = math.radians(rot)
        _leaf(d, x + s * 0.1 + s * 0.45 * math.cos(a), y - s * 1.2 + s * 0.35 * math.sin(a), rot, s * 0.5, "#4fcf5a", "#1e5a2a")
    for dx in (-6, 6):
        d.add(circle(x + s * 0.1 + dx, y - s * 1.15, s * 0.08, fill="#8a5226", stroke="#3a1a04", stroke_width=2))


def map_island(area):
    a = AREAS[area]
    rnd = random.Random(300 + area)
    IW, IH = 760, 600
    d = Doc(IW, IH)
    cx, cy = IW / 2, IH / 2 - 12
    shore = [(cx + 330 * math.cos(t) * (1 + 0.08 * math.sin(3 * t + area)), cy + 220 * math.sin(t) * (1 + 0.1 * math.cos(2 * t + area)))
             for t in [k * 2 * math.pi / 14 for k in range(14)]]
    shallow = [(cx + (x - cx) * 1.12, cy + (y - cy) * 1.16) for x, y in shore]
    d.add(path(smooth_closed(shallow), fill="#8ff0f0", opacity=0.7))
    d.add(path(smooth_closed([(cx + (x - cx) * 1.05, cy + (y - cy) * 1.08) for x, y in shore]), fill="none",
               stroke="#ffffff", stroke_width=8, opacity=0.8))
    # a rock cliff gives the island its thickness: lit on the left, in shade on the right, with foam at its foot
    rock = {1: "#b07a48", 2: "#dcae68", 3: "#8a9a78", 4: "#8ac4ec", 5: "#c0643a", 6: "#4a3840"}[area]
    depth = 52
    d.add(path(smooth_closed([(x + 6, y + depth + 14) for x, y in shore]), fill="#0a3a6a", opacity=0.25))
    foot = [(x, y + depth) for x, y in shore]
    d.add(path(smooth_closed([(cx + (x - cx) * 1.03, cy + (y - cy) * 1.04 + depth) for x, y in shore]), fill="none",
               stroke="#ffffff", stroke_width=10, opacity=0.75))
    cliff = d.linear(cx - 340, 0, cx + 340, 0, [(0, lighten(rock, 0.3)), (45, rock), (100, darken(rock, 0.45))])
    d.add(path(smooth_closed(foot), fill=cliff, stroke=darken(rock, 0.6), stroke_width=5))
    for k in range(26):  # cracks down the front face
        t = math.pi * (0.08 + 0.84 * k / 25)
        x = cx + 330 * math.cos(t) * (1 + 0.08 * math.sin(3 * t + area))
        y = cy + 220 * math.sin(t) * (1 + 0.1 * math.cos(2 * t + area))
        ln = depth * (0.45 + 0.4 * rnd.random())
        d.add(path("M%s %s l%s %s" % (f(x), f(y + 10), f(rnd.uniform(-6, 6)), f(ln)), stroke=darken(rock, 0.55),
                   stroke_width=3, opacity=0.55, stroke_linecap="round"))
    d.add(path(smooth_closed([(x, y + depth * 0.5) for x, y in shore]), fill="none", stroke=darken(rock, 0.35),
               stroke_width=3, opacity=0.5))
    sand = "#f7df9e" if area not in (4, 6) else ("#ffffff" if area == 4 else "#8a7a80")
    d.add(path(smooth_closed(shore), fill=sand, stroke=darken(sand, 0.35), stroke_width=5))
    top = [(cx + (x - cx) * 0.86, cy + (y - cy) * 0.82 - 8) for x, y in shore]
    g = d.radial(cx - 120, cy - 110, 420, [(0, lighten(a["ground"], 0.35)), (50, a["ground"]), (100, a["ground2"])])
    d.add(path(smooth_closed(top), fill=g, stroke=darken(a["ground2"], 0.3), stroke_width=4))
    d.add(gloss_streak(d, cx - 150, cy - 110, 110, 26, rot=-15, op=0.35))
    if area == 1:
        for (x, y, s) in [(cx - 190, cy - 40, 70), (cx - 120, cy + 60, 60), (cx + 170, cy - 60, 66), (cx + 210, cy + 40, 56),
                          (cx - 60, cy - 100, 50)]:
            _tree(d, x, y, s)
        # windmill hut
        d.add(rect(cx - 30, cy - 30, 80, 70, rx=8, fill="#fff0d0", stroke="#7a4a1a", stroke_width=5))
        d.add(path(poly([(cx - 42, cy - 26), (cx + 10, cy - 76), (cx + 62, cy - 26)]), fill="#ff5e5e", stroke="#7a1a1a",
                   stroke_width=5, stroke_linejoin="round"))
        d.add(rect(cx, cy + 4, 22, 36, rx=4, fill="#a0602a", stroke="#5a2a0a", stroke_width=3))
        for k in range(4):
            ang = math.radians(k * 90 + 20)
            d.add(path("M%s %s L%s %s" % (f(cx + 10), f(cy - 60), f(cx + 10 + 70 * math.cos(ang)), f(cy - 60 + 70 * math.sin(ang))),
                       stroke="#7a4a1a", stroke_width=12, stroke_linecap="round"))
            d.add(path("M%s %s L%s %s" % (f(cx + 10), f(cy - 60), f(cx + 10 + 70 * math.cos(ang)), f(cy - 60 + 70 * math.sin(ang))),
                       stroke="#fff6e0", stroke_width=6, stroke_linecap="round"))
        d.add(circle(cx + 10, cy - 60, 8, fill="#ffd23a", stroke="#7a4a1a", stroke_width=3))
        for i in range(14):
            _flower(d, cx + rnd.uniform(-240, 240), cy + rnd.uniform(-110, 120), 11, rnd.choice(["#ff7eb6", "#ffe14d", "#ffffff"]))
    elif area == 2:
        for (x, y, s) in [(cx - 200, cy + 10, 120), (cx + 190, cy - 10, 130), (cx - 40, cy - 60, 110), (cx + 60, cy + 90, 100)]:
            _palm(d, x, y, s)
        d.add(path(_blob(rnd, cx + 40, cy + 10, 70), fill="#4fe0e8", stroke="#1fa8c8", stroke_width=6))
        _starfish(d, cx - 120, cy + 120, 20, "#ff8a5a", 20)
        _shell(d, cx + 150, cy + 110, 16, 0)
    elif area == 3:
        # stepped temple
        for k, (w, h) in enumerate([(260, 70), (200, 60), (140, 56), (80, 50)]):
            y = cy + 40 - k * 52
            g = d.linear(0, y - h, 0, y, [(0, "#dfe8cc"), (100, "#7a8a6a")])
            d.add(rect(cx - w / 2, y - h, w, h, rx=6, fill=g, stroke="#3e4a34", stroke_width=5))
        d.add(rect(cx - 20, cy - 150, 40, 34, rx=4, fill="#2a2a1e"))
        d.add(circle(cx, cy - 185, 16, fill="#ffd23a", stroke="#8a5a00", stroke_width=4))
        for (x, y, s) in [(cx - 250, cy - 20, 70), (cx + 250, cy + 10, 76), (cx - 180, cy + 100, 60), (cx + 180, cy - 90, 64)]:
            _tree(d, x, y, s, "#2f9a40", "#0e3a18")
    elif area == 4:
        # snowy peak
        d.add(path(poly([(cx - 230, cy + 80), (cx - 40, cy - 220), (cx + 40, cy - 140), (cx + 90, cy - 190), (cx + 250, cy + 80)]),
                   fill=d.linear(0, cy - 220, 0, cy + 80, [(0, "#ffffff"), (40, "#bfe0f6"), (100, "#6a9ac8")]), stroke="#3a6a9a",
                   stroke_width=6, stroke_linejoin="round"))
        # the shaded east faces and the snow cap with its drips
        d.add(path(poly([(cx - 40, cy - 220), (cx + 10, cy + 80), (cx + 250, cy + 80), (cx + 90, cy - 190), (cx + 40, cy - 140)]),
                   fill=d.linear(0, cy - 220, 0, cy + 80, [(0, "#a8cce8"), (100, "#3a6a9a")]), opacity=0.55))
        d.add(path(poly([(cx - 120, cy - 60), (cx - 40, cy - 220), (cx + 10, cy - 150), (cx - 10, cy - 100), (cx - 60, cy - 80)]),
                   fill="#ffffff"))
        d.add(path("M%s %s L%s %s L%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            f(cx - 98), f(cy - 104), f(cx - 40), f(cy - 220), f(cx + 18), f(cy - 136), f(cx + 6), f(cy - 110), f(cx - 10),
            f(cy - 120), f(cx - 30), f(cy - 90), f(cx - 50), f(cy - 112), f(cx - 74), f(cy - 92), f(cx - 98), f(cy - 104)),
            fill="#ffffff", stroke="#9ac8ea", stroke_width=3, stroke_linejoin="round"))
        d.add(path("M%s %s L%s %s L%s %s Q%s %s %s %s Z" % (f(cx + 90), f(cy - 190), f(cx + 128), f(cy - 128), f(cx + 104),
                                                          f(cy - 134), f(cx + 84), f(cy - 140), f(cx + 64), f(cy - 152)),
                   fill="#ffffff", stroke="#9ac8ea", stroke_width=3, stroke_linejoin="round"))
        for (x, y) in [(cx - 250, cy + 90), (cx + 230, cy + 100), (cx + 120, cy + 120), (cx - 150, cy + 130)]:
            _tree(d, x, y, 52, "#2f7a5a", "#123a2a")
            d.add(ellipse(x - 8, y - 40, 22, 10, fill="#ffffff"))
        _crystal(d, cx + 200, cy - 20, 50, 10)
    elif area == 5:
        for (x, y, w, h) in [(cx - 140, cy + 30, 170, 140), (cx + 110, cy + 10, 200, 170), (cx - 10, cy - 90, 150, 120)]:
            g = d.linear(0, y - h, 0, y, [(0, "#ffcf9a"), (35, "#e6924e"), (100, "#a24a2a")])
            d.add(path("M%s %s L%s %s Q%s %s %s %s L%s %s Z" % (f(x - w / 2), f(y), f(x - w / 2 + 20), f(y - h), f(x), f(y - h - 14),
                                                               f(x + w / 2 - 20), f(y - h), f(x + w / 2), f(y)),
                       fill=g, stroke="#5a1e0a", stroke_width=5, stroke_linejoin="round"))
            for k in range(1, 3):
                d.add(path("M%s %s L%s %s" % (f(x - w / 2 + 10), f(y - h * k / 3), f(x + w / 2 - 10), f(y - h * k / 3)),
                           stroke="#a24a2a", stroke_width=5, opacity=0.6))
        for (x, y) in [(cx - 250, cy + 60), (cx + 250, cy + 90)]:
            d.add(circle(x, y, 26, fill="#4ab05a", stroke="#0e3a1e", stroke_width=4))
            _flower(d, x, y, 9, "#ff5e9a")
    elif area == 6:
        for (x, y, r) in [(cx - 230, cy + 40, 34), (cx + 220, cy + 70, 28)]:
            d.add(glow(d, x, y, r * 1.8, "#ff8a2a", 0.6))
            d.add(path(_blob(rnd, x, y, r, 8, 0.15), fill="#ff7a1a", stroke="#7a1a04", stroke_width=4))
            d.add(path(_blob(rnd, x - 4, y - 4, r * 0.55, 8, 0.15), fill="#ffd23a"))
        cone = d.linear(cx - 240, 0, cx + 240, 0, [(0, "#9a8a92"), (45, "#5e4e56"), (100, "#241820")])
        d.add(path("M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            f(cx - 240), f(cy + 90), f(cx - 120), f(cy - 40), f(cx - 70), f(cy - 180), f(cx + 70), f(cy - 180),
            f(cx + 120), f(cy - 40), f(cx + 240), f(cy + 90), f(cx), f(cy + 120), f(cx - 240), f(cy + 90)),
                   fill=cone, stroke="#0e0608", stroke_width=6, stroke_linejoin="round"))
        for k in range(-2, 3):
            d.add(path("M%s %s Q%s %s %s %s" % (f(cx + k * 28), f(cy - 170), f(cx + k * 60), f(cy - 40), f(cx + k * 96), f(cy + 90)),
                       fill="none", stroke="#0e0608", stroke_width=3, opacity=0.3))
        d.add(ellipse(cx, cy - 180, 70, 20, fill="#ff6a1a", stroke="#7a1a04", stroke_width=5))
        d.add(ellipse(cx, cy - 182, 50, 12, fill="#ffd23a"))
        for pts in ([(cx - 20, cy - 170), (cx - 50, cy - 90), (cx - 30, cy - 30), (cx - 70, cy + 60)],
                    [(cx + 30, cy - 170), (cx + 60, cy - 80), (cx + 110, cy + 50)]):
            d.add(path(smooth_open(pts), fill="none", stroke="#ff6a1a", stroke_width=20, stroke_linecap="round", opacity=0.6))
            d.add(path(smooth_open(pts), fill="none", stroke="#ffd23a", stroke_width=8, stroke_linecap="round"))
        d.add(glow(d, cx, cy - 200, 120, "#ffb03a", 0.45))
        for (x, y, r) in [(cx - 24, cy - 226, 26), (cx + 22, cy - 254, 32), (cx - 6, cy - 284, 20)]:
            d.add(circle(x, y, r, fill="#8a7a82", opacity=0.55))
    save(d, "Map", "map_island_%d" % area)


def map_nodes():
    for kind, base in (("locked", "#9aa0b0"), ("unlocked", "#ffc21a"), ("current", "#3fd06a")):
        d = Doc(112, 112)
        c = 56
        d.add(soft_shadow(d, c + 3, c + 8, 50, 42, 0.45))
        if kind == "current":
            d.add(glow(d, c, c, 56, "#fff6a0", 0.9))
        g = d.radial(c - 14, c - 16, 62, [(0, lighten(base, 0.6)), (45, base), (100, darken(base, 0.45))])
        d.add(circle(c, c, 40, fill="#ffffff", stroke=darken(base, 0.65), stroke_width=4))
        d.add(circle(c, c, 33, fill=g, stroke=darken(base, 0.5), stroke_width=2.5))
        if kind == "locked":
            d.add(rect(c - 13, c - 4, 26, 21, rx=4, fill="#ffffff", stroke="#3a3e4a", stroke_width=3))
            d.add(path("M%s %s L%s %s A8 8 0 0 1 %s %s L%s %s" % (f(c - 8), f(c - 4), f(c - 8), f(c - 10), f(c + 8), f(c - 10),
                                                               f(c + 8), f(c - 4)), fill="none", stroke="#3a3e4a", stroke_width=4))
            d.add(circle(c, c + 6, 3, fill="#3a3e4a"))
        d.add(gloss_streak(d, c - 12, c - 18, 16, 7, op=0.8))
        save(d, "Map", "map_level_node_%s" % kind)
    d = Doc(24, 24)
    d.add(circle(12, 13, 9, fill="#000000", opacity=0.25))
    d.add(circle(12, 12, 8, fill="#ffffff", stroke="#c89a5a", stroke_width=3))
    save(d, "Map", "map_path_dot")
    # a victory flag for completed islands
    d = Doc(96, 96)
    d.add(soft_shadow(d, 40, 86, 26, 8, 0.4))
    d.add(rect(26, 12, 8, 74, rx=4, fill="#c8874a", stroke="#4a2608", stroke_width=3))
    flag = d.linear(34, 14, 84, 50, [(0, "#ff7a7a"), (100, "#d8202a")])
    d.add(path("M34 14 C50 8 64 22 84 16 L84 48 C64 54 50 40 34 46 Z", fill=flag, stroke="#6a0a10", stroke_width=3,
               stroke_linejoin="round"))
    d.add(path(rounded_star(58, 31, 10, 4.5), fill="#ffe14d", stroke="#8a5a00", stroke_width=1.5))
    d.add(circle(30, 12, 6, fill="#ffd23a", stroke="#8a5a00", stroke_width=2))
    save(d, "Map", "map_flag")


def loading_bg():
    rnd = random.Random(9)
    d = Doc(W, H)
    g = d.linear(0, 0, 0, H, [(0, "#5ad0ff"), (55, "#a8ecff"), (56, "#2fb8e8"), (100, "#1a7ad0")])
    d.add(rect(0, 0, W, H, fill=g))
    d.add(glow(d, W * 0.75, 380, 300, "#fff6c0", 0.8))
    d.add(circle(W * 0.75, 380, 110, fill="#fff2a0"))
    for (x, y, s) in [(200, 260, 1.0), (640, 520, 0.8), (900, 160, 0.6)]:
        for (dx, dy, r) in [(0, 0, 60), (60, -20, 70), (120, 0, 55), (60, 20, 60)]:
            d.add(circle(x + dx * s, y + dy * s, r * s, fill="#ffffff", opacity=0.95))
    # a distant island on the horizon
    d.add(path("M180 1080 C300 930 480 900 620 960 C720 1000 820 1010 900 1080 Z", fill="#4fb848", stroke="#1e5a1e",
               stroke_width=8))
    d.add(path("M140 1080 Q540 1040 940 1080 Z", fill="#f7df9e"))
    _palm(d, 380, 960, 150)
    _palm(d, 700, 1000, 110)
    for i in range(60):
        x, y = rnd.uniform(20, W - 60), rnd.uniform(1120, H - 20)
        w = rnd.uniform(30, 70)
        d.add(path("M%s %s q%s -14 %s 0 q%s 14 %s 0" % (f(x), f(y), f(w / 4), f(w / 2), f(w / 4), f(w / 2)), fill="none",
                   stroke="#ffffff", stroke_width=5, opacity=0.45, stroke_linecap="round"))
    save(d, "Backgrounds", "loading_bg")


def make():
    for ar in AREAS:
        bg_area(ar)
        bg_top(ar)
        map_island(ar)
    map_sea()
    map_nodes()
    loading_bg()
