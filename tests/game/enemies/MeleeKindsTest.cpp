/*
 * Measures the melee enemies' attacks on a simulated clock and checks them against what the
 * fixture's log records: blows, deaths and camera shakes, the first two with their times. A test
 * places a hero, spawns an enemy near it, steps frames until isReadyAttack shows that the sensor
 * has handed over, and counts its timings from there. The hero must exist before the enemy is
 * engaged, and the log keeps growing within a test unless it is cleared. Moving the hero or
 * calling ChangeHp at a chosen moment then shows which swings are given up, released or paid for.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "EnemyFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "game/enemies/Coin.h"
#include "game/enemies/Creeper.h"
#include "game/enemies/Enderman.h"
#include "game/enemies/Golem.h"
#include "game/enemies/Piglet.h"
#include "game/enemies/Pigman.h"
#include "game/enemies/Zombie.h"

namespace inkblade::enemies_test {
namespace {

constexpr float kZombieHitFrame = 0.42f;  // the "Attack" clip's SendDamage
// From the sensor handing over to the start of the attack clip. A blow lands at this plus the
// clip's own hit time, so the zombie's first comes 0.1 + 0.42 = 0.52 s after engaging.
constexpr float kWindUp = 0.1f;
constexpr double kSlack = 2.5 * kDt;  // routines and clips move on frame boundaries

class ZombieTest : public EnemyWorld {
 protected:
  Zombie* zombie = nullptr;
  // Hero well inside the sensor from the start; returns the time the sensor handed over.
  double Engage(float speedAtk) {
    Hero(0.9f);
    zombie = Spawn<Zombie>("Enemy/Zombie", 0, 100, 8, 2, speedAtk);
    // RunUntil gives a negative time when the limit passes first, so callers check for >= 0 before
    // they use the start.
    return RunUntil([&] { return zombie->isReadyAttack; }, 1);
  }
};

TEST_F(ZombieTest, SwingsOnItsHitFrameAndPausesOneOverItsRate) {
  struct Case {
    float speedAtk, pause;
  };
  // The pause is one over the rate: at rate 2 it is 0.5 s, and blows come 0.5 + 0.1 + 0.42 = 1.02
  // s apart. A rate of 0 has no reciprocal and is expected to pause 1 s, as rate 1 does.
  for (Case c : {Case{1, 1.0f}, Case{2, 0.5f}, Case{0, 1.0f}}) {
    SCOPED_TRACE(c.speedAtk);
    // All three cases share one log, and damage and damageAt are read by the same index, so both
    // are emptied together.
    log->damage.clear();
    log->damageAt.clear();
    double start = Engage(c.speedAtk);
    ASSERT_GE(start, 0);
    RunUntil([&] { return log->damage.size() >= 3; }, 6);
    ASSERT_EQ(log->damage.size(), 3u);
    EXPECT_EQ(log->damage[0], 8.0f);
    // The first blow has no pause before it; the pause only separates later swings.
    EXPECT_NEAR(log->damageAt[0] - start, kWindUp + kZombieHitFrame, kSlack);
    double cycle = c.pause + kWindUp + kZombieHitFrame;
    EXPECT_NEAR(log->damageAt[1] - log->damageAt[0], cycle, kSlack);
    EXPECT_NEAR(log->damageAt[2] - log->damageAt[1], cycle, kSlack);
    // The next case spawns its own pair. A zombie left over would add its blows to the shared log
    // and upset the intervals.
    app.Destroy(&zombie->gameObject());
    app.Destroy(hero);
    Frames(1);
  }
}

TEST_F(ZombieTest, HeroLeavingBeforeTheHitFrameTakesNoDamage) {
  ASSERT_GE(Engage(1), 0);
  // Stops 0.3 s in, with the clip playing but its hit frame still 0.22 s away.
  Run(kWindUp + 0.2f);
  EXPECT_EQ(zombie->zombieAnim->CurrentState(), "Attack");
  MoveHero(-20);
  // Longer than a full cycle of 1.52 s, so a swing that had survived the hero's leaving would show
  // up in the log.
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
  // The hit came 0.2 s in, so this runs just past 0.52 s, when the first swing would have landed.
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
  // ChangeHp takes its argument off the hp. 25 against 20 is more than is left, and hp is expected
  // to stop at 0, not go negative.
  zombie->ChangeHp(25);
  Frames(2);
  EXPECT_TRUE(zombie->isdie);
  EXPECT_EQ(zombie->zombieAnim->CurrentState(), "Dead");
  auto* animator = zombie->zombieAnim->animator.Get();
  // Noted while the Dead clip plays: a second death would start the clip over and bring this value
  // back down.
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

namespace inkblade::enemies_test {
namespace {

class KindsTest : public EnemyWorld {
 protected:
  // The wait is checked with EXPECT because gtest's ASSERT macros need a function returning void.
  // A test therefore carries on after a failed engage.
  template <class T>
  T* Engage(const std::string& path, float heroX = 0.9f, float speedAtk = 1) {
    Hero(heroX);
    T* e = Spawn<T>(path, 0, 100, 10, 2, speedAtk);
    EXPECT_GE(RunUntil([&] { return e->isReadyAttack; }, 1), 0) << path;
    return e;
  }
  int Coins() const { return static_cast<int>(app.FindObjectsOfType<Coin>().size()); }
};

TEST_F(KindsTest, PigmanHitsTwicePerSwing) {
  auto* pigman = Engage<Pigman>("Enemy/Pigman", 1.0f);
  double start = now();
  // One swing: wind-up, two cuts. The routine goes on to its 1 s pause from the first cut.
  Run(kWindUp + 0.95f);
  // The cuts fall at 0.45 s and 0.75 s, and the run stops at 1.05 s, well before the next swing.
  ASSERT_EQ(log->damage.size(), 2u);
  EXPECT_NEAR(log->damageAt[0] - start, kWindUp + 0.35, kSlack);
  EXPECT_NEAR(log->damageAt[1] - start, kWindUp + 0.65, kSlack);
  RunUntil([&] { return log->damage.size() >= 3; }, 2);
  // Counted from cut to cut: 1.0 + 0.1 + 0.35 = 1.45 s. Had the pause begun at the second cut,
  // this would be 0.3 s longer.
  EXPECT_NEAR(log->damageAt[2] - log->damageAt[0], 1.0 + kWindUp + 0.35, kSlack);
  RunUntil([&] { return log->damage.size() >= 4; }, 2);
  EXPECT_EQ(log->damage.size(), 4u);
  EXPECT_EQ(log->damage[3], 10.0f);
  EXPECT_TRUE(pigman->isReadyAttack);
}

TEST_F(KindsTest, PigmanOutOfReachAtTheCutDealsNothing) {
  auto* pigman = Engage<Pigman>("Enemy/Pigman", 1.0f);
  // 0.5 s in, between the cuts at 0.45 s and 0.75 s, so the hero leaves with the second still to
  // come.
  Run(kWindUp + 0.4f);  // the first cut landed
  ASSERT_EQ(log->damage.size(), 1u);
  MoveHero(-20);
  Run(1.0f);
  EXPECT_EQ(log->damage.size(), 1u);
  EXPECT_FALSE(pigman->isReadyAttack);
}

TEST_F(KindsTest, GolemWarnsThenShakesTheCameraAsItStrikes) {
  auto* golem = Engage<Golem>("Enemy/Golem", 1.2f);
  ASSERT_TRUE(golem->warningArea);
  EXPECT_FALSE(golem->warningArea->activeSelf());
  Run(kWindUp + 0.2f);
  EXPECT_TRUE(golem->warningArea->activeSelf());
  EXPECT_EQ(log->shakeLow, 0);
  RunUntil([&] { return log->shakeLow > 0; }, 1);
  EXPECT_EQ(log->shakeLow, 1);
  EXPECT_FALSE(golem->warningArea->activeSelf());
  ASSERT_EQ(log->damage.size(), 1u);  // the blow came with the slam
}

TEST_F(KindsTest, RollingPigletRollsIntoTheHero) {
  auto* piglet = Engage<Piglet>("Enemy/Piglet", 0.9f);
  Run(kWindUp + 0.4f);
  EXPECT_EQ(piglet->pigletAnim->CurrentState(), "Pigroll");
  RunUntil([&] { return !log->damage.empty(); }, 1);
  EXPECT_EQ(log->damage.size(), 1u);
}

TEST_F(KindsTest, SlidingPigletSlidesAndGetsUp) {
  auto* piglet = Engage<Piglet>("Enemy/PigletSlide", 0.9f);
  // Sampled every frame and noted only on a change, so a state lasting one frame still counts and
  // a long one appears once.
  std::vector<std::string> states;
  for (int i = 0; i < 90; ++i) {
    Frames(1);
    std::string s = piglet->pigletAnim->CurrentState();
    if (states.empty() || states.back() != s) states.push_back(s);
  }
  std::vector<std::string> chain = {"Attack", "PigSlide", "PigSlideEnd", "Idle"};
  // The four states must follow one another directly; others may come before or after the chain.
  auto at = std::search(states.begin(), states.end(), chain.begin(), chain.end());
  EXPECT_NE(at, states.end()) << testing::PrintToString(states);
  EXPECT_EQ(log->damage.size(), 1u);
}

TEST_F(KindsTest, EndermanFiresItsLaserAndStopsItsDustWhenKilled) {
  auto* enderman = Engage<Enderman>("Enemy/Enderman", 1.8f);
  EXPECT_TRUE(enderman->parDust->isEmitting());
  std::vector<std::string> states;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    std::string s = enderman->endermanAnim->CurrentState();
    if (states.empty() || states.back() != s) states.push_back(s);
  }
  std::vector<std::string> chain = {"Attack", "EndermanLaser", "EndermanLaserEnd"};
  EXPECT_NE(std::search(states.begin(), states.end(), chain.begin(), chain.end()), states.end())
      << testing::PrintToString(states);
  EXPECT_EQ(log->damage.size(), 1u);
  enderman->ChangeHp(200);
  // Checked before another frame runs: the dust has to stop within the ChangeHp call itself.
  EXPECT_FALSE(enderman->parDust->isEmitting());
  Frames(2);
  EXPECT_EQ(enderman->endermanAnim->CurrentState(), "Dead");
}

TEST_F(KindsTest, CreeperLeftAloneExplodesAfterItsFuseAndGoesASecondLater) {
  auto* creeper = Engage<Creeper>("Enemy/Creeper", 0.9f);
  // The Ref turns false once the object is destroyed, so the test can wait for the removal without
  // touching the creeper pointer.
  engine::Ref<engine::GameObject> ref = &creeper->gameObject();
  double lit = now();
  EXPECT_TRUE(creeper->isExplosionForTest());
  MoveHero(-20);  // one touch, then the hero walks away
  Frames(2);
  EXPECT_FALSE(creeper->isReadyAttack);
  // Half-way the body is half-way to red.
  RunUntil([&] { return now() - lit >= Creeper::kFuseTime / 2; }, 2);
  // 0xc4 / 255 is about 0.77, so half-way to red leaves about 0.38 of green.
  EXPECT_NEAR(creeper->skinnedMesh->color.g, 0.5f * (0xc4 / 255.0f), 0.03f);  // linear, from its green
  int coins = Coins();
  double exploded = RunUntil([&] { return creeper->parExplosion->gameObject().activeSelf(); }, 2);
  ASSERT_GE(exploded, 0);
  EXPECT_NEAR(exploded - lit, Creeper::kFuseTime, kSlack);
  EXPECT_EQ(creeper->skinnedMesh->color, engine::Color::Red());
  EXPECT_FALSE(creeper->creeperAnim->gameObject().activeSelf());
  // Blowing up is not a death by damage: isdie stays false, and the death is logged only at the
  // removal a second later.
  EXPECT_FALSE(creeper->isdie);
  EXPECT_GT(Coins(), coins);
  EXPECT_EQ(log->enemyDie, 0);
  EXPECT_TRUE(log->damage.empty());  // the hero was out of reach when the swing was released
  RunUntil([&] { return !ref; }, 2);
  EXPECT_FALSE(ref);
  ASSERT_EQ(log->enemyDie, 1);
  EXPECT_NEAR(log->enemyDieAt[0] - exploded, 1.0, kSlack);
}

TEST_F(KindsTest, CreeperSwingsOnceAndTheBlastReleasesAWaitingSwing) {
  auto* creeper = Engage<Creeper>("Enemy/Creeper", 0.9f);
  RunUntil([&] { return !log->damage.empty(); }, 1);
  ASSERT_EQ(log->damage.size(), 1u);
  EXPECT_NEAR(log->damageAt[0], now(), 1e-9);
  Run(0.5f);
  EXPECT_EQ(log->damage.size(), 1u);  // no second swing while the hero stays
  EXPECT_FALSE(creeper->IsRoutineRunning(Enemy::kAttackRoutine));

  // The hero steps out and back in: a new swing starts; a hit cuts its clip, so only the blast
  // releases it, and the hero is still in reach.
  MoveHero(-20);
  Frames(2);
  MoveHero(0.9f);
  RunUntil([&] { return creeper->isReadyAttack; }, 1);
  Run(kWindUp + 2 * kDt);
  creeper->isSendDame = false;
  creeper->creeperAnim->Stun();
  RunUntil([&] { return creeper->parExplosion->gameObject().activeSelf(); }, 2);
  Frames(2);
  // One blow from the first swing and one from the swing the blast released; the blast adds none
  // of its own.
  EXPECT_EQ(log->damage.size(), 2u);
}

TEST_F(KindsTest, CreeperKilledBeforeItsFuseEndsDropsCoinsOnce) {
  auto* creeper = Engage<Creeper>("Enemy/Creeper", 0.9f);
  engine::Ref<engine::GameObject> ref = &creeper->gameObject();
  Run(0.5f);
  int before = Coins();
  creeper->ChangeHp(150);
  double died = now();
  EXPECT_TRUE(creeper->isdie);
  Frames(2);
  EXPECT_EQ(creeper->creeperAnim->CurrentState(), "Dead");
  int dropped = Coins() - before;
  EXPECT_GE(dropped, 1);
  EXPECT_LE(dropped, 4);
  EXPECT_EQ(log->enemyDie, 1);
  // The fuse still burns down, but the blast does nothing to a dead creeper.
  RunUntil([&] { return !ref; }, 2);
  EXPECT_FALSE(ref);
  // Logged once at the kill and again at the removal, which is timed 1 s from the kill and not
  // from the end of the fuse.
  EXPECT_EQ(log->enemyDie, 2);
  EXPECT_NEAR(log->enemyDieAt[1] - died, 1.0, kSlack);
  EXPECT_EQ(Coins() - before, dropped);
}

TEST_F(KindsTest, CreeperStruckDownAfterItsBlastDiesAndPaysOnce) {
  auto* creeper = Engage<Creeper>("Enemy/Creeper", 0.9f);
  engine::Ref<engine::GameObject> ref = &creeper->gameObject();
  MoveHero(-20);
  RunUntil([&] { return creeper->parExplosion->gameObject().activeSelf(); }, 2);
  // Counted after the blast has paid out, so any later rise would be a second payment.
  const int coins = Coins();
  Run(0.3f);
  creeper->ChangeHp(1000);  // a bolt or a blow lands in the second before it is removed
  Frames(2);
  EXPECT_EQ(Coins(), coins);
  EXPECT_EQ(log->enemyDie, 0);
  RunUntil([&] { return !ref; }, 2);
  EXPECT_FALSE(ref);
  EXPECT_EQ(log->enemyDie, 1);
  EXPECT_EQ(Coins(), coins);
}

}  // namespace
}  // namespace inkblade::enemies_test
