#!/usr/bin/env python3
"""Writes the entity templates under assets/GameMain/Entities/ (balls, shooter, seats, rail, grass,
effects, floating scores, light bugs, rule markers, boosters).

Run: python3 tools/entity_templates/make_entities.py

Change this file and run it again rather than editing a template by hand. Sizes are world units
(96 px of art = 1 unit); a ball is drawn at the chain's scale 0.47, so its parts are sized in the
ball's own units (world / 0.47). Draw order of the board: ground below 0 (grass -40, rail -34..-28,
seats -26, shooter -9..-6), balls 0..8, effects 40 and up, floating texts 100 and up.
"""

import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "GameMain", "Entities")

BALL_SCALE = 0.47
K = 1 / BALL_SCALE  # world units to ball units

COLOURS = {
    # name: (type id, base, light, dark)
    "blue": (1, "#2b8dff", "#bfe8ff", "#0b3fae"),
    "green": (2, "#35c23f", "#d2ffa6", "#0f7424"),
    "red": (3, "#f2313d", "#ffc0b5", "#9a0c1f"),
    "orange": (4, "#ff8a12", "#ffe2a8", "#bf4a00"),
    "yellow": (5, "#ffd21a", "#fffbd0", "#d08800"),
    "purple": (6, "#a247ef", "#efd0ff", "#55169e"),
}
LAVA = ("#ff5a16", "#ffd27a", "#5a1606")

WRITTEN = []


def r3(v):
    return round(v, 4)


def node(name, position=None, rotation=None, scale=None, layer=None, active=None, components=None,
         children=None, comment=None):
    n = {"name": name}
    if comment:
        n["comment"] = comment
    if active is not None:
        n["active"] = active
    if layer is not None:
        n["layer"] = layer
    if position is not None:
        n["position"] = [r3(v) for v in position]
    if rotation is not None:
        n["rotation"] = rotation
    if scale is not None:
        n["scale"] = r3(scale) if isinstance(scale, (int, float)) else [r3(v) for v in scale]
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def sprite(name, order, size=None, color=None, blend=None):
    c = {"type": "SpriteRenderer", "sprite": name, "sortingOrder": order}
    if size is not None:
        c["size"] = [r3(size), r3(size)] if isinstance(size, (int, float)) else [r3(v) for v in size]
    if color:
        c["color"] = color
    if blend:
        c["blend"] = blend
    return c


def alpha(hex_colour, a):
    """#rrggbb with an alpha 0..1 as #rrggbbaa."""
    return hex_colour[:7] + "%02x" % int(round(a * 255))


def particles(order, sprite_name="", blend=None, **settings):
    c = {"type": "ParticleEmitter", "sprite": sprite_name, "sortingOrder": order}
    if blend:
        c["blend"] = blend
    defaults = {"loop": False, "duration": 1.0, "spread": 360, "endSizeScale": 0.5}
    for k, v in defaults.items():
        settings.setdefault(k, v)
    for k, v in settings.items():
        c[k] = r3(v) if isinstance(v, float) else v
    return c


def clip(name, length, tracks, events=None):
    c = {"name": name, "length": length, "tracks": tracks}
    if events:
        c["events"] = events
    return c


def track(path, prop, keys, interpolation=None):
    t = {"path": path, "property": prop, "keys": [[r3(k[0]), r3(k[1]) if not isinstance(k[1], str) else k[1]]
                                                 for k in keys]}
    if interpolation:
        t["interpolation"] = interpolation
    return t


def animator(states, default=None, update_mode=None):
    a = {"type": "Animator", "states": states}
    if default:
        a["defaultState"] = default
    if update_mode:
        a["updateMode"] = update_mode
    return a


def state(name, c, loop=False, speed=None):
    s = {"name": name, "loop": loop, "clip": c}
    if speed is not None:
        s["speed"] = speed
    return s


def set_layer(n, layer):
    n["layer"] = layer
    for c in n.get("children", []):
        set_layer(c, layer)


def write(rel, tree):
    # A camera sees a renderer by its own object's layer: every node of a template shares the root's.
    set_layer(tree, tree.get("layer", 0))
    path = os.path.join(ROOT, rel + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(tree, f, indent=2)
        f.write("\n")
    WRITTEN.append(rel)


# ---------------------------------------------------------------------------------------------
# Balls

def cover_children():
    """Cover sprites the ball logic fills from its record, and the anchors of riders."""
    s = 1.0 * K
    return [
        node("Ice", position=[0, 0, -0.01], components=[sprite("", 4, s)]),
        node("Tengman", position=[0, 0, -0.02], components=[sprite("", 5, s)]),
        node("Mask", position=[0, 0, -0.03], components=[sprite("", 6, s)]),
        node("LightBug", position=[0.3 * K, 0.3 * K, -0.04],
             comment="the light bug riding on the ball is parented here"),
        node("BulletTailRoot", position=[0, 0, 0.02], comment="the trail of a fired ball is parented here"),
        node("Rule", position=[-0.3 * K, 0.3 * K, -0.05], comment="a chain rule marker is parented here"),
    ]


def show_bullet_animation():
    # A squash and stretch along the sphere's up axis, which the ball turns to the shot direction.
    return animator([state("ShowBulletAnimation", clip("ShowBulletAnimation", 0.23, [
        track("", "localScale.y", [[0, 0.8], [0.06, 1.2], [0.14, 0.92], [0.23, 1.0]]),
        track("", "localScale.x", [[0, 1.1], [0.06, 0.88], [0.14, 1.05], [0.23, 1.0]]),
    ]))])


def ball_root(name, sphere, extra=None, comment=None):
    children = [node("Shadow", position=[0, 0, 0.05], components=[sprite("ball_shadow", 0, 1.1667 * K)]), sphere]
    children += extra or []
    children += cover_children()
    return node(name, layer=0, comment=comment, components=[
        {"type": "CircleCollider2D", "radius": r3(0.48 * K), "tag": "BallCollider", "isTrigger": True,
         "comment": "0.48 world units at the shown scale 0.47: touching balls touch"},
    ], children=children)


def mesh_sphere(texture):
    c = {"type": "MeshRenderer", "mesh": "sphere", "radius": r3(0.479 * K), "segments": 20, "rings": 14,
         "wrapU": True, "sortingOrder": 1}
    if texture:
        c["sprite"] = texture
    return node("Sphere", components=[c, show_bullet_animation()])


def sprite_sphere(name):
    return node("Sphere", components=[sprite(name, 1, 1.0 * K), show_bullet_animation()])


def highlight():
    return node("Highlight", position=[0, 0, -0.005], components=[sprite("ball_highlight", 2, 1.0 * K)],
                comment="stays put while the sphere rolls under it")


def colour_symbol():
    return node("Symbol", position=[0, 0, -0.006], active=False, components=[sprite("ball_symbol_blue", 3, 0.5 * K)],
                comment="shown with the colour-blind setting: the logic picks the colour's symbol")


def make_balls():
    write("Ball", ball_root("Ball", mesh_sphere("ball_blue_surface"), [highlight(), colour_symbol()],
                            comment="colour balls 1-6 and the lava ball 9: the logic sets the sphere's surface"))
    write("QuestionBall", ball_root("QuestionBall", mesh_sphere(None), [
        highlight(),
        node("Question", position=[0, 0, -0.007], components=[sprite("ball_question", 3, 1.0 * K)],
             comment="removed when the ball takes a colour"),
    ]))
    write("BirdBall", ball_root("BirdBall", sprite_sphere("ball_bird")))
    write("FairyBall", ball_root("FairyBall", sprite_sphere("ball_fairy"), [
        node("Sparkle", components=[particles(7, "star_particle", "Additive", loop=True, duration=1.0, burstCount=0,
                                              rateOverTime=3.0, lifetimeMin=0.5, lifetimeMax=0.8, speedMin=0.1,
                                              speedMax=0.3, shapeRadius=0.45, startSizeMin=0.12,
                                              startSizeMax=0.2, endSizeScale=0.2, maxParticles=8,
                                              startColor="#fff3b0ff", endColor="#ffb0f000")]),
    ]))
    write("SharpBall", ball_root("SharpBall", sprite_sphere("ball_sharp")))
    write("TrailBombBall", ball_root("TrailBombBall", sprite_sphere("ball_trailbomb"), [
        node("Fuse", position=[0.3 * K, 0.34 * K, -0.01], components=[
            particles(7, "spark", "Additive", loop=True, duration=1.0, burstCount=0, rateOverTime=14.0,
                      lifetimeMin=0.15, lifetimeMax=0.3, speedMin=0.4, speedMax=1.0, direction=60, spread=90,
                      startSizeMin=0.12, startSizeMax=0.22, endSizeScale=0.2, maxParticles=12,
                      startColor="#fff6a0ff", endColor="#ff6a1a00")]),
    ]))
    write("BubbleBall", ball_root("BubbleBall", sprite_sphere("ball_bubble")))


# ---------------------------------------------------------------------------------------------
# Shooter and seats

def make_shooter():
    face_idle = clip("idle", 3.2, [track("", "sprite", [[0, "shooter_face_idle"], [2.9, "shooter_face_blink"],
                                                         [3.05, "shooter_face_idle"]])])
    face_shoot = clip("face", 0.35, [track("", "sprite", [[0, "shooter_face_shoot"], [0.3, "shooter_face_idle"]])])
    energy = node("EnergyBullet", active=False, comment="the energy shot; copied under EnergyRoot when loaded",
                  components=[{"type": "PolygonCollider2D", "isTrigger": True,
                               "points": [[0.6, 0], [0.42, 0.42], [0, 0.6], [-0.42, 0.42], [-0.6, 0],
                                          [-0.42, -0.42], [0, -0.6], [0.42, -0.42]]}],
                  children=[
                      node("Glow", components=[particles(10, "", "Additive", loop=True, duration=0.5, burstCount=1,
                                                          burstTime=0.0, rateOverTime=6.0, lifetimeMin=0.35,
                                                          lifetimeMax=0.45, speedMin=0, speedMax=0,
                                                          startSizeMin=1.6, startSizeMax=1.8, endSizeScale=1.2,
                                                          worldSpace=False, maxParticles=8,
                                                          startColor="#ffe680c0", endColor="#ff9a2000")]),
                      node("Core", position=[0, 0, -0.01], components=[sprite("ring_burst", 11, 1.1, "#fff2a8ff")]),
                      node("Sparks", components=[particles(12, "spark", "Additive", loop=True, duration=1.0,
                                                           burstCount=0, rateOverTime=30.0, lifetimeMin=0.2,
                                                           lifetimeMax=0.4, speedMin=0.5, speedMax=1.5,
                                                           shapeRadius=0.4, startSizeMin=0.15, startSizeMax=0.3,
                                                           endSizeScale=0.2, maxParticles=16,
                                                           startColor="#fffbd0ff", endColor="#ffb02000")]),
                  ])
    art = node("Shooter", components=[{"type": "CircleCollider2D", "radius": 1.15, "tag": "ShooterCollider",
                                       "isTrigger": True}], children=[
        node("Shadow", position=[0.1, -0.15, 0.05], components=[sprite("ball_shadow", -9, 3.0)]),
        node("Body", components=[sprite("shooter_body", -8)]),
        node("Ring", position=[0, 0, -0.01], components=[sprite("shooter_ring", -7)]),
        node("FaceRoot", position=[0, 0, -0.02], children=[
            node("Face_Animation", components=[sprite("shooter_face_idle", -6),
                                               animator([state("idle", face_idle, loop=True),
                                                         state("face", face_shoot)], default="idle")]),
        ]),
    ])
    write("Shooter", node("Shooter", layer=1, comment="faces +x; the logic turns its right axis to the aim",
                          children=[node("Shooter", children=[
                              node("ShooterPoint", position=[1.15, 0, -0.3], comment="the current ball"),
                              node("PreparePoint", position=[-0.375, 0, -0.1], comment="the next ball, in the ring"),
                              node("EnergyRoot", position=[1.15, 0, -0.35], children=[energy]),
                              art,
                          ])]))

    write("ShooterSeat", node("ShooterSeat", layer=1, comment="the logic sets the seat sprite of the area",
                              children=[node("ShooterSeat", children=[
                                  node("ShooterSeat", components=[sprite("seat_1", -26)]),
                                  node("Collider", components=[{"type": "CircleCollider2D", "radius": 0.95,
                                                                "tag": "ShooterSeatCollider", "isTrigger": True}],
                                       comment="its grandparent is the seat: a tap moves the shooter there"),
                              ])]))


# ---------------------------------------------------------------------------------------------
# Rail and grass

def make_rail():
    line = {"type": "LineRenderer", "sprite": "rail_1", "width": 1.333, "textureMode": "Tile", "tileLength": 5.333,
            "sortingOrder": -30}
    under = dict(line, sortingOrder=-34, color="#80809aff")
    # The tunnel's mouth is 0.25 units right of the sprite's centre: set back so it opens on the first point.
    start = [node("start_%d" % a, position=[-0.25, 0], active=(a == 1), components=[sprite("rail_start_%d" % a, -28)])
             for a in range(1, 7)]
    write("RenderLine", node("RenderLine", layer=0, comment="the logic lays the strips, the bridges and the markers",
                             children=[
                                 node("Line", components=[line]),
                                 node("UnderLine", active=False, components=[under],
                                      comment="settings of the dim stretches under a bridge"),
                                 node("Bridge", active=False, scale=[1.1, 1.3, 1], components=[sprite("bridge", -32)],
                                      comment="copied over each crossing, deck along the upper rail"),
                                 node("Start", children=start, comment="one marker per area, in area order"),
                                 node("End", components=[sprite("end", -28)], comment="the hole"),
                             ]))
    write("Grass", node("Grass", layer=0, components=[
        sprite("cross_1", -40),
        {"type": "CircleCollider2D", "radius": 0.4, "tag": "GrassCollier", "isTrigger": True},
    ]))


# ---------------------------------------------------------------------------------------------
# Effects

def effect(name, children, comment=None):
    return node(name, layer=0, comment=comment, children=children)


def glow(order, colour, size, life=0.22, grow=1.8, a=0.9):
    return node("Glow", components=[particles(order, "", "Additive", burstCount=1, lifetimeMin=life, lifetimeMax=life,
                                              speedMin=0, speedMax=0, startSizeMin=size, startSizeMax=size,
                                              endSizeScale=grow, maxParticles=1, startColor=alpha(colour, a),
                                              endColor=alpha(colour, 0))])


def ring(order, colour, size, grow, life=0.35, end_colour=None, name="Ring", blend=None):
    return node(name, components=[particles(order, "ring_burst", blend, burstCount=1, lifetimeMin=life,
                                            lifetimeMax=life, speedMin=0, speedMax=0, startSizeMin=size,
                                            startSizeMax=size, endSizeScale=grow, maxParticles=1,
                                            startColor=alpha(colour, 1), endColor=alpha(end_colour or colour, 0))])


def clear_boom(name, base, light, dark):
    return [
        glow(40, light, 1.2, a=0.7),
        node("Pop", components=[particles(41, "ball_" + name, None, burstCount=1, lifetimeMin=0.12, lifetimeMax=0.12,
                                          speedMin=0, speedMax=0, startSizeMin=0.96, startSizeMax=0.96,
                                          endSizeScale=1.45, maxParticles=1, startColor="#ffffffff",
                                          endColor="#ffffff00")],
             comment="the ball itself swells and fades"),
        ring(42, base, 0.8, 2.4, life=0.3, end_colour=light),
        node("Shards", components=[particles(43, "spark", None, burstCount=9, lifetimeMin=0.3, lifetimeMax=0.5,
                                             speedMin=3.0, speedMax=6.0, drag=4.0, startSizeMin=0.4,
                                             startSizeMax=0.6, endSizeScale=0.2, rotationMin=0, rotationMax=90,
                                             maxParticles=9, startColor=alpha(base, 1), endColor=alpha(base, 0))]),
        node("Drops", components=[particles(44, "", None, burstCount=12, lifetimeMin=0.35, lifetimeMax=0.6,
                                            speedMin=1.5, speedMax=4.0, drag=1.5, gravity=[0, -5],
                                            startSizeMin=0.2, startSizeMax=0.32, endSizeScale=0.3,
                                            maxParticles=12, startColor=alpha(base, 1), endColor=alpha(dark, 0))]),
        node("Stars", components=[particles(45, "star_particle", "Additive", burstCount=4, lifetimeMin=0.45,
                                            lifetimeMax=0.65, speedMin=0.8, speedMax=2.0, startSizeMin=0.25,
                                            startSizeMax=0.38, endSizeScale=0.3, angularVelocityMin=-200,
                                            angularVelocityMax=200, maxParticles=4, startColor="#ffffffff",
                                            endColor=alpha(light, 0))]),
    ]


def pieces(name, sprite_name, count, order=42, speed=(2.0, 4.0), life=(0.5, 0.8), size=(0.3, 0.45),
           gravity=-7.0, spin=360, colour="#ffffffff", end_colour="#ffffff00", blend=None, shape=0.15,
           end_scale=0.6, drag=0.5):
    return node(name, components=[particles(order, sprite_name, blend, burstCount=count, lifetimeMin=life[0],
                                            lifetimeMax=life[1], speedMin=speed[0], speedMax=speed[1], drag=drag,
                                            gravity=[0, gravity], startSizeMin=size[0], startSizeMax=size[1],
                                            endSizeScale=end_scale, rotationMin=0, rotationMax=360,
                                            angularVelocityMin=-spin, angularVelocityMax=spin, shapeRadius=shape,
                                            maxParticles=count, startColor=colour, endColor=end_colour)])


def puffs(name, count, colour, order=41, size=(0.5, 0.8), life=(0.5, 0.8), speed=(0.4, 1.2), rise=1.5,
          end_scale=1.8, shape=0.3, delay=0.0):
    return node(name, components=[particles(order, "smoke_puff", None, burstCount=count, burstTime=delay,
                                            lifetimeMin=life[0],
                                            lifetimeMax=life[1], speedMin=speed[0], speedMax=speed[1], drag=1.5,
                                            gravity=[0, rise], startSizeMin=size[0], startSizeMax=size[1],
                                            endSizeScale=end_scale, rotationMin=0, rotationMax=360,
                                            angularVelocityMin=-60, angularVelocityMax=60, shapeRadius=shape,
                                            maxParticles=count, startColor=alpha(colour, 0.85),
                                            endColor=alpha(colour, 0))])


def flipbook(name, frames, size, order, life):
    """A one-shot picture sequence: one particle per frame, each shown in turn."""
    children = []
    step = life / len(frames)
    for i, (frame, scale) in enumerate(frames):
        children.append(node("%s_%d" % (name, i + 1), components=[
            particles(order + i, frame, None, burstCount=1, burstTime=r3(i * step * 0.8), lifetimeMin=step * 1.6,
                      lifetimeMax=step * 1.6, speedMin=0, speedMax=0, startSizeMin=size * scale[0],
                      startSizeMax=size * scale[0], endSizeScale=scale[1] / scale[0], rotationMin=0,
                      rotationMax=360, maxParticles=1, startColor="#ffffffff", endColor="#ffffff00")]))
    return node(name, children=children)


def explosion(size, order=44, life=0.7):
    return flipbook("Blast", [("explosion_1", (0.6, 1.0)), ("explosion_2", (0.9, 1.2)), ("explosion_3", (1.0, 1.3)),
                              ("explosion_4", (1.1, 1.6))], size, order, life)


def make_effects():
    for name, (_, base, light, dark) in COLOURS.items():
        file = "zise" if name == "purple" else name
        write("Effect/ClearBoom/" + file, effect(file, clear_boom(name, base, light, dark),
                                                 comment="a %s ball bursts" % name))

    write("Effect/SpecialBall/tenman_ball", effect("tenman_ball", [
        glow(40, "#d2ffa6", 1.0, a=0.6),
        pieces("Vines", "vine_piece", 9, speed=(2.0, 4.0), size=(0.35, 0.5)),
        node("Sap", components=[particles(43, "", None, burstCount=8, lifetimeMin=0.3, lifetimeMax=0.5,
                                          speedMin=1.5, speedMax=3.0, gravity=[0, -4], startSizeMin=0.12,
                                          startSizeMax=0.2, maxParticles=8, startColor="#7be05aff",
                                          endColor="#2f7a2a00")]),
    ], comment="a vine layer is cut off"))

    write("Effect/SpecialBall/xuehua_ball", effect("xuehua_ball", [
        glow(40, "#bfe8ff", 1.3, a=0.8),
        ring(41, "#e8f6ff", 0.6, 2.4, end_colour="#7ad4ff"),
        pieces("Shards", "ice_shard", 10, speed=(2.5, 5.0), size=(0.3, 0.45), gravity=-8.0),
        pieces("Flakes", "frost", 4, order=43, speed=(0.5, 1.5), size=(0.25, 0.35), gravity=-1.0, spin=120,
               life=(0.6, 0.9), blend="Additive"),
    ], comment="an ice layer breaks"))

    write("Skill/Trail_Bomb", effect("Trail_Bomb", [
        glow(40, "#fff0b0", 2.5, life=0.25, grow=1.6, a=1.0),
        ring(41, "#ffb02e", 1.2, 3.2, life=0.4, end_colour="#ff5a16"),
        explosion(2.1),
        pieces("Sparks", "spark", 16, order=48, speed=(4.0, 8.0), size=(0.3, 0.5), gravity=-3.0, life=(0.35, 0.6),
               colour="#fff6a0ff", end_colour="#ff6a1a00", blend="Additive", drag=3.0),
        puffs("Smoke", 6, "#6a6070", order=42, size=(0.7, 1.1), life=(0.5, 0.8), speed=(0.8, 2.0), delay=0.12),
    ], comment="a trail bomb goes off"))

    write("Effect/SpecialBall/lava_ball", effect("lava_ball", [
        glow(40, "#ffd27a", 1.6, a=0.9),
        ring(41, "#ff5a16", 0.8, 2.6, end_colour="#ffd27a"),
        pieces("Blobs", "lava_blob", 9, speed=(2.5, 5.0), size=(0.25, 0.4), gravity=-9.0, spin=90),
        pieces("Embers", "spark", 12, order=44, speed=(1.5, 4.0), size=(0.15, 0.25), gravity=1.5,
               life=(0.4, 0.8), colour="#ffc23aff", end_colour="#ff6a1a00", blend="Additive"),
        puffs("Smoke", 4, "#3a2a30", size=(0.5, 0.7), delay=0.08),
    ], comment="a lava ball bursts"))

    write("Effect/SpecialBall/question_ball", effect("question_ball", [
        node("Swirl", components=[particles(41, "question_swirl", None, burstCount=1, lifetimeMin=0.45,
                                            lifetimeMax=0.45, speedMin=0, speedMax=0, startSizeMin=0.8,
                                            startSizeMax=0.8, endSizeScale=2.2, angularVelocityMin=540,
                                            angularVelocityMax=540, maxParticles=1, startColor="#ffffffff",
                                            endColor="#ffffff00")]),
        pieces("RedStars", "star_particle", 3, order=43, speed=(1.5, 3.0), size=(0.2, 0.3), gravity=0.0,
               life=(0.35, 0.5), colour="#ff7e7eff", end_colour="#ff7e7e00", blend="Additive"),
        pieces("YellowStars", "star_particle", 3, order=43, speed=(1.5, 3.0), size=(0.2, 0.3), gravity=0.0,
               life=(0.35, 0.5), colour="#ffe14dff", end_colour="#ffe14d00", blend="Additive"),
        pieces("BlueStars", "star_particle", 3, order=43, speed=(1.5, 3.0), size=(0.2, 0.3), gravity=0.0,
               life=(0.35, 0.5), colour="#7ad4ffff", end_colour="#7ad4ff00", blend="Additive"),
    ], comment="a question ball takes a colour"))

    write("Effect/SpecialBall/sharp_ball", effect("sharp_ball", [
        glow(40, "#58e6ff", 1.8, life=0.25, a=0.6),
        ring(41, "#58e6ff", 0.8, 2.8, life=0.3, end_colour="#ffffff"),
        node("Bolts", components=[particles(42, "light_beam", "Additive", burstCount=5, lifetimeMin=0.1,
                                            lifetimeMax=0.2, speedMin=0, speedMax=0, startSizeMin=1.1,
                                            startSizeMax=1.7, endSizeScale=1.1, rotationMin=0, rotationMax=360,
                                            maxParticles=5, startColor="#9ef0ffd0", endColor="#58e6ff00")]),
        node("LateBolts", components=[particles(42, "light_beam", "Additive", burstCount=4, burstTime=0.14,
                                                lifetimeMin=0.08, lifetimeMax=0.16, speedMin=0, speedMax=0,
                                                startSizeMin=0.9, startSizeMax=1.4, endSizeScale=1.0,
                                                rotationMin=0, rotationMax=360, maxParticles=4,
                                                startColor="#d8fbffd0", endColor="#58e6ff00")]),
        node("Core", components=[particles(43, "spark", "Additive", burstCount=1, lifetimeMin=0.2, lifetimeMax=0.2,
                                           speedMin=0, speedMax=0, startSizeMin=1.0, startSizeMax=1.0,
                                           endSizeScale=0.3, angularVelocityMin=180, angularVelocityMax=180,
                                           maxParticles=1, startColor="#ffffffff", endColor="#58e6ff00")]),
        pieces("Sparks", "spark", 10, order=44, speed=(3.0, 6.0), size=(0.2, 0.35), gravity=0.0, drag=3.0,
               life=(0.25, 0.45), colour="#ffffffff", end_colour="#58e6ff00", blend="Additive"),
    ], comment="a sharp ball strikes lightning around it"))

    write("Effect/SpecialBall/mask_ball", effect("mask_ball", [
        glow(40, "#ffe2a8", 1.0, a=0.6),
        pieces("Pieces", "mask_piece", 7, speed=(2.0, 4.0), size=(0.25, 0.4), gravity=-9.0, life=(0.35, 0.5)),
        puffs("Dust", 3, "#c89a6a", size=(0.4, 0.6), life=(0.35, 0.5)),
    ], comment="a mask layer breaks (shown for 0.5 s)"))

    hammer_swing = clip("swing", 1.1, [
        track("", "localScale", [[0, 0.2], [0.12, 1.1], [0.2, 1.0], [1.1, 1.0]]),
        track("", "localEulerAngles.z", [[0, -70], [0.2, -60], [0.55, -75], [0.82, -5], [0.9, 8], [1.1, 2]]),
        track("Hammer", "color.a", [[0, 0], [0.1, 1], [0.95, 1], [1.1, 0]]),
    ])
    write("Skill/Hammer_Skill", effect("Hammer_Skill", [
        node("Swing", position=[1.3, -1.3, 0], components=[animator([state("swing", hammer_swing)], default="swing")],
             children=[node("Hammer", position=[-0.75, 0.75, 0], rotation=90,
                            components=[sprite("hammer", 50, 2.2)])],
             comment="turns about the grip; the head lands on the effect's position at 0.9 s"),
    ], comment="the hammer swings down onto the picked ball"))

    write("Skill/Hammer_Explore", effect("Hammer_Explore", [
        glow(40, "#fffbd0", 2.4, life=0.2, a=1.0),
        ring(41, "#ffffff", 1.0, 4.2, life=0.4, end_colour="#ffd23a"),
        pieces("Stars", "star_particle", 10, order=44, speed=(3.0, 6.0), size=(0.3, 0.5), gravity=-6.0, drag=1.5,
               life=(0.5, 0.8), colour="#fff3a0ff", end_colour="#ffc61a00", blend="Additive"),
        puffs("Dust", 6, "#f0e6d4", order=42, size=(0.5, 0.8), life=(0.4, 0.7), speed=(1.5, 3.0), rise=0.5,
              shape=0.6),
    ], comment="the hammer strikes"))

    write("Skill/ColorBall", effect("ColorBall", [
        glow(40, "#ffffff", 1.4, a=0.8),
        ring(41, "#ff7eb6", 0.6, 2.8, end_colour="#7ad4ff"),
        pieces("Stars", "star_particle", 6, order=43, speed=(2.0, 4.0), size=(0.2, 0.35), gravity=-2.0,
               life=(0.4, 0.7), colour="#ffe14dff", end_colour="#ff7eb600", blend="Additive"),
        pieces("Sparks", "spark", 8, order=44, speed=(2.5, 5.0), size=(0.2, 0.3), gravity=0.0, drag=3.0,
               life=(0.3, 0.5), colour="#bfe8ffff", end_colour="#a247ef00", blend="Additive"),
    ], comment="a ball of the missile's colour is cleared"))

    write("Skill/EndBomb_Explore", effect("EndBomb_Explore", [
        glow(40, "#fff0b0", 4.5, life=0.3, grow=1.5, a=1.0),
        ring(41, "#ffb02e", 1.5, 5.5, life=0.5, end_colour="#ff5a16"),
        ring(41, "#ffffff", 1.0, 7.0, life=0.7, end_colour="#ffd27a", name="Shockwave"),
        explosion(4.6, life=1.0),
        pieces("Debris", "mask_piece", 10, order=47, speed=(4.0, 8.0), size=(0.25, 0.4), gravity=-10.0,
               life=(0.6, 1.0), colour="#5a4a40ff", end_colour="#5a4a4000"),
        pieces("Sparks", "spark", 20, order=48, speed=(5.0, 10.0), size=(0.3, 0.5), gravity=-4.0, drag=2.5,
               life=(0.4, 0.8), colour="#fff6a0ff", end_colour="#ff6a1a00", blend="Additive"),
        puffs("Smoke", 10, "#4a4048", order=42, size=(1.0, 1.5), life=(1.0, 1.6), speed=(1.0, 3.0), rise=1.0,
              shape=1.0, delay=0.2),
    ], comment="the land mine blows up (shown for 2 s)"))

    frost_fade = clip("frost", 10.0, [
        track("", "color.a", [[0, 0], [0.4, 0.85], [9.3, 0.85], [10.0, 0]]),
    ])
    corners = []
    for i, (x, y, rot) in enumerate([(-5.0, 9.0, 0), (5.0, 9.0, 90), (-5.0, -9.0, 270), (5.0, -9.0, 180)]):
        corners.append(node("Corner_%d" % (i + 1), position=[x, y, 0], rotation=rot,
                            components=[sprite("frost", 45, 5.0, "#e8f6ffd8"),
                                        animator([state("frost", frost_fade)], default="frost")]))
    write("Skill/Freeze_Explore", effect("Freeze_Explore", [
        node("Board", position=[0, 35, 0], comment="shown at y -35: the board is 35 units above", children=[
            glow(40, "#bfe8ff", 14.0, life=0.5, grow=1.2, a=0.5),
            node("Tint", components=[particles(39, "", None, burstCount=1, lifetimeMin=10.0, lifetimeMax=10.0,
                                               speedMin=0, speedMax=0, startSizeMin=34.0, startSizeMax=34.0,
                                               endSizeScale=1.0, maxParticles=1, startColor="#cfeeff70",
                                               endColor="#bfe8ff10")],
                 comment="a cold tint over the board while the chain is frozen"),
            pieces("Burst", "frost", 24, order=44, speed=(5.0, 11.0), size=(0.5, 1.0), gravity=0.0, drag=1.2,
                   life=(1.0, 1.6), spin=90, colour="#ffffffff", end_colour="#7ad4ff00", shape=2.0),
            node("Snow", components=[particles(43, "frost", None, duration=9.0, burstCount=0, rateOverTime=6.0,
                                               lifetimeMin=1.5, lifetimeMax=2.5, speedMin=0.2, speedMax=0.6,
                                               direction=270, spread=60, gravity=[0, -0.4], shapeRadius=7.0,
                                               startSizeMin=0.4, startSizeMax=0.7, endSizeScale=0.6,
                                               rotationMin=0, rotationMax=360, angularVelocityMin=-60,
                                               angularVelocityMax=60, maxParticles=20, startColor="#ffffffe0",
                                               endColor="#bfe8ff00")]),
        ] + corners),
    ], comment="the freeze booster frosts the board for 10 s"))

    write("Effect/SpecialBall/bubble_ball", effect("bubble_ball", [
        ring(41, "#bff4ff", 0.7, 2.2, life=0.3, end_colour="#ffffff"),
        pieces("Droplets", "bubble_piece", 9, speed=(1.5, 3.5), size=(0.15, 0.3), gravity=-2.0, spin=30,
               life=(0.4, 0.7)),
        pieces("Glints", "spark", 5, order=44, speed=(1.0, 2.0), size=(0.15, 0.25), gravity=0.0,
               life=(0.25, 0.4), colour="#ffffffff", end_colour="#bff4ff00", blend="Additive"),
    ], comment="a bubble ball pops"))

    write("Skill/Missile_Explore", effect("Missile_Explore", [
        glow(40, "#fff0b0", 2.6, life=0.22, a=1.0),
        ring(41, "#ffb02e", 0.9, 3.4, life=0.4, end_colour="#ff5a16"),
        explosion(2.8, life=0.8),
        pieces("Sparks", "spark", 14, order=48, speed=(4.0, 8.0), size=(0.25, 0.45), gravity=-3.0, drag=3.0,
               life=(0.35, 0.6), colour="#fff6a0ff", end_colour="#ff6a1a00", blend="Additive"),
        puffs("Smoke", 5, "#6a6070", order=42, size=(0.7, 1.0), life=(0.5, 0.8), speed=(0.8, 2.0), delay=0.12),
    ], comment="the missile hits"))

    write("Effect/SpecialBall/bird_ball", effect("bird_ball", [
        glow(40, "#ffffff", 1.3, a=0.8),
        pieces("Feathers", "feather", 8, speed=(1.5, 3.0), size=(0.3, 0.45), gravity=-1.5, spin=120, drag=2.0,
               life=(0.7, 0.95)),
        pieces("Hearts", "star_particle", 4, order=43, speed=(1.0, 2.0), size=(0.2, 0.3), gravity=1.0,
               life=(0.5, 0.8), colour="#ffc0d8ff", end_colour="#ff7eb600", blend="Additive"),
    ], comment="a bird is set free"))


# ---------------------------------------------------------------------------------------------
# Light bugs, rule banners, boosters

def make_lightbug():
    bob = clip("fly", 0.6, [track("Body", "localPosition.y", [[0, 0], [0.3, 0.08], [0.6, 0]])])
    write("Effect/LightBug/lightbug", node("lightbug", layer=0, components=[animator([state("fly", bob, loop=True)],
                                                                                       default="fly")], children=[
        node("Tail", children=[node("Glow", components=[
            particles(60, "", "Additive", loop=True, duration=1.0, burstCount=0, rateOverTime=40.0, lifetimeMin=0.3,
                      lifetimeMax=0.5, speedMin=0, speedMax=0.2, startSizeMin=0.35, startSizeMax=0.5,
                      endSizeScale=0.1, maxParticles=24, startColor="#ffffffd0", endColor="#ffffff00")],
            comment="the logic tints its start colour with the carrier's colour")]),
        node("Body", position=[0, 0, -0.01], components=[sprite("board_lightbug", 61)]),
    ], comment="a light bug rises, then flies to the ball it clears"))


def make_rule_banners():
    banner = clip("banner", 1.0, [
        track("Icon", "localScale", [[0, 0.3], [0.15, 1.25], [0.25, 1.0], [0.8, 1.0], [1.0, 1.3]]),
        track("Icon", "color.a", [[0, 0], [0.1, 1], [0.8, 1], [1.0, 0]]),
    ])
    for file, sprite_name, colour in [("Slow", "rule_slow", "#58e6ff"), ("Stop", "rule_pause", "#ffd21a"),
                                      ("Reverse", "rule_back", "#f2313d")]:
        write("Effect/Rule/" + file, node(file, layer=0, components=[animator([state("banner", banner)],
                                                                              default="banner")], children=[
            glow(40, colour, 3.5, life=0.4, grow=1.4, a=0.6),
            ring(41, colour, 1.5, 3.5, life=0.5, end_colour="#ffffff"),
            node("Icon", position=[0, 0, -0.01], components=[sprite(sprite_name, 46, 3.2)]),
            pieces("Sparks", "spark", 12, order=47, speed=(3.0, 6.0), size=(0.25, 0.4), gravity=0.0, drag=3.0,
                   life=(0.4, 0.7), colour="#ffffffff", end_colour=alpha(colour, 0), blend="Additive"),
        ], comment="the chain rule's banner over the board (shown for 1 s)"))


def make_skills():
    blink = clip("armed", 0.8, [track("Light", "color.a", [[0, 0.2], [0.4, 1.0], [0.8, 0.2]])])
    write("Skill/EndBomb", node("EndBomb", layer=0, components=[animator([state("armed", blink, loop=True)],
                                                                         default="armed")], children=[
        node("Shadow", position=[0.05, -0.08, 0.05], components=[sprite("ball_shadow", -1, 1.2)]),
        node("Mine", components=[sprite("landmine", 8, 1.1)]),
        node("Light", position=[0, 0.02, -0.01], components=[particles(9, "", "Additive", loop=True, duration=0.4,
                                                                      burstCount=1, lifetimeMin=0.4,
                                                                      lifetimeMax=0.4, speedMin=0, speedMax=0,
                                                                      startSizeMin=0.5, startSizeMax=0.5,
                                                                      endSizeScale=1.4, worldSpace=False,
                                                                      maxParticles=2, startColor="#ff4040ff",
                                                                      endColor="#ff404000")]),
        node("Trigger", components=[{"type": "CircleCollider2D", "radius": 0.45, "isTrigger": True}],
             comment="a chain ball touching it sets the mine off"),
    ], comment="the land mine waiting near the hole"))

    write("Skill/Missile_Tail", node("Missile_Tail", layer=0, children=[
        node("Rocket", comment="spins about its up axis; the drawn parts stay flat"),
        node("Body", rotation=90, components=[sprite("missile", 52)],
             comment="the nose points along the missile's up axis"),
        node("Flame", position=[0, -1.05, 0.01], rotation=90, components=[sprite("missile_flame", 51)]),
        node("Smoke", position=[0, -1.1, 0.02], components=[
            particles(50, "smoke_puff", None, loop=True, duration=1.0, burstCount=0, rateOverTime=24.0,
                      lifetimeMin=0.4, lifetimeMax=0.6, speedMin=0.1, speedMax=0.4, startSizeMin=0.3,
                      startSizeMax=0.45, endSizeScale=2.0, rotationMin=0, rotationMax=360, maxParticles=20,
                      startColor="#e8e0e8c0", endColor="#a8a0b000")]),
    ], comment="flies from below the board to its target"))


# ---------------------------------------------------------------------------------------------
# Markers made by the sprite-atlas component (parented to a ball, in the ball's units)

def make_markers():
    write("Marker/lightbug_ball", node("lightbug_ball_marker", layer=0, children=[
        node("lightbug_ball", children=[
            node("Glow", components=[particles(7, "", "Additive", loop=True, duration=0.8, burstCount=1,
                                               rateOverTime=2.5, lifetimeMin=0.8, lifetimeMax=0.8, speedMin=0,
                                               speedMax=0, startSizeMin=0.55, startSizeMax=0.55, endSizeScale=1.3,
                                               worldSpace=False, maxParticles=3, startColor="#ffffffc0",
                                               endColor="#ffffff00")],
                 comment="the ball tints its start colour"),
            node("Bug", position=[0, 0, -0.01], components=[sprite("board_lightbug", 8, 0.67 * 1.7)]),
        ]),
    ], comment="a light bug riding on a ball"))

    for name, (type_id, base, light, _) in list(COLOURS.items()) + [("lava", (9,) + LAVA)]:
        write("Marker/BulletTail/" + name, node("BulletTail_" + name, layer=0, children=[
            node("Trail", components=[particles(-1, "", None, loop=True, duration=1.0, burstCount=0, rateOverTime=60.0,
                                                lifetimeMin=0.22, lifetimeMax=0.28, speedMin=0, speedMax=0,
                                                startSizeMin=0.75, startSizeMax=0.8, endSizeScale=0.15,
                                                maxParticles=24, startColor=alpha(light, 0.7),
                                                endColor=alpha(base, 0))]),
            node("Sparks", components=[particles(-1, "spark", "Additive", loop=True, duration=1.0, burstCount=0,
                                                 rateOverTime=20.0, lifetimeMin=0.2, lifetimeMax=0.35,
                                                 speedMin=0.2, speedMax=0.8, startSizeMin=0.2, startSizeMax=0.3,
                                                 endSizeScale=0.2, rotationMin=0, rotationMax=90, maxParticles=10,
                                                 startColor="#ffffffff", endColor=alpha(base, 0))]),
        ], comment="the trail a fired ball of type %d leaves behind" % type_id))

    start = clip("start", 0.3, [track("Icon", "localScale", [[0, 0.2], [0.18, 1.25], [0.3, 1.0]])])
    release = clip("release", 1.0, [
        track("Icon", "localScale", [[0, 1.0], [0.15, 1.2], [0.3, 1.0], [0.45, 1.2], [0.6, 1.0], [1.0, 0.0]]),
        track("Icon", "color.a", [[0, 1], [0.6, 1], [1.0, 0]]),
    ])
    for file, sprite_name in [("Slow", "rule_slow"), ("Pause", "rule_pause"), ("Back", "rule_back")]:
        write("Marker/Rule/" + file, node("Rule_" + file, layer=0,
                                          components=[animator([state("start", start), state("release", release)])],
                                          children=[node("Icon", components=[sprite(sprite_name, 8, 0.58 * 2.0)])],
                                          comment="a chain rule marker riding on a ball"))


# ---------------------------------------------------------------------------------------------
# Floating score texts

def text(value, size, colour, outline, order, font="bold"):
    return {"type": "TextRenderer", "text": value, "font": font, "size": size, "color": colour,
            "outlineWidth": r3(size * 0.14), "outlineColor": outline, "sortingOrder": order}


# A clear with a combo and a grade shows three texts at once, placed by the game 0.5 to 1 unit apart along
# the line from the board's centre to the clear, in any direction. Each kind therefore keeps a lane of its
# own above or below that point, far enough apart for either direction: the grade below, the points on it,
# the combo above. The pop scales each label about its own centre so the lanes keep their spacing, and
# the points fade first, leaving the combo and the grade.
LANE_GRADE = -1.15
LANE_COMBO = 1.6


def float_char(name, main, main_size, colour, outline, num=None, multiply=None, rise=1.2, pop=1.15, lane=0.0,
               hold=1.5, order=100):
    labels = [node("Score", position=[0, lane, 0], components=[text(main, main_size, colour, outline, order)])]
    names = ["Score"]
    if multiply:
        labels.append(node("Multiply", position=[multiply[0], lane + multiply[1], -0.01],
                           components=[text("x2", multiply[2], multiply[3], outline, order + 1)]))
        names.append("Multiply")
    if num:
        labels.append(node("Num", position=[0, lane + num[0], -0.01],
                           components=[text("+0", num[1], num[2], outline, order + 1)]))
        names.append("Num")
    fade = min(0.4, 1.9 - hold)
    anim = clip("float", 2.0, [
        track("", "localPosition.y", [[0, 0], [0.3, rise * 0.6], [hold + fade, rise]]),
    ] + [track(label, "localScale", [[0, 0.4], [0.12, pop], [0.24, 1.0], [2.0, 1.0]]) for label in names]
      + [track(label, "color.a", [[0, 1], [hold, 1], [hold + fade, 0], [2.0, 0]]) for label in names])
    # Shown at z -10, the board camera's own plane; the labels stand 2 units behind it, where the camera
    # sees them (over the effects, which stand at -8, by their order).
    return node(name, layer=0, children=[node("Score", position=[0, 0, 2],
                                              components=[animator([state("float", anim)], default="float")],
                                              children=labels)])


def make_float_chars():
    navy = "#1b1040ff"
    write("Effect/FloatChar/collectScore", float_char("collectScore", "+0", 0.55, "#ffe14dff", "#7a3a00ff", hold=1.0))
    write("Effect/FloatChar/normalScore", float_char("normalScore", "+0", 0.5, "#ffffffff", navy, rise=1.0, hold=0.7))
    write("Effect/FloatChar/trailScore", float_char("trailScore", "+0", 0.42, "#ffd23aff", "#6a3000ff", rise=0.7,
                                                    hold=0.6))
    write("Effect/FloatChar/skillScore", float_char("skillScore", "Use Prop", 0.55, "#7ad4ffff", navy,
                                                    num=(-0.6, 0.5, "#ffffffff")))
    for tier, size, colour, outline in [(2, 0.62, "#ffe14dff", "#8a3a00ff"), (3, 0.7, "#ff9a2eff", "#6a1400ff"),
                                        (4, 0.8, "#ff5ab4ff", "#4a0a3aff")]:
        write("Effect/FloatChar/comboxScore%d" % tier,
              float_char("comboxScore%d" % tier, "COMBO", size, colour, outline, lane=LANE_COMBO,
                         num=(size * 0.95, size * 0.62, "#ffffffff"),
                         multiply=(size * 2.8, size * 0.08, size * 0.8, "#ffffffff"), pop=1.3, hold=1.0, order=104))
    write("Effect/FloatChar/aceScore", float_char("aceScore", "Ace!", 0.95, "#ffd21aff", "#7a1a00ff",
                                                  num=(-0.8, 0.55, "#ffffffff"), pop=1.4, order=106))
    write("Effect/FloatChar/victoryscore0", float_char("victoryscore0", "", 0.6, "#ffffffff", navy))
    for label, size, colour, outline in [("Good", 0.66, "#8aff6aff", "#0f4a14ff"),
                                         ("Great", 0.72, "#6ad0ffff", "#0b2f7aff"),
                                         ("Perfect", 0.78, "#ffd21aff", "#6a1a8aff")]:
        # grades come from clears under 1.6 s apart: each is gone before the next one is likely
        write("Effect/FloatChar/" + label, float_char(label, label, size, colour, outline, rise=1.0, pop=1.35,
                                                      lane=LANE_GRADE, hold=0.75, order=102))


def main():
    make_balls()
    make_shooter()
    make_rail()
    make_effects()
    make_lightbug()
    make_rule_banners()
    make_skills()
    make_markers()
    make_float_chars()
    print("%d templates written under %s" % (len(WRITTEN), os.path.normpath(ROOT)))


if __name__ == "__main__":
    main()
