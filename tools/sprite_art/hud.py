"""In-level screen pieces: switch track and knob, booster slot, count badge, price tag, energy meter,
pointer hand, tick marks for the target display."""

from common import Doc, save, circle, ellipse, rect, path, poly, darken, lighten, glossy_ball, gloss_streak, glow

NAVY = "#1b2450"


def switch_track(on):
    """230x96 pill; the knob slides 65 px either side of the centre."""
    d = Doc(230, 96)
    base = ("#4fd02a", "#1f8a1a") if on else ("#9aa0bc", "#5a6080")
    d.add(rect(3, 7, 224, 86, rx=43, fill=darken(base[1], 0.4)))
    body = d.linear(0, 3, 0, 89, [(0, base[1]), (45, base[0]), (100, lighten(base[0], 0.2))])
    d.add(rect(3, 3, 224, 84, rx=42, fill=body, stroke=NAVY, stroke_width=5))
    d.add(rect(16, 12, 198, 16, rx=8, fill="#ffffff", opacity=0.3))
    save(d, "UI", "switch_on" if on else "switch_off")


def switch_knob():
    d = Doc(96, 96)
    d.add(circle(48, 53, 40, fill="#0a1838", opacity=0.3))
    for it in glossy_ball(d, 48, 48, 40, "#fffdf4", outline=NAVY, outline_w=5, shine=0.6):
        d.add(it)
    save(d, "UI", "switch_knob")


def skill_slot():
    """The round seat of a booster button, 160x160."""
    d = Doc(160, 160)
    d.add(circle(80, 86, 72, fill="#0a1838", opacity=0.35))
    rim = d.linear(0, 8, 0, 152, [(0, "#7ad8ff"), (50, "#3aa0f0"), (100, "#1f6ac8")])
    d.add(circle(80, 80, 72, fill=rim, stroke=NAVY, stroke_width=5))
    inner = d.radial(70, 60, 70, [(0, "#fffdf4"), (100, "#f3dca8")])
    d.add(circle(80, 80, 56, fill=inner, stroke="#1f5aa8", stroke_width=4))
    d.add(ellipse(80, 36, 40, 12, fill="#ffffff", opacity=0.45))
    save(d, "UI", "skill_slot")


def count_badge(name, base):
    d = Doc(64, 64)
    for it in glossy_ball(d, 32, 32, 28, base, outline=darken(base, 0.6), outline_w=4, shine=0.5):
        d.add(it)
    save(d, "UI", name)


def price_tag():
    """A small rounded tag for a coin price, 160x56 (slice 28 px)."""
    d = Doc(160, 56)
    d.add(rect(2, 6, 156, 48, rx=24, fill="#0a1838", opacity=0.35))
    body = d.linear(0, 2, 0, 50, [(0, "#fff27a"), (55, "#ffc61a"), (100, "#d0860a")])
    d.add(rect(2, 2, 156, 48, rx=24, fill=body, stroke="#6a3a00", stroke_width=4))
    d.add(rect(12, 8, 136, 12, rx=6, fill="#ffffff", opacity=0.45))
    save(d, "UI", "price_tag")


def energy_meter():
    """The energy meter: a tall glass tube (96x200) and its liquid (80x170) that rises inside."""
    d = Doc(96, 200)
    d.add(rect(4, 8, 88, 188, rx=40, fill="#0a1838", opacity=0.35))
    d.add(rect(4, 4, 88, 188, rx=40, fill="#2a1a50", stroke="#120a2a", stroke_width=5))
    d.add(rect(16, 16, 14, 160, rx=7, fill="#ffffff", opacity=0.14))
    save(d, "UI", "energy_tube")
    d = Doc(80, 170)
    body = d.linear(0, 0, 80, 0, [(0, "#6a1ac8"), (45, "#c04cff"), (100, "#ffb8ff")])
    d.add(rect(2, 2, 76, 166, rx=36, fill=body, stroke="#3a0a78", stroke_width=3))
    d.add(rect(14, 10, 12, 148, rx=6, fill="#ffffff", opacity=0.5))
    save(d, "UI", "energy_liquid")
    d = Doc(200, 200)
    d.add(glow(d, 100, 100, 96, "#ff7aff", op=0.9))
    save(d, "UI", "energy_glow")


def energy_button():
    d = Doc(128, 128)
    d.add(circle(64, 70, 56, fill="#0a1838", opacity=0.35))
    for it in glossy_ball(d, 64, 64, 56, "#c04cff", outline="#3a0a78", outline_w=5, shine=0.5):
        d.add(it)
    bolt = poly([(70, 22), (40, 70), (60, 70), (52, 106), (88, 54), (66, 54), (76, 22)])
    d.add(path(bolt, fill="#fff27a", stroke="#6a3a00", stroke_width=4, stroke_linejoin="round"))
    d.add(gloss_streak(d, 48, 38, 14, 6, op=0.8))
    save(d, "UI", "energy_button")


def pointer_hand():
    d = Doc(96, 120)
    finger = ("M40 8 C48 8 52 14 52 22 L52 58 L60 56 C66 55 70 58 70 64 L78 63 C84 63 88 67 88 73 "
              "L88 96 C88 108 78 116 64 116 L48 116 C36 116 28 110 22 100 L10 78 C7 72 10 66 16 66 "
              "C21 66 24 69 28 74 L28 22 C28 14 32 8 40 8 Z")
    d.add(path(finger, fill="#ffffff", stroke=NAVY, stroke_width=5, stroke_linejoin="round"))
    d.add(path("M52 58 L52 78 M70 64 L70 80", fill="none", stroke=NAVY, stroke_width=3, stroke_linecap="round"))
    save(d, "UI", "pointer_hand")


def guide_arrow():
    # Points down at the place a guide explains.
    d = Doc(80, 100)
    d.add(path("M24 6 L56 6 L56 52 L74 52 L40 94 L6 52 L24 52 Z", fill="#ffd23c", stroke=NAVY,
               stroke_width=5, stroke_linejoin="round"))
    d.add(path("M32 14 L32 56", fill="none", stroke="#fff3b0", stroke_width=5, stroke_linecap="round"))
    save(d, "UI", "guide_arrow")


def guide_ring():
    # Rings the spot a guide asks the player to touch.
    d = Doc(200, 200)
    d.add(circle(100, 100, 88, fill="none", stroke="#ffd23c", stroke_width=10))
    d.add(circle(100, 100, 76, fill="none", stroke="#ffffff", stroke_width=4, opacity="0.8"))
    save(d, "UI", "guide_ring")


def make():
    switch_track(True)
    switch_track(False)
    switch_knob()
    skill_slot()
    count_badge("badge_count", "#f23a4a")
    count_badge("badge_add", "#3fd06a")
    price_tag()
    energy_meter()
    energy_button()
    pointer_hand()
    guide_arrow()
    guide_ring()
