"""Shared drawing helpers for the sprite generator.

Every sprite is one SVG document restricted to what the game's SVG reader draws well: paths,
circles, ellipses, rects, linear and radial gradients in user-space units with percentage stops,
opacity and strokes. No filters, masks, patterns, text or stylesheets.
"""

import math
import os

OUT_ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "assets", "GameMain", "Sprites"))

# ---------------------------------------------------------------- colours


def hex2rgb(h):
    h = h.lstrip("#")
    if len(h) == 3:
        h = "".join(c * 2 for c in h)
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def rgb2hex(c):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in c)


def mix(a, b, t):
    ca, cb = hex2rgb(a), hex2rgb(b)
    return rgb2hex(tuple(ca[i] + (cb[i] - ca[i]) * t for i in range(3)))


def lighten(c, t):
    return mix(c, "#ffffff", t)


def darken(c, t):
    return mix(c, "#000000", t)


def f(v):
    """Short number formatting for coordinates."""
    if isinstance(v, str):
        return v
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


# ---------------------------------------------------------------- document


class Doc:
    """One SVG file. `w`, `h` are its pixel size at the 1080x1920 reference; the viewBox may differ."""

    def __init__(self, w, h, vw=None, vh=None):
        self.w, self.h = w, h
        self.vw = vw if vw is not None else w
        self.vh = vh if vh is not None else h
        self.defs = []
        self.body = []
        self._n = 0

    def _id(self, p):
        self._n += 1
        return "%s%d" % (p, self._n)

    @staticmethod
    def _stops(stops):
        out = []
        for st in stops:
            off, col = st[0], st[1]
            op = st[2] if len(st) > 2 else 1
            a = ' stop-opacity="%s"' % f(op) if op != 1 else ""
            out.append('<stop offset="%s%%" stop-color="%s"%s/>' % (f(off), col, a))
        return "".join(out)

    def radial(self, cx, cy, r, stops, sx=None, sy=None, rot=0):
        """Radial gradient in user space; sx/sy make it elliptical, rot turns the ellipse (degrees)."""
        gid = self._id("r")
        if sx is None and sy is None and rot == 0:
            self.defs.append('<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="%s" cy="%s" r="%s">%s'
                             '</radialGradient>' % (gid, f(cx), f(cy), f(r), self._stops(stops)))
        else:
            sx = sx if sx is not None else r
            sy = sy if sy is not None else r
            self.defs.append('<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="0" cy="0" r="1" '
                             'gradientTransform="translate(%s %s) rotate(%s) scale(%s %s)">%s</radialGradient>'
                             % (gid, f(cx), f(cy), f(rot), f(sx), f(sy), self._stops(stops)))
        return "url(#%s)" % gid

    def linear(self, x1, y1, x2, y2, stops):
        gid = self._id("l")
        self.defs.append('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="%s" y1="%s" x2="%s" y2="%s">%s'
                         '</linearGradient>' % (gid, f(x1), f(y1), f(x2), f(y2), self._stops(stops)))
        return "url(#%s)" % gid

    def add(self, s):
        self.body.append(s)

    def text(self):
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %s %s">\n'
                '<defs>%s</defs>\n%s\n</svg>\n' % (self.w, self.h, f(self.vw), f(self.vh),
                                                     "\n".join(self.defs), "\n".join(self.body)))


WRITTEN = []


def save(doc, group, name):
    d = os.path.join(OUT_ROOT, group)
    os.makedirs(d, exist_ok=True)
    p = os.path.join(d, name + ".svg")
    with open(p, "w") as fh:
        fh.write(doc.text())
    WRITTEN.append((group, name))


# ---------------------------------------------------------------- primitives


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        out.append('%s="%s"' % (k, f(v)))
    return " ".join(out)


def circle(cx, cy, r, **kw):
    return '<circle cx="%s" cy="%s" r="%s" %s/>' % (f(cx), f(cy), f(r), attrs(**kw))


def ellipse(cx, cy, rx, ry, rot=0, **kw):
    t = ' transform="rotate(%s %s %s)"' % (f(rot), f(cx), f(cy)) if rot else ""
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" %s%s/>' % (f(cx), f(cy), f(rx), f(ry), attrs(**kw), t)


def rect(x, y, w, h, rx=0, **kw):
    r = ' rx="%s" ry="%s"' % (f(rx), f(rx)) if rx else ""
    return '<rect x="%s" y="%s" width="%s" height="%s"%s %s/>' % (f(x), f(y), f(w), f(h), r, attrs(**kw))


def path(d, **kw):
    return '<path d="%s" %s/>' % (d, attrs(**kw))


def group(items, transform=None, opacity=None):
    a = ""
    if transform:
        a += ' transform="%s"' % transform
    if opacity is not None:
        a += ' opacity="%s"' % f(opacity)
    return "<g%s>%s</g>" % (a, "".join(items))


def poly(pts, close=True):
    d = "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in pts)
    return d + (" Z" if close else "")


def smooth_closed(pts, tension=0.5):
    """Closed Catmull-Rom curve through pts, as cubic Bezier path data."""
    n = len(pts)
    d = "M%s %s" % (f(pts[0][0]), f(pts[0][1]))
    for i in range(n):
        p0, p1, p2, p3 = pts[(i - 1) % n], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 3, p1[1] + (p2[1] - p0[1]) * tension / 3)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 3, p2[1] - (p3[1] - p1[1]) * tension / 3)
        d += " C%s %s %s %s %s %s" % (f(c1[0]), f(c1[1]), f(c2[0]), f(c2[1]), f(p2[0]), f(p2[1]))
    return d + " Z"


def smooth_open(pts, tension=0.5):
    n = len(pts)
    d = "M%s %s" % (f(pts[0][0]), f(pts[0][1]))
    for i in range(n - 1):
        p0, p1, p2 = pts[max(i - 1, 0)], pts[i], pts[i + 1]
        p3 = pts[min(i + 2, n - 1)]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 3, p1[1] + (p2[1] - p0[1]) * tension / 3)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 3, p2[1] - (p3[1] - p1[1]) * tension / 3)
        d += " C%s %s %s %s %s %s" % (f(c1[0]), f(c1[1]), f(c2[0]), f(c2[1]), f(p2[0]), f(p2[1]))
    return d


def star_pts(cx, cy, ro, ri, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        a = math.radians(rot + i * 180.0 / n)
        r = ro if i % 2 == 0 else ri
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rounded_star(cx, cy, ro, ri, n=5, rot=-90, round_=0.18):
    """A star with softly rounded tips: quadratic corners at each point."""
    pts = star_pts(cx, cy, ro, ri, n, rot)
    m = len(pts)
    d = ""
    for i in range(m):
        p, q, r = pts[i - 1], pts[i], pts[(i + 1) % m]
        a = (q[0] + (p[0] - q[0]) * round_, q[1] + (p[1] - q[1]) * round_)
        b = (q[0] + (r[0] - q[0]) * round_, q[1] + (r[1] - q[1]) * round_)
        d += ("M" if i == 0 else " L") + "%s %s Q%s %s %s %s" % (f(a[0]), f(a[1]), f(q[0]), f(q[1]), f(b[0]), f(b[1]))
    return d + " Z"


def heart_path(cx, cy, s):
    """Heart of width about 2s centred on (cx, cy)."""
    return ("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
        f(cx), f(cy + 0.95 * s),
        f(cx - 0.35 * s), f(cy + 0.65 * s), f(cx - 1.05 * s), f(cy + 0.2 * s), f(cx - 1.0 * s), f(cy - 0.3 * s),
        f(cx - 0.95 * s), f(cy - 0.85 * s), f(cx - 0.25 * s), f(cy - 0.95 * s), f(cx), f(cy - 0.45 * s),
        f(cx + 0.25 * s), f(cy - 0.95 * s), f(cx + 0.95 * s), f(cy - 0.85 * s), f(cx + 1.0 * s), f(cy - 0.3 * s),
        f(cx + 1.05 * s), f(cy + 0.2 * s), f(cx + 0.35 * s), f(cy + 0.65 * s), f(cx), f(cy + 0.95 * s)))


def arc_pts(cx, cy, r, a0, a1, n=16):
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


# ---------------------------------------------------------------- shading recipes (light from top-left)


def soft_shadow(doc, cx, cy, rx, ry, strength=0.35, color="#1a1030"):
    g = doc.radial(cx, cy, 1, [(0, color, strength), (55, color, strength * 0.6), (100, color, 0)], sx=rx, sy=ry)
    return ellipse(cx, cy, rx, ry, fill=g)


def glossy_ball(doc, cx, cy, r, base, light=None, dark=None, outline=None, outline_w=None, shine=1.0):
    """A shiny sphere: body gradient lit from the top-left, coloured outline, specular spot, bounce light."""
    light = light or lighten(base, 0.55)
    dark = dark or darken(base, 0.45)
    outline = outline or darken(base, 0.6)
    ow = outline_w if outline_w is not None else r * 0.06
    body = doc.radial(cx - r * 0.3, cy - r * 0.35, r * 1.45,
                      [(0, light), (28, lighten(base, 0.12)), (62, base), (88, dark), (100, darken(dark, 0.2))])
    out = [circle(cx, cy, r, fill=body, stroke=outline, stroke_width=ow)]
    # bounce light along the lower-right rim
    bounce = doc.radial(cx + r * 0.35, cy + r * 0.45, r * 0.7,
                        [(0, lighten(base, 0.45), 0.55), (100, lighten(base, 0.45), 0)])
    out.append(ellipse(cx + r * 0.3, cy + r * 0.42, r * 0.5, r * 0.28, rot=-38, fill=bounce))
    out += specular(doc, cx, cy, r, shine)
    return out


def specular(doc, cx, cy, r, strength=1.0):
    hx, hy = cx - r * 0.36, cy - r * 0.42
    g = doc.radial(hx, hy, 1, [(0, "#ffffff", 0.95 * strength), (45, "#ffffff", 0.55 * strength),
                               (100, "#ffffff", 0)], sx=r * 0.42, sy=r * 0.27, rot=-35)
    dot = doc.radial(hx - r * 0.05, hy - r * 0.02, r * 0.12, [(0, "#ffffff", strength), (100, "#ffffff", 0)])
    return [ellipse(hx, hy, r * 0.42, r * 0.27, rot=-35, fill=g), circle(hx - r * 0.05, hy - r * 0.02, r * 0.12, fill=dot)]


def glossy_blob(doc, d, bbox, base, light=None, dark=None, outline=None, ow=3, gloss=True):
    """Any closed shape with the house shading: top-left light, bottom-right dark, coloured outline."""
    x0, y0, x1, y1 = bbox
    w, h = x1 - x0, y1 - y0
    light = light or lighten(base, 0.5)
    dark = dark or darken(base, 0.35)
    outline = outline or darken(base, 0.6)
    g = doc.radial(x0 + w * 0.32, y0 + h * 0.28, max(w, h) * 0.95,
                   [(0, light), (40, base), (85, dark), (100, darken(dark, 0.15))])
    out = [path(d, fill=g, stroke=outline, stroke_width=ow, stroke_linejoin="round")]
    if gloss:
        out.append(gloss_streak(doc, x0 + w * 0.3, y0 + h * 0.24, w * 0.26, h * 0.12))
    return out


def gloss_streak(doc, cx, cy, rx, ry, rot=-30, op=0.8):
    g = doc.radial(cx, cy, 1, [(0, "#ffffff", op), (60, "#ffffff", op * 0.45), (100, "#ffffff", 0)], sx=rx, sy=ry, rot=rot)
    return ellipse(cx, cy, rx, ry, rot=rot, fill=g)


def glow(doc, cx, cy, r, color, op=0.8):
    g = doc.radial(cx, cy, r, [(0, color, op), (35, color, op * 0.55), (100, color, 0)])
    return circle(cx, cy, r, fill=g)


# ---------------------------------------------------------------- the six islands

AREAS = {
    1: dict(name="Meadow Isle", ground="#7fd05a", ground2="#5bb544", deep="#2f7a2a", accent="#ff7eb6", accent2="#ffe14d",
            rail="#c8864a", rail_light="#f2c48a", rail_dark="#6e3e1a", channel="#8a5a32", sky="#bff0ff"),
    2: dict(name="Coral Beach", ground="#f7df9e", ground2="#ecc97a", deep="#1fb8c8", accent="#ff8a7a", accent2="#4fe0e8",
            rail="#c8a83a", rail_light="#fff0a0", rail_dark="#5a4a10", channel="#3cc8d4", sky="#9ff0ff"),
    3: dict(name="Jungle Ruins", ground="#3f9a44", ground2="#2f7f38", deep="#174a22", accent="#ffb22e", accent2="#ff5e7a",
            rail="#9aa88a", rail_light="#d8e2c4", rail_dark="#4a5440", channel="#4e4030", sky="#a8f0b0"),
    4: dict(name="Frost Peak", ground="#e8f6ff", ground2="#c8e6fa", deep="#5a9ad8", accent="#7ad4ff", accent2="#b48aff",
            rail="#a8dcff", rail_light="#ffffff", rail_dark="#3a7ab8", channel="#6aaee0", sky="#dff4ff"),
    5: dict(name="Sunset Canyon", ground="#f4b26a", ground2="#e6924e", deep="#a24a2a", accent="#ffd23a", accent2="#4ac0a0",
            rail="#d8784a", rail_light="#ffc49a", rail_dark="#7a2e16", channel="#a85a36", sky="#ffd8a8"),
    6: dict(name="Ember Volcano", ground="#5a3e48", ground2="#44303a", deep="#22161e", accent="#ff6a1a", accent2="#ffc23a",
            rail="#5e5058", rail_light="#9a8a92", rail_dark="#201418", channel="#2a1c22", sky="#ffb07a"),
}
