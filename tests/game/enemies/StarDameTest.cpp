/*
 * Follows the stars that a flying boss drops, from the drop through landing and the hero's touch
 * to the blow against the boss itself. Boss() must run first, because it stores the boss's
 * TheGhostTool in tool, which Dropped and the tests use to make stars. A star made by Dropped gets
 * its target by hand, while SpawnStar sets it on its own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "EnemyFixture.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/enemies/Ghost.h"
#include "game/enemies/StarDame.h"

namespace inkblade::enemies_test {
namespace {

class StarDameTest : public EnemyWorld {
 protected:
  // The flying boss hovering at (x, y), as the spawner makes one.
  Ghost* Boss(float x, float y, float hp = 500) {
    Ghost* g = Spawn<Ghost>("Enemy/Ghost", x, hp, 5, 2, 1);
    if (!g) return nullptr;
    g->transform().SetPosition({x, y, 0});
    g->isBoss = true;
    tool = g->GhostTool->GetComponent<TheGhostTool>();
    EXPECT_NE(tool, nullptr);
    return g;
  }
  StarDame* Dropped(float x, float y) {
    engine::GameObject* o = app.Instantiate(*tool->starDame, {x, y, 0}, nullptr);
    auto* s = o->GetComponent<StarDame>();
    s->target = tool->BossFly;
    return s;
  }
  std::vector<StarDame*> Stars() { return app.FindObjectsOfType<StarDame>(); }
  // A body tagged as the hero, hanging still where it is put.
  void FloatingHero(float x, float y) {
    Hero(x);
    // Kinematic, so gravity does not pull him down from where the test puts him.
    hero->GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    hero->transform().SetPosition({x, y, 0});
  }
  TheGhostTool* tool = nullptr;
};

TEST_F(StarDameTest, TheBossDropsAStarEveryThreeSecondsAndNeverAtEntryZero) {
  Ghost* boss = Boss(0, 4);
  ASSERT_NE(boss, nullptr);
  Frames(1);
  EXPECT_EQ(Stars().size(), 1u) << "the first falls on the tool's first frame";
  // Drops come at about 0, 3, 6 and 9 s: one star at 2.9 s, two at 3.1 s and four at 9.1 s.
  Run(2.9f);
  EXPECT_EQ(Stars().size(), 1u);
  Run(0.2f);
  EXPECT_EQ(Stars().size(), 2u);
  Run(6);
  EXPECT_EQ(Stars().size(), 4u);

  std::set<engine::GameObject*> used;
  // The point varies from call to call, so 300 stars make it very unlikely that a usable one is
  // missed by chance.
  for (int i = 0; i < 300; ++i) {
    StarDame* s = tool->SpawnStar();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->target.Get(), boss);
    used.insert(&s->transform().parent()->gameObject());
  }
  EXPECT_EQ(used.count(tool->spawnPointStars[0].Get()), 0u);
  EXPECT_EQ(used.size(), tool->spawnPointStars.size() - 1) << "every other point gets its stars";

  // With two points every star falls at the second.
  tool->spawnPointStars.resize(2);
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(tool->SpawnStar()->transform().parent(), &tool->spawnPointStars[1]->transform());
}

TEST_F(StarDameTest, AnOrdinaryGhostDropsNoStars) {
  Ghost* ghost = Spawn<Ghost>("Enemy/Ghost", 0, 100, 5, 2, 1);
  ASSERT_NE(ghost, nullptr);
  Run(7);
  EXPECT_TRUE(Stars().empty());
}

TEST_F(StarDameTest, TouchedInTheAirItFallsOnLandedItFliesSpinningIntoItsOwnBossOnly) {
  Ghost* boss = Boss(-12, 3, 500);
  ASSERT_NE(boss, nullptr);
  Frames(1);
  for (StarDame* s : Stars()) app.Destroy(&s->gameObject());  // only the test's own star
  // Another enemy right in the flight path.
  Ghost* bystander = Spawn<Ghost>("Enemy/Ghost", -6, 100, 5, 0.001f, 1);
  // Stands between the star at x = 4 and the boss at x = -12, so a star that hit any enemy would
  // strike this one first.
  ASSERT_NE(bystander, nullptr);
  bystander->transform().SetPosition({-6, 1.2f, 0});
  FloatingHero(4, 1.5f);
  StarDame* star = Dropped(4, 4);
  ASSERT_GE(RunUntil([&] { return star->grounded(); }, 3), 0);
  EXPECT_FALSE(star->flying()) << "it fell through the hero's touch";
  Frames(20);
  const float restY = star->transform().position().y;
  EXPECT_GT(restY, -0.1f) << "it lies on the floor, not through it";

  engine::Ref<StarDame> alive(star);
  const float atk = star->atk;
  ASSERT_GT(atk, 0);
  // The hero comes down to the landed star, and this second touch is the one that launches it.
  hero->transform().SetPosition({4, 0, 0});
  ASSERT_GE(RunUntil([&] { return star->flying(); }, 1), 0);
  EXPECT_EQ(star->_rigidbody2D->bodyType(), engine::RigidbodyType2D::Kinematic);
  EXPECT_FALSE(star->effspawn->activeSelf());
  // The picture's angle over 0.6 s, unwrapped frame by frame (24 degrees a frame).
  float turned = 0, last = star->star->transform().localRotation();
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    ASSERT_TRUE(alive);
    const float a = star->star->transform().localRotation();
    // The remainder brings each step into -180 to 180, so passing the full turn does no harm: from
    // 350 to 14 the raw difference is -336, which becomes 24. Thirty such steps make 720.
    turned += std::remainder(a - last, 360.0f);
    last = a;
  }
  EXPECT_NEAR(turned, 720, 30) << "a turn every 0.3 s, on past a full turn, the same way round";
  ASSERT_GE(RunUntil([&] { return !alive; }, 3), 0);
  EXPECT_EQ(boss->hp, 500 - atk);
  EXPECT_EQ(bystander->hp, 100);
  Run(1);
  EXPECT_EQ(boss->hp, 500 - atk) << "one star, one blow";
}

TEST_F(StarDameTest, AStarGoesTwentySecondsAfterItsDropAndAllGoTheFrameAfterTheBossDies) {
  Ghost* boss = Boss(0, 4, 500);
  ASSERT_NE(boss, nullptr);
  Frames(1);
  std::vector<engine::Ref<StarDame>> first;
  for (StarDame* s : Stars()) first.emplace_back(s);
  ASSERT_EQ(first.size(), 1u);
  Run(StarDame::kLifetime - 0.1f);
  EXPECT_TRUE(first[0]);
  Run(0.2f);
  EXPECT_FALSE(first[0]);

  // At about 20.1 s the first star has gone, and those dropped at about 3, 6, 9, 12, 15 and 18 s
  // are still there.
  ASSERT_GE(Stars().size(), 6u);
  boss->ChangeHp(1000);
  Frames(2);
  EXPECT_TRUE(Stars().empty());
  // Longer than the 3 s between drops, so a tool still at work would have let another star fall.
  Run(4);  // until it is gone for good
  EXPECT_TRUE(Stars().empty()) << "no drop after the boss's death";
}

}  // namespace
}  // namespace inkblade::enemies_test
