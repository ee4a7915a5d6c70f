"""The shooter: a round jade frog idol seen from above, facing +x, in parts so it can animate."""

import math

from common import (Doc, save, circle, ellipse, rect, path, group, poly, smooth_closed, smooth_open, rounded_star,
                    lighten, darken, mix, f, glossy_ball, specular, gloss_streak, glow, soft_shadow)

S = 256  # canvas; pivot at the centre, 96 px per world unit
SKIN = "#36d2b4"
SKIN_LIGHT = "#c8fff0"
SKIN_DARK = "#0f8a86"
LINE = "#08404a"
GOLD = "#ffc61a"
GOLD_DARK = "#a86a00"
HEAD = (190, 128, 50)   # head centre and radius
BACK = (92, 128)        # centre of the back, where the next marble waits


def _foot(d, x, y, rot, s=1.0):
    toes = []
    for k in (-1, 0, 1):
        a = math.radians(rot + k * 32)
        tx, ty = x + 22 * s * math.cos(a), y + 22 * s * math.sin(a)
        toes.append((tx, ty))
    g = d.radial(x - 6, y - 6, 30 * s, [(0, SKIN_LIGHT), (50, SKIN), (100, SKIN_DARK)])
    out = [path("M%s %s L%s %s" % (f(x), f(y), f(tx), f(ty)), stroke=LINE, stroke_width=13 * s, stroke_linecap="round")
           for tx, ty in toes]
    out += [path("M%s %s L%s %s" % (f(x), f(y), f(tx), f(ty)), stroke=g, stroke_width=8 * s, stroke_linecap="round")
            for tx, ty in toes]
    out += [circle(tx, ty, 6.5 * s, fill="#ffd6a0", stroke=LINE, stroke_width=2.5) for tx, ty in toes]
    out.append(circle(x, y, 13 * s, fill=g, stroke=LINE, stroke_width=3))
    return out


def body():
    d = Doc(S, S)
    d.add(soft_shadow(d, 134, 138, 124, 112, 0.42))
    # legs first, under the body
    for it in _foot(d, 56, 40, -120, 1.1) + _foot(d, 56, 216, 120, 1.1):
        d.add(it)
    for it in _foot(d, 196, 66, -60, 0.85) + _foot(d, 196, 190, 60, 0.85):
        d.add(it)
    d.add(path("M72 70 Q48 54 58 40 M72 186 Q48 202 58 216", fill="none", stroke=LINE, stroke_width=16,
               stroke_linecap="round"))
    d.add(path("M72 70 Q48 54 58 40 M72 186 Q48 202 58 216", fill="none", stroke=SKIN, stroke_width=10,
               stroke_linecap="round"))
    # round body
    skin = d.radial(70, 72, 170, [(0, SKIN_LIGHT), (30, lighten(SKIN, 0.2)), (65, SKIN), (100, SKIN_DARK)])
    d.add(ellipse(106, 128, 94, 86, fill=skin, stroke=LINE, stroke_width=5))
    # head
    hx, hy, hr = HEAD
    head = d.radial(hx - 24, hy - 26, 90, [(0, SKIN_LIGHT), (35, lighten(SKIN, 0.15)), (75, SKIN), (100, SKIN_DARK)])
    d.add(circle(hx, hy, hr, fill=head, stroke=LINE, stroke_width=5))
    # golden collar between head and back
    d.add(path("M146 70 C164 94 164 162 146 186", fill="none", stroke=LINE, stroke_width=15, stroke_linecap="round"))
    d.add(path("M146 70 C164 94 164 162 146 186", fill="none", stroke=d.linear(0, 66, 0, 190, [(0, "#fff2a0"), (50, GOLD),
                                                                                                (100, GOLD_DARK)]),
               stroke_width=9, stroke_linecap="round"))
    for y in (90, 128, 166):
        x = 158 if y == 128 else 155
        d.add(circle(x, y, 6.5, fill=d.radial(x - 2, y - 2, 7, [(0, "#ffffff"), (40, "#ff7eb6"), (100, "#c0206a")]),
                     stroke="#6a0a34", stroke_width=1.8))
    # leafy back markings around the marble socket
    bx, by = BACK
    for k in range(8):
        a = math.radians(k * 45 + 22.5)
        x, y = bx + 68 * math.cos(a), by + 66 * math.sin(a)
        if x > 140:
            continue
        d.add(ellipse(x, y + (8 if y > by else -8) * 0, 10, 6, rot=math.degrees(a), fill=mix(SKIN, "#ffffff", 0.45), opacity=0.85))
    # mouth corners: the marble sits in front of the mouth
    d.add(path("M228 108 C240 118 240 138 228 148", fill="none", stroke=LINE, stroke_width=4, stroke_linecap="round"))
    d.add(path("M220 102 C226 105 229 107 231 111 M220 154 C226 151 229 149 231 145", fill="none", stroke=LINE,
               stroke_width=3.5, stroke_linecap="round"))
    for (x, y, r) in [(22, 112, 7), (26, 146, 5), (40, 84, 5.5), (40, 176, 6.5), (60, 58, 4.5), (62, 200, 4.5)]:
        d.add(circle(x, y, r, fill=SKIN_DARK, opacity=0.55))
        d.add(circle(x - r * 0.3, y - r * 0.3, r * 0.4, fill="#ffffff", opacity=0.35))
    d.add(gloss_streak(d, 62, 70, 34, 12, rot=-40, op=0.55))
    d.add(gloss_streak(d, 176, 100, 16, 7, rot=-35, op=0.6))
    save(d, "Shooter", "shooter_body")


def ring():
    """The socket on the frog's back that holds the next marble (at PreparePoint)."""
    d = Doc(S, S)
    bx, by = BACK
    g = d.linear(bx - 56, by - 56, bx + 56, by + 56, [(0, "#fff6c0"), (35, GOLD), (80, GOLD_DARK), (100, "#6a3a00")])
    d.add(circle(bx, by, 54, fill=d.radial(bx + 6, by + 8, 54, [(0, "#0a3a28", 0.5), (80, "#0a3a28", 0.75),
                                                              (100, "#0a3a28", 0.9)])))
    d.add(circle(bx, by, 53, fill="none", stroke=LINE, stroke_width=16))
    d.add(circle(bx, by, 53, fill="none", stroke=g, stroke_width=10))
    d.add(path("M%s %s A53 53 0 0 1 %s %s" % (f(bx - 48), f(by - 22), f(bx + 10), f(by - 52)), fill="none",
               stroke="#ffffff", stroke_width=2.5, stroke_linecap="round", opacity=0.85))
    for k in range(4):
        a = math.radians(k * 90 + 45)
        x, y = bx + 53 * math.cos(a), by + 53 * math.sin(a)
        d.add(circle(x, y, 5, fill="#39d0ff", stroke="#0a4a6a", stroke_width=1.6))
        d.add(circle(x - 1.5, y - 1.5, 1.5, fill="#ffffff"))
    save(d, "Shooter", "shooter_ring")


def _eye_base(d, x, y):
    g = d.radial(x - 6, y - 8, 28, [(0, SKIN_LIGHT), (60, SKIN), (100, SKIN_DARK)])
    return [circle(x, y, 26, fill=g, stroke=LINE, stroke_width=4)]


def face(kind):
    d = Doc(S, S)
    hx, hy, hr = HEAD
    eyes = [(hx - 8, hy - 38), (hx - 8, hy + 38)]
    for (x, y) in eyes:
        for it in _eye_base(d, x, y):
            d.add(it)
        if kind == "idle":
            d.add(circle(x + 2, y, 20, fill="#ffffff", stroke=LINE, stroke_width=2.5))
            d.add(circle(x + 9, y, 12, fill=d.radial(x + 6, y - 3, 13, [(0, "#5a4a8a"), (100, "#120a22")])))
            d.add(circle(x + 5, y - 5, 5, fill="#ffffff"))
            d.add(circle(x + 13, y + 5, 2.2, fill="#ffffff"))
        elif kind == "blink":
            d.add(path("M%s %s Q%s %s %s %s" % (f(x - 12), f(y), f(x + 2), f(y + 12 if y > hy else y - 12), f(x + 16), f(y)),
                       fill="none", stroke=LINE, stroke_width=4.5, stroke_linecap="round"))
            d.add(path("M%s %s Q%s %s %s %s" % (f(x - 12), f(y), f(x + 2), f(y + 12 if y > hy else y - 12), f(x + 16), f(y)),
                       fill="none", stroke="#ffffff", stroke_width=1.5, stroke_linecap="round", opacity=0.6,
                       transform="translate(-1 -2)"))
        elif kind == "shoot":
            # squeezed happy eyes
            d.add(path("M%s %s Q%s %s %s %s" % (f(x - 12), f(y + 4), f(x + 2), f(y - 14), f(x + 16), f(y + 4)),
                       fill="none", stroke=LINE, stroke_width=5, stroke_linecap="round"))
    # cheeks
    for (x, y) in [(hx + 22, hy - 38), (hx + 22, hy + 38)]:
        d.add(ellipse(x, y, 9, 6, fill="#ff8fb0", opacity=0.75 if kind != "shoot" else 0.95))
    if kind == "idle" or kind == "blink":
        d.add(path("M%s %s Q%s %s %s %s" % (f(hx + 32), f(hy - 16), f(hx + 44), f(hy), f(hx + 32), f(hy + 16)), fill="none",
                   stroke=LINE, stroke_width=4, stroke_linecap="round"))
    else:
        # a puffed "pah!" mouth as it spits the marble
        d.add(ellipse(hx + 34, hy, 10, 16, fill="#7a1a3a", stroke=LINE, stroke_width=4))
        d.add(ellipse(hx + 33, hy + 5, 5, 7, fill="#ff6f8a"))
        for (x, y, r) in [(hx + 50, hy - 40, 4), (hx + 54, hy + 38, 3.5)]:
            d.add(path(rounded_star(x, y, r * 2, r * 0.6, n=4, rot=0, round_=0.1), fill="#ffffff", opacity=0.9))
    save(d, "Shooter", "shooter_face_%s" % kind)


def make():
    body()
    ring()
    for k in ("idle", "blink", "shoot"):
        face(k)
