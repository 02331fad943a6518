/*
 * Checks the behaviour in the shared Enemy base: walking and turning, starting and dropping
 * attacks, taking hits, dying, and answering the hero's death and revival. A bare kind, registered
 * as a template and spawned like the real ones, counts the calls the base makes to its attack
 * hooks instead of swinging. The base does its sight and obstacle checks on certain global frame
 * numbers, so many tests step an exact number of frames. Loops over cases destroy their objects
 * and step one more frame, so that nothing is left over for the next case.
 */
#include <gtest/gtest.h>

#include "EnemyFixture.h"
#include "engine/anim/ParticleSystem.h"
#include "game/enemies/Coin.h"
#include "game/enemies/HealthBar.h"

namespace inkblade::enemies_test {
namespace {

// A bare kind that counts what the base hands over to it.
struct CountingEnemy : Enemy {
  int attacks = 0, stops = 0;
  void Attack() override {
    // The base part must run, since it sets the walking speed `t`, which tests read after an
    // attack.
    Enemy::Attack();
    ++attacks;
  }
  // Only counts; this kind starts no coroutine of its own that would need stopping.
  void StopAttackCoroutine() override { ++stops; }
};

class EnemyBaseTest : public EnemyWorld {
 protected:
  void SetUp() override {
    EnemyWorld::SetUp();
    app.resources().Register("Test/Enemy", [](engine::GameObject& root) {
      auto* e = root.AddComponent<CountingEnemy>();
      BuildEnemyLayout(root, *e, EnemyShape{});
    });
  }
  CountingEnemy* Make(float x, bool withTarget = true) {
    auto* e = Spawn<CountingEnemy>("Test/Enemy", x);
    // Spawn looks the hero up by name. Without a target, a turn can only come from an obstacle, a
    // floor end or a marker the test sets itself.
    if (!withTarget) e->target.Reset();
    return e;
  }
  int Coins() const { return static_cast<int>(app.FindObjectsOfType<Coin>().size()); }
};

TEST_F(EnemyBaseTest, SetUpDataDefaultsSpeedsAndKeepsStartFigures) {
  Enemy e;
  // Zero means "use the default": speed becomes 2 and attack speed 1. The second call passes
  // figures above zero, and they are kept.
  e.SetUpData(120, 9, 0, 0);
  EXPECT_EQ(e.hp, 120);
  EXPECT_EQ(e.starthp, 120);
  EXPECT_EQ(e.atk, 9);
  EXPECT_EQ(e.startatk, 9);
  EXPECT_EQ(e.speed, 2);
  EXPECT_EQ(e.speedAtk, 1);
  e.SetUpData(50, 4, 3.5f, 2);
  EXPECT_EQ(e.speed, 3.5f);
  EXPECT_EQ(e.speedAtk, 2);
}

TEST_F(EnemyBaseTest, StandsUntilTheFirstTargetCastThenWalksOrRushes) {
  Hero(5);
  CountingEnemy* e = Make(0);
  engine::Vector3 start = e->transform().position();
  // Frames 1 to 9: t is still 0.
  Frames(9);
  EXPECT_EQ(e->t, 0);
  EXPECT_FLOAT_EQ(e->transform().position().x, start.x);
  Frames(1);  // frame 10: the hero is in sight ahead
  EXPECT_TRUE(e->seeTarget);
  // The spawn speed is 2; with the hero in sight `t` is 4, and once he is lost it falls back to 2.
  EXPECT_EQ(e->t, 4);
  float x10 = e->transform().position().x;
  Frames(5);
  EXPECT_NEAR(e->transform().position().x - x10, 5 * kDt * 4, 1e-3);

  // Out of sight (the hero far beyond the cast): walks at its own speed.
  MoveHero(30);
  // Goes from frame 15 to 25 and so passes frame 20, the next target cast.
  Frames(10);
  EXPECT_FALSE(e->seeTarget);
  EXPECT_EQ(e->t, 2);
}

TEST_F(EnemyBaseTest, ChecksRunOnTheGlobalFrameNumbers) {
  CountingEnemy* e = Make(0, false);
  // A wall right ahead: the flip check sees it on frame 5, not before.
  Solid("Wall", {0.8f, 1}, {0.2f, 3}, KeyTag::Wall);
  Frames(4);
  EXPECT_FALSE(e->isFaceLeft);
  Frames(1);
  EXPECT_TRUE(e->isFaceLeft);
  // The turn came on a frame whose number the check interval divides, not on the frame the wall
  // appeared.
  EXPECT_EQ(app.time().frameCount % Enemy::kFlipCheckEvery, 0);
}

TEST_F(EnemyBaseTest, TurnsTowardTheTargetOnlyBeyondTheSlack) {
  struct Case {
    float offset;
    bool boss, forced, turns;
  };
  // Each enemy starts facing right, so only a negative offset can turn it. At 0.3 behind it stays
  // and at 0.4 it turns, so the slack lies between the two. A boss turns only when forced.
  const Case cases[] = {{-0.3f, false, false, false},
                        {-0.4f, false, false, true},
                        {0.4f, false, false, false},
                        {-0.4f, true, false, false},
                        {-0.4f, true, true, true}};
  for (const Case& c : cases) {
    CountingEnemy* e = Make(0, false);
    Frames(1);
    auto* target = app.CreateObject("Marker");
    // Placed relative to where the enemy stands now, as it may have moved since the spawn.
    target->transform().SetPosition({e->transform().position().x + c.offset, 0, 0});
    e->target = target;
    e->isBoss = c.boss;
    e->FlipToTarget(c.forced);
    EXPECT_EQ(e->isFaceLeft, c.turns) << "offset " << c.offset << " boss " << c.boss << " forced " << c.forced;
    // Facing left is also a mirrored x scale, and the two must agree.
    EXPECT_EQ(e->transform().localScale().x < 0, c.turns);
    app.Destroy(&e->gameObject());
    app.Destroy(target);
    Frames(1);
  }
}

TEST_F(EnemyBaseTest, TurnsOnTheNextTargetCastWhenTheHeroIsBehind) {
  CountingEnemy* e = Make(0, false);
  Frames(1);
  auto* target = app.CreateObject("Marker");
  target->transform().SetPosition({-0.4f, 0, 0});
  e->target = target;
  while (app.time().frameCount % Enemy::kTargetCheckEvery != 9) Frames(1);
  // The loop above stopped at remainder 9, one frame short of the cast. The marker is already
  // behind by more than the slack, yet nothing happens until that frame comes.
  EXPECT_FALSE(e->isFaceLeft);
  Frames(1);
  EXPECT_TRUE(e->isFaceLeft);
}

TEST_F(EnemyBaseTest, OnlyUntaggedObstaclesTurnIt) {
  struct Case {
    std::string tag;
    int layer;
    bool turns;
  };
  // On layer 0 the tag decides. The last row shows the layer overruling it: a wall on the Pickup
  // layer is ignored.
  const Case cases[] = {{KeyTag::Wall, 0, true},
                        {"Untagged", 0, true},
                        {KeyTag::NoneCollision, 0, false},
                        {KeyTag::Enemy, 0, false},
                        {KeyTag::Player, 0, false},
                        {KeyTag::PlayerRangeAttack, 0, false},
                        {KeyTag::EnemyRangeAttack, 0, false},
                        {KeyTag::Wall, KeyLayer::Pickup, false}};
  for (const Case& c : cases) {
    CountingEnemy* e = Make(0, false);
    auto* wall = Solid("Obstacle", {0.75f, 1}, {0.2f, 3}, c.tag);
    wall->layer = c.layer;
    // Each case uses six frames, so the count starts at a different remainder every time; any five
    // frames in a row still hold one flip check.
    Frames(5);
    EXPECT_EQ(e->isFaceLeft, c.turns) << c.tag << " on layer " << c.layer;
    app.Destroy(&e->gameObject());
    app.Destroy(wall);
    Frames(1);
  }
}

// Things that lie on the floor or mark an area: a walker goes straight past every one of them.
TEST_F(EnemyBaseTest, WalksPastPickupsCoinsAndTriggerAreas) {
  struct Case {
    std::string what, tag;
  };
  // An empty tag marks the row that uses the real coin template instead of a box.
  const Case cases[] = {{"sword pick-up", KeyTag::Sword},
                        {"crossbow pick-up", KeyTag::CrossBow},
                        {"healing pick-up", KeyTag::Healing},
                        {"stage trigger", KeyTag::CheckState},
                        {"door area", "Untagged"},
                        {"coin", ""}};
  for (const Case& c : cases) {
    CountingEnemy* e = Make(0, false);
    // Sets it walking at once instead of waiting for the first target cast.
    e->t = 2;
    engine::GameObject* thing = nullptr;
    if (c.tag.empty()) {
      thing = app.Instantiate("Enemy/Coin", {1.2f, 0.2f, 0});
    } else {
      thing = Solid(c.what, {1.2f, 0.55f}, {1.1f, 1.1f}, c.tag);
      // Two things let the walker by: the layer hides the box from its casts, and the trigger flag
      // keeps it from blocking the body.
      thing->layer = engine::layers::kIgnoreRaycast;
      thing->GetComponent<engine::BoxCollider2D>()->isTrigger = true;
    }
    ASSERT_NE(thing, nullptr) << c.what;
    Run(2);
    EXPECT_FALSE(e->isFaceLeft) << c.what;
    // Two seconds at speed 2 make about 4 units, while the box ends at 1.75, so 3 is only reached
    // by going straight through.
    EXPECT_GT(e->transform().position().x, 3.0f) << c.what << " held the walker up";
    app.Destroy(&e->gameObject());
    app.Destroy(thing);
    Frames(1);
  }
}

TEST_F(EnemyBaseTest, TurnsAtTheFloorEndUnlessAttacking) {
  // The floor ends at x = 40: an enemy at its edge looks down into nothing.
  CountingEnemy* e = Make(39.7f, false);
  Frames(5);
  EXPECT_TRUE(e->isFaceLeft);

  CountingEnemy* busy = Make(39.7f, false);
  // Set by hand, as no hero is near to set off the sensor.
  busy->isReadyAttack = true;
  Frames(5);
  EXPECT_FALSE(busy->isFaceLeft);
  float x = busy->transform().position().x;
  busy->t = 2;
  Frames(10);
  EXPECT_FLOAT_EQ(busy->transform().position().x, x);  // no walking while attacking either
}

TEST_F(EnemyBaseTest, SensorHandsAttacksOverAndStopsThem) {
  Hero(20);
  CountingEnemy* e = Make(0);
  Frames(2);
  EXPECT_EQ(e->attacks, 0);
  // The hero's box is 0.6 wide, so at 0.9 its near side is at 0.6, inside the sensor's reach of
  // about 0.75.
  MoveHero(0.9f);
  Frames(2);
  EXPECT_TRUE(e->isReadyAttack);
  EXPECT_EQ(e->attacks, 1);
  EXPECT_EQ(e->t, 0);
  Frames(10);
  EXPECT_EQ(e->attacks, 1);  // started once while the hero stays
  MoveHero(20);
  Frames(2);
  EXPECT_FALSE(e->isReadyAttack);
  EXPECT_EQ(e->stops, 1);
}

TEST_F(EnemyBaseTest, AnExplodingKindKeepsMovingAsItAttacks) {
  CountingEnemy* e = Make(0, false);
  e->enemyType = EnemyType::Explosion;
  e->t = 3;
  e->Attack();
  // The base's Attack leaves `t` alone for this type, where a melee kind is brought to a halt.
  EXPECT_EQ(e->t, 3);
  e->enemyType = EnemyType::Melee;
  e->Attack();
  EXPECT_EQ(e->t, 0);
}

TEST_F(EnemyBaseTest, SensorTurnsItTowardTheHeroBehind) {
  Hero(20);
  CountingEnemy* e = Make(0);
  Frames(2);
  // The sensor spans about -0.45 ... 0.75: the hero at -0.4 is inside and behind its centre.
  MoveHero(-0.45f);
  Frames(2);
  EXPECT_TRUE(e->isFaceLeft);
}

TEST_F(EnemyBaseTest, DiesOnceWithCoinsKnockBackAndTwoEvents) {
  Hero(20);
  CountingEnemy* e = Make(0);
  engine::GameObject& obj = e->gameObject();
  // Tells when the object is gone, which the plain reference cannot.
  engine::Ref<engine::GameObject> ref = &obj;
  Frames(3);
  // 100 less 60 leaves 40, so the next blow lands on exactly 0.
  e->ChangeHp(60);
  EXPECT_FALSE(e->isdie);
  EXPECT_TRUE(e->healthBar->gameObject().activeSelf());
  double deathAt = now();
  e->ChangeHp(40);  // exactly 0 kills
  EXPECT_TRUE(e->isdie);
  EXPECT_EQ(e->hp, 0);
  EXPECT_FALSE(e->healthBar->gameObject().activeSelf());
  EXPECT_EQ(log->enemyDie, 1);
  // Counted with no frame in between: the coins are made inside the ChangeHp call itself.
  int coins = Coins();
  EXPECT_GE(coins, 1);
  EXPECT_LE(coins, 4);
  Frames(2);
  EXPECT_LT(e->enemyrigid->velocity().x, -5);  // faced right: knocked up and back
  EXPECT_GT(e->enemyrigid->velocity().y, 0);

  // A blow on the dead enemy brings its health bar back, but health stays at 0 and neither a
  // second death event nor more coins follow.
  e->ChangeHp(25);  // struck again while dead
  EXPECT_EQ(e->hp, 0);
  EXPECT_TRUE(e->healthBar->gameObject().activeSelf());
  EXPECT_EQ(log->enemyDie, 1);
  EXPECT_EQ(Coins(), coins);

  RunUntil([&] { return !ref; }, 2);
  EXPECT_FALSE(ref);
  ASSERT_EQ(log->enemyDie, 2);
  // EnemyDie is posted twice: at the killing blow and again on removal, one second later.
  EXPECT_NEAR(log->enemyDieAt[1] - deathAt, 1.0, kDt + 1e-6);
}

TEST_F(EnemyBaseTest, HitDuringWindUpGivesTheSwingUp) {
  Hero(0.9f);
  CountingEnemy* e = Make(0);
  Frames(3);
  ASSERT_TRUE(e->isReadyAttack);
  // The swing has started but not reached its hit frame, the only stage at which a blow can break
  // it off.
  ASSERT_FALSE(e->isSendDame);
  int stops = e->stops;
  e->ChangeHp(5);
  // 0.28 s and then 0.04 s more bracket the moment the swing is dropped, about 0.3 s after the
  // blow.
  Run(0.28f);
  EXPECT_TRUE(e->isReadyAttack);
  EXPECT_EQ(e->stops, stops);
  Run(0.04f);
  EXPECT_EQ(e->stops, stops + 1);
  EXPECT_TRUE(e->isSendDame);
  // The hero is still in range: the sensor starts a fresh attack at its next step.
  Frames(1);
  EXPECT_TRUE(e->isReadyAttack);
  EXPECT_EQ(e->attacks, 2);
}

TEST_F(EnemyBaseTest, HitAfterTheHitFrameKeepsTheSwing) {
  Hero(0.9f);
  CountingEnemy* e = Make(0);
  Frames(3);
  // Stands in for a swing past its hit frame. The wait of 0.5 s is well beyond the 0.3 s after
  // which an earlier swing would have been dropped.
  e->isSendDame = true;
  int stops = e->stops;
  e->ChangeHp(5);
  Run(0.5f);
  EXPECT_EQ(e->stops, stops);
  EXPECT_TRUE(e->isReadyAttack);
}

TEST_F(EnemyBaseTest, HeroDeathDropsTheTargetAndRevivalFindsItByName) {
  Hero(0.9f);
  CountingEnemy* e = Make(0);
  Frames(3);
  ASSERT_TRUE(e->isReadyAttack);
  // The listeners answer within the call, so the checks below need no frame in between.
  EventDispatcherExtension::PostEvent<EventID::PlayerDie>(*log);
  EXPECT_FALSE(e->isReadyAttack);
  EXPECT_TRUE(e->isPlayerDie);
  EXPECT_FALSE(e->target);
  EXPECT_EQ(e->stops, 1);
  // Long enough for target casts to come round again, and none of them may find the hero.
  Frames(20);
  EXPECT_FALSE(e->isReadyAttack);  // the sensor no longer starts attacks
  EXPECT_FALSE(e->seeTarget);

  EventDispatcherExtension::PostEvent<EventID::PlayerRevival>(*log);
  EXPECT_FALSE(e->isPlayerDie);
  EXPECT_EQ(e->target.Get(), hero);
  Frames(2);
  EXPECT_TRUE(e->isReadyAttack);
}

TEST_F(EnemyBaseTest, HitPlaysSparks) {
  CountingEnemy* e = Make(0, false);
  Frames(2);
  e->ChangeHp(1);
  Frames(2);
  EXPECT_GT(e->parHit->particleCount(), 0);
}

TEST_F(EnemyBaseTest, BossDropsFifteenToNineteenCoins) {
  for (int i = 0; i < 6; ++i) {
    CountingEnemy* e = Make(static_cast<float>(i) * 3, false);
    // Odd rounds are bosses. The flag is set after the spawn, so the number of coins must be
    // settled at death. Earlier coins stay in the world, hence the difference.
    e->isBoss = i % 2 == 1;
    Frames(1);
    int before = Coins();
    e->ChangeHp(1000);
    int dropped = Coins() - before;
    if (e->isBoss) {
      EXPECT_GE(dropped, 15);
      EXPECT_LE(dropped, 19);
    } else {
      EXPECT_GE(dropped, 1);
      EXPECT_LE(dropped, 4);
    }
  }
}

}  // namespace
}  // namespace inkblade::enemies_test
