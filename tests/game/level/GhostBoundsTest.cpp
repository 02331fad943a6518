/*
 * Checks that a ghost keeps the two spawn points of its stage as patrol bounds, although it faces
 * left. One test spawns the ghost in a hand-built level; the other edits a copy of the asset files
 * and gets the ghost through the level loader. Both run a frame first and then read the bounds as
 * world positions.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "LevelTestSupport.h"
#include "game/data/GameData.h"
#include "game/data/LevelLooks.h"
#include "game/enemies/EnemyTemplates.h"
#include "game/enemies/Ghost.h"
#include "game/level/LevelControl.h"
#include "game/level/LevelLoader.h"
#include "support/ScratchDir.h"

namespace inkblade {
namespace {

namespace fs = std::filesystem;

constexpr int kGhostID = 13;

// A level's world with the real enemy kinds, read from `assets`.
struct GhostLevelWorld : level_test::LevelWorld {
  // Both loads return something that tests true on failure, and its text then goes into the test
  // output.
  explicit GhostLevelWorld(const std::string& assets) {
    app.SetAssetsDir(assets);
    auto error = LoadGameData(app);
    EXPECT_FALSE(error) << error->ToString();
    auto looks = LoadLevelLooks(app);
    EXPECT_FALSE(looks) << looks->ToString();
    RegisterEnemyTemplates(app);
    RegisterLevelLoader(app);
  }
  static float X(const engine::Ref<engine::GameObject>& o) { return o->transform().position().x; }
};

// Its bounds stay the stage's spawn points after it turns toward the hero on its first frame.
TEST(GhostInALevel, ASpawnedGhostPatrolsItsStageFromOneSpawnPointToTheOther) {
  GhostLevelWorld world(INKBLADE_SOURCE_ASSETS);
  engine::GameObject* root = world.app.CreateObject("Level");
  auto* control = root->AddComponent<LevelControl>();
  auto point = [&](engine::Vector2 at) {
    engine::GameObject* p = world.app.CreateObject("Point", &root->transform());
    p->transform().SetPosition(at);
    return p;
  };
  // A stage needs its plan and its spawn pair at the same index; the plan is empty because the
  // ghost is spawned by hand.
  control->dataStates.push_back({"State1", {}});
  control->listPointSpawns.push_back({point({-10, 1}), point({30, 1})});
  world.Frame();
  auto* ghost = dynamic_cast<Ghost*>(control->SpawnEnemy(kGhostID, 20, 4, 0, 0, false));
  ASSERT_NE(ghost, nullptr);
  // With the view reaching from -11 to 11, the point at -10 is visible and the one at 30 is not,
  // so the ghost comes in on the right.
  EXPECT_EQ(ghost->transform().position().x, 11) << "the right edge of the view";
  world.Frame();
  EXPECT_TRUE(ghost->isFaceLeft) << "it turned toward the hero";
  EXPECT_FLOAT_EQ(world.X(ghost->Pos1), -10);
  EXPECT_FLOAT_EQ(world.X(ghost->Pos2), 30);
}

TEST(GhostInALevel, APlacedGhostFacingLeftPatrolsItsStage) {
  test::ScratchDir dir{"inkblade-ghost-level"};
  // Works on a copy, so rewriting Level1.json leaves the source assets alone.
  fs::copy(INKBLADE_SOURCE_ASSETS, dir.path(), fs::copy_options::recursive);
  const fs::path file = dir / "levels/Level1.json";
  nlohmann::json level = nlohmann::json::parse(std::ifstream(file));
  nlohmann::json& stage = level["stages"][0];
  ASSERT_FALSE(stage["placed"].empty());
  stage["placed"][0]["EnemyID"] = kGhostID;
  stage["placed"][0]["faceLeft"] = true;
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // world below reads it.
  std::ofstream(file) << level.dump(2);

  GhostLevelWorld world(dir.string());
  engine::TemplatePtr t = world.app.resources().Load("level/Level1");
  ASSERT_NE(t, nullptr);
  auto* control = world.app.Instantiate(*t)->GetComponent<LevelControl>();
  auto* ghost = dynamic_cast<Ghost*>(control->enemiesAdditionState1.at(0).Get());
  ASSERT_NE(ghost, nullptr);
  world.Frame();
  EXPECT_TRUE(ghost->isFaceLeft);
  EXPECT_FLOAT_EQ(world.X(ghost->Pos1), stage["point1"][0].get<float>());
  EXPECT_FLOAT_EQ(world.X(ghost->Pos2), stage["point2"][0].get<float>());
}

}  // namespace
}  // namespace inkblade
