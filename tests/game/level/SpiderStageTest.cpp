/*
 * Plays a staged fight with Spider enemies built from the registered templates and checks when the
 * level counts a stage as cleared. The fixture lays out a floor, a level root and three empty
 * stages with two spawn points each. The first test puts an entry in stage one, starts it with
 * OnGoState and kills spiders through ChangeHp, then reads the level's enemy list and the count of
 * NextState events. The second calls SpawnEnemy directly and looks at the boss flag.
 */
#include <gtest/gtest.h>

#include <vector>

#include "LevelTestSupport.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/physics/Collider2D.h"
#include "game/core/KeyLayer.h"
#include "game/data/GameData.h"
#include "game/enemies/EnemyTemplates.h"
#include "game/enemies/Spider.h"
#include "game/level/Door.h"
#include "game/level/LevelControl.h"

namespace inkblade {
namespace {

constexpr int kSpiderID = 3;  // "Enemy/Spider"

// A one-stage fight against real spiders: the level counts the children a split announces.
class SpiderStageTest : public ::testing::Test {
 protected:
  // A fatal assertion in SetUp keeps the test body from running, so no test goes on without its
  // game data.
  void SetUp() override {
    world.app.SetAssetsDir(INKBLADE_SOURCE_ASSETS);
    auto error = LoadGameData(world.app);
    ASSERT_FALSE(error) << error->ToString();
    world.app.AddSubsystem<engine::Animation>();
    SetUpFightCollisions(*world.app.GetSubsystem<engine::Physics2D>());
    RegisterEnemyTemplates(world.app);
    auto* floor = world.app.CreateObject("Floor");
    floor->tag = KeyTag::Ground;
    // One unit high and centred at -0.5, so the top lies at y = 0, the height of the player and
    // the spawn points.
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider2D>()->size = {60, 1};
    world.player->transform().SetPosition({-25, 0, 0});  // far from the fight

    root = world.app.CreateObject("Level");
    control = root->AddComponent<LevelControl>();
    for (int i = 0; i < 3; ++i) {
      control->dataStates.push_back({"State" + std::to_string(i + 1), {}});
      control->listPointSpawns.push_back({Point(-5), Point(5)});  // both on screen: spawns at the camera
    }
  }
  // The dispatcher is one shared instance, so listeners left on it would carry over into the next
  // test and its new world.
  void TearDown() override { EventDispatcher::Instance()->ClearAllListener(); }

  engine::GameObject* Point(float x) {
    engine::GameObject* p = world.app.CreateObject("Point", &root->transform());
    p->transform().SetPosition({x, 0, 0});
    return p;
  }
  std::vector<Spider*> Spiders() { return world.app.FindObjectsOfType<Spider>(); }

  level_test::LevelWorld world;
  engine::GameObject* root = nullptr;
  LevelControl* control = nullptr;
};

TEST_F(SpiderStageTest, TheStageClearsOnlyOnceBothChildrenOfASplitAreDead) {
  control->dataStates[0].dataEnemies.push_back({"Enemy1", kSpiderID, 1, 30, 4, 0, 0, false});
  world.Frame();
  control->OnGoState();
  world.Frame();
  std::vector<Spider*> spiders = Spiders();
  ASSERT_EQ(spiders.size(), 1u);
  spiders[0]->ChangeHp(100);
  world.Run(2);
  EXPECT_EQ(world.events->Count(EventID::NextState), 0) << "two small ones are still about";
  // Two spiders found, both mini, means the first one's object is gone by now. The same count in
  // control->enemies means the level took on the children and let go of the parent.
  std::vector<Spider*> children = Spiders();
  ASSERT_EQ(children.size(), 2u);
  EXPECT_EQ(control->enemies.size(), 2u);
  for (Spider* c : children) EXPECT_EQ(c->spiderType, SpiderType::mini);

  children[0]->ChangeHp(100);
  world.Run(2);
  EXPECT_EQ(world.events->Count(EventID::NextState), 0);
  children[1]->ChangeHp(100);
  world.Run(2);
  // Exactly one event: the deaths of the parent and the first child must not have added any.
  EXPECT_EQ(world.events->Count(EventID::NextState), 1);
  EXPECT_TRUE(control->enemies.empty());
  EXPECT_EQ(control->currentState, 2);
}

// The template makes the big one a boss; a boss entry in the plan makes a boss of any size.
TEST_F(SpiderStageTest, ABossEntryMakesABossAndTheBigTemplateIsOneAnyway) {
  struct Case {
    int id;
    bool entryIsBoss, isBoss;
  };
  for (Case c : {Case{kSpiderID, false, false}, Case{kSpiderID, true, true}, Case{12, false, true}}) {
    // Gives the cases the distinct trace values 30, 31 and 120.
    SCOPED_TRACE(c.id * 10 + c.entryIsBoss);
    Enemy* e = control->SpawnEnemy(c.id, 50, 5, 0, 0, c.entryIsBoss);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->isBoss, c.isBoss);
    world.app.Destroy(&e->gameObject());
    world.Frame();
  }
}

}  // namespace
}  // namespace inkblade
