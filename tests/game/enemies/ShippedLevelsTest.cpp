#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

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

TEST_F(ShippedLevels, EveryFileParsesWithTheRegisteredTemplates) {
  // ParseLevel throws, naming the file and key, on any fault; SetUp got this far.
  for (int n = 4; n <= 10; ++n) {
    ASSERT_TRUE(levels.count(n)) << "Level" << n << ".json is missing";
    EXPECT_EQ(levels[n].levelNum, n);
  }
  // No gap in the numbering: the first missing file ends the sequence.
  int expected = levels.begin()->first;
  for (const auto& [n, level] : levels) EXPECT_EQ(n, expected++);
}

TEST_F(ShippedLevels, LaterLevelsMixKindsOnSeveralThemesWithRisingCounts) {
  std::set<std::string> themes;
  int previous = 0;
  for (int n = 4; n <= 10; ++n) {
    const LevelData& level = levels.at(n);
    themes.insert(level.theme);
    std::set<int> kinds;
    int count = 0;
    for (const LevelStage& s : level.stages) {
      for (const LevelPlanEntry& e : s.plan) {
        kinds.insert(e.EnemyID);
        count += e.Num;
      }
      for (const LevelPlacedEnemy& e : s.placed) {
        kinds.insert(e.EnemyID);
        ++count;
      }
    }
    EXPECT_GE(kinds.size(), 3u) << "level " << n;
    if (IsBossLevel(level)) continue;  // its last stage is the boss alone
    EXPECT_GE(count, previous) << "level " << n;
    previous = count;
    EXPECT_FALSE(level.pickups.empty()) << "level " << n;
  }
  EXPECT_GE(themes.size(), 2u);
}

TEST_F(ShippedLevels, AHeroOfTheReachableLevelCanWin) {
  // Coins from about ten enemies a level pay for roughly one hero level per level played.
  std::map<int, HeroRow> hero = HeroTable();
  for (int n = 4; n <= 10; ++n) {
    ASSERT_TRUE(hero.count(n));
    const HeroRow& h = hero[n];
    for (size_t si = 0; si < levels.at(n).stages.size(); ++si) {
      const LevelStage& s = levels.at(n).stages[si];
      float oneBlowEach = 0;
      for (const LevelPlanEntry& e : s.plan) {
        if (e.isBoss) continue;  // a long fight of its own
        EXPECT_LE(e.hp / h.atk, 7.0f) << "level " << n << " stage " << si << ": too many blows for EnemyID "
                                      << e.EnemyID;
        oneBlowEach += e.atk * static_cast<float>(e.Num);
      }
      for (const LevelPlacedEnemy& e : s.placed) {
        EXPECT_LE(e.hp / h.atk, 7.0f) << "level " << n << " stage " << si;
        oneBlowEach += e.atk;
      }
      // Every enemy of a stage landing one blow leaves the hero standing.
      EXPECT_LT(oneBlowEach, h.hp * 0.8f) << "level " << n << " stage " << si;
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
  EXPECT_EQ(bosses, (std::set<int>{11, 13})) << "the titan and the flying boss";
}

}  // namespace
}  // namespace inkblade
