#!/usr/bin/env python3
"""Writes assets/levels/Level4.json ... Level10.json (--out DIR: DIR/levels/, from DIR/data/).

Each level is three walled stages on one long floor. Attack figures follow the enemy table
(assets/data/enemies.csv) for the level; health is tuned against the hero the player table
makes reachable by then (about hero level n at level n), so a hero that kept upgrading lands
every blow in two to four hits on ordinary enemies and more on golems.
"""
import argparse
import csv
import json
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# EnemyID of each kind, as the spawner's table reads them.
ID = {"Piglet": 1, "Creeper": 2, "Spider": 3, "Zombie": 5, "Golem": 6, "Enderman": 7, "Pigman": 9, "Skeleton": 10,
      "Ghost": 13, "PigletSlide": 14}

# Health at level n: base + per_level * n; walking speed and attack rate per kind.
FIGURES = {
    "Zombie": (30, 5, 2.0, 1.0),
    "Piglet": (20, 4, 3.2, 1.2),
    "PigletSlide": (22, 4, 3.0, 1.1),
    "Pigman": (40, 7, 2.2, 0.9),
    "Golem": (60, 10, 1.2, 0.6),
    "Enderman": (45, 8, 2.4, 0.8),
    "Creeper": (25, 4, 1.8, 1.0),
    # The shooters: an archer draws every 1.7 s, a ghost's volley spaces its shots by 0.7 s, a
    # spider splits into two minis with half its figures.
    "Skeleton": (24, 4, 2.0, 0.6),
    "Ghost": (30, 5, 2.0, 1.4),
    "Spider": (26, 4, 2.6, 1.1),
}

THEMES = {4: "meadow", 5: "cavern", 6: "cavern", 7: "snow", 8: "nether", 9: "nether", 10: "snow"}

# Per level and stage: (kind, count) entries of the plan, then hand-placed enemies (kind, x, faceLeft).
PLANS = {
    4: [([("Zombie", 2), ("Piglet", 1)], [("Zombie", 18, True)]),
        ([("Zombie", 2), ("Pigman", 1)], [("Piglet", 50, True)]),
        ([("Zombie", 2), ("Creeper", 1), ("Pigman", 1)], [])],
    5: [([("Zombie", 2), ("PigletSlide", 1)], [("Zombie", 20, True)]),
        ([("Skeleton", 1), ("Zombie", 1)], [("Zombie", 48, True)]),
        ([("Golem", 1), ("Zombie", 2), ("Piglet", 2)], [("Creeper", 80, True)])],
    6: [([("Spider", 1), ("Zombie", 2)], [("Pigman", 22, True)]),
        ([("Enderman", 1), ("Zombie", 2), ("Creeper", 1)], [("PigletSlide", 50, True)]),
        ([("Golem", 1), ("Pigman", 1), ("Skeleton", 1)], [("Zombie", 78, True), ("Zombie", 84, True)])],
    7: [([("Zombie", 3), ("PigletSlide", 2)], [("Creeper", 20, True)]),
        ([("Ghost", 1), ("Enderman", 1), ("Zombie", 1)], [("Zombie", 52, True)]),
        ([("Golem", 1), ("Creeper", 2), ("Pigman", 2)], [("Enderman", 82, True)])],
    8: [([("Spider", 2), ("Piglet", 2), ("Zombie", 1)], [("Zombie", 20, True), ("Piglet", 24, True)]),
        ([("Golem", 1), ("Enderman", 1), ("Creeper", 2)], [("Pigman", 50, True)]),
        ([("Golem", 1), ("Skeleton", 1), ("Pigman", 2), ("Zombie", 2)], [("Creeper", 82, True)])],
    9: [([("Zombie", 3), ("Skeleton", 1), ("PigletSlide", 1)], [("Creeper", 21, True)]),
        ([("Ghost", 1), ("Enderman", 1), ("Creeper", 2), ("Piglet", 2)], [("Golem", 52, True)]),
        ([("Golem", 2), ("Enderman", 1), ("Pigman", 2), ("Zombie", 1)], [("Zombie", 80, True), ("Piglet", 84, True)])],
    10: [([("Zombie", 3), ("Spider", 1), ("Piglet", 2)], [("Enderman", 22, True)]),
         ([("Golem", 1), ("Ghost", 1), ("Creeper", 2), ("PigletSlide", 1)], [("Pigman", 50, True)]),
         ([("Golem", 2), ("Skeleton", 2), ("Pigman", 2), ("Creeper", 1)], [("Piglet", 84, True), ("Zombie", 80, True)])],
}

# Pickups by level: what a hero finds on the way.
PICKUPS = {
    4: [("Sword", 12)], 5: [("Healing", 40), ("CrossBow", 14)], 6: [("Sword", 10), ("Healing", 70)],
    7: [("CrossBow", 12), ("Healing", 44)], 8: [("Sword", 8), ("Healing", 42), ("Healing", 72)],
    9: [("CrossBow", 10), ("Sword", 40), ("Healing", 70)], 10: [("Sword", 8), ("Healing", 38), ("CrossBow", 66), ("Healing", 74)],
}

# Platforms over each stage, alternating heights so the hero can jump away from a crowd.
PLATFORMS = {
    4: [(14, 2.4, 4)], 5: [(12, 2.4, 4), (44, 2.6, 5)], 6: [(16, 2.5, 4), (74, 2.4, 4)],
    7: [(10, 2.4, 4), (46, 2.8, 5), (76, 2.5, 4)], 8: [(14, 2.6, 5), (44, 2.4, 4), (76, 2.8, 5)],
    9: [(12, 2.4, 4), (20, 4.4, 3), (46, 2.6, 5), (78, 2.4, 4)],
    10: [(12, 2.5, 4), (42, 2.4, 4), (50, 4.4, 3), (74, 2.6, 5), (84, 4.6, 3)],
}

STAGE_SPANS = [(0, 30), (30, 60), (60, 90)]  # walls stand at 30 and 60; the door at 95

# Boss levels: stage 3 is the boss's arena, the boss alone, its figures from the boss table
# (assets/data/bosses.csv). The floor ends at `floor_end`, where a rock face gives the titan its
# second wall to crash into; the titan stands 2.9 tall, so a ledge over its arena must clear it.
BOSS_ID = {"TitanBoss": 11, "GhostBoss": 13}
BOSSES = {
    6: {"kind": "TitanBoss", "speed": 3.0, "speedAtk": 0.8, "ledges": [(80, 3.9, 4)], "floor_end": 104},
    9: {"kind": "GhostBoss", "speed": 2.0, "speedAtk": 0.8, "ledges": [], "floor_end": 104},
}


def attack_table(path):
    if not os.path.isfile(path):
        sys.exit("make_levels_4_10: %s is missing (tools/make_data_tables.py writes it)" % path)
    table = {}
    with open(path, newline="") as f:
        for row in csv.DictReader(f):
            table[(int(row["Level"]), row["IdEnemy"])] = float(row["Atk"])
    return table


def boss_table(path):
    if not os.path.isfile(path):
        sys.exit("make_levels_4_10: %s is missing (tools/make_data_tables.py writes it)" % path)
    with open(path, newline="") as f:
        return {(int(r["Level"]), r["IdEnemy"]): (float(r["Hp"]), float(r["Atk"])) for r in csv.DictReader(f)}


def whole(v):
    return int(v) if float(v).is_integer() else v


def with_boss(out, level, bosses):
    """Makes stage 3 of a boss level the boss's arena."""
    boss = BOSSES.get(level)
    if not boss:
        return out
    hp, atk = bosses[(level, boss["kind"])]
    arena = out["stages"][2]
    arena["plan"] = [{"EnemyID": BOSS_ID[boss["kind"]], "Num": 1, "hp": hp, "atk": atk, "speed": boss["speed"],
                      "speedAtk": boss["speedAtk"], "isBoss": True}]
    arena.pop("placed", None)
    left, right = STAGE_SPANS[2]
    out["platforms"] = [p for p in out["platforms"] if not left <= p["center"][0] <= right]
    out["platforms"] += [{"center": [x, y], "size": [w, 0.4]} for x, y, w in boss["ledges"]]
    start = out["ground"][0]["center"][0] - out["ground"][0]["size"][0] / 2
    middle, width = (start + boss["floor_end"]) / 2, boss["floor_end"] - start
    out["ground"] = [{"center": [whole(middle), -1], "size": [whole(width), 2]}]
    return out


def figures(kind, level, atk):
    base, per, speed, rate = FIGURES[kind]
    return {"hp": float(base + per * level), "atk": round(atk[(level, kind)], 1), "speed": speed, "speedAtk": rate}


def stage(level, index, atk):
    left, right = STAGE_SPANS[index]
    plan_entries, placed = PLANS[level][index]
    plan = [dict({"EnemyID": ID[k], "Num": n}, **figures(k, level, atk)) for k, n in plan_entries]
    out = {
        "trigger": {"center": [left + 6, 3], "size": [1, 8]},
        "point1": [left + 1.5, 0.2],
        "point2": [right - 1.5, 0.2],
        "plan": plan,
    }
    if placed:
        out["placed"] = [dict({"EnemyID": ID[k], "position": [x, 0.1], "faceLeft": left_face}, **figures(k, level, atk))
                         for k, x, left_face in placed]
    return out


def level_json(level, atk):
    return {
        "levelNum": level,
        "theme": THEMES[level],
        "playerStart": [2, 0.5],
        "ground": [{"center": [50, -1], "size": [124, 2]}],
        "platforms": [{"center": [x, y], "size": [w, 0.4]} for x, y, w in PLATFORMS[level]],
        "walls": {"wall1": [30, 5], "wall2": [60, 5], "size": [1, 12]},
        "door": [95, 1.2],
        "stages": [stage(level, i, atk) for i in range(3)],
        "pickups": [{"kind": k, "position": [x, 0.5]} for k, x in PICKUPS[level]],
    }


def compact(text):
    """Keeps [x, y] pairs on one line, so a level reads at a glance."""
    return re.sub(r"\[\s+(-?[\d.]+),\s+(-?[\d.]+)\s+\]", r"[\1, \2]", text)


def main():
    parser = argparse.ArgumentParser(description="Writes levels 4 to 10.")
    parser.add_argument("--out", default=os.path.join(ROOT, "assets"),
                        help="assets folder: its data/enemies.csv is read, its levels/ written")
    out = parser.parse_args().out
    atk = attack_table(os.path.join(out, "data", "enemies.csv"))
    bosses = boss_table(os.path.join(out, "data", "bosses.csv"))
    out_dir = os.path.join(out, "levels")
    os.makedirs(out_dir, exist_ok=True)
    for level in range(4, 11):
        with open(os.path.join(out_dir, "Level%d.json" % level), "w", newline="\n") as f:
            f.write(compact(json.dumps(with_boss(level_json(level, atk), level, bosses), indent=2)) + "\n")


if __name__ == "__main__":
    main()
