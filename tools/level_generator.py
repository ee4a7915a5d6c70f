#!/usr/bin/env python3
"""Writes the game's level files level1.json ... level140.json.

The levels follow one difficulty curve within and across the six areas (1-15, 16-35, 36-60, 61-85,
86-110, 111-140): chain speed, ball count, colours, pop number and run lengths grow, rails get
shorter and busier. Each special ball, cover, rule and mode is brought in on a level of its own
(INTRODUCTIONS below, listed in src/levels/README.md) with a hand-written chain head that puts the
new element right behind the head ball, where its first-time guide points.

    tools/level_generator.py [ASSETS_DIR]

Reads the rails from ASSETS_DIR/GameMain/InGameConfig (default: the source tree's assets) to match
levels to rails of the right length and shape. Deterministic: the same rails give the same levels.
"""
import json
import math
import os
import random
import sys

LAST_LEVEL = 140
AREAS = [(1, 15), (16, 35), (36, 60), (61, 85), (86, 110), (111, 140)]

# Editor colour order: red, blue, yellow, green, purple, orange.
COLOUR_SETS = {
    4: [[1, 1, 1, 1, 0, 0], [1, 1, 0, 1, 1, 0], [0, 1, 1, 1, 0, 1], [1, 0, 1, 1, 0, 1]],
    5: [[1, 1, 1, 1, 1, 0], [1, 1, 1, 1, 0, 1], [1, 1, 0, 1, 1, 1], [0, 1, 1, 1, 1, 1]],
    6: [[1, 1, 1, 1, 1, 1]],
}

# The level that first brings each element, with the first-time guide it carries.
INTRODUCTIONS = {
    1: "basic matching (ThreeClear, then TargetAndEndGuide)",
    2: "swapping bullets (ExchangeBullet)",
    3: "combos and grades (ComboGuide)",
    4: "the energy shot (Energy)",
    5: "shots that clear nothing (ShootUselessGuide)",
    6: "ice cover (Ice)",
    8: "collect mode with fairies (CollectModeGuide, then Stone)",
    10: "slow rule (Rule_Slow)",
    12: "vine cover (Teng)",
    14: "birds (Bird)",
    16: "trail bombs of the time bomb booster (TailBomb)",
    18: "question ball (Question)",
    20: "timed mode (TimeModeGuide)",
    22: "pause rule (Rule_Pause)",
    24: "lava ball (Lava)",
    26: "freeze booster (FreezeGuide)",
    28: "mask cover (Mask)",
    31: "back rule (Rule_Reserve)",
    33: "missile booster (MissileGuide)",
    36: "sharp ball (Lightning)",
    39: "bubble ball (Bubble)",
    42: "light bug (LightBug)",
    45: "hammer booster (HammerGuide)",
    48: "land mine booster (EndBombGuide)",
}

# When each element is free to appear in ordinary levels.
AVAILABLE_FROM = {
    "ice": 6, "fairy": 8, "slow": 10, "vine": 12, "bird": 14, "question": 18, "timed": 20,
    "pause": 22, "lava": 24, "mask": 28, "back": 31, "sharp": 36, "bubble": 39, "lightbug": 42,
}

DIFFICULT = {15, 25, 35, 45, 53, 60, 68, 77, 85, 93, 101, 110, 118, 125, 132, 140}


def area_of(level):
    for index, (first, last) in enumerate(AREAS):
        if first <= level <= last:
            return index + 1, (level - first) / max(1, last - first)
    raise ValueError(level)


def read_rails(folder):
    rails = {}
    for name in os.listdir(folder):
        if not (name.startswith("rail") and name.endswith(".json")):
            continue
        with open(os.path.join(folder, name), encoding="utf-8") as f:
            data = json.load(f)
        pts = data["rail1"]
        length = sum(math.dist((a["x"], a["y"]), (b["x"], b["y"])) for a, b in zip(pts, pts[1:]))
        bridges = len(data.get("rail1PosUnderBridge", [])) // 2
        family = data.get("family", "")
        # Long, plain rails are the gentlest; bridges hide balls, short rails leave less room.
        busy = {"coil": 8, "crossing spiral": 6, "spiral in": 3, "spiral out": 3, "waves": 2}.get(family, 0)
        rails[data["id"]] = {"length": length, "bridges": bridges, "family": family,
                             "ease": length - 3 * bridges - busy}
    return rails


class RailPicker:
    """Levels get rails of matching ease, each rail used about twice before any is used a third time."""

    def __init__(self, rails, rng):
        self.order = sorted(rails, key=lambda r: (-rails[r]["ease"], r))
        self.used = {r: 0 for r in rails}
        self.rails = rails
        self.rng = rng
        self.last = None

    def pick(self, level, prefer=None):
        k = round((level - 1) / (LAST_LEVEL - 1) * (len(self.order) - 1))
        window = self.order[max(0, k - 9):k + 10]
        if prefer:
            preferred = [r for r in window if self.rails[r]["family"] in prefer]
            window = preferred or [r for r in self.order if self.rails[r]["family"] in prefer] or window
        window = [r for r in window if r != self.last] or window
        least = min(self.used[r] for r in window)
        choice = self.rng.choice([r for r in window if self.used[r] == least])
        self.used[choice] += 1
        self.last = choice
        return choice


def ramp(t, a, b):
    return a + (b - a) * t


def zones(total, parts):
    """Splits a count over zones, later zones a little heavier."""
    if total <= 0:
        return []
    parts = max(1, min(parts, total))
    base = [total // parts] * parts
    for i in range(total - sum(base)):
        base[parts - 1 - i] += 1
    return base


def make_level(level, picker, rng):
    area, t = area_of(level)
    progress = (level - 1) / (LAST_LEVEL - 1)
    difficult = level in DIFFICULT
    d = {"_levelId": level}

    # Chain and speed.
    num = round(ramp(progress, 24, 86) + rng.randint(-3, 3) + (8 if difficult else 0))
    if level <= 5:
        num = 20 + 2 * level
    speed = 2 if level < 56 else 3
    if difficult and 36 <= level < 56:
        speed = 3
    pop = round(ramp(progress, 6, 18)) + (2 if difficult else 0)
    colours = 4 if level < 26 else (5 if level < 70 else 6)
    if 70 <= level < 111 and not difficult and rng.random() < 0.5:
        colours = 5
    run_on = round(ramp(progress, 70, 35)) - (5 if difficult else 0)
    run_on_more = round(ramp(progress, 40, 10)) - (5 if difficult else 0)
    d.update({
        "isDifficult": difficult, "speed": speed, "num": num, "popNum": pop,
        "ballColors": rng.choice(COLOUR_SETS[colours]), "ballPRs": [run_on, run_on_more],
        "levelType": 0, "levelModeArgs": 0, "star1Score": 0, "star2Score": 0, "star3Score": 0,
        "rule": [0, 0, 0],
    })

    def available(name):
        return level > AVAILABLE_FROM[name]

    # Mode: a collect or timed level now and then once they are known.
    mode = 0
    if level not in INTRODUCTIONS and level > 8:
        roll = rng.random()
        if available("timed") and roll < 0.13:
            mode = 2
        elif roll < 0.30:
            mode = 1
    d["levelType"] = mode
    if mode == 2:
        d["levelModeArgs"] = int(round(ramp(progress, 60, 150) / 10) * 10)

    # Rules the level may place on its balls.
    rule = [0, 0, 0]
    if available("slow") and rng.random() < 0.55:
        rule[0] = 1
    if available("pause") and rng.random() < 0.4:
        rule[1] = 1
    if available("back") and rng.random() < 0.35:
        rule[2] = 1
    d["rule"] = rule

    # Covers and special balls, spread over the chain's zones: a few kinds per level, the newest
    # one more often while it is fresh.
    z = 2 if num < 50 else 3
    amount = ramp(progress, 0.6, 1.6) * (1.3 if difficult else 1.0)
    kinds = [k for k in ("ice", "vine", "mask", "lightbug", "lava", "question", "sharp", "bubble") if available(k)]
    fresh = [k for k in kinds if level - AVAILABLE_FROM[k] <= 4]
    wanted = min(len(kinds), 1 + round(progress * 3) + (1 if difficult else 0))
    chosen = set(fresh[:1]) | set(rng.sample(kinds, wanted)) if kinds else set()
    while len(chosen) > max(wanted, 1):
        chosen.discard(rng.choice(sorted(chosen - set(fresh[:1]))))

    def count(name, base):
        if name not in chosen:
            return 0
        return max(1, round(base * amount * rng.uniform(0.6, 1.2)))

    ice = count("ice", 5)
    if ice:
        d["iceCounts"] = zones(ice, z)
        d["icePRs"] = [20] if level > 30 else []
        d["iceLayerPRs"] = [round(ramp(progress, 10, 40)), round(ramp(progress, 0, 20))]
    vine = count("vine", 4)
    if vine:
        d["cageCounts"] = zones(vine, z)
        d["cagePRs"] = [25] if level > 40 else []
        d["cageLayerPRs"] = [round(ramp(progress, 10, 35)), round(ramp(progress, 0, 15))]
    mask = count("mask", 3)
    if mask:
        d["coverCounts"] = zones(mask, z)
        d["coverPRs"] = []
    bug = count("lightbug", 2)
    if bug:
        d["lightBugNum"] = zones(bug, z)
        d["lightBugProbability"] = []
    for name, key in (("lava", "lavaBall"), ("question", "questionBall"), ("sharp", "sharpBall"),
                      ("bubble", "bubbleBall")):
        n = count(name, 2)
        if n:
            d[key + "Num"] = zones(n, z)
            d[key + "Probability"] = [30] if name == "question" and level > 60 else []

    # Birds and fairies: the collect target, and now and then a bonus bird in a plain level.
    generated = num + sum(sum(d.get(k, [])) for k in
                          ("lavaBallNum", "questionBallNum", "sharpBallNum", "bubbleBallNum"))
    if mode == 1:
        fairies = rng.randint(2, 4) if rng.random() < 0.6 or not available("bird") else 0
        birds = rng.randint(2, 5) if available("bird") and (fairies == 0 or rng.random() < 0.5) else 0
        if fairies + birds == 0:
            fairies = 3
        spread = lambda n, lo: sorted({round(lo + (generated - lo - 4) * (i + 0.5) / n) for i in range(n)})
        if fairies:
            d["fairyBallPos"] = spread(fairies, 6)
            d["fairyBallIce"] = [rng.choice([0, 0, 1, 2]) if level > 40 else 0 for _ in d["fairyBallPos"]]
        if birds:
            d["birdBallPos"] = [p + 2 for p in spread(birds, 3)]
            d["birdBallIce"] = [rng.choice([0, 1, 1, 2]) if level > 50 else 0 for _ in d["birdBallPos"]]

    prefer = None
    if level <= 15:
        prefer = {"serpentine", "twin arcs", "zigzag", "spiral out"}
    d["railId"] = picker.pick(level, prefer)
    # The fastest chains only on the longer rails.
    if difficult and level >= 100 and picker.rails[d["railId"]]["length"] >= 55:
        d["speed"] = 4
    d["customLevelBalls"] = ""
    d["customShootballs"] = ""
    return d


# Ball type id -> index in the editor's colour list.
EDITOR_INDEX = {1: 1, 2: 3, 3: 0, 4: 5, 5: 2, 6: 4}


def match_colours(d):
    """Switches on every colour the hand-written head and the first bullets use, keeping the count."""
    used = []
    for token in (d.get("customLevelBalls", "") + "|" + d.get("customShootballs", "")).split("|"):
        part = token.split("-")[0]
        if part.isdigit() and 1 <= int(part) <= 6 and int(part) not in used:
            used.append(int(part))
    if not used:
        return
    count = sum(d["ballColors"])
    colours = [0] * 6
    for t in used:
        colours[EDITOR_INDEX[t]] = 1
    for i, on in enumerate(d["ballColors"]):
        if sum(colours) >= count:
            break
        if on and not colours[i]:
            colours[i] = 1
    d["ballColors"] = colours


def introduce(level, d):
    """Hand-written heads and first bullets for the levels that bring something new."""
    heads = {
        1: ("1|1|3|2|2|4|3|3|1|1", "1|3"),
        2: ("1|1|2|2|3|3|4|4", "3|1"),
        3: ("1|1|2|2|3|3|2|1|1|4|4", "3|4"),
        6: ("2|3-2-1|3|3|1|1|4|4", "3|2"),
        12: ("1|2-1-1|2|2|3|3", "2|1"),
        18: ("1|10|1|2|2|3|3", "1|2"),
        24: ("2|9|3|3|4|4", "3|4"),
        28: ("4|1-4-1|1|1|2|2", "1|2"),
        36: ("1|11|2|2|3|3", "2|1"),
        39: ("3|3|13|2|2|1|1", "3|2"),
        42: ("2|1-3-1|1|1|4|4", "1|4"),
    }
    if level in heads:
        d["customLevelBalls"], d["customShootballs"] = heads[level]
    for k in ("iceCounts", "cageCounts", "coverCounts", "lightBugNum"):
        if level in (6, 12, 28, 42):
            d.pop(k, None)
    if level == 6:
        d["iceCounts"], d["icePRs"], d["iceLayerPRs"] = [2, 3], [], [0, 0]
    if level == 12:
        d["cageCounts"], d["cagePRs"], d["cageLayerPRs"] = [2, 2], [], [0, 0]
    if level == 28:
        d["coverCounts"], d["coverPRs"] = [2, 2, 2], []
    if level == 42:
        d["lightBugNum"], d["lightBugProbability"] = [1, 1, 2], []
    if level == 8:  # the first fairy stands right behind the one-ball head
        d["levelType"] = 1
        d["customLevelBalls"] = "4"
        d["fairyBallPos"], d["fairyBallIce"] = [0, 12, 22], [0, 0, 0]
        d.pop("birdBallPos", None), d.pop("birdBallIce", None)
    if level == 14:  # likewise the first bird
        d["levelType"] = 1
        d["customLevelBalls"] = "3"
        d["birdBallPos"], d["birdBallIce"] = [0, 10, 18, 26], [0, 0, 0, 0]
        d.pop("fairyBallPos", None), d.pop("fairyBallIce", None)
    if level == 20:
        d["levelType"], d["levelModeArgs"] = 2, 60
        d.pop("fairyBallPos", None), d.pop("birdBallPos", None)
        d.pop("fairyBallIce", None), d.pop("birdBallIce", None)
    match_colours(d)
    for rule_level, index in ((10, 0), (22, 1), (31, 2)):
        if level == rule_level:
            d["rule"] = [1 if i == index else 0 for i in range(3)]
    for name, key, first in (("question", "questionBall", 18), ("lava", "lavaBall", 24),
                             ("sharp", "sharpBall", 36), ("bubble", "bubbleBall", 39)):
        if level == first:
            d[key + "Num"], d[key + "Probability"] = [1, 1], []
    if level in INTRODUCTIONS and d["levelType"] != 0 and level not in (8, 14, 20):
        d["levelType"], d["levelModeArgs"] = 0, 0
        for k in ("fairyBallPos", "fairyBallIce", "birdBallPos", "birdBallIce"):
            d.pop(k, None)
    return d


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets")
    folder = os.path.join(root, "GameMain", "InGameConfig")
    rails = read_rails(folder)
    if len(rails) != 74:
        sys.exit(f"expected 74 rails in {folder}, found {len(rails)}")
    rng = random.Random(140)
    picker = RailPicker(rails, rng)
    for level in range(1, LAST_LEVEL + 1):
        d = introduce(level, make_level(level, picker, rng))
        with open(os.path.join(folder, f"level{level}.json"), "w", encoding="utf-8") as f:
            json.dump(d, f, indent=1)
            f.write("\n")
    print(f"wrote {LAST_LEVEL} levels to {folder}")


if __name__ == "__main__":
    main()
