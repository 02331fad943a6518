#!/usr/bin/env python3
"""Writes the hero, enemy and boss tables under assets/data/ (--out DIR: under DIR/data/ instead).

Balancing notes. A fight has three stages of a few enemies each (about ten enemies); each
enemy drops 1-4 coins worth 1-9 each, so a fight pays about 100-150 coins, twice that when the
reward is doubled. The first upgrades cost less than one fight so a new player levels up after
almost every win; the price grows 15% a level, so the late levels take several fights each.
Health grows a little faster than attack so later fights feel survivable rather than shorter.
"""
import argparse
import os

LEVELS = 30
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def round_to(x, step):
    return int(step * round(x / step))


def player_rows():
    rows = []
    for level in range(1, LEVELS + 1):
        n = level - 1
        atk = round(10 * 1.065 ** n + 1.0 * n)
        hp = round_to(100 * 1.075 ** n + 10 * n, 5)
        price = 0 if level == 1 else round_to(40 * 1.15 ** (level - 2), 5)
        rows.append((level, atk, hp, price))
    return rows


# Kind, attack at level 1, coins it is worth at level 1 (for balancing; drops are random).
ENEMIES = [
    ("Zombie", 8, 10), ("Piglet", 6, 8), ("PigletSlide", 7, 9), ("Pigman", 10, 12),
    ("Golem", 14, 16), ("Enderman", 12, 14), ("Creeper", 20, 12), ("Skeleton", 7, 12),
    ("Spider", 6, 10), ("SpiderWow", 9, 14), ("Ghost", 8, 14),
]
BOSSES = [("TitanBoss", 18, 600, 85), ("GhostBoss", 14, 450, 85)]


def write(out, name, header, rows):
    with open(os.path.join(out, name), "w", newline="\n") as f:
        f.write(",".join(header) + "\n")
        for r in rows:
            f.write(",".join(str(c) for c in r) + "\n")


def main():
    parser = argparse.ArgumentParser(description="Writes the data tables.")
    parser.add_argument("--out", default=os.path.join(ROOT, "assets"), help="assets folder to write into")
    out = os.path.join(parser.parse_args().out, "data")
    os.makedirs(out, exist_ok=True)
    write(out, "player.csv", ["Level", "Atk", "Hp", "CoinUpgrade"], player_rows())
    enemies = []
    for level in range(1, 11):
        for kind, atk, gold in ENEMIES:
            enemies.append((level, kind, round(atk * 1.08 ** (level - 1), 1), round(gold * 1.05 ** (level - 1))))
    write(out, "enemies.csv", ["Level", "IdEnemy", "Atk", "RewardGold"], enemies)
    bosses = []
    for level in (3, 6, 9, 12, 15):
        for kind, atk, hp, gold in BOSSES:
            k = level // 3 - 1
            bosses.append((level, kind, round(atk * 1.12 ** k, 1), round_to(hp * 1.2 ** k, 10), round(gold * 1.1 ** k)))
    write(out, "bosses.csv", ["Level", "IdEnemy", "Atk", "Hp", "RewardGold"], bosses)


if __name__ == "__main__":
    main()
