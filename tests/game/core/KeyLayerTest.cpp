#include <gtest/gtest.h>

#include "engine/physics/Physics2D.h"
#include "game/core/KeyLayer.h"

using inkblade::KeyLayer;

namespace {

bool InMask(int mask, int layer) { return (mask >> layer) & 1; }

TEST(KeyLayer, CastMasksSkipTriggerAreasAndObstacleCastAlsoSkipsCoinBodies) {
  for (int layer : {KeyLayer::Default, KeyLayer::Enemy, KeyLayer::Player}) {
    EXPECT_TRUE(InMask(KeyLayer::DefaultCastMask, layer)) << layer;
    EXPECT_TRUE(InMask(KeyLayer::ObstacleCastMask, layer)) << layer;
  }
  EXPECT_FALSE(InMask(KeyLayer::DefaultCastMask, KeyLayer::IgnoreRaycast));
  EXPECT_TRUE(InMask(KeyLayer::DefaultCastMask, KeyLayer::Pickup));  // enemies' sight and walk casts
  EXPECT_FALSE(InMask(KeyLayer::ObstacleCastMask, KeyLayer::IgnoreRaycast));
  EXPECT_FALSE(InMask(KeyLayer::ObstacleCastMask, KeyLayer::Pickup));
  // The game's default cast is the engine's: casts made without a mask behave the same.
  EXPECT_EQ(KeyLayer::DefaultCastMask, engine::layers::kDefaultRaycastLayers);
}

class FightCollisions : public testing::Test {
 protected:
  void SetUp() override { inkblade::SetUpFightCollisions(physics); }
  // Both orders: the matrix must be symmetric for contacts to agree with it.
  bool Collide(int a, int b) const {
    const bool ab = !physics.GetIgnoreLayerCollision(a, b);
    EXPECT_EQ(ab, !physics.GetIgnoreLayerCollision(b, a)) << a << "," << b;
    return ab;
  }
  engine::Physics2D physics;
};

TEST_F(FightCollisions, HeroAndEnemiesPassThroughEachOtherAndCoinBodies) {
  EXPECT_FALSE(Collide(KeyLayer::Player, KeyLayer::Enemy));
  EXPECT_FALSE(Collide(KeyLayer::Enemy, KeyLayer::Enemy));
  EXPECT_FALSE(Collide(KeyLayer::Pickup, KeyLayer::Player));
  EXPECT_FALSE(Collide(KeyLayer::Pickup, KeyLayer::Enemy));
  EXPECT_FALSE(Collide(KeyLayer::Pickup, KeyLayer::Pickup));
}

TEST_F(FightCollisions, EverythingStandsOnTheWorldAndTriggerAreasStillMeetTheHero) {
  for (int layer : {KeyLayer::Player, KeyLayer::Enemy, KeyLayer::Pickup, KeyLayer::Default})
    EXPECT_TRUE(Collide(KeyLayer::Default, layer)) << layer;
  // Coins' pick-up circles, stage triggers and doors sit on IgnoreRaycast and must fire for the
  // hero; enemies' attack sensors on it must reach the hero too.
  EXPECT_TRUE(Collide(KeyLayer::IgnoreRaycast, KeyLayer::Player));
  EXPECT_TRUE(Collide(KeyLayer::IgnoreRaycast, KeyLayer::Enemy));
  EXPECT_TRUE(Collide(KeyLayer::Player, KeyLayer::Player));
}

}  // namespace
