/*
 * Runs the titan boss in a stepped physics world and checks it from outside: its stuns at walls,
 * its blows, hits taken while stunned, and its death. Each test spawns the boss, steps frames
 * until its public state changes, then compares that state with what two listeners on the event
 * bus recorded. The listeners exist before any boss is spawned, so the first crash or blow is
 * caught too. Times are compared with a slack, because a change is only seen once a frame has
 * ended.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "EnemyFixture.h"
#include "game/enemies/BossTitan.h"
#include "game/enemies/Coin.h"

namespace inkblade::enemies_test {
namespace {

// Two and a half frames: the start and the end of a span are each noticed only on a frame
// boundary, so a measured length can miss the true one by about a frame at either end.
constexpr double kSlack = 2.5 * kDt;

// The titan's own events: the crashes and its blows.
struct TitanLog : engine::Component {
  std::vector<double> shakeAt;
  std::vector<float> botHits;
  void OnCreate() override {
    EventDispatcherExtension::RegisterListener<EventID::ShakeCameraHigh>(
        *this, [this] { shakeAt.push_back(app().time().time); });
    EventDispatcherExtension::RegisterListener<EventID::BotHitPlayer>(*this,
                                                                      [this](float dame) { botHits.push_back(dame); });
  }
};

// One stun as seen from outside: when, how long, where it stood, and which way it ran after.
struct StunSeen {
  double start = 0, length = 0;
  // The starting values suit the way WatchStuns folds frames in: a single frame with the effect
  // sets effectShown for good, and a single frame of movement clears stood for good.
  bool effectShown = false, stood = true, turned = false;
};

class BossTitanTest : public EnemyWorld {
 protected:
  void SetUp() override {
    EnemyWorld::SetUp();
    titanLog = app.CreateObject("TitanLog")->AddComponent<TitanLog>();
  }
  // An arena walled on both sides, the titan in its middle running right.
  BossTitan* Arena(float halfWidth = 6) {
    // Position is the centre, so with the default half width the walls' inner faces stand at -5.5
    // and 5.5.
    Solid("WallLeft", {-halfWidth, 3}, {1, 8}, KeyTag::Wall);
    Solid("WallRight", {halfWidth, 3}, {1, 8}, KeyTag::Wall);
    return Spawn<BossTitan>("Enemy/TitanBoss", 0, 500, 17, 3, 1);
  }
  // Runs until `count` stuns have ended, noting each.
  std::vector<StunSeen> WatchStuns(BossTitan& titan, size_t count, float limit) {
    std::vector<StunSeen> seen;
    // Holds isStun from the frame before, so that a start and an end show up as a difference
    // between two frames.
    bool was = false, faceLeft = false;
    float x = 0;
    size_t ended = 0;
    test::FrameDriver driver{app, kDt};
    // Gives up after `limit` seconds of game time, so callers must check the size of the result; a
    // stun cut off by the limit keeps length 0.
    for (double end = now() + limit; now() < end && ended < count;) {
      driver.Frames(1);
      if (titan.isStun && !was) {
        seen.push_back({now(), 0, false, true, false});
        x = titan.transform().position().x;
        faceLeft = titan.isFaceLeft;
      }
      if (titan.isStun) {
        // There is always an entry here: the first stunned frame has just pushed one above.
        seen.back().effectShown = seen.back().effectShown || titan.EffStun->activeSelf();
        seen.back().stood = seen.back().stood && std::fabs(titan.transform().position().x - x) < 1e-4f;
      }
      if (!titan.isStun && was) {
        seen.back().length = now() - seen.back().start;
        // Facing is read on the first free frame, so the turn has to be done by the time isStun
        // drops.
        seen.back().turned = titan.isFaceLeft != faceLeft;
        ++ended;
      }
      was = titan.isStun;
    }
    return seen;
  }
  TitanLog* titanLog = nullptr;
};

TEST_F(BossTitanTest, WallsStunItShortShortLongThenTheCountStartsOver) {
  BossTitan* titan = Arena();
  ASSERT_NE(titan, nullptr);
  std::vector<StunSeen> stuns = WatchStuns(*titan, 4, 40);
  ASSERT_EQ(stuns.size(), 4u);
  const double lengths[] = {BossTitan::kShortStun, BossTitan::kShortStun, BossTitan::kLongStun, BossTitan::kShortStun};
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(stuns[i].length, lengths[i], kSlack);
    EXPECT_EQ(stuns[i].effectShown, i == 2) << "the dizzy stars show only through the long stun";
    EXPECT_TRUE(stuns[i].stood);
    EXPECT_TRUE(stuns[i].turned) << "it runs off the other way";
  }
  ASSERT_EQ(titanLog->shakeAt.size(), 4u);
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(titanLog->shakeAt[i], stuns[i].start, kSlack);
  // Reads 1 after four stuns, not 4: the long third one closed the round, and the fourth opened a
  // new one.
  EXPECT_EQ(titan->wallEnterNumberForTest(), 1);
}

TEST_F(BossTitanTest, AWallInFrontOfAStunnedTitanNeitherStacksNorExtendsTheStun) {
  BossTitan* titan = Arena();
  ASSERT_NE(titan, nullptr);
  ASSERT_GE(RunUntil([&] { return titan->isStun; }, 10), 0);
  const double start = now();
  Frames(3);  // it stands at the wall, its look ahead still on it
  // Both forms of the call are tried while the stun runs. Neither may raise the count, show the
  // stars or shake the camera again, and the length is still measured from the first stunned
  // frame.
  titan->Stun(false);
  titan->Stun(true);
  EXPECT_EQ(titan->wallEnterNumberForTest(), 1);
  EXPECT_FALSE(titan->EffStun->activeSelf());
  ASSERT_GE(RunUntil([&] { return !titan->isStun; }, 5), 0);
  EXPECT_NEAR(now() - start, BossTitan::kShortStun, kSlack);
  EXPECT_EQ(titanLog->shakeAt.size(), 1u);
}

TEST_F(BossTitanTest, ItsBlowsReachTheHeroAsBotHitPlayerWithItsAttack) {
  Hero(1.6f);
  BossTitan* titan = Spawn<BossTitan>("Enemy/TitanBoss", 0, 500, 17, 3, 1);
  ASSERT_NE(titan, nullptr);
  // Waits for a second blow, to show that the attack repeats with the same damage.
  ASSERT_GE(RunUntil([&] { return titanLog->botHits.size() >= 2; }, 5), 0);
  EXPECT_EQ(titanLog->botHits[0], 17);
  EXPECT_EQ(titanLog->botHits[1], 17);
  // This log listens to DameToPlayer, the event for ordinary hits, which must stay silent here.
  EXPECT_TRUE(log->damage.empty()) << "never as an ordinary hit";
}

TEST_F(BossTitanTest, HitWhileStunnedItTakesTheBlowButAttacksOnlyOnceTheStunEnds) {
  Hero(-1.6f);  // behind it: the stun's end turns it round to face the hero
  BossTitan* titan = Spawn<BossTitan>("Enemy/TitanBoss", 0, 500, 17, 3, 1);
  ASSERT_NE(titan, nullptr);
  Frames(1);
  titan->Stun(true);
  Run(1);
  titan->ChangeHp(40);
  Frames(1);
  EXPECT_EQ(titan->hp, 460);
  EXPECT_EQ(titan->bossTitanAnim->CurrentState(), "Hit");
  Run(0.5f);
  EXPECT_EQ(titan->bossTitanAnim->CurrentState(), "Stun") << "the hit passes, the daze goes on";
  ASSERT_GE(RunUntil([&] { return !titan->isStun; }, 4), 0);
  EXPECT_TRUE(titanLog->botHits.empty()) << "no blow during the stun, with the hero in reach";
  // The blow that follows proves the hero was a valid target all along, so the silence before it
  // was the stun's doing.
  ASSERT_GE(RunUntil([&] { return !titanLog->botHits.empty(); }, 3), 0);
}

TEST_F(BossTitanTest, ItsDeathDropsFifteenToNineteenCoinsAndLeavesItsEffectForFourSeconds) {
  // The number of coins is random, so several seeds sample the range.
  for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    SCOPED_TRACE(seed);
    app.random().Seed(seed);
    // Coins and deaths from earlier seeds are still counted, so both are judged by their
    // difference.
    const size_t before = app.FindObjectsOfType<Coin>().size();
    const int deaths = log->enemyDie;
    BossTitan* titan = Spawn<BossTitan>("Enemy/TitanBoss", 0, 100, 17, 3, 1);
    ASSERT_NE(titan, nullptr);
    Frames(1);
    // Turns false once the titan is destroyed, where the raw pointer would dangle.
    engine::Ref<BossTitan> alive(titan);
    titan->ChangeHp(100);
    titan->ChangeHp(100);  // a blow after death adds nothing
    Frames(1);
    const size_t coins = app.FindObjectsOfType<Coin>().size() - before;
    EXPECT_GE(coins, 15u);
    EXPECT_LE(coins, 19u);
    EXPECT_EQ(log->enemyDie, deaths + 1);
    EXPECT_TRUE(titan->EffBossDead->activeSelf());
    EXPECT_FALSE(titan->bossTitanAnim->gameObject().activeSelf());
    // Brackets the removal: still there about 0.1 s before the time is up, gone about 0.1 s after.
    // The removal posts EnemyDie a second time, hence two per titan.
    Run(BossTitan::kRemoveAfterDeath - 0.1f);
    EXPECT_TRUE(alive);
    Run(0.2f);
    EXPECT_FALSE(alive);
    EXPECT_EQ(log->enemyDie, deaths + 2);
  }
}

}  // namespace
}  // namespace inkblade::enemies_test
