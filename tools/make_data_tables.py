#!/usr/bin/env python3
"""Writes the hero, enemy and boss tables under assets/data/ (--out DIR: under DIR/data/ instead).

Balancing notes. Sixty levels on six maps of ten. An enemy drops 1-4 coins worth 1-9 each
(about 12 coins), a boss 15-19 coins; a player picks up about half of them (the rest land out of
the way and are left when the fight ends: tools/balance_report measures about 6 coins an enemy
and 50 a boss), so a fight of twelve to thirty enemies pays 80-250 coins, more when the reward is
doubled. Prices grow by a small fixed step rather than a rate, so the coins of one won fight keep
buying most of a hero level all the way to level 60 (`expected_hero_level` is that player, who
never watches a video and spends every coin; the balance report's campaigns without videos
arrive within a level or two of it); the level generator sizes every enemy against that hero.
Health grows a little faster than attack so later fights feel survivable rather than shorter.
"""
import argparse
import os

LEVELS = 60  # hero levels, one a fight for a player who keeps upgrading
FIGHTS = 60  # levels in the game: six maps of ten
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

COINS_PER_ENEMY = 6  # 2.5 coins worth 5 on average drop; about half land out of the way and are left lying
COINS_PER_BOSS = 50


def round_to(x, step):
    return int(step * round(x / step))


def hero(level):
    n = level - 1
    return round(10 * 1.045 ** n + 1.0 * n), round_to(100 * 1.05 ** n + 10 * n, 5)


def price(level):
    return 0 if level == 1 else round_to(50 + 5 * (level - 2), 5)


def player_rows():
    return [(level,) + hero(level) + (price(level),) for level in range(1, LEVELS + 1)]


def enemies_in(level):
    """Enemies a level is planned with (make_levels.py's counts follow this within one or two)."""
    m, i = divmod(level - 1, 10)
    return 11 + 2 * m + i


def expected_hero_level(level):
    """The hero level reached on arriving at `level` by a player who spends every won coin."""
    coins, hero_level = 0.0, 1
    for fight in range(1, level):
        coins += COINS_PER_ENEMY * enemies_in(fight) + (COINS_PER_BOSS if fight % 10 == 0 else 0)
        while hero_level < LEVELS and coins >= price(hero_level + 1):
            coins -= price(hero_level + 1)
            hero_level += 1
    return hero_level


# Kind, share of the expected hero's health one blow takes, coins it is worth at level 1.
ENEMIES = [
    ("Zombie", 0.065, 10), ("Piglet", 0.05, 8), ("PigletSlide", 0.055, 9), ("Pigman", 0.075, 12),
    ("Golem", 0.11, 16), ("Enderman", 0.095, 14), ("Creeper", 0.13, 12), ("Skeleton", 0.045, 12),
    ("Spider", 0.04, 10), ("SpiderWow", 0.07, 14), ("Ghost", 0.06, 14),
]
# Boss, share of the hero's health one blow takes, blows of the expected hero to bring it down,
# coins. One boss closes every map, in turn.
BOSSES = [("TitanBoss", 0.07, 16, 85), ("GhostBoss", 0.06, 15, 85), ("SpiderWow", 0.085, 36, 85)]
BOSS_ORDER = ["TitanBoss", "GhostBoss", "SpiderWow"]
# Each map's boss, scaled to the fights it takes the autoplayer (tools/balance_report): the
# titan falls more easily than its figures say, the spider queen harder.
BOSS_SCALE = [1.2, 0.91, 0.87, 0.94, 1.0, 1.35]


def boss_of(level):
    return BOSS_ORDER[(level // 10 - 1) % len(BOSS_ORDER)] if level % 10 == 0 else None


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
    for level in range(1, FIGHTS + 1):
        hp = hero(expected_hero_level(level))[1]
        for kind, share, gold in ENEMIES:
            enemies.append((level, kind, round(share * hp, 1), round(gold * 1.03 ** (level - 1))))
    write(out, "enemies.csv", ["Level", "IdEnemy", "Atk", "RewardGold"], enemies)
    bosses = []
    for level in range(10, FIGHTS + 1, 10):
        atk, hp = hero(expected_hero_level(level))
        k = level // 10 - 1
        scale = BOSS_SCALE[k]
        for kind, share, blows, gold in BOSSES:
            if kind == boss_of(level):
                bosses.append((level, kind, round(share * hp * scale, 1), round_to(blows * atk * scale, 10),
                               round(gold * 1.1 ** k)))
    write(out, "bosses.csv", ["Level", "IdEnemy", "Atk", "Hp", "RewardGold"], bosses)


if __name__ == "__main__":
    main()
