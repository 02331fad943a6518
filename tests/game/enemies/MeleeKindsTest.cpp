#include <gtest/gtest.h>

#include "EnemyFixture.h"
#include "engine/anim/Animator.h"
#include "game/enemies/Coin.h"
#include "game/enemies/Zombie.h"

namespace inkblade::enemies_test {
namespace {

constexpr float kZombieHitFrame = 0.42f;  // the "Attack" clip's SendDamage
constexpr float kWindUp = 0.1f;
constexpr double kSlack = 2.5 * kDt;      // routines and clips move on frame boundaries

class ZombieTest : public EnemyWorld {
 protected:
  Zombie* zombie = nullptr;
  // Hero well inside the sensor from the start; returns the time the sensor handed over.
  double Engage(float speedAtk) {
    Hero(0.9f);
    zombie = Spawn<Zombie>("Enemy/Zombie", 0, 100, 8, 2, speedAtk);
    return RunUntil([&] { return zombie->isReadyAttack; }, 1);
  }
};

TEST_F(ZombieTest, SwingsOnItsHitFrameAndPausesOneOverItsRate) {
  struct Case {
    float speedAtk, pause;
  };
  for (Case c : {Case{1, 1.0f}, Case{2, 0.5f}, Case{0, 1.0f}}) {
    SCOPED_TRACE(c.speedAtk);
    log->damage.clear();
    log->damageAt.clear();
    double start = Engage(c.speedAtk);
    ASSERT_GE(start, 0);
    RunUntil([&] { return log->damage.size() >= 3; }, 6);
    ASSERT_EQ(log->damage.size(), 3u);
    EXPECT_EQ(log->damage[0], 8.0f);
    EXPECT_NEAR(log->damageAt[0] - start, kWindUp + kZombieHitFrame, kSlack);
    double cycle = c.pause + kWindUp + kZombieHitFrame;
    EXPECT_NEAR(log->damageAt[1] - log->damageAt[0], cycle, kSlack);
    EXPECT_NEAR(log->damageAt[2] - log->damageAt[1], cycle, kSlack);
    app.Destroy(&zombie->gameObject());
    app.Destroy(hero);
    Frames(1);
  }
}

TEST_F(ZombieTest, HeroLeavingBeforeTheHitFrameTakesNoDamage) {
  ASSERT_GE(Engage(1), 0);
  Run(kWindUp + 0.2f);
  EXPECT_EQ(zombie->zombieAnim->CurrentState(), "Attack");
  MoveHero(-20);
  Run(2.0f);
  EXPECT_TRUE(log->damage.empty());
  EXPECT_FALSE(zombie->isReadyAttack);
  EXPECT_FALSE(zombie->IsRoutineRunning(Enemy::kAttackRoutine));
}

TEST_F(ZombieTest, AHitStunsAndCancelsTheSwingThenItSwingsAgain) {
  ASSERT_GE(Engage(1), 0);
  Run(kWindUp + 0.1f);
  zombie->ChangeHp(10);
  Frames(1);
  EXPECT_EQ(zombie->zombieAnim->CurrentState(), "Stun");
  Run(0.32f);
  // The swing was given up; the sensor started a new one, which lands after its own wind-up.
  EXPECT_TRUE(log->damage.empty());
  double restart = now();
  RunUntil([&] { return !log->damage.empty(); }, 2);
  ASSERT_EQ(log->damage.size(), 1u);
  EXPECT_NEAR(log->damageAt[0] - restart, kWindUp + kZombieHitFrame, 3 * kDt);
}

TEST_F(ZombieTest, ADeadZombieStruckAgainDiesOnce) {
  Hero(-20);
  zombie = Spawn<Zombie>("Enemy/Zombie", 0, 20);
  Frames(2);
  zombie->ChangeHp(25);
  Frames(2);
  EXPECT_TRUE(zombie->isdie);
  EXPECT_EQ(zombie->zombieAnim->CurrentState(), "Dead");
  auto* animator = zombie->zombieAnim->animator.Get();
  float deadTime = animator->CurrentState(EnemyAnim::kLayer).normalizedTime;
  int coins = static_cast<int>(app.FindObjectsOfType<Coin>().size());
  zombie->ChangeHp(10);
  Frames(2);
  EXPECT_EQ(zombie->hp, 0);
  EXPECT_EQ(zombie->zombieAnim->CurrentState(), "Dead");
  EXPECT_GT(animator->CurrentState(EnemyAnim::kLayer).normalizedTime, deadTime);  // not restarted
  EXPECT_EQ(log->enemyDie, 1);
  EXPECT_EQ(static_cast<int>(app.FindObjectsOfType<Coin>().size()), coins);
}

TEST_F(ZombieTest, WalksUpToTheHeroAndStrikes) {
  Hero(6);
  zombie = Spawn<Zombie>("Enemy/Zombie", 0, 100, 8, 2, 1);
  double engaged = RunUntil([&] { return zombie->isReadyAttack; }, 6);
  ASSERT_GE(engaged, 0);
  Run(kWindUp + 2 * kDt);
  EXPECT_EQ(zombie->zombieAnim->CurrentState(), "Attack");
  EXPECT_GT(zombie->transform().position().x, 4.0f);
  RunUntil([&] { return !log->damage.empty(); }, 2);
  EXPECT_EQ(log->damage.size(), 1u);
}

}  // namespace
}  // namespace inkblade::enemies_test
