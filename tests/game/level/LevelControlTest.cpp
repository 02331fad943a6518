/*
 * Drives a level's stage control with inert enemies and checks where they spawn, how a stage is
 * counted down and cleared, and how walls, camera shake and door follow. A stage starts with
 * OnGoState, called directly or through the hero walking into a trigger area. EnemyDie announces a
 * death, and about 0.2 s later a check decides whether the stage is over; the level then moves on
 * with NextState or, after the last stage, unlocks the door. Clearing needs the enemy objects to
 * be gone, so the kill helper both posts the event and destroys the object.
 */
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <limits>

#include "LevelTestSupport.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/KeyTag.h"
#include "game/level/CheckState.h"
#include "game/level/Door.h"
#include "game/level/LevelControl.h"

namespace inkblade {
namespace {

using engine::Vector3;
using level_test::InertEnemy;

// ---- where the spawner puts an enemy ----

TEST(SpawnPosition, FollowsTheViewEdgesAndTheSpawnPair) {
  // cx is the camera's x, and v is the number from 0 up to 1 that picks an edge when both points
  // are out of view.
  struct Case {
    const char* name;
    float cx;
    Vector3 p1, p2;
    bool boss, ghost;
    float v;
    Vector3 expected;
  };
  // The view reaches 11 to each side of cx. At cx 10 it spans -1 to 21, so these points at -10 and
  // 40 are both out of view.
  const Vector3 p1{-10, 1, 0.5f}, p2{40, 2, 0.7f};
  // The right edge takes y and z from p1, the left edge from p2. Boss rows ignore the camera,
  // which stands at 100: (-10 + 40) / 2 = 15, and the ghost boss adds 4 to p2's height, 2 + 4 = 6.
  const Case cases[] = {
      {"both on screen: the middle of the view at Point2's height",
       15,
       {6, 1, 0.5f},
       {24, 2, 0.7f},
       false,
       false,
       0.2f,
       {15, 2, 0.7f}},
      {"right off only: 11 right of the camera at Point1's height",
       5,
       {0, 1, 0.5f},
       p2,
       false,
       false,
       0.9f,
       {16, 1, 0.5f}},
      {"left off only: 11 left of the camera at Point2's height",
       30,
       p1,
       {35, 2, 0.7f},
       false,
       false,
       0.1f,
       {19, 2, 0.7f}},
      {"both off, v below a half: right edge", 10, p1, p2, false, false, 0.49f, {21, 1, 0.5f}},
      {"both off, v of a half: left edge", 10, p1, p2, false, false, 0.5f, {-1, 2, 0.7f}},
      {"exactly on the right edge counts as off", 0, {-5, 1, 0.5f}, {11, 2, 0.7f}, false, false, 0, {11, 1, 0.5f}},
      {"exactly on the left edge counts as off", 0, {-11, 1, 0.5f}, {5, 2, 0.7f}, false, false, 0, {-11, 2, 0.7f}},
      {"a boss: midway between the points at Point2's height", 100, p1, p2, true, false, 0.3f, {15, 2, 0.7f}},
      {"a flying ghost boss: 4 higher", 100, p1, p2, true, true, 0.3f, {15, 6, 0.7f}},
      {"a ghost that is no boss spawns like anyone", 10, p1, p2, false, true, 0.3f, {21, 1, 0.5f}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LevelControl::SpawnPosition(c.cx, c.p1, c.p2, c.boss, c.ghost, c.v), c.expected) << c.name;
}

// ---- a level built by hand: three stages, two walls, a door ----

class LevelControlTest : public ::testing::Test {
 protected:
  // Everything is in place before the first frame, because that frame records the walls' resting
  // positions. The stages cover x -10 to 30, 30 to 70 and 70 to 110, and the walls stand 2 past
  // the right points of stages 1 and 2.
  void SetUp() override {
    level_test::RegisterInertEnemies(world.app, &built);
    root = world.app.CreateObject("Level");
    control = root->AddComponent<LevelControl>();
    for (int i = 0; i < 3; ++i) {
      control->dataStates.push_back({"State" + std::to_string(i + 1), {}});
      control->listPointSpawns.push_back({Point({-10.0f + 40 * i, 1}), Point({30.0f + 40 * i, 1})});
    }
    control->WallState1 = Wall("WallState1", {32, 5});
    control->WallState2 = Wall("WallState2", {72, 5});
    engine::GameObject* doorObject = world.app.CreateObject("Door", &root->transform());
    door = doorObject->AddComponent<Door>();
    auto* trigger = doorObject->AddComponent<engine::BoxCollider2D>();
    trigger->isTrigger = true;
    // Off until the door is unlocked, so a hero standing in the doorway sets off nothing before
    // that.
    trigger->SetEnabled(false);
    door->boxCollider2D = trigger;
    door->LockDoor = world.app.CreateObject("LockDoor", &doorObject->transform());
    control->door = door;
  }

  engine::GameObject* Point(engine::Vector2 at) {
    engine::GameObject* p = world.app.CreateObject("Point", &root->transform());
    p->transform().SetPosition(at);
    return p;
  }
  engine::GameObject* Wall(const std::string& name, engine::Vector2 at) {
    engine::GameObject* w = world.app.CreateObject(name, &root->transform());
    w->transform().SetPosition(at);
    return w;
  }
  // Stages are numbered from 1 to 3 and the vector from 0; a stage of 0 would turn into a huge
  // index.
  void Plan(int stage, DataEnemy e) { control->dataStates[static_cast<size_t>(stage - 1)].dataEnemies.push_back(e); }
  std::vector<DataEnemy>& PlanOf(int stage) { return control->dataStates[static_cast<size_t>(stage - 1)].dataEnemies; }
  std::vector<InertEnemy*> Live() { return world.app.FindObjectsOfType<InertEnemy>(); }
  void KillAll() {
    // Live returns its own list, so destroying objects does not disturb the loop. The death is
    // posted first, while the enemy can still act as its sender.
    for (InertEnemy* e : Live()) {
      EventDispatcherExtension::PostEvent<EventID::EnemyDie>(*e);
      world.app.Destroy(&e->gameObject());
    }
  }
  // Runs stage `stage` (already current) to its end: spawns everything, then kills it all.
  void StartAndClear() {
    control->OnGoState();
    // Enemies of one entry come 3 s apart, so 20 s is enough for seven of them; the 0.5 s after
    // the kill leaves room for the delayed check.
    world.Run(20);
    KillAll();
    world.Run(0.5f);
  }

  level_test::LevelWorld world;
  std::map<std::string, int> built;
  engine::GameObject* root = nullptr;
  LevelControl* control = nullptr;
  Door* door = nullptr;
};

TEST_F(LevelControlTest, FirstFrameTakesTheCameraTheWallsAndPostsStartLevel) {
  world.Frame();
  EXPECT_EQ(control->p.Get(), world.camera);
  EXPECT_EQ(control->currentState, 1);
  EXPECT_EQ(control->wall1Pos, (Vector3{32, 5, 0}));
  EXPECT_EQ(control->wall2Pos, (Vector3{72, 5, 0}));
  EXPECT_EQ(world.events->Count(EventID::StartLevel), 1);
}

TEST_F(LevelControlTest, SpawnerSetsTheFiguresAndPicksTheTemplate) {
  world.Frame();
  world.camera->transform().SetPosition({0, 3, 0});
  struct Case {
    int id;
    const char* path;
  };
  for (Case c :
       {Case{0, "Enemy/Piglet"}, {1, "Enemy/Piglet"}, {15, "Enemy/Piglet"}, {5, "Enemy/Zombie"}, {13, "Enemy/Ghost"}}) {
    auto* e = static_cast<InertEnemy*>(control->SpawnEnemy(c.id, 30, 6, 0, 0, false));
    ASSERT_NE(e, nullptr) << c.id;
    EXPECT_EQ(e->madeFrom, c.path) << c.id;
    EXPECT_EQ(e->transform().parent(), &root->transform());
    EXPECT_EQ(e->target.Get(), world.player);
    EXPECT_EQ(e->hp, 30);
    EXPECT_EQ(e->starthp, 30);
    EXPECT_EQ(e->atk, 6);
    EXPECT_EQ(e->startatk, 6);
    EXPECT_EQ(e->speed, 2) << "speed 0 means 2";
    EXPECT_EQ(e->speedAtk, 1) << "attack speed 0 means 1";
    EXPECT_FALSE(e->started()) << "figures are set before the enemy's first frame";
    EXPECT_EQ(control->enemies.back().Get(), e);
  }
  // Non-zero speeds must come through unchanged instead of being replaced by the defaults.
  auto* fast = control->SpawnEnemy(5, 50, 9, 3.5f, 0.6f, false);
  EXPECT_EQ(fast->speed, 3.5f);
  EXPECT_EQ(fast->speedAtk, 0.6f);
  // Stage 1's pair is (-10, 30): from camera x 0 only the right point is off, so the right edge.
  EXPECT_EQ(fast->transform().position(), (Vector3{11, 1, 0}));
}

TEST_F(LevelControlTest, WithBothPointsOffAboutHalfGoToEachEdge) {
  world.Frame();
  // From camera x 0 the view ends at -11 and 11, so both points are off and each spawn has to pick
  // an edge at random.
  control->listPointSpawns[0] = {Point({-40, 1}), Point({40, 1})};
  world.camera->transform().SetPosition({0, 3, 0});
  int right = 0, left = 0;
  for (int i = 0; i < 400; ++i) {
    float x = control->SpawnEnemy(5, 10, 1, 0, 0, false)->transform().position().x;
    right += x == 11;
    left += x == -11;
  }
  EXPECT_EQ(right + left, 400);
  // For 400 even draws the standard deviation is sqrt(400 * 0.25) = 10, so a margin of 40 allows
  // four of them and chance failures are very rare.
  EXPECT_NEAR(right, 200, 40);
}

TEST_F(LevelControlTest, OneEntryOfThreeSpawnsAt0And3And6SecondsAndIsRemovedAfterTheThird) {
  Plan(1, {"Enemy1", 5, 3, 20, 4, 0, 0, false});
  world.Frame();
  const double start = world.app.time().time;
  control->OnGoState();
  EXPECT_EQ(control->totalEnemyOnState, 3);
  std::vector<double> spawnTimes;
  size_t seen = 0;
  for (int i = 0; i < 60 * 12; ++i) {
    // Looks before advancing the frame, so the spawn made inside OnGoState is recorded at time 0.
    // Num falls to 2 and then 1 while the entry lives, and the third spawn takes the entry out.
    if (Live().size() != seen) {
      seen = Live().size();
      spawnTimes.push_back(world.app.time().time - start);
      if (seen == 3)
        EXPECT_TRUE(PlanOf(1).empty()) << "removed with the third spawn";
      else
        EXPECT_EQ(PlanOf(1)[0].Num, static_cast<int>(3 - seen));
    }
    world.Frame();
  }
  ASSERT_EQ(spawnTimes.size(), 3u);
  EXPECT_NEAR(spawnTimes[0], 0, 1e-6);
  EXPECT_NEAR(spawnTimes[1], 3, 2 * test::kFrame);
  EXPECT_NEAR(spawnTimes[2], 6, 2 * test::kFrame);
  EXPECT_FALSE(control->IsRoutineRunning(LevelControl::kAutoSpawn)) << "ends once the plan is used up";
}

TEST_F(LevelControlTest, AnEntryAtZeroSpawnsNothingAndStays) {
  Plan(1, {"Enemy1", 5, 0, 20, 4, 0, 0, false});
  world.Frame();
  control->OnGoState();
  // Longer than two 3 s intervals, so an entry that was merely delayed would have shown up.
  world.Run(7);
  EXPECT_TRUE(Live().empty());
  EXPECT_EQ(PlanOf(1).size(), 1u);
}

TEST_F(LevelControlTest, AStageCountBeyondIntSaturatesAndNeverClearsEarly) {
  // Hand-built plans are not range-checked by the level reader.
  Plan(1, {"Enemy1", 5, std::numeric_limits<int>::max(), 20, 4, 0, 0, false});
  // Two counts of the largest int do not fit an int, so the sum must stop at that value. The few
  // enemies killed below then leave nearly all of the plan outstanding, and the stage stays open.
  Plan(1, {"Enemy2", 5, std::numeric_limits<int>::max(), 20, 4, 0, 0, false});
  world.Frame();
  control->OnGoState();
  EXPECT_EQ(control->totalEnemyOnState, std::numeric_limits<int>::max());
  world.Run(4);
  KillAll();
  world.Run(1);
  EXPECT_EQ(world.events->Count(EventID::NextState), 0) << "a wrapped count would read as a cleared stage";
  EXPECT_GT(control->totalEnemyOnState, 0);
}

TEST_F(LevelControlTest, TwoEnemiesDestroyedInOneFrameClearTheStageOnce) {
  Plan(1, {"Enemy1", 5, 2, 20, 4, 0, 0, false});
  world.Frame();
  control->OnGoState();
  world.Run(4);
  ASSERT_EQ(Live().size(), 2u);
  // Each death posts EnemyDie; the checks 0.2 s later still find the bodies, so nothing clears.
  for (InertEnemy* e : Live()) EventDispatcherExtension::PostEvent<EventID::EnemyDie>(*e);
  world.Run(0.5f);
  EXPECT_EQ(world.events->Count(EventID::NextState), 0);
  const double destroyedAt = world.app.time().time;
  // Two deaths in one moment lead to two checks; the first clears stage 1 and the second must not
  // clear stage 2 as well.
  KillAll();
  world.Run(1);
  ASSERT_EQ(world.events->Count(EventID::NextState), 1);
  EXPECT_NEAR(world.events->Times(EventID::NextState)[0] - destroyedAt, 0.2, 2 * test::kFrame);
  // NextState carries the number of the stage that comes next, here 2, and must be the last event
  // recorded.
  EXPECT_EQ(std::any_cast<int>(world.events->entries.back().payload), 2);
  EXPECT_EQ(control->currentState, 2);
  EXPECT_EQ(control->totalEnemyOnState, 0);
  EXPECT_TRUE(control->enemies.empty());
}

TEST_F(LevelControlTest, MiniEnemiesAnnouncedByEnemyNewSpawnHoldTheStageOpen) {
  Plan(1, {"Enemy1", 5, 1, 20, 4, 0, 0, false});
  world.Frame();
  control->OnGoState();
  world.Frame();
  InertEnemy* parent = Live().at(0);
  // The parent splits: two small ones announced, then the parent is gone.
  std::vector<InertEnemy*> minis;
  for (int i = 0; i < 2; ++i) {
    // Made outside the spawner, so the event below is what puts them into the control's list of
    // enemies.
    minis.push_back(world.app.CreateObject("Mini")->AddComponent<InertEnemy>());
    EventDispatcherExtension::PostEvent<EventID::EnemyNewSpawn>(*parent, static_cast<Enemy*>(minis.back()));
  }
  EXPECT_EQ(control->totalEnemyOnState, 1) << "announced enemies are not planned ones";
  EventDispatcherExtension::PostEvent<EventID::EnemyDie>(*parent);
  world.app.Destroy(&parent->gameObject());
  world.Run(1);
  EXPECT_EQ(world.events->Count(EventID::NextState), 0) << "two minis are still alive";
  EXPECT_EQ(control->enemies.size(), 2u);
  EventDispatcherExtension::PostEvent<EventID::EnemyDie>(*minis[0]);
  world.app.Destroy(&minis[0]->gameObject());
  world.Run(1);
  EXPECT_EQ(world.events->Count(EventID::NextState), 0);
  EventDispatcherExtension::PostEvent<EventID::EnemyDie>(*minis[1]);
  world.app.Destroy(&minis[1]->gameObject());
  world.Run(1);
  EXPECT_EQ(world.events->Count(EventID::NextState), 1);
}

TEST_F(LevelControlTest, APayloadThatIsNoEnemyMakesTheHandlerFail) {
  world.Frame();
  engine::LogCapture log;
  // Only the untyped post underneath can still send this.
  EventDispatcher::Instance()->PostUntyped(EventID::EnemyNewSpawn, control, std::any(3));
  // The std::any holds an int, not an Enemy pointer, so the handler fails; the failure is logged
  // with the event's name and the list stays as it was.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "EnemyNewSpawn"));
  EXPECT_TRUE(control->enemies.empty());
}

TEST_F(LevelControlTest, PrePlacedEnemiesJoinTheirStageAndMustBeBeaten) {
  auto* placed = world.app.CreateObject("Placed", &root->transform())->AddComponent<InertEnemy>();
  control->enemiesAdditionState1.emplace_back(placed);
  world.Frame();
  control->OnGoState();  // an empty plan: only the placed enemy keeps the stage
  ASSERT_EQ(control->enemies.size(), 1u);
  // The death is announced while the object still exists, so the check counts the enemy as alive.
  EventDispatcherExtension::PostEvent<EventID::EnemyDie>(*placed);
  world.Run(0.5f);
  EXPECT_EQ(world.events->Count(EventID::NextState), 0);
  world.app.Destroy(&placed->gameObject());
  // The enemy is destroyed, so the control posts in its place; the event prompts a new check,
  // which now finds nobody left.
  EventDispatcherExtension::PostEvent<EventID::EnemyDie>(*control);
  world.Run(0.5f);
  EXPECT_EQ(world.events->Count(EventID::NextState), 1);
}

TEST_F(LevelControlTest, AStageWithNothingLeftToBeatClearsWhenEntered) {
  // Stage 1 has an empty plan and nobody placed; stage 2's placed enemy is beaten before the
  // hero walks in; stage 3 plans one enemy, so it waits for it.
  auto* early = world.app.CreateObject("Placed", &root->transform())->AddComponent<InertEnemy>();
  control->enemiesAdditionState2.emplace_back(early);
  Plan(3, {"Enemy1", 5, 1, 20, 4, 0, 0, false});
  world.Frame();
  control->OnGoState();
  world.Run(0.5f);
  EXPECT_EQ(control->currentState, 2) << "an empty stage clears on entry";
  // Stage 2 is current but not entered, so losing its one enemy here must not clear it; that
  // happens when OnGoState finds nothing to beat.
  world.app.Destroy(&early->gameObject());
  EventDispatcherExtension::PostEvent<EventID::EnemyDie>(*control);
  world.Run(3);
  EXPECT_EQ(control->currentState, 2) << "a death before the hero enters clears nothing";
  control->OnGoState();
  world.Run(0.5f);
  EXPECT_EQ(control->currentState, 3);
  control->OnGoState();
  world.Run(0.5f);
  EXPECT_FALSE(door->unlocked()) << "a planned enemy still has to be beaten";
  KillAll();
  world.Run(0.5f);
  EXPECT_TRUE(door->unlocked());
  // One for the move from 1 to 2 and one for 2 to 3; clearing stage 3 unlocks the door instead.
  EXPECT_EQ(world.events->Count(EventID::NextState), 2);
}

TEST_F(LevelControlTest, ThreeStagesMoveTheWallsAndClearingTheLastUnlocksTheDoor) {
  Plan(1, {"Enemy1", 5, 1, 20, 4, 0, 0, false});
  Plan(2, {"Enemy1", 5, 2, 20, 4, 0, 0, false});
  Plan(3, {"Enemy1", 5, 1, 20, 4, 0, 0, true});
  world.Frame();
  engine::Transform& w1 = control->WallState1->transform();
  engine::Transform& w2 = control->WallState2->transform();

  StartAndClear();  // stage 1: the first wall rises 20 over 2.5 s
  EXPECT_EQ(control->currentState, 2);
  world.Run(1.0f);
  // Halfway through its time, a cubic ease-out has covered 1 - 0.5^3 = 0.875 of the way, 17.5 of
  // the 20, where a linear move would be at 10.
  EXPECT_GT(w1.position().y, 5 + 10) << "cubic ease-out: most of the way after 1.5 s";
  world.Run(1.2f);
  EXPECT_EQ(w1.position(), (Vector3{32, 25, 0}));

  const int shakes = world.events->Count(EventID::ShakeCameraHigh);
  control->OnGoState();  // stage 2: the first wall drops back in 0.25 s and shakes the camera
  world.Run(0.1f);
  // 0.1 s of 0.25 s is 0.4 of the time, and 0.4^3 = 0.064 of 20 is a drop of about 1.3, so the
  // wall is still near 23.7.
  EXPECT_GT(w1.position().y, 5 + 10) << "cubic ease-in: slow at first";
  EXPECT_EQ(world.events->Count(EventID::ShakeCameraHigh), shakes);
  world.Run(0.2f);
  EXPECT_EQ(w1.position(), (Vector3{32, 5, 0}));
  EXPECT_EQ(w2.position(), (Vector3{72, 5, 0}));
  EXPECT_EQ(world.events->Count(EventID::ShakeCameraHigh), shakes + 1) << "only the wall that moved shakes";
  world.Run(20);
  KillAll();
  world.Run(0.5f);
  EXPECT_EQ(control->currentState, 3);
  world.Run(2.5f);
  EXPECT_EQ(w2.position(), (Vector3{72, 25, 0}));
  EXPECT_EQ(w1.position(), (Vector3{32, 5, 0}));

  control->OnGoState();  // stage 3, with a boss: the warning, and the second wall closes
  EXPECT_TRUE(control->isLevelBoss);
  EXPECT_EQ(world.events->Count(EventID::BossWarning), 1);
  // Stage 3's points are at 70 and 110, so the middle is (70 + 110) / 2 = 90.
  EXPECT_NEAR(Live().at(0)->transform().position().x, 90, 1e-4) << "a boss spawns midway between the points";
  world.Run(0.5f);
  EXPECT_EQ(w2.position(), (Vector3{72, 5, 0}));
  EXPECT_FALSE(door->unlocked());
  const int nextStates = world.events->Count(EventID::NextState);
  KillAll();
  world.Run(0.5f);
  EXPECT_TRUE(door->unlocked());
  EXPECT_FALSE(door->LockDoor->activeSelf());
  EXPECT_TRUE(door->boxCollider2D->enabled());
  EXPECT_EQ(world.events->Count(EventID::NextState), nextStates) << "the last stage posts no NextState";
  EXPECT_EQ(control->currentState, 3);
}

TEST_F(LevelControlTest, ClosingAWallThatIsInPlaceJustSwitchesItOn) {
  world.Frame();
  control->WallState2->SetActive(false);
  // Passing false closes the wall. It is inactive but already at its recorded height, so there is
  // no drop and no landing to shake the camera.
  control->AnimWallState(*control->WallState2, false);
  EXPECT_TRUE(control->WallState2->activeSelf());
  world.Run(0.5f);
  EXPECT_EQ(world.events->Count(EventID::ShakeCameraHigh), 0);
}

// ---- the stage trigger and the door, through the physics ----

class TriggerTest : public LevelControlTest {
 protected:
  // Without gravity the walker stays where the test puts it, so contacts come from SetPosition.
  engine::GameObject* Walker(const std::string& tag, engine::Vector2 at) {
    engine::GameObject* w = world.app.CreateObject("Walker");
    w->tag = tag;
    auto* body = w->AddComponent<engine::Rigidbody2D>();
    body->SetGravityScale(0);
    w->AddComponent<engine::BoxCollider2D>()->size = {0.8f, 1.8f};
    w->transform().SetPosition(at);
    return w;
  }
};

TEST_F(TriggerTest, TheHeroWalkingInStartsTheStageOnce) {
  Plan(1, {"Enemy1", 5, 2, 20, 4, 0, 0, false});
  engine::GameObject* area = world.app.CreateObject("CheckState1", &root->transform());
  area->transform().SetPosition({0, 1});
  auto* box = area->AddComponent<engine::BoxCollider2D>();
  box->isTrigger = true;
  box->size = {1, 8};
  auto* check = area->AddComponent<CheckState>();
  check->levelControl = control;
  engine::GameObject* other = Walker(KeyTag::Enemy, {0, 1});
  world.Run(0.1f);
  EXPECT_FALSE(check->isCheck) << "only the hero starts a stage";
  world.app.Destroy(other);
  // Starts clear of the area: the hero's box ends at -3 + 0.4 = -2.6 and the area begins at -0.5.
  // Moving the hero to 0 then makes a real entry.
  engine::GameObject* hero = Walker(KeyTag::Player, {-3, 1});
  world.Run(0.1f);
  hero->transform().SetPosition({0, 1});
  world.Run(0.1f);
  EXPECT_TRUE(check->isCheck);
  EXPECT_FALSE(area->activeSelf());
  EXPECT_EQ(Live().size(), 1u) << "the first enemy comes at once";
  // Both planned enemies count from the start, though the second is still about 3 s away.
  EXPECT_EQ(control->totalEnemyOnState, 2);
}

TEST_F(TriggerTest, TheUnlockedDoorPostsPlayerWinThenWinOneAndAHalfSecondsLater) {
  world.Frame();
  engine::GameObject* hero = Walker(KeyTag::Player, {0, 0});
  world.Run(0.2f);
  EXPECT_EQ(world.events->Count(EventID::PlayerWin), 0) << "a locked door does nothing";
  // Steps out before the unlock, so that coming back produces a new trigger entry.
  hero->transform().SetPosition({-5, 0});
  world.Run(0.1f);
  door->OnWin();
  hero->transform().SetPosition({0, 0});
  world.Run(0.1f);
  ASSERT_EQ(world.events->Count(EventID::PlayerWin), 1);
  EXPECT_FALSE(door->boxCollider2D->enabled()) << "it fires once";
  // At most 0.1 + 1.3 = 1.4 s have passed since PlayerWin, just short of 1.5; the next 0.4 s take
  // it past.
  world.Run(1.3f);
  EXPECT_EQ(world.events->Count(EventID::Win), 0);
  world.Run(0.4f);
  ASSERT_EQ(world.events->Count(EventID::Win), 1);
  EXPECT_NEAR(world.events->Times(EventID::Win)[0] - world.events->Times(EventID::PlayerWin)[0], 1.5, 2 * test::kFrame);
  // A second visit after the win must not post either event again.
  hero->transform().SetPosition({-5, 0});
  world.Run(0.1f);
  hero->transform().SetPosition({0, 0});
  world.Run(2);
  EXPECT_EQ(world.events->Count(EventID::PlayerWin), 1);
  EXPECT_EQ(world.events->Count(EventID::Win), 1);
}

}  // namespace
}  // namespace inkblade
