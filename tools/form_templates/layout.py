"""Small builders for form templates (the JSON under assets/GameMain/UI/UIForms/).

Positions and sizes are on the 1080x1920 reference canvas. A node is a dict as the template loader
reads it; the builders only save typing and keep the look of the screens in one place.
"""

import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "GameMain", "UI", "UIForms")

NAVY = "#1B2450"
OUTLINE = {"color": "#1B2450FF", "width": 3}


def rect(anchor=(0.5, 0.5), size=(100, 100), pos=(0, 0), pivot=(0.5, 0.5), anchor_max=None):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
            "sizeDelta": list(size), "anchoredPosition": list(pos), "pivot": list(pivot)}


def stretch(inset=None, shift=None):
    """Fills the parent, less `inset` (width, height) and moved by `shift` when given."""
    rt = {"type": "RectTransform", "stretch": True}
    if inset is not None:
        rt["sizeDelta"] = list(inset)
    if shift is not None:
        rt["anchoredPosition"] = list(shift)
    return rt


def node(name, rt, *components, children=None, active=None):
    n = {"name": name}
    if active is not None:
        n["active"] = active
    n["components"] = [rt] + list(components)
    if children:
        n["children"] = children
    return n


def image(sprite=None, ray=False, sliced=False, color=None, aspect=False, **extra):
    c = {"type": "Image", "raycastTarget": ray}
    if sprite:
        c["sprite"] = sprite
    if sliced:
        c["imageType"] = "Sliced"
    if color:
        c["color"] = color
    if aspect:
        c["preserveAspect"] = True
    c.update(extra)
    return c


def text(size=54, color="#FFFFFF", align="MiddleCenter", outline=True, best_fit=True, min_size=None, wrap=True):
    c = {"type": "Text", "text": "", "fontSize": size, "color": color, "alignment": align}
    if outline:
        c["outline"] = dict(OUTLINE)
    if not wrap:
        c["wrap"] = False
    if best_fit:
        # Long translations shrink to their box instead of running out of it.
        c["bestFit"] = True
        c["bestFitMinSize"] = min_size or max(18, int(size * 0.5))
    return c


def loc(key):
    return {"type": "LocalizationUguiText", "key": key}


def button(*actions, scale=0.92):
    return {"type": "Button", "transition": "Scale", "pressedScale": scale, "onClick": list(actions)}


def label(name, rt, key=None, **kw):
    comps = [text(**kw)]
    if key:
        comps.append(loc(key))
    return node(name, rt, *comps)


def text_button(name, rt, sprite, key, action, size=60, inset=None, shift=None):
    """`inset` and `shift` keep the label off the button's rims (see stretch)."""
    return node(name, rt, image(sprite, ray=True, sliced=True), button(action),
                children=[label("Label", stretch(inset, shift), key, size=size)])


def icon_button(name, rt, sprite, action):
    return node(name, rt, image(sprite, ray=True, aspect=True), button(action))


def mask():
    return node("Mask", stretch(), image(ray=True, color="#00000000"))


def panel(title_key, size, children, title_name="Title"):
    """A pop-up: the blue-rimmed panel with its red ribbon header and the given contents."""
    header = node("Header", rect((0.5, 1), (720, 165), (0, 0)), image("panel_header", sliced=True),
                  children=[label(title_name, rect(size=(600, 120), pos=(0, 10)), title_key, size=66)])
    return node("Content", rect(size=size), children=[node("Panel", stretch(), image("panel", ray=True, sliced=True)),
                                                       header] + children)


def form(name, logic, children, extra_components=()):
    return {"name": name, "components": [stretch(), {"type": logic}] + list(extra_components), "children": children}


def write(doc):
    path = os.path.join(ROOT, doc["name"] + ".json")
    with open(path, "w", encoding="utf-8") as out:
        json.dump(doc, out, indent=2, ensure_ascii=False)
        out.write("\n")
    print("wrote", os.path.relpath(path))
