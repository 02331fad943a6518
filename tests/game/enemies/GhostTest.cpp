/*
 * Steps a spawned ghost through the test world frame by frame and checks its rhythm of patrol and
 * six-shot volleys, and how a hit, its own death, and the hero's death, revival or departure
 * change it. A watcher component records each fireball with the time it was first seen, and the
 * tests compare those times with the ghost's own constants. Several tests post the revival event
 * to get a volley at once instead of waiting out the six-second count. The watcher lives in the
 * fixture's app, so the base SetUp has to run before it is created.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "EnemyFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "game/data/DataFigures.h"
#include "game/enemies/Coin.h"
#include "game/enemies/Fireball.h"
#include "game/enemies/Ghost.h"
#include "game/enemies/HealthBar.h"

namespace inkblade::enemies_test {
namespace {

using engine::Vector3;

constexpr float kReleaseFrame = 0.36f;  // the "Attack" clip's SendDamage
// Events are seen only on frame boundaries, so either end of a measured interval can be late by up
// to a frame. Two and a half frames cover both ends with half a frame to spare.
constexpr double kSlack = 2.5 * kDt;

// Notes every fireball the frame it appears.
struct ShotWatch : engine::Component {
  // Refs rather than raw pointers, since a fireball may be gone before a test looks at it. The
  // entry stays in the list even then, so the indexes keep matching the order of firing and the
  // times in at.
  std::vector<engine::Ref<Fireball>> shots;
  std::vector<double> at;
  void OnLateUpdate() override {
    // Scans the whole world each frame and adds only what is not yet in shots, so a fireball that
    // flies for many frames counts once.
    for (Fireball* f : app().FindObjectsOfType<Fireball>())
      if (std::none_of(shots.begin(), shots.end(), [f](const engine::Ref<Fireball>& s) { return s.Get() == f; })) {
        shots.emplace_back(f);
        at.push_back(app().time().time);
      }
  }
  // The total ever seen, not the number still flying: nothing is taken out of at.
  size_t count() const { return at.size(); }
};

class GhostTest : public EnemyWorld {
 protected:
  void SetUp() override {
    EnemyWorld::SetUp();
    watch = app.CreateObject("ShotWatch")->AddComponent<ShotWatch>();
  }
  // Health 100, damage 5, speed 2. The pause after each shot is 1 / speedAtk seconds, so 2 gives
  // half a second. The height is set after the spawn, which takes only an x. Null when the spawn
  // fails.
  Ghost* SpawnGhost(float x, float y = 0, float speedAtk = 2) {
    Ghost* g = Spawn<Ghost>("Enemy/Ghost", x, 100, 5, 2, speedAtk);
    if (g) g->transform().SetPosition({x, y, 0});
    return g;
  }
  // The hero's revival: a volley on the next frame.
  void Revive() { EventDispatcherExtension::PostEvent<EventID::PlayerRevival>(*log); }
  void HeroDies() { EventDispatcherExtension::PostEvent<EventID::PlayerDie>(*log); }
  std::string Action(Ghost& g) const { return g.ghostAnim->CurrentState(); }

  ShotWatch* watch = nullptr;
};

TEST_F(GhostTest, FiresSixAtTheHeroThenRoamsSixSecondsBeforeTheNext) {
  Hero(-8);
  Ghost* ghost = SpawnGhost(0, 0, 2);
  Frames(1);
  const double born = now();
  const double start = RunUntil([&] { return ghost->isShotting; }, 8);
  // A wait that runs out gives a negative time, so it is ruled out before the value is used in a
  // difference.
  ASSERT_GE(start, 0);
  EXPECT_NEAR(start - born, Ghost::kVolleyEvery, kSlack);
  EXPECT_EQ(ghost->t, 0);
  const float x = ghost->transform().position().x;

  const double end = RunUntil([&] { return !ghost->isShotting; }, 10);
  ASSERT_GE(end, 0);
  EXPECT_EQ(ghost->transform().position().x, x) << "it hangs still through a volley";
  ASSERT_EQ(watch->count(), 6u);
  // With speedAtk 2 the last term is 0.5 s. The first fireball comes one wind-up and release after
  // the start, each later one a full cycle after the one before, and the volley ends 0.5 s after
  // the sixth, which is six cycles after it began.
  const double cycle = Ghost::kShotWindUp + kReleaseFrame + 1 / ghost->speedAtk;
  EXPECT_NEAR(watch->at[0] - start, Ghost::kShotWindUp + kReleaseFrame, kSlack);
  for (size_t i = 1; i < 6; ++i) EXPECT_NEAR(watch->at[i] - watch->at[i - 1], cycle, kSlack) << i;
  EXPECT_NEAR(end - watch->at[5], 1 / ghost->speedAtk, kSlack);
  EXPECT_EQ(ghost->t, ghost->speed);
  EXPECT_EQ(ghost->numberFireForTest(), 0);

  const double next = RunUntil([&] { return ghost->isShotting; }, 8);
  // The six seconds run from the end of the volley. Counted from its start, the gap would be
  // shorter by six cycles.
  EXPECT_NEAR(next - end, Ghost::kVolleyEvery, kSlack);
  EXPECT_EQ(watch->count(), 6u) << "nothing fired between volleys";
}

TEST_F(GhostTest, AimsEachShotThroughWhereTheHeroStandsAtTheShot) {
  Hero(-8);
  Ghost* ghost = SpawnGhost(0, 0, 2);
  Frames(1);
  Revive();
  ASSERT_GE(RunUntil([&] { return watch->count() == 1; }, 2), 0);
  Fireball* first = watch->shots[0].Get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->transform().parent(), nullptr) << "it flies on its own";
  EXPECT_EQ(first->Atk(), 5);
  EXPECT_TRUE(first->isLeft);
  // The ghost hangs still and the hero has not moved since the shot, so the points read now are
  // the ones it was aimed with.
  Vector3 from = ghost->firePoint->transform().position();
  EXPECT_EQ(first->targetPos, FireballFarPoint(from, hero->transform().position(), true));

  // The hero steps behind it: it turns before the next shot and fires the other way.
  MoveHero(6);
  ASSERT_GE(RunUntil([&] { return watch->count() == 2; }, 2), 0);
  ASSERT_TRUE(watch->shots[1]);
  EXPECT_FALSE(ghost->isFaceLeft);
  EXPECT_FALSE(watch->shots[1]->isLeft);
  // The far point lies kFarReach beyond the hero on the side fired to, so a hero at 6 gives 6 +
  // kFarReach. Aiming once for the whole volley would fail here.
  EXPECT_NEAR(watch->shots[1]->targetPos.x, 6 + Fireball::kFarReach, 1e-4);
}

// Flies between its bounds at its own height, turning one unit before each; the bounds stay
// where they were set whichever way it turned on its first frame. It casts no lines: neither
// the wall in its way nor the lack of floor under it (it flies high) turns it.
TEST_F(GhostTest, PatrolsAtItsHeightTurningOneUnitBeforeEachBound) {
  Solid("Wall", {1.2f, 3}, {0.4f, 6}, KeyTag::Wall);
  struct Case {
    const char* what;
    bool hero;
    float heroX;
  };
  for (Case c : {Case{"no hero", false, 0}, Case{"hero far right", true, 30}, Case{"hero far left", true, -30}}) {
    SCOPED_TRACE(c.what);
    if (c.hero) Hero(c.heroX);
    Ghost* ghost = SpawnGhost(0, 2.5f);
    // At 4 units a second for 5 s it covers 20 units. It turns at -2 and 2, so from 0 the turns
    // come after about 2, 6, 10, 14 and 18 units: five, of which the test asks for four.
    ghost->speed = 4;
    ghost->SetFlightBounds(-3, 3);
    Frames(1);
    EXPECT_FLOAT_EQ(ghost->Pos1->transform().position().x, -3);
    EXPECT_FLOAT_EQ(ghost->Pos2->transform().position().x, 3);
    float lo = 0, hi = 0;
    int turns = 0;
    // Read after the first frame, so a turn made on that frame is not counted as a patrol turn.
    bool left = ghost->isFaceLeft;
    for (int i = 0; i < static_cast<int>(5 / kDt); ++i) {  // under the first volley's 6 s
      Frames(1);
      Vector3 p = ghost->transform().position();
      ASSERT_EQ(p.y, 2.5f) << "it neither falls nor climbs";
      lo = std::min(lo, p.x);
      hi = std::max(hi, p.x);
      if (ghost->isFaceLeft != left) ++turns;
      left = ghost->isFaceLeft;
    }
    // Movement comes in whole steps, so the ghost may pass a turning point by up to one of them
    // before it turns.
    const float step = ghost->speed * kDt;
    EXPECT_GT(hi, 2 - 1e-4f);
    EXPECT_LE(hi, 2 + step + 1e-4f);
    EXPECT_LT(lo, -2 + 1e-4f);
    EXPECT_GE(lo, -2 - step - 1e-4f);
    EXPECT_GE(turns, 4);
    // The next case spawns its own ghost and hero. The extra frame lets these go first; the wall
    // stays for all three cases.
    app.Destroy(&ghost->gameObject());
    if (c.hero) app.Destroy(hero);
    Frames(1);
  }
}

// Without bounds from a level it patrols either side of where it was made, also when it was
// turned (and its bounds mirrored with it) before its first frame; a span too narrow to turn in
// is refused.
TEST_F(GhostTest, ItsOwnBoundsFlankWhereItWasMade) {
  Ghost* ghost = SpawnGhost(10);
  ghost->Flip();  // as a level places one facing left
  // With a one-unit margin the turning points would be 10 on the left and 9.5 on the right,
  // already crossed, so this call must leave the bounds as they were.
  ghost->SetFlightBounds(9, 10.5f);
  Frames(1);
  const float left = ghost->Pos1->transform().position().x, right = ghost->Pos2->transform().position().x;
  EXPECT_LT(left, 9);
  EXPECT_GT(right, 11);
  // Twice the 10 it was made at: both bounds are equally far from that point.
  EXPECT_FLOAT_EQ(left + right, 20);
}

// A hero at 1.2 is near enough to set isReadyAttack, which here halts the patrol without starting
// the melee routine. The second that follows stays well short of the six-second count, so no
// volley is due either.
TEST_F(GhostTest, TheHeroCloseByStopsItWithoutAnySwing) {
  Hero(1.2f);
  Ghost* ghost = SpawnGhost(0);
  ASSERT_GE(RunUntil([&] { return ghost->isReadyAttack; }, 1), 0);
  const float x = ghost->transform().position().x;
  Run(1);
  EXPECT_EQ(ghost->t, 0);
  EXPECT_EQ(ghost->transform().position().x, x);
  EXPECT_FALSE(ghost->IsRoutineRunning(Enemy::kAttackRoutine));
  EXPECT_FALSE(ghost->IsRoutineRunning(Ghost::kShotRoutine));
  EXPECT_TRUE(log->damage.empty());
}

TEST_F(GhostTest, AHitMidVolleyStillFiresTheCutOffShotAFewTenthsLater) {
  Hero(-8);
  Ghost* ghost = SpawnGhost(0, 0, 2);
  Frames(1);
  Revive();
  ASSERT_GE(RunUntil([&] { return Action(*ghost) == "Attack"; }, 1), 0);
  // This leaves 0.16 s to the release at 0.36 s, so the hit cuts the clip before its shot is out.
  Run(0.2f);  // before the release frame
  ASSERT_EQ(watch->count(), 0u);
  const double hit = now();
  ghost->ChangeHp(1);
  Frames(1);
  EXPECT_EQ(Action(*ghost), "Hit");
  ASSERT_GE(RunUntil([&] { return watch->count() == 1; }, 1), 0);
  EXPECT_NEAR(watch->at[0] - hit, Ghost::kHitRelease, kSlack);
  EXPECT_TRUE(ghost->isShotting) << "no cancelling";
  ASSERT_GE(RunUntil([&] { return watch->count() == 2; }, 2), 0);
  // The cut-off shot keeps its place in the volley and is counted once.
  EXPECT_EQ(ghost->numberFireForTest(), 2);
}

// Only half of the six-second count has passed when the revival comes, so the volley is due to the
// event alone, and the count drops to zero with it.
TEST_F(GhostTest, TheRevivalStartsAVolleyOnTheNextFrameWhateverTheCount) {
  Hero(-8);
  Ghost* ghost = SpawnGhost(0);
  Run(3);
  ASSERT_FALSE(ghost->isShotting);
  EXPECT_NEAR(ghost->timeLapseShotForTest(), 3, kSlack);
  Revive();
  Frames(1);
  EXPECT_TRUE(ghost->isShotting);
  EXPECT_TRUE(ghost->IsRoutineRunning(Ghost::kShotRoutine));
  EXPECT_EQ(ghost->timeLapseShotForTest(), 0);
  EXPECT_EQ(ghost->t, 0);
}

// The hero's death stops the routine but leaves isShotting set. In that state the ghost neither
// moves nor counts, and it takes the revival to start a new routine.
TEST_F(GhostTest, TheHerosDeathLeavesItHangingMidVolleyUntilTheRevival) {
  Hero(-8);
  Ghost* ghost = SpawnGhost(0);
  Frames(1);
  Revive();
  ASSERT_GE(RunUntil([&] { return watch->count() == 1; }, 2), 0);
  HeroDies();
  EXPECT_FALSE(ghost->IsRoutineRunning(Ghost::kShotRoutine));
  EXPECT_TRUE(ghost->isShotting);
  EXPECT_FALSE(ghost->target);
  const Vector3 p = ghost->transform().position();
  // Twice the interval, so a count still running would have started a volley by now.
  Run(2 * Ghost::kVolleyEvery);
  EXPECT_EQ(watch->count(), 1u);
  EXPECT_EQ(ghost->transform().position(), p);
  EXPECT_EQ(ghost->timeLapseShotForTest(), 0) << "no count toward a new volley";
  EXPECT_TRUE(ghost->isShotting);

  Revive();
  Frames(1);
  EXPECT_TRUE(ghost->IsRoutineRunning(Ghost::kShotRoutine));
  // The number goes up as a shot begins, before its fireball appears, so 1 is the new volley's
  // first shot. Carrying on from the old volley would give 2.
  EXPECT_EQ(ghost->numberFireForTest(), 1) << "the count starts over";
  ASSERT_GE(RunUntil([&] { return !ghost->isShotting; }, 10), 0);
  EXPECT_EQ(watch->count(), 7u) << "a whole volley after the one cut short";
}

// The hero walking out of reach mid-volley ends the volley: the ghost flies on and counts
// toward the next one instead of hanging in the air for good.
TEST_F(GhostTest, TheHeroLeavingMidVolleyEndsItAndThePatrolGoesOn) {
  Hero(1.2f);
  Ghost* ghost = SpawnGhost(0);
  Frames(1);
  Revive();
  ASSERT_GE(RunUntil([&] { return watch->count() == 1; }, 2), 0);
  ASSERT_TRUE(ghost->isShotting);
  MoveHero(-30);
  ASSERT_GE(RunUntil([&] { return !ghost->isShotting; }, 0.5), 0);
  const double end = now();
  EXPECT_EQ(ghost->numberFireForTest(), 0);
  EXPECT_EQ(ghost->t, ghost->speed);
  const float x = ghost->transform().position().x;
  Run(0.5f);
  EXPECT_NE(ghost->transform().position().x, x) << "it flies on";
  const double next = RunUntil([&] { return ghost->isShotting; }, 8);
  ASSERT_GE(next, 0);
  EXPECT_NEAR(next - end, Ghost::kVolleyEvery, 0.1);
}

TEST_F(GhostTest, DiesInAPuffDropsCoinsAndGoesFourSecondsLater) {
  Hero(-8);
  Ghost* ghost = SpawnGhost(0);
  // Taken while the ghost is alive, so the tool's removal can still be checked once the ghost is
  // gone.
  engine::Ref<engine::GameObject> tool = ghost->GhostTool;
  Frames(1);
  Revive();
  ASSERT_GE(RunUntil([&] { return watch->count() == 1; }, 2), 0);
  const Vector3 p = ghost->transform().position();
  ghost->ChangeHp(1000);
  EXPECT_TRUE(ghost->isdie);
  EXPECT_EQ(log->enemyDie, 1);
  EXPECT_FALSE(ghost->ghostAnim->gameObject().activeSelf());
  EXPECT_TRUE(ghost->parDie->gameObject().activeSelf());
  EXPECT_FALSE(ghost->healthBar->gameObject().activeSelf());
  const size_t coins = app.FindObjectsOfType<Coin>().size();
  EXPECT_GE(coins, 1u);
  EXPECT_LE(coins, 4u);
  // The raw pointer dangles after the removal, while this Ref turns false. It is checked before
  // the ghost is read again.
  engine::Ref<Ghost> alive(ghost);
  ghost->ChangeHp(10);  // struck again: no second death
  // Stops 0.1 s short of the removal, and the later 0.2 s run crosses it, so the two pin the delay
  // from both sides.
  Run(Ghost::kRemoveAfterDeath - 0.1f);
  ASSERT_TRUE(alive);
  EXPECT_EQ(ghost->transform().position(), p) << "no knock-back, no drift";
  EXPECT_EQ(watch->count(), 1u) << "the volley died with it";
  EXPECT_EQ(log->enemyDie, 1);
  Run(0.2f);
  EXPECT_FALSE(alive);
  EXPECT_FALSE(tool) << "its tool goes with it";
  // The log counts enemyDie a second time on removal, yet no more coins drop.
  EXPECT_EQ(log->enemyDie, 2);
  EXPECT_EQ(app.FindObjectsOfType<Coin>().size(), coins);
}

// The template's figure is the loaded ghost, its hook answers the release frame, and the float
// on the base layer goes on under everything the action layer plays.
TEST_F(GhostTest, FloatsInItsIdleUnderTheActionsItPlays) {
  Hero(-8);
  Ghost* ghost = SpawnGhost(0);
  GhostAnim* hook = ghost->ghostAnim.Get();
  auto* figure = hook->gameObject().GetComponent<engine::SkeletonAnimation>();
  ASSERT_TRUE(figure && figure->hasData());
  // Compares the shared data by identity, so a figure built from a separate copy would fail.
  EXPECT_EQ(figure->skeleton().sharedData(), FindFigure(app, KeyFigure::ghost)->skeleton);
  auto* animator = hook->animator.Get();
  ASSERT_NE(animator, nullptr);
  EXPECT_EQ(animator->controller(), FindFigure(app, KeyFigure::ghost)->controller.get());
  EXPECT_EQ(ghost->enemyrigid->bodyType(), engine::RigidbodyType2D::Kinematic);
  Frames(2);
  EXPECT_EQ(animator->CurrentState(GhostAnim::kBaseLayer).name, "Idle");
  // Called on the hook with no volley running, so isSendDame shows the clip's event travelling
  // from the figure to the ghost. The extra frame below carries the clip past the event's time.
  hook->Attack();
  Run(kReleaseFrame + kDt);
  EXPECT_TRUE(ghost->isSendDame) << "the release frame reached the ghost";
  ghost->ChangeHp(1);
  Frames(1);
  EXPECT_EQ(hook->CurrentState(), "Hit");
  EXPECT_EQ(animator->CurrentState(GhostAnim::kBaseLayer).name, "Idle");
  Run(1);
  EXPECT_EQ(hook->CurrentState(), "None") << "back to the bare float";
}

}  // namespace
}  // namespace inkblade::enemies_test
