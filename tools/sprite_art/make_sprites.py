#!/usr/bin/env python3
"""Writes every sprite SVG under assets/GameMain/Sprites/. Run: python3 tools/sprite_art/make_sprites.py [group...]"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import common  # noqa: E402

MODULES = ["balls", "board", "shooter", "scenery", "effects", "items", "ui", "hud"]


def main():
    wanted = sys.argv[1:] or MODULES
    for name in wanted:
        if not os.path.exists(os.path.join(os.path.dirname(os.path.abspath(__file__)), name + ".py")):
            continue
        __import__(name).make()
    print("%d sprites written under %s" % (len(common.WRITTEN), common.OUT_ROOT))


if __name__ == "__main__":
    main()
