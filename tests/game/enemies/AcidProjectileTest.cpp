#include <gtest/gtest.h>

#include <string>

#include "EnemyFixture.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "game/enemies/AcidProjectile.h"

namespace inkblade::enemies_test {
namespace {

constexpr double kSlack = 3 * kDt;  // contacts begin on the physics step after the move
constexpr float kHeight = 1;        // every shot here flies level at this height

class AcidTest : public EnemyWorld {
 protected:
  // A shot fired from x toward the right, as a spider's mouth fires it.
  AcidProjectile* Fire(float x, float atk = 6) {
    engine::GameObject* o = app.Instantiate("Enemy/AcidProjectile", {x, kHeight, 0});
    EXPECT_NE(o, nullptr);
    auto* acid = o ? o->GetComponent<AcidProjectile>() : nullptr;
    EXPECT_NE(acid, nullptr);
    if (acid) acid->Shot(false, atk);
    return acid;
  }
  // The time the shot's front first reaches `face`, watched frame by frame; -1 if never.
  double RunUntilFrontPasses(AcidProjectile* acid, float face, float limit) {
    float radius = acid->circleCollider2D->radius;
    return RunUntil([&] { return acid->transform().position().x + radius >= face; }, limit);
  }
};

// Walls and floors let it through and set the time it has left; anything else it passes as if
// it were not there.
TEST_F(AcidTest, ThroughAWallOrFloorItFliesOnAndIsGoneFourSecondsLater) {
  struct Case {
    const char* tag;
    bool dissolves;
  };
  for (Case c : {Case{"Wall", true}, Case{"Ground", true}, Case{"Untagged", false}}) {
    SCOPED_TRACE(c.tag);
    const float face = 2;
    engine::GameObject* block = Solid("Block", {face + 0.15f, kHeight}, {0.3f, 3}, c.tag);
    // A second one further on: touching it must not put the end off.
    engine::GameObject* further = Solid("Further", {face + 8.15f, kHeight}, {0.3f, 3}, c.tag);
    engine::Ref<AcidProjectile> acid = Fire(0);
    ASSERT_TRUE(acid);
    double touched = RunUntilFrontPasses(acid.Get(), face, 1);
    ASSERT_GE(touched, 0);
    Run(1);
    ASSERT_TRUE(acid);
    EXPECT_GT(acid->transform().position().x, face + 1) << "it goes through";
    EXPECT_TRUE(acid->isShot);
    double gone = RunUntil([&] { return !acid; }, 8);
    if (c.dissolves) {
      ASSERT_GE(gone, 0);
      EXPECT_NEAR(gone - touched, AcidProjectile::kDissolveAfterWorld, kSlack);
    } else {
      EXPECT_LT(gone, 0) << "an untagged solid sets no end";
      ASSERT_TRUE(acid);
      EXPECT_TRUE(acid->isShot);
    }
    EXPECT_TRUE(log->damage.empty());
    if (acid) app.Destroy(&acid->gameObject());
    app.Destroy(block);
    app.Destroy(further);
    Frames(1);
  }
}

TEST_F(AcidTest, OnTheHeroItPostsItsDamageSplashesAndIsGoneAtOnce) {
  Hero(3);
  engine::Ref<AcidProjectile> acid = Fire(0, 6.5f);
  ASSERT_TRUE(acid);
  engine::Ref<engine::ParticleSystem> splash = acid->parExplosion;
  const float radius = acid->circleCollider2D->radius;
  ASSERT_FALSE(splash->gameObject().activeSelf());
  double hit = RunUntil([&] { return !log->damage.empty(); }, 2);
  ASSERT_GE(hit, 0);
  ASSERT_EQ(log->damage.size(), 1u);
  EXPECT_EQ(log->damage[0], 6.5f);
  Frames(1);
  EXPECT_FALSE(acid);
  // The splash stays behind where it struck, for a moment.
  ASSERT_TRUE(splash);
  EXPECT_TRUE(splash->gameObject().activeInHierarchy());
  EXPECT_NEAR(splash->transform().position().x, 3 - 0.3f - radius, 0.3f);
  Frames(2);
  EXPECT_GT(splash->particleCount(), 0);
  Run(AcidProjectile::kSplashLinger + 0.1f);
  EXPECT_FALSE(splash);
  EXPECT_EQ(log->damage.size(), 1u);
}

// Nothing in its way: the cap on every shot's life removes it.
TEST_F(AcidTest, AShotThatMeetsNothingIsRemovedAtTheLifetimeCap) {
  engine::Ref<AcidProjectile> acid = Fire(-35);
  ASSERT_TRUE(acid);
  const double shot = now();
  Run(EnemyProjectile::kLifeTime - 0.2f);
  ASSERT_TRUE(acid);
  EXPECT_TRUE(acid->isShot);
  EXPECT_GT(acid->transform().position().x, 10) << "flying all the while";
  double gone = RunUntil([&] { return !acid; }, 1);
  ASSERT_GE(gone, 0);
  EXPECT_NEAR(gone - shot, EnemyProjectile::kLifeTime, kSlack);
}

// The spider's body and attack sensor, coins and other shots are no targets.
TEST_F(AcidTest, ItPassesThroughEnemiesAndItsTriggerIsOffUntilTheShot) {
  Hero(-30);
  Enemy* zombie = Spawn("Enemy/Zombie", 3);
  ASSERT_NE(zombie, nullptr);
  engine::GameObject* o = app.Instantiate("Enemy/AcidProjectile", {0, kHeight, 0});
  auto* idle = o->GetComponent<AcidProjectile>();
  EXPECT_FALSE(idle->circleCollider2D->enabled());
  EXPECT_FALSE(idle->isShot);
  app.Destroy(o);
  engine::Ref<AcidProjectile> acid = Fire(0);
  EXPECT_TRUE(acid->circleCollider2D->enabled());
  Run(1.5f);
  ASSERT_TRUE(acid);
  EXPECT_GT(acid->transform().position().x, 5);
  EXPECT_TRUE(log->damage.empty());
}

}  // namespace
}  // namespace inkblade::enemies_test
