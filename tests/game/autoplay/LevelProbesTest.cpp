#include <gtest/gtest.h>

#include <string>

#include "engine/core/App.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/autoplay/LevelProbes.h"
#include "game/core/KeyTag.h"
#include "support/FightWorld.h"

namespace inkblade {
namespace {

// A floor with its top at y 0 and a gap in it at x 20..24, a ledge over the floor at x -2..2
// (underside at 2.1, top at 2.7), a stage gate at x 12, and a coin-sized trigger area.
class LevelProbes : public testing::Test {
 protected:
  engine::App app;
  void SetUp() override {
    app.AddSubsystem<engine::Physics2D>();
    Solid("Floor", KeyTag::Ground, {-20, -1}, {80, 2});
    Solid("FloorPastTheGap", KeyTag::Ground, {44, -1}, {40, 2});
    Solid("Ledge", KeyTag::Ground, {0, 2.4f}, {4, 0.6f});
    Solid("Gate", KeyTag::Wall, {12, 5}, {1, 10});
    engine::GameObject* coin = app.CreateObject("Coin");
    coin->transform().SetPosition({6, 1});
    auto* area = coin->AddComponent<engine::BoxCollider2D>();
    area->size = {1, 1};
    area->isTrigger = true;
    coin->layer = 2;
    app.RunFrame(0.02f);  // the world takes in the new colliders on its step
  }
  void Solid(const std::string& name, const std::string& tag, engine::Vector2 at, engine::Vector2 size) {
    test::MakeSolid(app, name, at, size, tag);
  }
};

// Under the ledge, and just past its ends where a corner hangs over a shoulder: a single ray
// from the middle of the hero misses those corners, and a take-off there only bumps the head.
TEST_F(LevelProbes, RoofAboveCoversTheShouldersAndTheDriftOfATakeOff) {
  const struct {
    float x;
    bool roof;
  } cases[] = {{0, true},     {1.9f, true},  {2.15f, true},  {2.45f, true},
               {-2.3f, true}, {2.7f, false}, {-2.8f, false}, {8, false}};
  for (const auto& c : cases) EXPECT_EQ(probes::RoofAbove(app, {c.x, 0}), c.roof) << "hero at x " << c.x;
  EXPECT_FALSE(probes::RoofAbove(app, {0, 2.7f})) << "standing on the ledge";
}

TEST_F(LevelProbes, WayOffALedgeIsItsEndNearerTheGoalBelow) {
  const struct {
    float x, goalX;
    int way;
  } cases[] = {
      {-1, 1.5f, 1},   // goal under the right half
      {1, -0.5f, -1},  // under the left half, walking back across
      {2.1f, 1, 1},    // the middle past the end, the round foot still on the corner
      {1, 9, 0},       // well past the ledge: walking at it takes the hero off anyway
  };
  for (const auto& c : cases)
    EXPECT_EQ(probes::WayOffLedge(app, {c.x, 2.7f}, c.goalX), c.way) << "hero at x " << c.x << ", goal at " << c.goalX;
  EXPECT_EQ(probes::WayOffLedge(app, {6, 0}, 6), 0) << "the floor is no ledge";
}

TEST_F(LevelProbes, OnlyAGateOrCliffStandsBetween) {
  EXPECT_TRUE(probes::WallBetween(app, {8, 0}, {16, 0}));
  EXPECT_TRUE(probes::WallBetween(app, {16, 0}, {8, 0.5f}));
  EXPECT_FALSE(probes::WallBetween(app, {3, 0}, {10, 0})) << "the coin's trigger area is no wall";
  EXPECT_FALSE(probes::WallBetween(app, {-6, 1.5f}, {6, 1.5f})) << "the ledge is ground, not a wall";
}

TEST_F(LevelProbes, GroundAheadSeesTheGapAndNotTheCoin) {
  EXPECT_TRUE(probes::GroundAhead(app, {5.5f, 0}, 1)) << "floor under the coin";
  EXPECT_FALSE(probes::GroundAhead(app, {19.5f, 0}, 1)) << "the gap";
  EXPECT_TRUE(probes::GroundAhead(app, {19.5f, 0}, -1));
  EXPECT_TRUE(probes::GroundAhead(app, {2, 2.7f}, 1)) << "off the ledge's end, the floor below";
}

TEST_F(LevelProbes, SpanBelowMeasuresTheLedge) {
  auto span = probes::SpanBelow(app, {1, 3}, 1);
  ASSERT_TRUE(span.has_value());
  EXPECT_FLOAT_EQ(span->center, 0);
  EXPECT_FLOAT_EQ(span->half, 2);
  EXPECT_FALSE(probes::SpanBelow(app, {22, 1}, 5).has_value()) << "over the gap";
}

}  // namespace
}  // namespace inkblade
