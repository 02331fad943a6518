/*
 * Checks the fireball in two parts: the aiming, as plain arithmetic on a free function, and the
 * flight, in the physics world with walls, floor and hero. Flight tests instantiate the template,
 * set the speed and call Shot, then follow the fireball through a Ref, because it removes itself
 * after a burst or at the end of its life. They look at where it comes to rest, what makes it
 * burst, how long it lingers afterwards and how often it hurts the hero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "EnemyFixture.h"
#include "engine/anim/ParticleSystem.h"
#include "game/enemies/Fireball.h"

namespace inkblade::enemies_test {
namespace {

using engine::Vector3;

// The burst and the removal are each noticed only at the end of a frame, so the time between them
// may be off by a frame or so at both ends.
constexpr double kSlack = 2.5 * kDt;

TEST(FireballFarPoint, LiesOnTheLineThroughTheHeroAHundredPastHim) {
  struct Case {
    const char* what;
    Vector3 from, hero;
    bool isLeft;
    Vector3 expected;
  };
  // The hundred is counted along x, and y follows the slope. From (1, 3) to a hero at (5, 1) the
  // slope is -2/4, so at x = 105 the height is 3 - 104 / 2 = -49. When the two x values are equal
  // or nearly so, that division would fail or blow up, and the hundred is counted along y instead.
  const Case cases[] = {
      {"down to the left", {0, 5, 0}, {-5, 0, 0}, true, {-105, -100, 0}},
      {"level", {0, 2, 0}, {-4, 2, 0}, true, {-104, 2, 0}},
      {"down to the right", {1, 3, 0}, {5, 1, 0}, false, {105, 3 - 2 * 104 / 4.0f, 0}},
      {"up to the right", {0, 1, 0}, {2, 2, 0}, false, {102, 1 + 102 / 2.0f, 0}},
      {"the hero's depth, not the fire point's", {0, 2, 0.5f}, {-4, 2, -1}, true, {-104, 2, -1}},
      {"straight below: straight down", {1, 5, 0}, {1, 0, 0}, true, {1, -100, 0}},
      {"straight above: straight up", {1, 0, 0}, {1, 4, 0}, false, {1, 104, 0}},
      {"a hair off the vertical: still straight down", {1, 5, 0}, {1 + 1e-6f, 0, 0}, false, {1, -100, 0}},
      {"on the fire point itself: dropped", {2, 1, 0}, {2, 1, 0}, true, {2, -99, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Vector3 p = FireballFarPoint(c.from, c.hero, c.isLeft);
    EXPECT_NEAR(p.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(p.y, c.expected.y, 1e-3f);
    // The depth is copied, not computed, so it must match exactly.
    EXPECT_EQ(p.z, c.expected.z);
  }
}

class FireballTest : public EnemyWorld {
 protected:
  Fireball* Fire(Vector3 from, Vector3 hero, bool isLeft, float speed = 6, float atk = 7) {
    engine::GameObject* obj = app.Instantiate("Enemy/Fireball", from);
    Fireball* f = obj ? obj->GetComponent<Fireball>() : nullptr;
    EXPECT_NE(f, nullptr);
    if (!f) return nullptr;
    f->speed = speed;
    f->Shot(isLeft, atk, hero);
    return f;
  }
  // A fireball that is already gone counts as burst, and is tested first so that `blast` is not
  // touched in that case.
  static bool Burst(const engine::Ref<Fireball>& f, engine::GameObject* blast) { return !f || blast->activeSelf(); }
};

TEST_F(FireballTest, ALevelShotFliesLevelAndComesToRestAHundredPastTheHero) {
  // At speed 30 the 104 units take about 3.5 s, well within the 5 s watched below.
  engine::Ref<Fireball> f = Fire({0, 2, 0}, {-4, 2, 0}, true, 30);
  ASSERT_TRUE(f);
  EXPECT_TRUE(f->isShot);
  EXPECT_TRUE(f->circleCollider2D->enabled());
  float drift = 0;
  for (int i = 0; i < static_cast<int>(5 / kDt); ++i) {
    Frames(1);
    drift = std::fmax(drift, std::fabs(f->transform().position().y - 2));
  }
  // Exactly zero: neither gravity nor rounding may bend a level shot.
  EXPECT_EQ(drift, 0);
  EXPECT_EQ(f->transform().position(), (Vector3{-104, 2, 0}));
}

// Nothing in its flight stops a fireball that meets nothing: it would rest far away for the
// rest of the level.
TEST_F(FireballTest, OneThatMeetsNothingIsGoneTenSecondsAfterItWasMade) {
  engine::Ref<Fireball> f = Fire({0, 2, 0}, {-4, 2, 0}, true, 30);
  // Stops 0.2 s short of the lifetime, with the fireball long at rest; the next 0.3 s carry it
  // past the end.
  Run(EnemyProjectile::kLifeTime - 0.2f);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->transform().position(), (Vector3{-104, 2, 0}));
  Run(0.3f);
  EXPECT_FALSE(f);
}

TEST_F(FireballTest, BurstsOnAWallOrTheFloorAndIsGoneATenthLater) {
  struct Case {
    const char* tag;
    bool bursts;
  };
  for (Case c : {Case{KeyTag::Wall.c_str(), true}, Case{KeyTag::Ground.c_str(), true},
                 Case{KeyTag::NoneCollision.c_str(), false}, Case{KeyTag::Enemy.c_str(), false}}) {
    SCOPED_TRACE(c.tag);
    engine::GameObject* block = Solid("Block", {-3, 2}, {1, 4}, c.tag);
    engine::Ref<Fireball> f = Fire({0, 2, 0}, {-6, 2, 0}, true);
    // Fetched before the burst, because the blast is then detached from the fireball and can no
    // longer be reached as its child.
    engine::GameObject* blast = &f->parExplosion->gameObject();
    double burst = RunUntil([&] { return Burst(f, blast); }, 2);
    // RunUntil gives a negative time when nothing happened. Two seconds at speed 6 are enough to
    // leave the block, whose far side is at -3.5, well behind.
    if (!c.bursts) {
      EXPECT_LT(burst, 0) << "it should have passed through";
      EXPECT_TRUE(f && f->isShot);
      EXPECT_LT(f->transform().position().x, -5);
    } else {
      ASSERT_GE(burst, 0);
      ASSERT_TRUE(f) << "gone at once";
      float at = f->transform().position().x;
      EXPECT_NEAR(at, -2.5f + 0.22f, 0.15f);  // its edge on the block's face, give or take a step
      EXPECT_EQ(blast->transform().parent(), nullptr) << "the blast stays where it struck";
      Frames(2);
      ASSERT_TRUE(f);
      EXPECT_LT(f->transform().position().x, at) << "it flies on for a moment";
      double gone = RunUntil([&] { return !f; }, 1);
      EXPECT_NEAR(gone - burst, Fireball::kBurstTime, kSlack);
      EXPECT_NE(app.Find("Explosion"), nullptr) << "the blast plays out";
    }
    EXPECT_TRUE(log->damage.empty());
    // Only a fireball that passed through is still alive here.
    if (f) app.Destroy(&f->gameObject());
    app.Destroy(block);
    // Lets the blast finish, so that the search for "Explosion" in the next case cannot find this
    // one.
    Run(Fireball::kBlastTime + 0.1f);
  }
}

TEST_F(FireballTest, HitsTheHeroOnceForItsDamageAndIsGoneATenthLater) {
  Hero(-4);
  Frames(2);  // the stand-in settles on the floor
  // Aims one unit above the feet, at the middle of the body, so the shot does not meet the floor
  // first.
  engine::Ref<Fireball> f = Fire({0, 1.5f, 0}, hero->transform().position() + Vector3{0, 1, 0}, true, 6, 7);
  double hit = RunUntil([&] { return !log->damage.empty(); }, 2);
  ASSERT_GE(hit, 0);
  EXPECT_EQ(log->damage, (std::vector<float>{7}));
  ASSERT_TRUE(f);
  EXPECT_TRUE(f->parExplosion->gameObject().activeSelf());
  double gone = RunUntil([&] { return !f; }, 1);
  EXPECT_NEAR(gone - hit, Fireball::kBurstTime, kSlack);
  // The fireball outlives its hit by a moment, and that overlap must not count as a second one.
  Run(0.5f);
  EXPECT_EQ(log->damage.size(), 1u);
}

}  // namespace
}  // namespace inkblade::enemies_test
