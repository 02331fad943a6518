#include <gtest/gtest.h>

#include <cmath>

#include "EnemyFixture.h"
#include "game/enemies/Zombie.h"

namespace inkblade::enemies_test {
namespace {

class SeparationTest : public EnemyWorld {
 protected:
  float Gap(const Enemy& a, const Enemy& b) const {
    return std::fabs(a.transform().position().x - b.transform().position().x);
  }
};

// Two walkers let out on one spot, as a stage's spawn point does: the younger waits until the
// older is the spacing ahead, keeps that spacing all the way and while the older swings at the
// hero, and walks up and swings in its turn once the one in front is gone.
TEST_F(SeparationTest, WalkersOfOneStageQueueAtTheSpacingWithoutLosingTheirAttack) {
  Hero(8);
  auto* first = Spawn<Zombie>("Enemy/Zombie", 0, 100, 8, 2, 1);
  auto* second = Spawn<Zombie>("Enemy/Zombie", 0, 100, 8, 2, 1);
  ASSERT_TRUE(first && second);
  float closest = 1e9f;
  const double engaged = RunUntil(
      [&] {
        if (second->transform().position().x > 0.05f) closest = std::fmin(closest, Gap(*first, *second));
        return first->isReadyAttack;
      },
      8);
  ASSERT_GE(engaged, 0) << "the leader never reached the hero";
  RunUntil(
      [&] {
        closest = std::fmin(closest, Gap(*first, *second));
        return log->damage.size() >= 2;
      },
      4);
  EXPECT_GE(log->damage.size(), 2u) << "the leader's swings were held up";
  EXPECT_GE(closest, Enemy::kSeparation - 1e-3f);
  EXPECT_FALSE(second->isReadyAttack);                // queued, out of reach
  EXPECT_GT(second->transform().position().x, 3.0f);  // it came up behind, not left at the spawn

  first->ChangeHp(1000);
  log->damage.clear();
  RunUntil([&] { return !log->damage.empty(); }, 4);
  EXPECT_TRUE(second->isReadyAttack);
  EXPECT_FALSE(log->damage.empty()) << "the queued walker never got its turn";
}

// Enemies meeting face to face pass each other rather than stand locked forever.
TEST_F(SeparationTest, WalkersMeetingHeadOnPassEachOther) {
  auto* left = Spawn<Zombie>("Enemy/Zombie", -3, 100, 8, 2, 1);
  auto* right = Spawn<Zombie>("Enemy/Zombie", 3, 100, 8, 2, 1);
  ASSERT_TRUE(left && right);
  if (left->isFaceLeft) left->Flip();
  if (!right->isFaceLeft) right->Flip();
  Run(4);
  EXPECT_GT(left->transform().position().x, right->transform().position().x);
}

}  // namespace
}  // namespace inkblade::enemies_test
