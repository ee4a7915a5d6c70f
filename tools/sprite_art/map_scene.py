#!/usr/bin/env python3
"""Lays out the whole island map as one screen, for judging the map art together.

    python3 tools/sprite_art/map_scene.py 540x960 > /tmp/map.scene
    svg_preview -o map.png --size 540x960 --scene /tmp/map.scene

Writes an svg_preview scene file: the sea, the six islands in a zigzag from the first (bottom) to the
last (top), the sea route of path dots between their docks, one level node per island, flags on the
finished islands and locks on the ones not reached yet. Coordinates are reference pixels (1080 wide);
a taller screen shows more sea above and below, and the islands spread into it.
"""

import math
import os
import sys

SPRITES = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "GameMain",
                                        "Sprites"))
CURRENT = 3  # the island being played; those before it are finished


def bezier(p0, p1, p2, t):
    u = 1 - t
    return (u * u * p0[0] + 2 * u * t * p1[0] + t * t * p2[0], u * u * p0[1] + 2 * u * t * p1[1] + t * t * p2[1])


def scene(width, height):
    k = min(width / 1080.0, height / 1920.0)
    top = 960 - height / k / 2
    bottom = 960 + height / k / 2
    span = bottom - top
    scale = 0.56 if span < 2100 else 0.6
    margin = 250 * scale / 0.56
    step = (span - 2 * margin) / 5
    xs = [330, 750, 320, 760, 340, 740]
    islands = [(xs[i], bottom - margin - i * step) for i in range(6)]
    lines = ["cover Map/map_sea.svg"]
    dock = lambda i: (islands[i][0] + (60 if i % 2 == 0 else -60) * scale / 0.56, islands[i][1] + 120 * scale / 0.56)
    # the sea route first, so the islands sit on it
    for i in range(5):
        a, b = dock(i), dock(i + 1)
        mid = ((a[0] + b[0]) / 2 + (120 if i % 2 == 0 else -120), (a[1] + b[1]) / 2 + 70)
        n = 12
        for j in range(1, n):
            x, y = bezier(a, mid, b, j / n)
            lines.append("sprite Map/map_path_dot.svg %.0f %.0f 1.0 %.2f" % (x, y, 1.0 if i + 1 < CURRENT else 0.75))
    for i, (x, y) in enumerate(islands):
        # the game greys the islands not reached yet
        look = " 1 grey" if i + 1 > CURRENT else ""
        lines.append("sprite Map/map_island_%d.svg %.0f %.0f %.2f%s" % (i + 1, x, y, scale, look))
    for i, (x, y) in enumerate(islands):
        area = i + 1
        dx, dy = dock(i)
        node = "current" if area == CURRENT else ("unlocked" if area < CURRENT else "locked")
        lines.append("sprite Map/map_level_node_%s.svg %.0f %.0f %.2f" % (node, dx, dy, 0.7 if area == CURRENT else 0.6))
        if area < CURRENT:
            side = 1 if i % 2 == 0 else -1  # beside the dock, on the side the route does not leave by
            lines.append("sprite Map/map_flag.svg %.0f %.0f 0.9" % (dx + side * 80 * scale / 0.56, dy - 80 * scale / 0.56))
        elif area > CURRENT:
            lines.append("sprite UI/lock.svg %.0f %.0f 0.8" % (x, y - 10))
    return "\n".join(lines) + "\n"


def main():
    size = sys.argv[1] if len(sys.argv) > 1 else "540x960"
    w, h = (int(v) for v in size.split("x"))
    # Sprite paths are written out whole, so the scene file may live anywhere.
    text = scene(w, h).replace(" Map/", " " + SPRITES + "/Map/").replace(" UI/", " " + SPRITES + "/UI/")
    sys.stdout.write("# the island map at %s\n" % size + text)


if __name__ == "__main__":
    main()
