"""Board pieces: rail strips, start markers, the hole, the bridge, grass decorations, seats, aim dot, trails."""

import math
import random

from common import (AREAS, Doc, save, circle, ellipse, rect, path, group, poly, smooth_closed, smooth_open,
                    rounded_star, lighten, darken, mix, f, glossy_ball, specular, gloss_streak, glow, soft_shadow,
                    glossy_blob, arc_pts)
from balls import BALLS, ORDER

# ---------------------------------------------------------------- rail strips
# viewBox 128 x 32: x runs along the rail (tiles seamlessly), y across it. Borders 0-7 and 25-32, channel between.


def _rail_base(d, a):
    ch = d.linear(0, 7, 0, 25, [(0, darken(a["channel"], 0.35)), (30, a["channel"]), (70, a["channel"]),
                                (100, darken(a["channel"], 0.35))])
    d.add(rect(0, 6, 128, 20, fill=ch))


def _borders(d, a, top_items=None):
    for y0, flip in ((0, False), (25, True)):
        g = d.linear(0, y0, 0, y0 + 7, [(0, a["rail_light"]), (45, a["rail"]), (100, a["rail_dark"])] if not flip else
                     [(0, a["rail_light"]), (55, a["rail"]), (100, a["rail_dark"])])
        d.add(rect(0, y0, 128, 7, fill=g))
        d.add(rect(0, y0, 128, 1.2, fill=darken(a["rail_dark"], 0.3)))
        d.add(rect(0, y0 + 5.8, 128, 1.2, fill=darken(a["rail_dark"], 0.3)))
        d.add(rect(0, y0 + 1.3, 128, 1.1, fill="#ffffff", opacity=0.45))


def rail(area):
    a = AREAS[area]
    d = Doc(512, 128, 128, 32)
    _rail_base(d, a)
    rnd = random.Random(area * 11)
    if area == 1:  # wooden track: planks across a soil channel
        for x in range(0, 128, 32):
            d.add(rect(x + 4, 7, 14, 18, rx=2, fill=a["rail"], stroke=a["rail_dark"], stroke_width=1))
            d.add(rect(x + 5.5, 8.5, 3, 15, rx=1, fill=a["rail_light"], opacity=0.6))
            d.add(path("M%s 12 L%s 12 M%s 19 L%s 19" % (f(x + 9), f(x + 15), f(x + 7), f(x + 12)), stroke=a["rail_dark"],
                       stroke_width=0.7, opacity=0.6))
        _borders(d, a)
        for x in range(0, 128, 16):
            d.add(path("M%s 3.5 L%s 3.5" % (f(x + 2), f(x + 10)), stroke=a["rail_dark"], stroke_width=0.6, opacity=0.5))
            d.add(path("M%s 28.5 L%s 28.5" % (f(x + 6), f(x + 14)), stroke=a["rail_dark"], stroke_width=0.6, opacity=0.5))
        for x in (0, 64):  # nail heads
            d.add(circle(x + 11, 3.5, 0.9, fill="#5a3a1a"))
            d.add(circle(x + 43, 28.5, 0.9, fill="#5a3a1a"))
    elif area == 2:  # bamboo poles around a shallow water channel
        for x in range(0, 128, 32):
            d.add(path("M%s 12 q4 -3 8 0 q4 3 8 0" % f(x + 4), fill="none", stroke="#ffffff", stroke_width=1.3,
                       opacity=0.75, stroke_linecap="round"))
            d.add(path("M%s 20 q4 -3 8 0 q4 3 8 0" % f(x + 20), fill="none", stroke="#ffffff", stroke_width=1.3,
                       opacity=0.6, stroke_linecap="round"))
        d.add(rect(0, 7, 128, 2.5, fill="#ffffff", opacity=0.35))
        _borders(d, a)
        for x in range(0, 129, 32):
            for y0 in (0, 25):
                d.add(rect(x - 1.5, y0, 3, 7, rx=1, fill=a["rail_dark"], opacity=0.8))
                d.add(rect(x - 0.5, y0 + 1, 1, 5, fill=a["rail_light"], opacity=0.8))
        for x in (16, 80):
            d.add(path("M%s 7 C%s 9 %s 10 %s 11" % (f(x), f(x + 2), f(x + 4), f(x + 7)), fill="none", stroke="#4f9a2a",
                       stroke_width=1.4, stroke_linecap="round"))
    elif area == 3:  # mossy stone blocks
        for y0, off in ((0, 0), (25, 16)):
            for x in range(-32, 160, 32):
                xx = x + off
                g = d.linear(0, y0, 0, y0 + 7, [(0, a["rail_light"]), (50, a["rail"]), (100, a["rail_dark"])])
                d.add(rect(xx + 0.6, y0 + 0.3, 30.8, 6.4, rx=2, fill=g, stroke=darken(a["rail_dark"], 0.2),
                           stroke_width=0.8))
        for x, y, r in [(10, 1.5, 3), (50, 30.5, 3.5), (90, 1, 2.5), (118, 30, 2.5), (74, 3, 2)]:
            for dx in (-128, 0, 128):
                d.add(ellipse(x + dx, y, r * 1.6, r * 0.9, fill="#5fb84a", opacity=0.95))
                d.add(ellipse(x + dx - 0.5, y - 0.4, r * 0.8, r * 0.4, fill="#a6e07a", opacity=0.9))
        for x in range(0, 128, 32):
            d.add(rect(x + 12, 10, 8, 12, rx=2, fill=darken(a["channel"], 0.2), opacity=0.6))
    elif area == 4:  # ice channel with frost
        for x in range(0, 128, 32):
            d.add(path("M%s 9 L%s 23" % (f(x + 8), f(x + 20)), stroke="#ffffff", stroke_width=0.8, opacity=0.45))
            d.add(path(rounded_star(x + 24, 12, 2.2, 0.6, n=4, rot=0, round_=0.1), fill="#ffffff", opacity=0.9))
        _borders(d, a)
        for x in range(0, 128, 16):
            d.add(path(poly([(x, 7), (x + 4, 9.5), (x + 8, 7)]), fill=a["rail_light"], opacity=0.9))
            d.add(path(poly([(x + 8, 25), (x + 12, 22.5), (x + 16, 25)]), fill=a["rail_light"], opacity=0.9))
    elif area == 5:  # terracotta with gold inlay and tiled channel
        for x in range(0, 128, 16):
            d.add(rect(x + 1, 8, 14, 16, rx=1.5, fill=mix(a["channel"], a["rail"], 0.3), stroke=darken(a["channel"], 0.3),
                       stroke_width=0.8))
        _borders(d, a)
        for y in (3.5, 28.5):
            d.add(rect(0, y - 0.8, 128, 1.6, fill="#ffd23a"))
        for x in range(8, 128, 32):
            for y in (3.5, 28.5):
                d.add(path(poly([(x, y - 2.4), (x + 2.4, y), (x, y + 2.4), (x - 2.4, y)]), fill="#3ad0b0",
                           stroke="#1a6a5a", stroke_width=0.6))
    elif area == 6:  # basalt with glowing lava seams
        seam = "M0 16 C16 12 24 20 40 16 C56 12 64 20 80 16 C96 12 104 20 128 16"
        d.add(path(seam, fill="none", stroke="#ff6a1a", stroke_width=4, opacity=0.45))
        d.add(path(seam, fill="none", stroke="#ffc23a", stroke_width=1.4))
        for x in range(0, 128, 32):
            d.add(path("M%s 16 L%s 10 M%s 16 L%s 22" % (f(x + 10), f(x + 14), f(x + 26), f(x + 22)), stroke="#ff8a2a",
                       stroke_width=1, opacity=0.8))
        _borders(d, a)
        for x in range(0, 128, 32):
            for y0 in (0, 25):
                d.add(path("M%s %s L%s %s" % (f(x + 20), f(y0 + 1), f(x + 23), f(y0 + 6)), stroke="#ff7a2a",
                           stroke_width=0.9))
    save(d, "Rails", "rail_%d" % area)


# ---------------------------------------------------------------- start markers (chain leaves toward +x)
# A tunnel mouth the chain rolls out of: a tube that comes out of a mound of the island's ground and opens
# toward +x. The mouth sits at (MX, 96), 24 px right of the sprite's centre; the template moves the sprite
# back by as much so the mouth is on the rail's first point. Nothing round and nothing purple: the hole is.

MX, MY = 120, 96
TUBE_R = 60          # half the tube's width across the rail (the rail is 128 px wide)
MOUTH_RX = 22        # the open end, seen a little from the side


def _tube_stops(light, base, dark):
    return [(0, dark), (9, base), (24, light), (40, base), (78, dark), (100, darken(dark, 0.35))]


def _mouth(d, rim_light, rim, rim_dark, inside_glow=None):
    """The open end: a rim ellipse and the dark inside with the rail's channel vanishing into it."""
    rim_g = d.radial(MX - 8, MY - 30, 70, [(0, rim_light), (55, rim), (100, rim_dark)])
    d.add(ellipse(MX, MY, MOUTH_RX, TUBE_R, fill=rim_g, stroke=darken(rim_dark, 0.35), stroke_width=3.5))
    deep = inside_glow or "#2a1a10"
    hole = d.linear(MX - 14, 0, MX + 14, 0, [(0, "#050204"), (55, "#140a08"), (100, deep)])
    d.add(ellipse(MX + 1, MY, MOUTH_RX - 8, TUBE_R - 12, fill=hole, stroke=darken(rim_dark, 0.5), stroke_width=2))
    # the channel floor running in, fading into the dark
    floor = d.linear(MX - 12, 0, MX + 14, 0, [(0, "#000000", 0), (100, inside_glow or "#6a4a30", 0.8)])
    d.add(ellipse(MX + 3, MY, MOUTH_RX - 11, 30, fill=floor))
    if inside_glow:
        d.add(glow(d, MX + 2, MY, 40, inside_glow, 0.55))
    # light catching the upper lip of the rim
    d.add(path("M%s %s A%s %s 0 0 1 %s %s" % (f(MX - 16), f(MY - 38), f(MOUTH_RX), f(TUBE_R), f(MX + 4), f(MY - TUBE_R + 1)),
               fill="none", stroke="#ffffff", stroke_width=3, stroke_linecap="round", opacity=0.7))


def _tube(d, x0, light, base, dark, outline):
    """The tube's body from x0 to the mouth, shaded as a cylinder lit from above."""
    g = d.linear(0, MY - TUBE_R, 0, MY + TUBE_R, _tube_stops(light, base, dark))
    d.add(path("M%s %s L%s %s L%s %s L%s %s Z" % (f(x0), f(MY - TUBE_R), f(MX), f(MY - TUBE_R), f(MX), f(MY + TUBE_R),
                                                 f(x0), f(MY + TUBE_R)), fill=g, stroke=outline, stroke_width=3.5,
               stroke_linejoin="round"))
    d.add(rect(x0 + 6, MY - TUBE_R + 12, MX - x0 - 14, 6, rx=3, fill="#ffffff", opacity=0.35))


def _mound(d, rnd, light, base, dark, outline):
    """The bank the tube comes out of: a heap of lumps (bushes, dunes, boulders) over the tube's far end,
    with the shade it throws on the tube."""
    d.add(ellipse(60, MY, 14, TUBE_R - 4, fill=d.radial(60, MY, 1, [(0, "#000000", 0.45), (100, "#000000", 0)],
                                                     sx=14, sy=TUBE_R - 4)))
    lumps = [(30, 30, 24), (48, 50, 20), (20, 80, 28), (26, 124, 27), (48, 146, 20), (30, 166, 22), (44, 98, 22)]
    for x, y, r in lumps:
        pts = []
        for k in range(9):
            t = math.radians(k * 40 + rnd.uniform(-8, 8))
            j = r * (1 + rnd.uniform(-0.1, 0.1))
            pts.append((x + j * math.cos(t), y + j * math.sin(t)))
        for it in glossy_blob(d, smooth_closed(pts, 0.6), (x - r, y - r, x + r, y + r), base, light, dark, outline, 3,
                              gloss=False):
            d.add(it)


def _band(d, x, w, col, dark):
    g = d.linear(0, MY - TUBE_R, 0, MY + TUBE_R, _tube_stops(lighten(col, 0.45), col, dark))
    d.add(rect(x, MY - TUBE_R - 3, w, 2 * TUBE_R + 6, rx=w * 0.4, fill=g, stroke=darken(dark, 0.35), stroke_width=2.5))


def rail_start(area):
    a = AREAS[area]
    d = Doc(192, 192)
    rnd = random.Random(area * 7 + 1)
    d.add(soft_shadow(d, 82, 110, 86, 84, 0.42))
    if area == 1:  # a hollow log out of a grassy bank
        _tube(d, 30, "#c8905a", "#8a5a2e", "#4a2a10", "#3a1e08")
        for y in (62, 84, 108, 130):  # bark furrows along the log
            d.add(path("M38 %s C60 %s 80 %s 104 %s" % (f(y), f(y - 3), f(y + 3), f(y)), fill="none", stroke="#3a1e08",
                       stroke_width=1.6, opacity=0.55, stroke_linecap="round"))
        d.add(ellipse(64, 58, 16, 7, fill="#5ab83e", stroke="#2a6a1e", stroke_width=2))  # moss on the log
        d.add(ellipse(60, 56, 7, 3, fill="#b8f07a", opacity=0.8))
        _mound(d, rnd, "#c8f08a", "#6cc44a", "#2f8a2a", "#1f5a1a")
        _mouth(d, "#ffe6b0", "#e0b070", "#9a6230")
        for r in (28, 34, 40, 46, 52):  # growth rings on the cut end
            d.add(path("M%s %s A%s %s 0 0 1 %s %s" % (f(MX - 8), f(MY - r), f(MOUTH_RX * r / TUBE_R), f(r),
                                                      f(MX + MOUTH_RX * r / TUBE_R * 0.9), f(MY - r * 0.55)),
                       fill="none", stroke="#b07a3a", stroke_width=1.2, opacity=0.7))
        for x, y, rot in ((18, 30, -60), (10, 150, 230), (40, 176, 160)):
            _leaf(d, x, y, rot, 14, "#7fd05a", "#2f7a2a")
        _flower(d, 26, 52, 9, "#ff7eb6")
        _flower(d, 16, 124, 8, "#ffe14d")
        _flower(d, 44, 148, 7, "#ffffff")
    elif area == 2:  # a bamboo pipe out of a sand dune
        _tube(d, 32, "#f4f0a0", "#c8c040", "#7a7a18", "#4a4a08")
        _band(d, 58, 9, "#b8b030", "#5a5a10")
        _band(d, 90, 9, "#b8b030", "#5a5a10")
        for x in (60, 92):  # rope bindings
            for k in range(3):
                d.add(path("M%s %s L%s %s" % (f(x - 1), f(MY - TUBE_R + 8 + k * 6), f(x + 10), f(MY - TUBE_R + 12 + k * 6)),
                           stroke="#8a5a2a", stroke_width=2.4, stroke_linecap="round"))
        _mound(d, rnd, "#fff6d0", "#f0d890", "#c8a450", "#8a6a20")
        _mouth(d, "#fffbd0", "#e8e080", "#9a9a30")
        _starfish(d, 20, 40, 15, "#ff8a5a", -20)
        _shell(d, 22, 150, 11, 200)
        _shell(d, 48, 174, 8, 170)
        d.add(path("M8 96 q6 -4 12 0 q6 4 12 0", fill="none", stroke="#ffffff", stroke_width=2, opacity=0.8,
                   stroke_linecap="round"))
    elif area == 3:  # a carved stone culvert out of the jungle floor
        _tube(d, 28, "#dce6c8", "#9aa88a", "#4a5440", "#2a3222")
        for x in (52, 80):  # joints between the blocks
            d.add(path("M%s %s L%s %s" % (f(x), f(MY - TUBE_R + 2), f(x), f(MY + TUBE_R - 2)), stroke="#2a3222", stroke_width=2.2))
        for y in (MY - 20, MY + 22):
            d.add(path("M28 %s L%s %s" % (f(y), f(MX - 4), f(y)), stroke="#2a3222", stroke_width=1.6, opacity=0.6))
        _mound(d, rnd, "#7ad06a", "#3f9a44", "#1f5a28", "#103a18")
        _mouth(d, "#eef4dc", "#b0bc9a", "#5a6450")
        for k in range(9):  # arch stones round the mouth
            t = math.radians(-80 + k * 20)
            x, y = MX + MOUTH_RX * math.cos(t) * 0.98, MY + TUBE_R * math.sin(t) * 0.98
            d.add(path("M%s %s L%s %s" % (f(MX + (MOUTH_RX - 8) * math.cos(t)), f(MY + (TUBE_R - 12) * math.sin(t)), f(x), f(y)),
                       stroke="#3a4432", stroke_width=1.6))
        # moss and hanging vine over the top
        d.add(path("M36 40 C52 30 74 44 96 36 C104 34 110 38 116 40 L112 48 C92 50 70 52 40 52 Z", fill="#4fae3e",
                   stroke="#1f5a1e", stroke_width=2))
        d.add(path("M84 44 C88 64 80 80 86 98", fill="none", stroke="#2f7a2a", stroke_width=2.6, stroke_linecap="round"))
        for x, y, rot in ((86, 66, 30), (82, 86, -30)):
            d.add(ellipse(x, y, 7, 4, rot=rot, fill="#6cc44a", stroke="#1f5a1e", stroke_width=1.4))
        for x, y, rot in ((16, 36, -70), (14, 156, 250), (42, 178, 170)):
            _leaf(d, x, y, rot, 16, "#4fae3e", "#1f5a1e")
        _flower(d, 24, 120, 8, "#ffb22e")
    elif area == 4:  # an ice tunnel out of a snow bank, icicles on the lip
        _tube(d, 30, "#ffffff", "#9ad4f8", "#3a7ab8", "#1e4a80")
        for x, y, s in ((50, 70, 10), (78, 118, 12), (98, 80, 8)):  # cracks in the ice
            d.add(path("M%s %s l%s %s l%s %s" % (f(x), f(y), f(s), f(s * 0.6), f(-s * 0.4), f(s)), fill="none",
                       stroke="#ffffff", stroke_width=1.6, opacity=0.8))
        # snow lying on the tube
        d.add(path("M30 40 C48 30 70 42 92 34 C104 30 114 34 122 40 L118 50 C96 48 70 54 32 54 Z", fill="#ffffff",
                   stroke="#9ac8ea", stroke_width=2))
        _mound(d, rnd, "#ffffff", "#e8f6ff", "#a8cce8", "#5a8ab8")
        _mouth(d, "#ffffff", "#c8ecff", "#5a9ad8", inside_glow="#2a5a9a")
        for k, y in enumerate((MY + 32, MY + 44, MY + 54)):  # icicles hanging off the lower lip
            x = MX + MOUTH_RX * math.sqrt(max(0, 1 - ((y - MY) / TUBE_R) ** 2)) - 2
            d.add(path(poly([(x - 3, y - 4), (x + 10 - k * 2, y), (x - 3, y + 4)]), fill="#e8f8ff", stroke="#5a9ad8",
                       stroke_width=1.4, stroke_linejoin="round"))
        _crystal(d, 18, 40, 16, -20)
        _crystal(d, 22, 156, 14, 200)
        _snow_pine(d, 40, 150, 14)
    elif area == 5:  # a terracotta pipe with gold bands out of a sandstone ledge
        _tube(d, 30, "#ffb88a", "#d8784a", "#7a2e16", "#4a1a08")
        _band(d, 56, 10, "#ffd23a", "#8a5a00")
        _band(d, 96, 10, "#ffd23a", "#8a5a00")
        for x in (61, 101):
            d.add(path(poly([(x, MY - 8), (x + 7, MY), (x, MY + 8), (x - 7, MY)]), fill="#3ad0b0", stroke="#1a6a5a",
                       stroke_width=1.6, stroke_linejoin="round"))
            d.add(path(poly([(x, MY - 8), (x + 2, MY - 2), (x - 7, MY)]), fill="#aaffe8", opacity=0.8))
        _mound(d, rnd, "#ffd8a0", "#f4b26a", "#c0703a", "#7a3a16")
        for y in (52, 96, 140):  # rock strata
            d.add(path("M6 %s C18 %s 34 %s 50 %s" % (f(y), f(y - 5), f(y + 5), f(y)), fill="none", stroke="#a24a2a",
                       stroke_width=2, opacity=0.5))
        _mouth(d, "#ffe0c0", "#e89a6a", "#8a3a1a")
        # a small cactus on the ledge
        d.add(rect(12, 24, 12, 30, rx=6, fill="#5aae5a", stroke="#1e5a2a", stroke_width=2))
        d.add(path("M12 40 L6 40 L6 30", fill="none", stroke="#1e5a2a", stroke_width=6, stroke_linecap="round"))
        d.add(path("M12 40 L6 40 L6 30", fill="none", stroke="#5aae5a", stroke_width=3, stroke_linecap="round"))
        d.add(circle(24, 160, 7, fill="#ffd23a", stroke="#8a5a00", stroke_width=2))
    elif area == 6:  # a basalt tube glowing from inside, out of a cinder heap
        _tube(d, 30, "#8a7a82", "#4e4048", "#1a1014", "#0a0608")
        for pts in ([(40, 48), (54, 60), (50, 76), (66, 88)], [(70, 140), (84, 126), (80, 112), (98, 104)],
                    [(96, 44), (104, 58), (100, 70)]):  # glowing seams
            d.add(path(smooth_open(pts), fill="none", stroke="#ff6a1a", stroke_width=5, opacity=0.45, stroke_linecap="round"))
            d.add(path(smooth_open(pts), fill="none", stroke="#ffc23a", stroke_width=1.8, stroke_linecap="round"))
        _mound(d, rnd, "#8a7078", "#4a3640", "#24161c", "#120a0e")
        for x, y in ((18, 60), (22, 130), (40, 26), (44, 168)):
            d.add(glow(d, x, y, 12, "#ff8a2a", 0.7))
            d.add(circle(x, y, 3, fill="#ffc23a"))
        _mouth(d, "#b8a0a8", "#6a5660", "#2a1c22", inside_glow="#ff6a1a")
    save(d, "Rails", "rail_start_%d" % area)


def _leaf(d, x, y, rot, s, col, dark):
    g = d.linear(-s, 0, s, 0, [(0, lighten(col, 0.35)), (100, darken(col, 0.15))])
    d.add(group([path("M%s 0 C%s %s %s %s %s 0 C%s %s %s %s %s 0 Z" % (
        f(-s), f(-s * 0.4), f(-s * 0.6), f(s * 0.5), f(-s * 0.6), f(s), f(s * 0.5), f(s * 0.6), f(-s * 0.4), f(s * 0.6), f(-s)),
        fill=g, stroke=dark, stroke_width=2, stroke_linejoin="round"),
        path("M%s 0 L%s 0" % (f(-s * 0.8), f(s * 0.7)), stroke=dark, stroke_width=1.3, opacity=0.7)],
        transform="translate(%s %s) rotate(%s)" % (f(x), f(y), f(rot))))


def _flower(d, x, y, r, col):
    items = []
    for k in range(5):
        ang = math.radians(k * 72 - 90)
        px, py = x + r * 0.62 * math.cos(ang), y + r * 0.62 * math.sin(ang)
        items.append(circle(px, py, r * 0.52, fill=col, stroke=darken(col, 0.45), stroke_width=1.4))
    items.append(circle(x, y, r * 0.38, fill="#ffd23a" if col != "#ffe14d" else "#ff9a3a", stroke="#a0600a",
                        stroke_width=1.2))
    items.append(circle(x - r * 0.12, y - r * 0.12, r * 0.12, fill="#ffffff", opacity=0.8))
    for it in items:
        d.add(it)


def _starfish(d, x, y, r, col, rot):
    d.add(group([path(rounded_star(0, 0, r, r * 0.45, n=5, round_=0.3), fill=col, stroke=darken(col, 0.5),
                      stroke_width=2, stroke_linejoin="round")] +
                [circle(r * 0.45 * math.cos(math.radians(k * 72 - 90)), r * 0.45 * math.sin(math.radians(k * 72 - 90)),
                        1.3, fill="#fff0d0") for k in range(5)],
                transform="translate(%s %s) rotate(%s)" % (f(x), f(y), f(rot))))


def _shell(d, x, y, r, rot):
    ribs = "".join(path("M0 %s L%s %s" % (f(r * 0.7), f(r * math.cos(math.radians(a))), f(-r * 0.2 + r * 0.8 * math.sin(math.radians(a)))),
                        stroke="#d87a6a", stroke_width=1.2) for a in (-150, -120, -90, -60, -30))
    d.add(group([path("M%s %s A%s %s 0 0 1 %s %s L0 %s Z" % (f(-r), f(-r * 0.1), f(r), f(r * 0.9), f(r), f(-r * 0.1), f(r * 0.7)),
                      fill="#ffe0d0", stroke="#a04a3a", stroke_width=1.8, stroke_linejoin="round"), ribs],
                transform="translate(%s %s) rotate(%s)" % (f(x), f(y), f(rot + 90))))


def _snow_pine(d, x, y, s):
    """A snowy fir in three-quarter view, centred on (x, y), about 2s tall."""
    d.add(soft_shadow(d, x + s * 0.2, y + s * 0.85, s * 0.8, s * 0.25, 0.35))
    d.add(rect(x - s * 0.1, y + s * 0.55, s * 0.2, s * 0.35, rx=s * 0.05, fill="#8a5226", stroke="#3a1a04",
               stroke_width=max(1.5, s * 0.05)))
    tiers = [(y + s * 0.65, s * 0.8, s * 0.75), (y + s * 0.2, s * 0.64, s * 0.68), (y - s * 0.25, s * 0.46, s * 0.62)]
    for k, (base, half, h) in enumerate(tiers):
        top = base - h
        g = d.linear(x - half, 0, x + half, 0, [(0, "#52b47e"), (55, "#2f8a5e"), (100, "#1a5a40")])
        d.add(path("M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            f(x - half), f(base), f(x - half * 0.3), f(base - h * 0.55), f(x), f(top),
            f(x + half * 0.3), f(base - h * 0.55), f(x + half), f(base), f(x), f(base + s * 0.1), f(x - half), f(base)),
            fill=g, stroke="#0f3a2a", stroke_width=max(1.5, s * 0.05), stroke_linejoin="round"))
        # snow along the top of each tier, thicker on the lit left side
        d.add(path("M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            f(x - half * 0.72), f(base - h * 0.22), f(x - half * 0.4), f(base - h * 0.6), f(x), f(top - s * 0.02),
            f(x + half * 0.35), f(base - h * 0.6), f(x + half * 0.55), f(base - h * 0.32),
            f(x + half * 0.2), f(base - h * 0.42), f(x), f(base - h * 0.3),
            f(x - half * 0.35), f(base - h * 0.2), f(x - half * 0.72), f(base - h * 0.22)),
            fill="#ffffff", stroke="#b8d4ea", stroke_width=max(1, s * 0.03), stroke_linejoin="round"))


def _crystal(d, x, y, s, rot):
    g = d.linear(-s * 0.4, -s, s * 0.4, s * 0.3, [(0, "#ffffff"), (50, "#bfe8ff"), (100, "#5aa8e8")])
    d.add(group([path(poly([(0, -s), (s * 0.35, -s * 0.45), (s * 0.3, s * 0.3), (-s * 0.3, s * 0.3), (-s * 0.35, -s * 0.45)]),
                      fill=g, stroke="#2a6aa8", stroke_width=1.8, stroke_linejoin="round"),
                 path(poly([(0, -s), (s * 0.1, -s * 0.4), (0, s * 0.3)], close=False), fill="none", stroke="#ffffff",
                      stroke_width=1.2, opacity=0.8)],
                transform="translate(%s %s) rotate(%s)" % (f(x), f(y), f(rot))))


# ---------------------------------------------------------------- the hole


def end():
    d = Doc(224, 224)
    cx, cy = 112, 112
    d.add(soft_shadow(d, cx + 6, cy + 10, 106, 100, 0.45))
    rim = d.radial(cx - 30, cy - 34, 130, [(0, "#fff0c0"), (35, "#e8b45a"), (75, "#a8662a"), (100, "#5e3214")])
    d.add(circle(cx, cy, 92, fill=rim, stroke="#3e1e0a", stroke_width=4))
    # stone blocks around the rim
    for k in range(12):
        a0, a1 = k * 30 + 2, k * 30 + 28
        outer = arc_pts(cx, cy, 90, a0, a1, 6)
        inner = arc_pts(cx, cy, 70, a1, a0, 6)
        g = d.radial(cx - 40, cy - 40, 160, [(0, "#ffe6a8"), (50, "#d8a050"), (100, "#8a5224")])
        d.add(path(poly(outer + inner), fill=g, stroke="#5e3214", stroke_width=2, stroke_linejoin="round"))
    for k in range(0, 12, 3):  # gems in the keystones
        a = math.radians(k * 30 + 15)
        x, y = cx + 80 * math.cos(a), cy + 80 * math.sin(a)
        d.add(circle(x, y, 6, fill=d.radial(x - 2, y - 2, 7, [(0, "#ffffff"), (40, "#7ae8ff"), (100, "#1a8ac8")]),
                     stroke="#0a4a7a", stroke_width=1.8))
    # vortex
    vort = d.radial(cx, cy, 70, [(0, "#05020c"), (35, "#1a0c3a"), (75, "#4a2a8a"), (100, "#7a5ac8")])
    d.add(circle(cx, cy, 70, fill=vort, stroke="#2a1450", stroke_width=3))
    for k in range(5):
        pts = []
        for t in range(0, 40):
            r = 66 - t * 1.55
            a = k * 72 + t * 9
            pts.append((cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a))))
        d.add(path(smooth_open(pts), fill="none", stroke="#b89aff", stroke_width=6 - k * 0.3, stroke_linecap="round",
                   opacity=0.5))
        d.add(path(smooth_open(pts[:24]), fill="none", stroke="#ffffff", stroke_width=1.6, stroke_linecap="round",
                   opacity=0.5))
    d.add(glow(d, cx, cy, 22, "#000000", 0.8))
    d.add(path("M%s %s A70 70 0 0 1 %s %s" % (f(cx - 66), f(cy - 22), f(cx + 22), f(cy - 66)), fill="none", stroke="#000000",
               stroke_width=12, opacity=0.35))
    for x, y, r in [(cx - 30, cy - 10, 4), (cx + 24, cy + 30, 3), (cx + 34, cy - 26, 3.5), (cx - 14, cy + 40, 2.5)]:
        d.add(path(rounded_star(x, y, r, r * 0.3, n=4, rot=0, round_=0.1), fill="#ffffff", opacity=0.9))
    d.add(gloss_streak(d, cx - 50, cy - 58, 28, 8, rot=-40, op=0.75))
    save(d, "Rails", "end")


# ---------------------------------------------------------------- bridge (deck runs along x; the lower rail runs along y)


def bridge():
    # The rail on top covers the middle of the deck (y 47-145 once the template stretches it), so what
    # shows is the planks' ends and the railings either side of it, the stone piers at both ends and
    # the shade the deck throws over the rail below.
    d = Doc(256, 192)
    d.add(soft_shadow(d, 134, 108, 140, 96, 0.6))
    for x0 in (4, 214):  # stone piers where the deck lands
        g = d.radial(x0 + 8, 24, 120, [(0, "#f4ecd8"), (50, "#b8ac94"), (100, "#6a604e")])
        d.add(rect(x0, 8, 38, 176, rx=9, fill=g, stroke="#3e3628", stroke_width=3.5))
        for y in (52, 96, 140):
            d.add(path("M%s %s L%s %s" % (f(x0 + 3), f(y), f(x0 + 35), f(y)), stroke="#5a5040", stroke_width=2))
        d.add(rect(x0 + 5, 13, 8, 60, rx=4, fill="#ffffff", opacity=0.35))
    deck = d.linear(0, 28, 0, 164, [(0, "#f0c488"), (50, "#c8874a"), (100, "#8a5226")])
    d.add(rect(16, 28, 224, 136, rx=8, fill=deck, stroke="#4a2608", stroke_width=3.5))
    for x in range(22, 232, 21):
        d.add(rect(x, 32, 17, 128, rx=3, fill=d.linear(x, 0, x + 17, 0, [(0, "#eab678"), (100, "#b4763e")]),
                   stroke="#6a3a14", stroke_width=1.6))
        d.add(path("M%s 36 L%s 46 M%s 148 L%s 156" % (f(x + 5), f(x + 5), f(x + 11), f(x + 11)), stroke="#8a5226",
                   stroke_width=1.2, opacity=0.7))
    for y in (12, 164):  # railings, clear of the rail on top
        g = d.linear(0, y, 0, y + 16, [(0, "#fff0c8"), (40, "#d89a58"), (100, "#7a4218")])
        d.add(rect(10, y, 236, 16, rx=8, fill=g, stroke="#4a2608", stroke_width=3))
        d.add(rect(18, y + 3, 220, 3.5, rx=1.7, fill="#ffffff", opacity=0.55))
        for x in (20, 92, 164, 236):
            d.add(circle(x, y + 8, 10, fill=d.radial(x - 3, y + 5, 12, [(0, "#fff0c8"), (60, "#c8874a"), (100, "#6a3a14")]),
                         stroke="#4a2608", stroke_width=2.5))
            d.add(circle(x - 3, y + 4.5, 3, fill="#ffffff", opacity=0.7))
    save(d, "Rails", "bridge")


# ---------------------------------------------------------------- grass decorations per area


def cross(area):
    a = AREAS[area]
    d = Doc(128, 128)
    d.add(soft_shadow(d, 66, 72, 52, 40, 0.3))
    if area == 1:  # grass tuft with flowers
        for (x, y, rot, s) in [(64, 64, -90, 34), (44, 70, -140, 28), (84, 70, -40, 28), (56, 80, 160, 24), (76, 82, 20, 24),
                               (64, 76, 100, 22)]:
            _leaf(d, x + 22 * math.cos(math.radians(rot)) * 0.6, y + 22 * math.sin(math.radians(rot)) * 0.6, rot, s * 0.7,
                  "#7fd05a", "#2f6a1e")
        _flower(d, 50, 52, 12, "#ff7eb6")
        _flower(d, 80, 58, 10, "#ffe14d")
        _flower(d, 64, 82, 9, "#ffffff")
    elif area == 2:  # palm sprout, shells and a starfish
        for rot in range(0, 360, 60):
            _leaf(d, 64 + 24 * math.cos(math.radians(rot)), 62 + 24 * math.sin(math.radians(rot)), rot, 26, "#5fd06a",
                  "#1e6a2a")
        d.add(circle(64, 62, 10, fill=d.radial(60, 58, 12, [(0, "#e8b070"), (100, "#8a5226")]), stroke="#4a2608",
                     stroke_width=2.5))
        for (x, y) in [(60, 58), (68, 60), (63, 66)]:
            d.add(circle(x, y, 3.5, fill="#6a3a14", stroke="#3a1a04", stroke_width=1))
        _starfish(d, 26, 98, 13, "#ff8a5a", 15)
        _shell(d, 102, 100, 10, -20)
    elif area == 3:  # big jungle fern
        for rot in (-150, -115, -80, -45, -10, 30, 150, 110, 70):
            _leaf(d, 64 + 28 * math.cos(math.radians(rot)), 64 + 28 * math.sin(math.radians(rot)), rot, 30,
                  "#3faa48" if rot % 2 else "#2f9a40", "#123a18")
        _flower(d, 64, 64, 12, "#ff5e7a")
    elif area == 4:  # snowy pine seen from above
        _snow_pine(d, 58, 58, 44)
        d.add(ellipse(100, 100, 14, 8, fill="#ffffff", stroke="#b8d8ee", stroke_width=2))
        _crystal(d, 24, 100, 18, -20)
    elif area == 5:  # round cactus with a flower
        body = d.radial(52, 50, 50, [(0, "#a8ec8a"), (50, "#4ab05a"), (100, "#1e6a34")])
        d.add(circle(64, 64, 36, fill=body, stroke="#0e3a1e", stroke_width=3))
        for k in range(10):
            ang = math.radians(k * 36)
            d.add(path("M%s %s L%s %s" % (f(64 + 10 * math.cos(ang)), f(64 + 10 * math.sin(ang)), f(64 + 34 * math.cos(ang)),
                                           f(64 + 34 * math.sin(ang))), stroke="#2a7a3e", stroke_width=2.2))
            for t in (18, 28):
                x, y = 64 + t * math.cos(ang + 0.3), 64 + t * math.sin(ang + 0.3)
                d.add(circle(x, y, 1.2, fill="#fff6d0"))
        _flower(d, 64, 64, 13, "#ff5e9a")
        d.add(gloss_streak(d, 48, 44, 12, 5, op=0.5))
    elif area == 6:  # ember rocks with a glowing crack
        d.add(glow(d, 64, 66, 46, "#ff6a1a", 0.55))
        for (x, y, r) in [(48, 60, 24), (80, 70, 20), (62, 86, 14)]:
            pts = [(x + r * math.cos(math.radians(k * 60 + 10)) * (1 - 0.15 * (k % 2)),
                    y + r * math.sin(math.radians(k * 60 + 10)) * (1 - 0.15 * (k % 2))) for k in range(6)]
            g = d.radial(x - r * 0.4, y - r * 0.4, r * 1.6, [(0, "#8a7a82"), (50, "#4a3a42"), (100, "#1e1418")])
            d.add(path(smooth_closed(pts, 0.25), fill=g, stroke="#0e0608", stroke_width=2.5))
            d.add(path("M%s %s L%s %s L%s %s" % (f(x - r * 0.5), f(y), f(x), f(y + r * 0.2), f(x + r * 0.3), f(y - r * 0.4)),
                       fill="none", stroke="#ffb03a", stroke_width=2.2, stroke_linecap="round", stroke_linejoin="round"))
        for (x, y) in [(30, 36), (96, 40), (100, 96)]:
            d.add(glow(d, x, y, 7, "#ffc23a", 1.0))
    save(d, "Board", "cross_%d" % area)


# ---------------------------------------------------------------- shooter seats per area


def seat(area):
    a = AREAS[area]
    d = Doc(192, 192)
    cx, cy = 96, 96
    d.add(soft_shadow(d, cx + 6, cy + 10, 90, 84, 0.4))
    if area == 1:  # lily pad
        g = d.radial(cx - 20, cy - 24, 100, [(0, "#c8f58a"), (45, "#6cc84a"), (100, "#2f7a2a")])
        d.add(path("M%s %s L%s %s A78 78 0 1 1 %s %s Z" % (f(cx), f(cy), f(cx + 78 * math.cos(math.radians(-20))),
                                                          f(cy + 78 * math.sin(math.radians(-20))), f(cx + 78 * math.cos(math.radians(-50))),
                                                          f(cy + 78 * math.sin(math.radians(-50)))),
                   fill=g, stroke="#1e5a1e", stroke_width=4, stroke_linejoin="round"))
        for ang in range(0, 360, 36):
            if -50 < ((ang + 180) % 360) - 180 < -20:
                continue
            d.add(path("M%s %s L%s %s" % (f(cx), f(cy), f(cx + 70 * math.cos(math.radians(ang))), f(cy + 70 * math.sin(math.radians(ang)))),
                       stroke="#3f9a34", stroke_width=2.5, opacity=0.7))
        _flower(d, cx - 50, cy + 44, 13, "#ff7eb6")
    else:
        mats = {2: ("#fff0e0", "#ffc0a8", "#a85a4a"), 3: ("#dfe8cc", "#94a484", "#3e4a34"),
                4: ("#ffffff", "#bfe4ff", "#4a8ac8"), 5: ("#ffd0a0", "#d8784a", "#7a2e16"),
                6: ("#a0909a", "#4e4048", "#181014")}[area]
        g = d.radial(cx - 26, cy - 30, 110, [(0, mats[0]), (45, mats[1]), (100, mats[2])])
        d.add(circle(cx, cy, 78, fill=g, stroke=darken(mats[2], 0.35), stroke_width=4))
        if area == 2:  # scallop shell disc
            for ang in range(0, 360, 30):
                d.add(path("M%s %s L%s %s" % (f(cx), f(cy), f(cx + 76 * math.cos(math.radians(ang))), f(cy + 76 * math.sin(math.radians(ang)))),
                           stroke="#e8957a", stroke_width=4, stroke_linecap="round", opacity=0.8))
            for ang in range(0, 360, 30):
                x, y = cx + 78 * math.cos(math.radians(ang + 15)), cy + 78 * math.sin(math.radians(ang + 15))
                d.add(circle(x, y, 8, fill="#fff0e0", stroke="#a85a4a", stroke_width=2.5))
        elif area == 3:  # carved stone with moss
            d.add(circle(cx, cy, 58, fill="none", stroke="#3e4a34", stroke_width=3, opacity=0.6))
            for ang in range(0, 360, 45):
                x, y = cx + 68 * math.cos(math.radians(ang)), cy + 68 * math.sin(math.radians(ang))
                d.add(rect(x - 5, y - 5, 10, 10, rx=2, fill="#7a8a6a", stroke="#3e4a34", stroke_width=1.5,
                           transform="rotate(%s %s %s)" % (f(ang + 45), f(x), f(y))))
            for (x, y, r) in [(cx - 60, cy - 30, 16), (cx + 40, cy + 58, 14), (cx - 30, cy + 66, 10)]:
                d.add(ellipse(x, y, r * 1.3, r * 0.8, fill="#5fb84a", stroke="#2a6a22", stroke_width=2))
                d.add(ellipse(x - 3, y - 3, r * 0.6, r * 0.3, fill="#a6e07a"))
        elif area == 4:  # ice floe
            for cr in ["M%s %s L%s %s L%s %s" % (f(cx - 70), f(cy - 10), f(cx - 40), f(cy - 4), f(cx - 26), f(cy - 30)),
                       "M%s %s L%s %s" % (f(cx + 30), f(cy + 70), f(cx + 20), f(cy + 44))]:
                d.add(path(cr, fill="none", stroke="#ffffff", stroke_width=3, stroke_linecap="round"))
                d.add(path(cr, fill="none", stroke="#6aa8d8", stroke_width=1.2))
            for ang in (200, 240, 20):
                x, y = cx + 74 * math.cos(math.radians(ang)), cy + 74 * math.sin(math.radians(ang))
                d.add(ellipse(x, y, 18, 10, rot=ang + 90, fill="#ffffff", stroke="#b8d8ee", stroke_width=2))
        elif area == 5:  # sun disc in sandstone
            for ang in range(0, 360, 30):
                x, y = cx + 66 * math.cos(math.radians(ang)), cy + 66 * math.sin(math.radians(ang))
                d.add(path(poly([(x, y - 5), (x + 5, y), (x, y + 5), (x - 5, y)]), fill="#ffd23a", stroke="#8a5a00",
                           stroke_width=1.4, transform="rotate(%s %s %s)" % (f(ang), f(x), f(y))))
            d.add(circle(cx, cy, 56, fill="none", stroke="#ffd23a", stroke_width=4))
        elif area == 6:  # basalt ring with lava groove
            d.add(circle(cx, cy, 64, fill="none", stroke="#ff6a1a", stroke_width=8, opacity=0.5))
            d.add(circle(cx, cy, 64, fill="none", stroke="#ffc23a", stroke_width=2.5))
            for ang in range(0, 360, 60):
                x, y = cx + 64 * math.cos(math.radians(ang)), cy + 64 * math.sin(math.radians(ang))
                d.add(glow(d, x, y, 12, "#ffc23a", 0.8))
    # the inner cup the shooter sits in
    cup = d.radial(cx + 10, cy + 12, 56, [(0, "#000000", 0.0), (70, "#000000", 0.18), (100, "#000000", 0.32)])
    d.add(circle(cx, cy, 50, fill=cup))
    d.add(circle(cx, cy, 50, fill="none", stroke="#ffffff", stroke_width=2.5, opacity=0.5))
    d.add(gloss_streak(d, cx - 40, cy - 46, 26, 9, rot=-40, op=0.6))
    save(d, "Board", "seat_%d" % area)


# ---------------------------------------------------------------- aim guide and bullet trails


def aim_dot():
    d = Doc(32, 32)
    d.add(glow(d, 16, 16, 16, "#ffffff", 0.6))
    d.add(circle(16, 16, 6.5, fill="#ffffff", stroke="#3a2a7a", stroke_width=2, stroke_opacity=0.6))
    save(d, "Board", "aim_dot")


def trail(name):
    c = BALLS[name]
    d = Doc(192, 48)
    g = d.linear(0, 0, 192, 0, [(0, c["base"], 0), (55, c["base"], 0.35), (85, lighten(c["base"], 0.3), 0.8),
                                (100, "#ffffff", 0.95)])
    d.add(path("M0 24 C60 18 140 6 180 8 C196 10 196 38 180 40 C140 42 60 30 0 24 Z", fill=g))
    core = d.linear(40, 0, 192, 0, [(0, "#ffffff", 0), (100, "#ffffff", 0.9)])
    d.add(path("M40 24 C100 20 150 15 182 16 C190 18 190 30 182 32 C150 33 100 28 40 24 Z", fill=core))
    for x, y, r in [(60, 14, 2.5), (96, 34, 2), (130, 12, 3), (40, 30, 1.8)]:
        d.add(circle(x, y, r, fill=lighten(c["base"], 0.6), opacity=0.8))
    save(d, "Board", "trail_%s" % name)


def make():
    for ar in AREAS:
        rail(ar)
        rail_start(ar)
        cross(ar)
        seat(ar)
    end()
    bridge()
    aim_dot()
    for n in ORDER + ["lava"]:
        trail(n)
