#!/usr/bin/env python3
"""Writes assets/levels/LevelN.json for every level the table below describes (--out DIR: into
DIR/levels/, reading DIR/data/).

One line a level: its kinds, how many enemies each stage plans, and the seed of its layout. Six
maps of ten, one theme a map. Levels marked "hand" are drawn by hand and not written here: to
hand-edit a level, mark it "hand" and edit its file (tools/check_generators.py then leaves it
alone). Every level is three walled stages; a boss level's third stage is the boss's arena.

The ramp: a kind's first level has it alone; counts rise by one a level through a map and every
enemy is sized against the hero a player who spends every won coin has by then
(make_data_tables.expected_hero_level), scaled up through the map from a breather at its first
level to its ninth and tenth (`strength`, with the measured per-level corrections in TUNE), and a
little within each level, stage by stage. Attack figures come from assets/data/enemies.csv, boss
figures from assets/data/bosses.csv.

Retuning: change the curve or the tables, regenerate, and run tools/balance_report both ways
(with and without --no-videos). TUNE holds what the mix of kinds does that the curve does not
see: each value scales a level's strength so a hero of the level the campaigns without videos
arrive with wins its first fight about as often as the level's place in its map says (all but
always at a map's start, two times in three at its end).
"""
import argparse
import csv
import json
import os
import random
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_data_tables as tables  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# (level, kinds, stage counts, layout seed); a boss level's third count names its boss.
MAPS = [
    ("meadow", [
        (1, "hand"),
        (2, "hand"),
        (3, "hand"),
        (4, "Piglet", (4, 5, 5), 31),
        (5, "Zombie Piglet", (4, 5, 6), 38),
        (6, "Creeper", (5, 5, 6), 45),
        (7, "Zombie Piglet Creeper", (5, 6, 6), 52),
        (8, "Skeleton", (5, 6, 7), 59),
        (9, "Zombie Creeper Skeleton", (6, 6, 7), 66),
        (10, "Zombie Piglet Skeleton", (6, 8, "TitanBoss"), 73),
    ]),
    ("snow", [
        (11, "Zombie Piglet", (4, 4, 5), 80),
        (12, "Pigman", (4, 5, 5), 87),
        (13, "Zombie Pigman Skeleton", (4, 5, 6), 94),
        (14, "PigletSlide", (5, 5, 6), 101),
        (15, "PigletSlide Pigman Creeper", (5, 6, 6), 108),
        (16, "Spider", (4, 5, 6), 115),
        (17, "Zombie Spider Skeleton", (6, 6, 7), 122),
        (18, "PigletSlide Pigman Zombie", (6, 7, 7), 129),
        (19, "Zombie Pigman Creeper Spider Skeleton", (6, 7, 8), 136),
        (20, "PigletSlide Pigman Skeleton", (7, 9, "GhostBoss"), 143),
    ]),
    ("cavern", [
        (21, "Zombie PigletSlide Skeleton", (4, 5, 6), 150),
        (22, "Enderman", (5, 5, 6), 157),
        (23, "Zombie Enderman Skeleton", (5, 6, 6), 164),
        (24, "Golem", (5, 6, 7), 171),
        (25, "Piglet Golem Creeper", (6, 6, 7), 178),
        (26, "Ghost", (6, 7, 7), 185),
        (27, "Zombie Ghost Spider", (6, 7, 8), 192),
        (28, "Enderman Golem Skeleton", (7, 7, 8), 199),
        (29, "Pigman Enderman Ghost Creeper", (7, 8, 8), 206),
        (30, "Zombie Golem Skeleton", (7, 9, "SpiderWow"), 213),
    ]),
    ("desert", [
        (31, "Zombie Piglet Skeleton", (5, 6, 6), 220),
        (32, "Pigman Spider Creeper", (5, 6, 7), 227),
        (33, "PigletSlide Enderman Ghost", (6, 6, 7), 234),
        (34, "Zombie Golem Skeleton", (6, 7, 7), 241),
        (35, "Piglet Pigman Creeper Skeleton", (6, 7, 8), 248),
        (36, "Enderman Ghost Skeleton", (7, 7, 8), 255),
        (37, "Zombie Golem Spider PigletSlide", (7, 8, 8), 262),
        (38, "Pigman Enderman Creeper Skeleton", (7, 8, 9), 269),
        (39, "Golem Ghost Spider Zombie Piglet", (8, 8, 9), 276),
        (40, "Pigman Skeleton Enderman", (8, 10, "TitanBoss"), 283),
    ]),
    ("swamp", [
        (41, "Zombie Piglet Skeleton", (6, 6, 7), 290),
        (42, "PigletSlide Pigman Ghost", (6, 7, 7), 297),
        (43, "Enderman Creeper Skeleton", (6, 7, 8), 304),
        (44, "Zombie Golem Ghost", (7, 7, 8), 311),
        (45, "Piglet Pigman Spider Skeleton", (7, 8, 8), 318),
        (46, "Enderman Golem Creeper", (7, 8, 9), 325),
        (47, "Zombie Ghost Spider PigletSlide", (8, 8, 9), 332),
        (48, "Pigman Golem Skeleton Creeper", (8, 9, 9), 339),
        (49, "Enderman Ghost Spider Zombie Skeleton", (8, 9, 10), 346),
        (50, "Golem Skeleton Creeper", (9, 11, "GhostBoss"), 353),
    ]),
    ("nether", [
        (51, "Zombie Piglet Skeleton", (6, 7, 8), 360),
        (52, "Pigman Ghost Creeper", (7, 7, 8), 367),
        (53, "PigletSlide Enderman Golem", (7, 8, 8), 374),
        (54, "Zombie Pigman Ghost Skeleton", (7, 8, 9), 381),
        (55, "Piglet Golem Spider Creeper", (8, 8, 9), 388),
        (56, "Enderman Ghost Skeleton PigletSlide", (8, 9, 9), 395),
        (57, "Zombie Golem Spider Pigman", (8, 9, 10), 402),
        (58, "Enderman Golem Ghost Creeper Skeleton", (8, 9, 11), 409),
        (59, "Pigman Enderman Ghost Skeleton", (9, 10, 10), 416),
        (60, "Pigman Ghost Skeleton", (10, 12, "SpiderWow"), 423),
    ]),
]

# EnemyID of each kind, as the spawner's table reads them.
ID = {"Piglet": 1, "Creeper": 2, "Spider": 3, "Zombie": 5, "Golem": 6, "Enderman": 7, "Pigman": 9, "Skeleton": 10,
      "Ghost": 13, "PigletSlide": 14}
BOSS_ID = {"TitanBoss": 11, "SpiderWow": 12, "GhostBoss": 13}

# Blows of the expected hero an enemy takes, walking speed and attack rate per kind. An archer
# draws every 1.7 s, a ghost's volley spaces its shots by 0.7 s, a spider splits into two minis
# with half its figures.
FIGURES = {
    "Zombie": (3.3, 2.0, 1.0), "Piglet": (2.4, 3.2, 1.2), "PigletSlide": (2.6, 3.0, 1.1),
    "Pigman": (3.4, 2.2, 0.9), "Golem": (6.0, 1.2, 0.6), "Enderman": (4.8, 2.4, 0.8),
    "Creeper": (2.2, 1.8, 1.0), "Skeleton": (2.2, 2.0, 0.6), "Ghost": (3.0, 2.0, 1.4),
    "Spider": (1.6, 2.6, 1.1),
}
# A spider splits into two when it falls, so it takes two places of a stage's count.
WEIGHT = {"Spider": 2}
# Speed and attack rate of each boss; the titan stands 2.9 tall, so a ledge over its arena must
# clear it.
BOSS_MOVES = {"TitanBoss": (3.0, 0.8), "GhostBoss": (2.0, 0.8), "SpiderWow": (2.4, 0.9)}

# Each stage's enemies last a little longer than the last one's: the blows a kind takes change
# stage by stage, so one more hero level wins a fight a little more often rather than all at once.
STAGE_HP = [0.9, 1.0, 1.1]
STAGE_SPANS = [(0, 30), (30, 60), (60, 90)]  # walls stand at 30 and 60
FLOOR_END = 104  # a rock face past the door: the titan's second wall to crash into
DOOR_X = 95
GROUND_DEPTH = 8


# How fast strength rises through each map. Later maps field more enemies a stage, so the same
# strength makes a harder fight there: the rise is gentler.
RISE = [0.09, 0.09, 0.08, 0.08, 0.075, 0.07]

# Per-level corrections of that curve, measured: the mix of kinds and the layout make some
# levels harder than their place in the map says. Each was set from the first-fight win rate of
# a hero of the level a player who never watches a video arrives with (tools/tune_levels), and
# none goes past 0.8-1.3.
TUNE = {4: 1.3, 5: 1.3, 6: 1.1, 7: 1.3, 8: 0.98, 10: 1.3, 14: 1.3, 15: 1.15, 16: 1.3, 17: 1.2,
        18: 1.18, 19: 0.98, 20: 1.3, 24: 1.3, 25: 1.23, 26: 1.3, 27: 1.07, 28: 0.84, 29: 0.94,
        30: 1.03, 34: 1.23, 35: 1.24, 36: 1.25, 37: 1.12, 38: 0.98, 39: 0.98, 40: 1.15, 44: 1.19,
        45: 1.23, 46: 1.14, 47: 1.1, 49: 0.93, 50: 1.15, 54: 1.3, 55: 1.3, 56: 1.3, 57: 0.97,
        58: 1.08, 59: 1.02, 60: 1.3}


def strength(level):
    """How hard a level's enemies hit and last against the expected hero: a breather at a map's
    first level and a little more each level after."""
    m, i = divmod(level - 1, 10)
    if i == 9:
        i = 6  # the boss is the tenth level's test; the enemies before it are the map's late middle
    return round((0.75 + RISE[m] * i) * TUNE.get(level, 1.0), 2)


def read_csv(path):
    if not os.path.isfile(path):
        sys.exit("make_levels: %s is missing (tools/make_data_tables.py writes it)" % path)
    with open(path, newline="") as f:
        return list(csv.DictReader(f))


def whole(v):
    v = round(v, 2)
    return int(v) if float(v).is_integer() else v


class Figures:
    def __init__(self, data):
        self.hero = {int(r["Level"]): float(r["Atk"]) for r in read_csv(os.path.join(data, "player.csv"))}
        self.atk = {(int(r["Level"]), r["IdEnemy"]): float(r["Atk"])
                    for r in read_csv(os.path.join(data, "enemies.csv"))}
        self.boss = {(int(r["Level"]), r["IdEnemy"]): (float(r["Hp"]), float(r["Atk"]))
                     for r in read_csv(os.path.join(data, "bosses.csv"))}

    def enemy(self, kind, level, index):
        blows, speed, rate = FIGURES[kind]
        k = strength(level)
        hero_atk = self.hero[tables.expected_hero_level(level)]
        return {"hp": float(round(blows * hero_atk * k * STAGE_HP[index])), "atk": round(self.atk[(level, kind)] * k, 1),
                "speed": speed, "speedAtk": rate}

    def boss_entry(self, kind, level):
        if (level, kind) not in self.boss:
            sys.exit("make_levels: bosses.csv has no %s at level %d" % (kind, level))
        hp, atk = self.boss[(level, kind)]
        t = TUNE.get(level, 1.0)
        hp, atk = float(round(hp * t)), round(atk * t, 1)
        speed, rate = BOSS_MOVES[kind]
        return {"EnemyID": BOSS_ID[kind], "Num": 1, "hp": hp, "atk": atk, "speed": speed, "speedAtk": rate,
                "isBoss": True}


def split(kinds, count, offset):
    """`count` places over `kinds`, one enemy each in turn from `offset`: (kind, num) entries."""
    nums, j = {}, offset
    while count > 0:
        kind = kinds[j % len(kinds)]
        nums[kind] = nums.get(kind, 0) + 1
        count -= WEIGHT.get(kind, 1)
        j += 1
    return [(k, nums[k]) for k in kinds if k in nums]


def stage(level, index, kinds, count, figures, rng):
    left, right = STAGE_SPANS[index]
    out = {
        "trigger": {"center": [left + 6, 3], "size": [1, 8]},
        "point1": [left + 1.5, 0.2],
        "point2": [right - 1.5, 0.2],
    }
    if isinstance(count, str):
        out["plan"] = [figures.boss_entry(count, level)]
        return out
    # One enemy of the first two stages waits in place, facing the hero as it comes in.
    placed = []
    if index < 2 and count > 3:
        kind = kinds[rng.randrange(len(kinds))]
        placed.append(dict({"EnemyID": ID[kind], "position": [whole(left + rng.uniform(16, 24)), 0.1],
                            "faceLeft": True}, **figures.enemy(kind, level, index)))
        count -= WEIGHT.get(kind, 1)
    out["plan"] = [dict({"EnemyID": ID[k], "Num": n}, **figures.enemy(k, level, index))
                   for k, n in split(kinds, count, index)]
    if placed:
        out["placed"] = placed
    return out


def piece(left, right, top):
    return {"center": [whole((left + right) / 2), whole(top - GROUND_DEPTH / 2)],
            "size": [whole(right - left), GROUND_DEPTH]}


def ground(rng, boss):
    """The floor from the start to past the door, with a dip or a step on the way in and, off
    boss levels, the door raised on a ledge now and then. Nothing on it hurts."""
    start, end = -16, FLOOR_END if boss else 112
    way_in = rng.choice(["flat", "dip", "step"])
    pieces = []
    if way_in == "dip":
        pieces += [piece(start, -5, 0), piece(-5, -2.5, -1.1)]
        start = -2.5
    elif way_in == "step":
        pieces += [piece(start, -5.5, 0), piece(-5.5, -2.5, 0.9)]
        start = -2.5
    if not boss and rng.random() < 0.5:
        pieces += [piece(start, 91.5, 0), piece(91.5, end, 0.8)]
        door_y = 2.0
    else:
        pieces.append(piece(start, end, 0))
        door_y = 1.2
    return pieces, door_y


def platforms(rng, boss):
    """Over each stage a low platform and, above one end of it, sometimes a high one: a place to
    jump away from a crowd."""
    out = []
    for index, (left, right) in enumerate(STAGE_SPANS):
        if boss and index == 2:
            out.append((80, 3.9, 4))  # the titan's arena: a ledge it passes under
            continue
        for _ in range(1 + (rng.random() < 0.5)):
            x = round(rng.uniform(left + 9, right - 8), 1)
            low = (x, round(rng.uniform(2.3, 2.8), 1), rng.choice([3.5, 4, 4.5, 5]))
            out.append(low)
            if rng.random() < 0.55:
                side = rng.choice([-1, 1])
                out.append((round(x + side * rng.uniform(2.5, 4), 1), round(rng.uniform(4.3, 4.7), 1), 3))
    out.sort()
    return [{"center": [whole(x), whole(y)], "size": [whole(w), 0.4]} for x, y, w in out]


def pickups(rng, level):
    out = [("Sword", 10 + rng.randrange(4))]
    if level >= 5:
        out.append(("Healing", 40 + rng.randrange(6)))
    if level >= 7 and rng.random() < 0.6:
        out.append(("CrossBow", 64 + rng.randrange(6)))
    if level >= 15:
        out.append(("Healing", 70 + rng.randrange(6)))
    return [{"kind": k, "position": [x, 0.5]} for k, x in out]


def level_json(level, theme, kinds, counts, seed, figures):
    rng = random.Random(seed)
    boss = isinstance(counts[2], str)
    kinds = kinds.split()
    floor, door_y = ground(rng, boss)
    plats = platforms(rng, boss)
    return {
        "levelNum": level,
        "theme": theme,
        "playerStart": [-9, 0.5],
        "ground": floor,
        "platforms": plats,
        "walls": {"wall1": [30, 5], "wall2": [60, 5], "size": [1, 12]},
        "door": [DOOR_X, door_y],
        "stages": [stage(level, i, kinds, counts[i], figures, rng) for i in range(3)],
        "pickups": pickups(rng, level),
    }


def compact(text):
    """Keeps [x, y] pairs on one line, so a level reads at a glance."""
    return re.sub(r"\[\s+(-?[\d.]+),\s+(-?[\d.]+)\s+\]", r"[\1, \2]", text)


def described():
    """(level, theme, kinds, counts, seed) of every generated level, checked for order."""
    expected = 1
    for theme, rows in MAPS:
        if len(rows) != 10:
            sys.exit("make_levels: the %s map has %d levels, not 10" % (theme, len(rows)))
        for row in rows:
            if row[0] != expected:
                sys.exit("make_levels: level %d comes where %d belongs" % (row[0], expected))
            expected += 1
            if row[1] != "hand":
                yield (row[0], theme) + tuple(row[1:])


def main():
    parser = argparse.ArgumentParser(description="Writes the generated levels.")
    parser.add_argument("--out", default=os.path.join(ROOT, "assets"),
                        help="assets folder: its data/ is read, its levels/ written")
    out = parser.parse_args().out
    figures = Figures(os.path.join(out, "data"))
    out_dir = os.path.join(out, "levels")
    os.makedirs(out_dir, exist_ok=True)
    for level, theme, kinds, counts, seed in described():
        text = compact(json.dumps(level_json(level, theme, kinds, counts, seed, figures), indent=2)) + "\n"
        with open(os.path.join(out_dir, "Level%d.json" % level), "w", newline="\n") as f:
            f.write(text)


if __name__ == "__main__":
    main()
