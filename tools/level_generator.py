#!/usr/bin/env python3
"""Writes the game's level files level1.json ... level140.json.

The levels follow one difficulty curve within and across the six areas (1-15, 16-35, 36-60, 61-85,
86-110, 111-140): each level gets a pressure (AREA_PRESSURE, WAVE, DIFFICULT, TUNING) from which
chain speed, ball count, colours, pop number, run lengths and the rail's tightness follow, so the
curve rises and falls. Star thresholds come from STAR_SCORES (see --stars-from). Each special
ball, cover, rule and mode is brought in on a level of its own (INTRODUCTIONS below, listed in
src/levels/README.md) with a hand-written chain head that puts the new element right behind the head
ball, where its first-time guide points.

    tools/level_generator.py [ASSETS_DIR]
    tools/level_generator.py --stars-from build/difficulty/runs.csv   # prints a new STAR_SCORES
    tools/level_generator.py --shift 0.2 /tmp/copy/assets             # every level from 10 on pushed

--shift writes a what-if set into a copy of the assets, for a sweep of the difficulty report
(`tools/difficulty_report --assets /tmp/copy/assets --seeds 7,1,3,2,4,5,6,8,9`): played over
several shifts it shows each level's win rate against its pressure, from which TUNING is read.
Levels 1-9 are never shifted: a fresh save's menu prepares level 1's chain with the shared random
generator, so every report run depends on level 1 staying as it is.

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

DIFFICULT = {10, 15, 25, 35, 45, 53, 60, 68, 77, 85, 93, 101, 110, 118, 125, 132, 140}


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

    def pick(self, level, prefer=None, pressure=None):
        # Harder levels get the busier, shorter rails.
        share = (level - 1) / (LAST_LEVEL - 1) if pressure is None else min(1.0, pressure / 1.1)
        k = round(share * (len(self.order) - 1))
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


# Pressure per area: where its first level starts and how far its last one climbs (0 = the gentlest
# chain, 1 = the hardest an ordinary level gets). Each area opens a little below where the last one
# ended, so a new island starts with rest.
AREA_PRESSURE = [(0.00, 0.30), (0.18, 0.48), (0.30, 0.62), (0.40, 0.70), (0.46, 0.76), (0.50, 0.80)]
# Every fifth level or so swings against the ramp: a breather below it, then a push above it.
WAVE = [0.0, 0.04, -0.10, 0.06, -0.04]
DIFFICULT_PUSH = 0.30
REST_AFTER_DIFFICULT = 0.14


def pressure(level):
    area, t = area_of(level)
    lo, hi = AREA_PRESSURE[area - 1]
    p = ramp(t, lo, hi) + WAVE[level % len(WAVE)]
    if level in DIFFICULT:
        p += DIFFICULT_PUSH
    elif level - 1 in DIFFICULT:
        p -= REST_AFTER_DIFFICULT
    return max(0.0, min(1.3, p))


# Playtest corrections on top of the curve, from the difficulty report: a level whose rail or mode
# made it play harder (or easier) than its place in the curve asks for.
# The first island keeps the rails its lessons and guides were laid out on; hard levels whose own
# rail was too roomy to make them hard borrow a tighter one.
RAIL_OVERRIDES = {1: 14, 2: 25, 3: 37, 4: 17, 5: 43, 6: 6, 7: 53, 8: 22, 9: 48, 10: 9, 11: 1, 12: 30,
                  13: 17, 14: 67, 15: 1, 77: 21, 85: 54, 93: 3}
TUNING = {10: 0.85, 11: -0.68, 13: 0.3, 15: 0.4, 16: 0.35, 17: 0.5, 18: 0.05, 19: 0.5, 20: 0.4, 21: 0.2, 22: 0.55, 25: 0.15, 26: 0.2, 27: 0.3, 28: 0.45, 29: 0.15, 30: 0.15, 31: -0.03, 32: 0.3, 33: -0.18, 34: 0.1, 35: 0.1, 38: 0.35, 41: 0.2, 43: 0.4, 45: 0.55, 46: 0.12, 48: 0.15, 49: 0.3, 50: 0.55, 52: -0.25, 53: 0.15, 54: 0.1, 58: -0.33, 60: 0.15, 61: 0.3, 62: 0.4, 63: 0.25, 64: 0.2, 65: 0.55, 66: -0.08, 67: 0.55, 68: 0.1, 70: 0.4, 71: 0.07, 72: 0.65, 73: -0.2, 74: -0.06, 75: 0.55, 76: 0.3, 77: 0.35, 78: -0.18, 79: -0.08, 80: 0.55, 81: -0.08, 82: -0.33, 83: 0.3, 84: 0.6, 85: 0.65, 86: 0.7, 87: 0.15, 88: 0.2, 89: 0.55, 90: 0.4, 91: 0.07, 92: 0.65, 93: 0.35, 95: 0.07, 96: 0.25, 97: 0.3, 98: 0.35, 99: -0.25, 100: 0.3, 101: -0.15, 103: 0.4, 104: -0.1, 105: -0.23, 106: -0.41, 108: -0.44, 109: 0.35, 110: 0.2, 111: 0.25, 112: 0.15, 113: 0.4, 114: 0.45, 115: 0.3, 116: 0.55, 117: 0.02, 118: 0.3, 119: 0.7, 120: 0.5, 121: 0.55, 122: 0.5, 123: 0.3, 124: -0.15, 125: -0.2, 126: -0.08, 127: -0.45, 128: -0.36, 129: 0.15, 130: 0.35, 131: 0.15, 132: -0.05, 133: -0.48, 134: 0.45, 135: -0.36, 136: -0.31, 138: -0.48, 139: 0.2, 140: -0.5}


# Star thresholds per level (one, two, three stars), read off the difficulty report's scores:
# `tools/level_generator.py --stars-from build/difficulty/runs.csv` prints a fresh table.
STAR_SCORES = {1: (1100, 3500, 4400), 2: (1300, 3500, 4450), 3: (1400, 4050, 5100), 4: (1300, 3250, 5050), 5: (1400, 3650, 5400), 6: (1700, 4950, 6200), 7: (1400, 3350, 4200), 8: (900, 2300, 3200), 9: (800, 2150, 2900), 10: (2000, 4150, 5200), 11: (1000, 2550, 3200), 12: (1400, 3000, 3800), 13: (1200, 3100, 4900), 14: (900, 2800, 3750), 15: (1900, 4000, 5050), 16: (1400, 3350, 4200), 17: (1600, 4250, 5350), 18: (1600, 5000, 6250), 19: (1300, 3950, 5300), 20: (3100, 8050, 10100), 21: (1200, 3750, 5000), 22: (2000, 5300, 6650), 23: (1900, 4950, 6200), 24: (1700, 4550, 5850), 25: (1700, 3600, 4500), 26: (1200, 3750, 5050), 27: (1700, 4550, 5700), 28: (1700, 4500, 5750), 29: (1100, 3000, 4750), 30: (1800, 4350, 5450), 31: (1400, 3800, 4800), 32: (1900, 5000, 6300), 33: (1700, 4600, 6300), 34: (1200, 3150, 4950), 35: (1900, 4600, 5750), 36: (1600, 4400, 6050), 37: (1100, 2850, 3600), 38: (1500, 4650, 6250), 39: (1700, 3950, 4950), 40: (1800, 4500, 5650), 41: (4600, 12850, 18750), 42: (1400, 3700, 4650), 43: (1700, 4850, 6100), 44: (700, 2400, 3050), 45: (2400, 5500, 6900), 46: (1400, 4000, 5000), 47: (1000, 3600, 4850), 48: (1300, 3850, 4850), 49: (1200, 3400, 4250), 50: (1600, 4200, 5250), 51: (1200, 3600, 4600), 52: (1200, 3950, 4950), 53: (2900, 6400, 8000), 54: (1600, 4250, 5350), 55: (1100, 3300, 4150), 56: (1600, 4400, 5700), 57: (3500, 8500, 10650), 58: (1200, 4050, 5100), 59: (1300, 3600, 4500), 60: (2200, 4800, 6050), 61: (1300, 4100, 5150), 62: (1800, 4550, 5700), 63: (1300, 3600, 4550), 64: (1600, 4500, 6600), 65: (1400, 3750, 4700), 66: (1000, 4400, 5500), 67: (1900, 4950, 6200), 68: (2000, 4850, 6100), 69: (1200, 4000, 5000), 70: (1300, 4200, 5600), 71: (1500, 3600, 4500), 72: (1500, 4150, 5200), 73: (1300, 3800, 4750), 74: (1300, 3150, 3950), 75: (1400, 4050, 5750), 76: (2000, 5200, 6500), 77: (1300, 3300, 4250), 78: (1100, 3750, 5150), 79: (1300, 3350, 4200), 80: (1700, 5000, 6500), 81: (1400, 4500, 5650), 82: (1000, 3200, 4050), 83: (2100, 5300, 6650), 84: (1400, 4350, 5450), 85: (2100, 4700, 5900), 86: (4700, 12500, 15950), 87: (1700, 4200, 5250), 88: (1400, 3700, 4650), 89: (1800, 6100, 7650), 90: (1600, 4200, 5250), 91: (1300, 3700, 5450), 92: (1600, 4250, 5350), 93: (1900, 3850, 4850), 94: (1000, 3000, 3950), 95: (1200, 3600, 4550), 96: (4700, 11750, 14700), 97: (1700, 4300, 5400), 98: (1700, 4850, 6650), 99: (1000, 3200, 4300), 100: (2000, 5300, 6650), 101: (1800, 4050, 5100), 102: (1600, 4300, 5400), 103: (1600, 4900, 6300), 104: (1700, 4350, 5450), 105: (1100, 3750, 4950), 106: (1300, 4100, 6150), 107: (900, 2850, 3900), 108: (1600, 3950, 4950), 109: (1400, 4350, 6450), 110: (1100, 2350, 2950), 111: (1500, 4400, 5500), 112: (1200, 3700, 4650), 113: (3300, 8250, 14500), 114: (1600, 4400, 5550), 115: (1000, 2600, 6250), 116: (1500, 4300, 5500), 117: (1000, 3900, 5050), 118: (1300, 2800, 3500), 119: (2100, 5200, 6550), 120: (5700, 14400, 18050), 121: (1600, 3800, 4800), 122: (1500, 4700, 5950), 123: (1900, 5150, 6500), 124: (1400, 3600, 4550), 125: (1800, 4650, 6500), 126: (1800, 4600, 5800), 127: (1000, 3600, 4550), 128: (1100, 3900, 4900), 129: (1100, 3500, 4400), 130: (1600, 4350, 5450), 131: (2300, 6000, 7500), 132: (1400, 3500, 5900), 133: (1200, 4200, 5300), 134: (2000, 4700, 5900), 135: (1300, 3650, 4600), 136: (1500, 5200, 7700), 137: (1000, 3050, 3950), 138: (1700, 4550, 6000), 139: (2300, 5350, 6700), 140: (1600, 4000, 5000)}


def spaced_stars(s1, s2, s3):
    """Two stars at most 80 % of three: the level's star bar places its markers by score, and two
    markers closer than that overlap."""
    return s1, max(s1 + 100, min(s2, int(0.8 * s3) // 50 * 50)), s3


def star_scores_from(runs_csv):
    """One star for any win. Two for a win better than a player-paced one of the island's share; three
    for the score of the fast bot's typical finish (combos, or a quick clear with a long victory
    trail), never below the player-paced bot's best few. The first island hands out three stars to a
    good hand, islands 2 and 3 two stars to most, the later ones make two and three stars a goal."""
    import csv
    wins = {}
    with open(runs_csv, newline="") as f:
        for r in csv.DictReader(f):
            if r["victory"] == "1":
                wins.setdefault(int(r["level"]), {}).setdefault(r["bot"], []).append(int(r["score"]))

    def quantile(values, q):
        values = sorted(values)
        at = q * (len(values) - 1)
        lo = int(at)
        hi = min(lo + 1, len(values) - 1)
        return values[lo] + (values[hi] - values[lo]) * (at - lo)

    table = {}
    for level in range(1, LAST_LEVEL + 1):
        got = wins.get(level, {})
        everyone = [v for scores in got.values() for v in scores] or [100 * 40]
        player = got.get("player") or sorted(everyone)[: max(1, len(everyone) // 3)]
        quick = got.get("stock") or everyone
        area, _ = area_of(level)
        # The share of the player-paced wins that stays below two stars, and below three.
        q2, q3 = {1: (0.0, 0.5), 2: (0.3, 0.9), 3: (0.4, 0.95)}.get(area, (0.6, 1.0))
        s1 = max(100, int(0.4 * min(everyone)) // 100 * 100)
        s2 = max(s1 + 100, int(quantile(player, q2)) // 50 * 50)
        s3 = max(s2 + 100, int(max(quantile(quick, 0.5), quantile(player, q3))) // 50 * 50)
        if area == 1:  # a good hand gets three stars on the first island
            s3 = max(s2 + 100, int(quantile(player, q3)) // 50 * 50)
        table[level] = spaced_stars(s1, s2, s3)
    return table


def make_level(level, picker, rng):
    area, t = area_of(level)
    progress = (level - 1) / (LAST_LEVEL - 1)
    difficult = level in DIFFICULT
    # The rail follows the curve alone, so a correction to one level leaves every other level as it is.
    rail_pressure = pressure(level)
    p = max(0.0, min(1.8, rail_pressure + TUNING.get(level, 0.0)))
    d = {"_levelId": level}

    # Chain and speed follow the pressure, not the level number: a rest level late on is gentler
    # than the push before it.
    # Speed is what a slower hand feels first, so it is the main push; six colours only on the
    # hardest levels of the last islands, with a shorter chain to make up for them.
    num = round(ramp(p, 24, 56) + rng.randint(-2, 2))
    if level <= 5:  # first lessons, short, but never two quick ones in a row
        num = [24, 32, 28, 34, 30][level - 1]
    # Speed 4 is for the walls and the odd push late on: it outruns a shot every 0.6 s.
    speed = 2 if p < 0.42 else 3 if p < 1.15 else 4
    pop = round(ramp(p, 6, 15))
    colours = 4 if p < 0.3 else 5
    if difficult and area >= 5 and p >= 0.9:
        colours, num = 6, num - 12
    run_on = max(20, round(ramp(p, 70, 40)))
    run_on_more = max(5, round(ramp(p, 40, 12)))
    d.update({
        "isDifficult": difficult, "speed": speed, "num": num, "popNum": pop,
        "ballColors": rng.choice(COLOUR_SETS[colours]), "ballPRs": [run_on, run_on_more],
        "levelType": 0, "levelModeArgs": 0,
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
        elif roll < 0.30 and not difficult:  # a hard level is hard through its chain, not its targets
            mode = 1
    d["levelType"] = mode
    if mode == 2:
        d["levelModeArgs"] = int(round(ramp(min(p, 1.0), 60, 120) / 10) * 10)

    # Rules the level may place on its balls.
    rule = [0, 0, 0]
    if available("slow") and rng.random() < 0.55:
        rule[0] = 1
    if available("pause") and rng.random() < 0.4:
        rule[1] = 1
    if available("back") and rng.random() < 0.35:
        rule[2] = 1
    if difficult:  # slowing or pushing back the chain of a hard level would take its point away
        rule[0] = rule[2] = 0
    d["rule"] = rule

    # Covers and special balls, spread over the chain's zones: a few kinds per level, the newest
    # one more often while it is fresh.
    z = 2 if num < 50 else 3
    amount = ramp(min(p, 1.0), 0.6, 1.4)
    kinds = [k for k in ("ice", "vine", "mask", "lightbug", "lava", "question", "sharp", "bubble") if available(k)]
    fresh = [k for k in kinds if level - AVAILABLE_FROM[k] <= 4]
    wanted = min(len(kinds), 1 + round(min(p, 1.0) * 3))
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
    d["railId"] = picker.pick(level, prefer, rail_pressure)
    d["railId"] = RAIL_OVERRIDES.get(level, d["railId"])
    d["customLevelBalls"] = ""
    d["customShootballs"] = ""
    stars = STAR_SCORES.get(level, (0, 0, 0))  # zeros leave them to the game's own rule
    d["star1Score"], d["star2Score"], d["star3Score"] = stars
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
    args = sys.argv[1:]
    if len(args) == 2 and args[0] == "--stars-from":
        table = star_scores_from(args[1])
        print("STAR_SCORES = {" + ", ".join(f"{lv}: {v}" for lv, v in table.items()) + "}")
        return
    if len(args) >= 2 and args[0] == "--shift":
        shift = float(args[1])
        args = args[2:]
        for level in range(10, LAST_LEVEL + 1):
            TUNING[level] = TUNING.get(level, 0.0) + shift
    root = args[0] if args else os.path.join(os.path.dirname(__file__), "..", "assets")
    folder = os.path.join(root, "GameMain", "InGameConfig")
    rails = read_rails(folder)
    if len(rails) != 74:
        sys.exit(f"expected 74 rails in {folder}, found {len(rails)}")
    rng = random.Random(140)
    picker = RailPicker(rails, rng)
    for level in range(1, LAST_LEVEL + 1):
        # Each level draws from its own stream for the same reason.
        d = introduce(level, make_level(level, picker, random.Random(level * 7919 + 140)))
        with open(os.path.join(folder, f"level{level}.json"), "w", encoding="utf-8") as f:
            json.dump(d, f, indent=1)
            f.write("\n")
    print(f"wrote {LAST_LEVEL} levels to {folder}")


if __name__ == "__main__":
    main()
