#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "game/enemies/EnemyTemplates.h"
#include "game/level/LevelData.h"

namespace inkblade {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct HeroRow {
  float atk = 0, hp = 0;
};

// Level -> (Atk, Hp) of the hero table.
std::map<int, HeroRow> HeroTable() {
  std::map<int, HeroRow> rows;
  std::ifstream in(fs::path(INKBLADE_SOURCE_ASSETS) / "data" / "player.csv");
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    std::stringstream s(line);
    std::string level, atk, hp;
    if (std::getline(s, level, ',') && std::getline(s, atk, ',') && std::getline(s, hp, ','))
      rows[std::stoi(level)] = {std::stof(atk), std::stof(hp)};
  }
  return rows;
}

bool IsBossLevel(const LevelData& level) {
  for (const LevelStage& s : level.stages)
    for (const LevelPlanEntry& e : s.plan)
      if (e.isBoss) return true;
  return false;
}

class ShippedLevels : public testing::Test {
 protected:
  void SetUp() override {
    RegisterEnemyTemplates(app);
    for (const auto& entry : fs::directory_iterator(fs::path(INKBLADE_SOURCE_ASSETS) / "levels")) {
      std::string name = entry.path().filename().string();
      if (name.rfind("Level", 0) != 0 || entry.path().extension() != ".json") continue;
      int n = std::stoi(name.substr(5));
      levels[n] = ParseLevel(ReadText(entry.path()), name,
                             [this](const std::string& path) { return app.resources().Load(path) != nullptr; });
    }
  }
  engine::App app;
  std::map<int, LevelData> levels;
};

constexpr int kLevels = 60;              // six maps of ten
constexpr int kBossID[] = {11, 13, 12};  // the titan, the flying boss, the spider boss, in turn

// Enemies a level plans and places, bosses left out; a spider counts twice, as it splits in two.
int EnemyCount(const LevelData& level) {
  auto weight = [](int id) { return id == 3 || id == 4 ? 2 : 1; };
  int count = 0;
  for (const LevelStage& s : level.stages) {
    for (const LevelPlanEntry& e : s.plan)
      if (!e.isBoss) count += e.Num * weight(e.EnemyID);
    for (const LevelPlacedEnemy& e : s.placed) count += weight(e.EnemyID);
  }
  return count;
}

std::set<int> Kinds(const LevelData& level) {
  std::set<int> kinds;
  for (const LevelStage& s : level.stages) {
    for (const LevelPlanEntry& e : s.plan)
      if (!e.isBoss) kinds.insert(e.EnemyID);
    for (const LevelPlacedEnemy& e : s.placed) kinds.insert(e.EnemyID);
  }
  return kinds;
}

TEST_F(ShippedLevels, EveryFileParsesWithTheRegisteredTemplates) {
  // ParseLevel throws, naming the file and key, on any fault; SetUp got this far.
  for (int n = 1; n <= kLevels; ++n) {
    ASSERT_TRUE(levels.count(n)) << "Level" << n << ".json is missing";
    EXPECT_EQ(levels[n].levelNum, n);
  }
  // No gap in the numbering: the first missing file ends the sequence.
  int expected = levels.begin()->first;
  for (const auto& [n, level] : levels) EXPECT_EQ(n, expected++);
}

TEST_F(ShippedLevels, EachMapIsOneThemeOfItsOwn) {
  std::set<std::string> themes;
  for (int map = 0; map < kLevels / 10; ++map) {
    const std::string& theme = levels.at(map * 10 + 1).theme;
    themes.insert(theme);
    for (int n = map * 10 + 1; n <= map * 10 + 10; ++n) EXPECT_EQ(levels.at(n).theme, theme) << "level " << n;
  }
  EXPECT_EQ(themes.size(), 6u);
}

TEST_F(ShippedLevels, EachKindComesAloneBeforeItIsMixed) {
  std::set<int> met;
  for (int n = 1; n <= kLevels; ++n) {
    const std::set<int> kinds = Kinds(levels.at(n));
    for (int kind : kinds) {
      if (!met.count(kind)) {
        EXPECT_EQ(kinds.size(), 1u) << "level " << n << " brings in EnemyID " << kind << " mixed";
      }
    }
    met.insert(kinds.begin(), kinds.end());
  }
  EXPECT_GE(met.size(), 10u) << "every kind has its turn";
}

TEST_F(ShippedLevels, EveryMapEndsHarderThanItBeganAndTheNextBeginsWithABreather) {
  for (int map = 0; map < kLevels / 10; ++map) {
    const int first = map * 10 + 1, ninth = map * 10 + 9;
    EXPECT_LT(EnemyCount(levels.at(first)), EnemyCount(levels.at(ninth))) << "map " << map + 1;
    if (map > 0) {
      EXPECT_LT(EnemyCount(levels.at(first)), EnemyCount(levels.at(first - 2))) << "map " << map + 1;
    }
  }
  for (int n = 5; n < kLevels; ++n) {
    if (n % 10 == 0 || n % 10 == 1) continue;  // a boss's stages before it, a breather
    EXPECT_GE(EnemyCount(levels.at(n)), EnemyCount(levels.at(n - 1)) - 1) << "level " << n;
    EXPECT_FALSE(levels.at(n).pickups.empty()) << "level " << n;
  }
}

TEST_F(ShippedLevels, EveryMapEndsWithABossTheThreeInTurn) {
  for (int map = 0; map < kLevels / 10; ++map) {
    const LevelData& level = levels.at(map * 10 + 10);
    ASSERT_TRUE(IsBossLevel(level)) << "level " << map * 10 + 10;
    EXPECT_EQ(level.stages[2].plan.at(0).EnemyID, kBossID[map % 3]) << "level " << map * 10 + 10;
  }
}

TEST_F(ShippedLevels, FloorsRiseAndFallWithoutLeavingAHole) {
  // Dips and steps join edge to edge, so nothing of a level is a pit to fall out of.
  for (const auto& [n, level] : levels) {
    std::vector<LevelRect> ground = level.ground;
    std::sort(ground.begin(), ground.end(),
              [](const LevelRect& a, const LevelRect& b) { return a.center.x < b.center.x; });
    for (size_t i = 1; i < ground.size(); ++i) {
      const float leftEnd = ground[i - 1].center.x + ground[i - 1].size.x / 2;
      const float rightStart = ground[i].center.x - ground[i].size.x / 2;
      EXPECT_NEAR(leftEnd, rightStart, 1e-3f) << "level " << n << " ground " << i;
    }
    const float end = ground.back().center.x + ground.back().size.x / 2;
    EXPECT_GT(end, level.door.x) << "level " << n << ": the door stands on the floor";
  }
}

TEST_F(ShippedLevels, AHeroOfTheReachableLevelCanWin) {
  // The coins of a won fight pay for most of a hero level: campaigns of the balance report
  // arrive at level n with at least this hero (all of n early on, about 0.8 n by level 60).
  auto reached = [](int n) { return std::min(n, 3 + n * 3 / 4); };
  std::map<int, HeroRow> hero = HeroTable();
  for (int n = 4; n <= kLevels; ++n) {
    ASSERT_TRUE(hero.count(reached(n)));
    const HeroRow& h = hero[reached(n)];
    for (size_t si = 0; si < levels.at(n).stages.size(); ++si) {
      const LevelStage& s = levels.at(n).stages[si];
      std::vector<float> blows;
      auto check = [&](int id, float hp, float atk, int num) {
        // Golems and endermen are the tanks; nothing else takes more than seven blows, even at a
        // map's hardest levels.
        const float most = id == 6 || id == 7 ? 10.5f : 7.0f;
        EXPECT_LE(hp / h.atk, most) << "level " << n << " stage " << si << ": too many blows for EnemyID " << id;
        blows.insert(blows.end(), static_cast<size_t>(num), atk);
      };
      for (const LevelPlanEntry& e : s.plan)
        if (!e.isBoss) check(e.EnemyID, e.hp, e.atk, e.Num);  // a boss is a long fight of its own
      for (const LevelPlacedEnemy& e : s.placed) check(e.EnemyID, e.hp, e.atk, 1);
      // Enemies come one every three seconds, so about three are about at once: the three that
      // hit hardest landing a blow each leave the hero standing.
      std::sort(blows.begin(), blows.end(), std::greater<float>());
      float three = 0;
      for (size_t i = 0; i < blows.size() && i < 3; ++i) three += blows[i];
      EXPECT_LT(three, h.hp * 0.8f) << "level " << n << " stage " << si;
    }
  }
}

TEST_F(ShippedLevels, EachBossHasALevelWhereItIsTheLastStageAlone) {
  std::set<int> bosses;
  for (const auto& [n, level] : levels) {
    for (size_t si = 0; si < level.stages.size(); ++si)
      for (const LevelPlanEntry& e : level.stages[si].plan) {
        if (!e.isBoss) continue;
        bosses.insert(e.EnemyID);
        EXPECT_EQ(si, 2u) << "level " << n << ": a boss belongs to the last stage";
        EXPECT_EQ(e.Num, 1) << "level " << n;
        EXPECT_EQ(level.stages[si].plan.size(), 1u) << "level " << n << ": the boss fights alone";
        EXPECT_TRUE(level.stages[si].placed.empty()) << "level " << n;
      }
  }
  EXPECT_EQ(bosses, (std::set<int>{11, 12, 13})) << "the titan, the spider and the flying boss";
}

}  // namespace
}  // namespace inkblade
