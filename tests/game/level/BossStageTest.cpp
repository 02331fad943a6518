/*
 * Builds a three-stage level in which one stage, or none, plans a boss, enters the stages in order
 * without fighting, and checks whether the boss warning and the boss track start. Each parameter
 * row runs in its own world; the warning is counted from the recorded events, the track from the
 * sound rig.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "LevelTestSupport.h"
#include "game/level/LevelControl.h"
#include "support/SoundRig.h"

namespace inkblade {
namespace {

// A level whose plan has a boss in `bossStage` (0: none), entered up to `enteredStage`.
struct BossCase {
  const char* name;
  int bossStage, enteredStage;
  bool warned;
};

class BossStageTest : public ::testing::TestWithParam<BossCase> {};

TEST_P(BossStageTest, OnlyTheBossStageOfABossLevelWarnsAndSwitchesToTheBossTrack) {
  const BossCase& c = GetParam();
  level_test::LevelWorld world;
  test::SoundRig rig(world.app);
  level_test::RegisterInertEnemies(world.app);
  auto* control = world.app.CreateObject("Level")->AddComponent<LevelControl>();
  for (int i = 1; i <= 3; ++i) {
    // Stages count from 1, so a bossStage of 0 matches no i and leaves the plan without a boss.
    control->dataStates.push_back({"State" + std::to_string(i), {{"Enemy1", 5, 1, 20, 4, 0, 0, i == c.bossStage}}});
    control->listPointSpawns.push_back({world.app.CreateObject("P1"), world.app.CreateObject("P2")});
  }
  world.Frame();
  // Setting currentState by hand skips clearing each stage, so the row with its boss in stage 1
  // still reaches stage 3 and must warn once there.
  for (int stage = 1; stage <= c.enteredStage; ++stage) {
    control->currentState = stage;
    control->OnGoState();
  }
  world.Run(3);
  EXPECT_EQ(world.events->Count(EventID::BossWarning), c.warned ? 1 : 0);
  const std::vector<std::string> started = rig.Started();
  EXPECT_EQ(std::count(started.begin(), started.end(), "boss"), c.warned ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Stages, BossStageTest,
    testing::Values(BossCase{"boss in stage 3, entered", 3, 3, true}, BossCase{"boss in stage 3, not yet", 3, 2, false},
                    BossCase{"a boss early on marks the level; the warning waits for stage 3", 1, 3, true},
                    BossCase{"no boss", 0, 3, false}),
    [](const testing::TestParamInfo<BossCase>& i) {
      std::string n;
      // gtest accepts only letters, digits and underscores in these names, so "no boss" becomes
      // "noboss".
      for (const char* p = i.param.name; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) n += *p;
      return n;
    });

}  // namespace
}  // namespace inkblade
