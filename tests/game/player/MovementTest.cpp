/*
 * Pins down how the hero runs, jumps, dashes and falls, in numbers: speeds, distances, step counts
 * and delays. Tests post the button events or inject keys, advance the world in 0.02 s steps and
 * compare position, velocity and state flags. An impulse shows in the velocity as soon as a jump
 * is posted, whereas running and stopping need a frame to take effect. The later tests put the
 * hero against the ends and undersides of ledges, where its collider could catch.
 */
#include <gtest/gtest.h>

#include "HeroFixture.h"
#include "game/core/KeyBoolTrigger.h"

namespace inkblade::player_test {
namespace {

using Movement = HeroWorld;

TEST_F(Movement, ThreeQuickJumpPressesGiveTwoJumpsAndLandingRestoresThem) {
  GroundedHero();
  float startY = pos().y;
  Post<EventID::PlayerJump>();
  EXPECT_NEAR(vy(), 13, 0.01);
  EXPECT_EQ(hero->jumpStep, 1);
  EXPECT_FALSE(hero->onGround);
  Frames(3);
  float rising = vy();
  ASSERT_GT(rising, 0);
  // The impulse adds to the current speed instead of replacing it, so two quick presses climb
  // faster than two slow ones.
  Post<EventID::PlayerJump>();  // a second jump while still rising adds the full impulse
  EXPECT_NEAR(vy(), rising + 13, 0.01);
  EXPECT_EQ(hero->jumpStep, 2);
  Frames(2);
  float before = vy();
  Post<EventID::PlayerJump>();
  // An exact comparison is possible because no frame runs between the two readings.
  EXPECT_FLOAT_EQ(vy(), before);
  EXPECT_EQ(hero->jumpStep, 2);
  ASSERT_GE(RunUntil([&] { return hero->onGround; }, 5), 0);
  EXPECT_EQ(hero->jumpStep, 0);
  EXPECT_FALSE(hero->isFalling);
  EXPECT_NEAR(pos().y, startY, 0.05);
}

TEST_F(Movement, OneJumpRisesAboutThreeUnits) {
  GroundedHero();
  float startY = pos().y, top = startY;
  Post<EventID::PlayerJump>();
  // The condition also samples the height at each check. It cannot end the wait at once, because
  // the jump has already cleared onGround.
  RunUntil(
      [&] {
        top = std::max(top, pos().y);
        return hero->onGround;
      },
      3);
  EXPECT_GT(top - startY, 2.6f);
  EXPECT_LT(top - startY, 3.2f);
}

TEST_F(Movement, WalkingOffALedgeLeavesTwoAirJumps) {
  // The floor ends at x = 1 with nothing below, so the hero keeps falling for the rest of the
  // test.
  Floor(-20, 1);
  SpawnHero();
  RunUntil([&] { return hero->onGround; }, 1);
  Post<EventID::PlayerMoveRight>();
  ASSERT_GE(RunUntil([&] { return hero->isFalling; }, 2), 0);
  // Falling off uses up no jump, so both are still available in the air.
  EXPECT_EQ(hero->jumpStep, 0);
  Post<EventID::PlayerStopMove>();
  Frames(1);
  // The jump cancels a fall only when the speed is below -0.1, so this has to hold for the next
  // check to mean anything.
  ASSERT_LT(vy(), -0.1f);
  Post<EventID::PlayerJump>();
  EXPECT_NEAR(vy(), 13, 0.01);  // the fall is cancelled and the normal jump added
  Frames(4);
  float rising = vy();
  Post<EventID::PlayerJump>();
  EXPECT_NEAR(vy(), rising + 13, 0.01);
  Frames(2);
  float before = vy();
  Post<EventID::PlayerJump>();
  EXPECT_FLOAT_EQ(vy(), before);
  EXPECT_EQ(hero->jumpStep, 2);
}

TEST_F(Movement, JumpImpulseDependsOnTheVerticalSpeed) {
  struct Case {
    float vy, expected;
    const char* what;
  } cases[] = {
      {-0.05f, -0.05f, "sinking slowly: no impulse"},
      {-0.1f, -0.1f, "exactly -0.1: still no impulse"},
      {-6.0f, 13.0f, "falling: 13 - vy"},
      {0.0f, 13.0f, "at rest: 13"},
      {4.0f, 17.0f, "rising: 13 more"},
  };
  SpawnHero({0, 20});  // in the air, nothing below
  Frames(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The hero does not land between cases, so the count is reset by hand. Otherwise the third
    // case would already be out of jumps.
    hero->jumpStep = 0;
    // Cleared so that the trigger checked below must have been set by this case's own jump.
    animator->ResetTrigger(KeyBoolTrigger::jump);
    body->SetVelocity({0, c.vy});
    Post<EventID::PlayerJump>();
    EXPECT_NEAR(vy(), c.expected, 1e-3);
    EXPECT_EQ(hero->jumpStep, 1);  // the jump is spent even without an impulse
    EXPECT_FALSE(hero->isFalling);
    EXPECT_TRUE(animator->IsTriggerSet(KeyBoolTrigger::jump));
    EXPECT_FALSE(hero->PlayerColliderUnder->gameObject().activeSelf());
  }
}

TEST_F(Movement, DashSlidesFiveUnitsInPointTwoSecondsFlattensZAndCoolsDown) {
  GroundedHero();
  engine::Vector3 p = pos();
  // Moved off the plane on purpose, to show that the dash brings z back to 0.
  hero->transform().SetPosition({p.x, p.y, 0.5f});
  float x0 = pos().x;
  Post<EventID::PlayerDash>();
  EXPECT_TRUE(hero->isDashing);
  EXPECT_TRUE(hero->parDash->isPlaying());
  int steps = 0;
  // The cap turns a dash that does not end into a failed check instead of an endless loop.
  while (hero->isDashing && steps < 50) {
    Frames(1);
    ++steps;
  }
  EXPECT_EQ(steps, 11);  // ten sliding steps, then the step that ends the dash
  // 25 units a second for 0.2 s is 5 units.
  EXPECT_NEAR(pos().x - x0, 25 * 0.2f, 0.02f);
  EXPECT_EQ(pos().z, 0);
  EXPECT_FALSE(hero->parDash->isEmitting());
  Post<EventID::PlayerDash>();
  EXPECT_FALSE(hero->isDashing);  // cooling down
  // Nine steps, 0.18 s, are still too few. Two more bring it to 0.22 s, and the dash is available
  // again.
  Frames(9);
  Post<EventID::PlayerDash>();
  EXPECT_FALSE(hero->isDashing);
  Frames(2);
  EXPECT_EQ(hero->GetTimeDash(), 0);
  Post<EventID::PlayerDash>();
  EXPECT_TRUE(hero->isDashing);
}

TEST_F(Movement, DashFollowsTheFacingAndWorksInTheAir) {
  SpawnHero({0, 20});
  Frames(2);
  // The hero starts facing right, so after the flip the same five units count as negative.
  hero->FlipPlayer();
  float x0 = pos().x;
  Post<EventID::PlayerDash>();
  Frames(11);
  EXPECT_FALSE(hero->isDashing);
  EXPECT_NEAR(pos().x - x0, -5, 0.02f);
}

TEST_F(Movement, RunningStopsDuringAnAttackAndResumesAfterIt) {
  GroundedHero();
  Post<EventID::PlayerMoveRight>();
  float x0 = pos().x;
  Run(0.2f);
  EXPECT_NEAR(pos().x - x0, 5.5f * 0.2f, 0.03f);
  EXPECT_TRUE(hero->isRunning);
  EXPECT_TRUE(animator->GetBool(KeyBoolTrigger::run));
  double attacked = now();
  Post<EventID::PlayerAttack>();
  EXPECT_FALSE(hero->isEndAnim);
  Frames(1);
  // Read one frame after the attack, since the run stops in that frame and not inside the post.
  float held = pos().x;
  EXPECT_FALSE(hero->isRunning);
  Frames(5);
  EXPECT_FLOAT_EQ(pos().x, held);
  double ended = RunUntil([&] { return hero->isEndAnim; }, 1);
  ASSERT_GE(ended, 0);
  EXPECT_LT(ended - attacked, 0.5);  // freed by the punch's own end, well before the 0.8 s check
  Frames(5);
  // The move button was not released, so the run resumes on its own. Five steps at 5.5 units a
  // second make about 0.55.
  EXPECT_GT(pos().x, held + 0.3f);
  EXPECT_TRUE(hero->isRunning);
}

TEST_F(Movement, ReleasingTheButtonStopsTheRunAtTheNextFrame) {
  GroundedHero();
  Post<EventID::PlayerMoveLeft>();
  Frames(3);
  EXPECT_TRUE(hero->isFaceLeft);
  // Facing left is shown by a negative x scale, which mirrors the whole figure.
  EXPECT_LT(hero->transform().localScale().x, 0);
  EXPECT_TRUE(hero->isRunning);
  Post<EventID::PlayerStopMove>();
  // The release is only noted here. The next frame stops the run and clears the note.
  EXPECT_EQ(hero->GetStopMove(), 1);
  Frames(1);
  EXPECT_EQ(hero->GetStopMove(), 0);
  EXPECT_FALSE(hero->isRunning);
  EXPECT_FALSE(animator->GetBool(KeyBoolTrigger::run));
  float x = pos().x;
  Frames(3);
  EXPECT_FLOAT_EQ(pos().x, x);
}

TEST_F(Movement, MovingInTheAirStartsTheRunOnlyAfterLanding) {
  Floor();
  SpawnHero({0, 2});
  Frames(1);
  Post<EventID::PlayerMoveRight>();
  Frames(5);
  EXPECT_FALSE(hero->onGround);
  EXPECT_FALSE(hero->isRunning);
  // Air movement covers about 0.55 in five steps, even though the run state has not begun.
  EXPECT_GT(pos().x, 0.3f);  // it still moves
  ASSERT_GE(RunUntil([&] { return hero->isRunning; }, 2), 0);
  EXPECT_TRUE(hero->onGround);
}

TEST_F(Movement, KeysDriveTheSameOperations) {
  GroundedHero();
  float x0 = pos().x;
  input.InjectKey(engine::Key::D, true);
  Frames(5);
  EXPECT_GT(pos().x, x0 + 0.4f);
  EXPECT_TRUE(hero->isRunning);
  input.InjectKey(engine::Key::D, false);
  Frames(1);
  EXPECT_FALSE(hero->isRunning);
  input.InjectKey(engine::Key::A, true);
  Frames(2);
  EXPECT_TRUE(hero->isFaceLeft);
  input.InjectKey(engine::Key::A, false);
  Frames(1);
  input.InjectKey(engine::Key::F, true);
  Frames(1);
  EXPECT_FALSE(hero->isEndAnim);
  input.InjectKey(engine::Key::F, false);
  // The attack has to end first, so that the dash key meets a free hero.
  RunUntil([&] { return hero->isEndAnim; }, 1);
  input.InjectKey(engine::Key::C, true);
  Frames(1);
  EXPECT_TRUE(hero->isDashing);
  input.InjectKey(engine::Key::C, false);
  // Covers the dash, its 0.2 s or so of cooldown and, should the hero have left the ground, some
  // time to settle before the jump.
  Run(0.6f);
  input.InjectKey(engine::Key::Space, true);
  Frames(1);
  EXPECT_EQ(hero->jumpStep, 1);
  EXPECT_GT(vy(), 10);
}

TEST_F(Movement, NoKeyOrButtonReachesThePausedHero) {
  struct Case {
    const char* what;
    bool isKey;  // a key pressed, or a button's event posted
    engine::Key key;
    // Holds the posting function of a button event. It stays null for the key cases, which do not
    // call it.
    void (*post)(engine::Component&);
  };
  using K = engine::Key;
  const Case cases[] = {{"Space", true, K::Space, {}},
                        {"F", true, K::F, {}},
                        {"C", true, K::C, {}},
                        {"D", true, K::D, {}},
                        {"jump button", false, {}, &EventDispatcherExtension::PostEvent<EventID::PlayerJump>},
                        {"attack button", false, {}, &EventDispatcherExtension::PostEvent<EventID::PlayerAttack>},
                        {"dash button", false, {}, &EventDispatcherExtension::PostEvent<EventID::PlayerDash>},
                        {"move button", false, {}, &EventDispatcherExtension::PostEvent<EventID::PlayerMoveRight>}};
  GroundedHero();
  for (const Case& c : cases) {
    const engine::Vector3 at = pos();
    app.time().timeScale = 0;
    if (c.isKey)
      input.InjectKey(c.key, true);
    else
      c.post(*log);
    Frames(3);
    // Released while still paused, so no key is held when time resumes.
    if (c.isKey) input.InjectKey(c.key, false);
    Frames(1);
    app.time().timeScale = 1;
    // Time runs again here, which would bring out any action that was stored up during the pause.
    Frames(10);
    EXPECT_NEAR(pos().x, at.x, 1e-4) << c.what;
    EXPECT_NEAR(pos().y, at.y, 0.01f) << c.what;
    EXPECT_EQ(hero->jumpStep, 0) << c.what;
    EXPECT_FALSE(hero->isDashing) << c.what;
    EXPECT_TRUE(hero->isEndAnim) << c.what;
    // Clears a move that might have got through, so that one failing case does not spoil the next.
    Post<EventID::PlayerStopMove>();
    Run(1);
  }
}

TEST_F(Movement, FirstAnimPlaysPointThreeSecondsAfterTheFirstLanding) {
  Floor();
  SpawnHero({0, 1.5f});
  double landed = RunUntil([&] { return hero->onGround; }, 2);
  ASSERT_GE(landed, 0);
  // Looks at the clip being blended into, so the time is that of the transition's start and not
  // its end.
  double flourish = RunUntil([&] { return HeadingClip() == "1_/first"; }, 1);
  ASSERT_GE(flourish, 0);
  EXPECT_NEAR(flourish - landed, 0.3, 0.03);
  // Once per level: a later landing does not play it again.
  RunUntil([&] { return BaseClip() == "1_/idle active"; }, 2);
  Post<EventID::PlayerJump>();
  RunUntil([&] { return hero->onGround; }, 3);
  // A negative result means the clip did not come up again within a second, which is what is
  // wanted.
  EXPECT_LT(RunUntil([&] { return HeadingClip() == "1_/first"; }, 1), 0);
}

TEST_F(Movement, StartReadsTheLevelRowAndFacing) {
  // Has to be stored before the hero's first frame, when the level is read and its row of figures
  // is applied.
  app.prefs().SetInt("PlayerLevel", 3);
  Floor();
  SpawnHero();
  Frames(1);
  EXPECT_EQ(hero->GetPlayerLevel(), 3);
  EXPECT_EQ(hero->totalHp, 130);
  EXPECT_EQ(hero->currentHp, 130);
  EXPECT_EQ(hero->totalAtk, 13);
  EXPECT_EQ(hero->currentAtk, 13);
  EXPECT_EQ(hero->atkCombo, 1);
  EXPECT_TRUE(hero->isEndAnim);
  EXPECT_TRUE(hero->isCanControl);
  EXPECT_EQ(hero->curSpeed, hero->speed);
  EXPECT_FALSE(hero->isFaceLeft);
}

// Running into a ledge's end while falling past it: the run writes the hero's position, so the
// body is pushed into the ledge every step, and no part of it may catch on the corner.
TEST_F(Movement, RunningIntoALedgesEndWhileFallingPastItNeverHangsOnIt) {
  constexpr float kTop = 2.4f;  // the ledge's top; it is 0.6 thick
  Floor(-100, 100);
  for (float side : {1.0f, -1.0f}) {
    // With its centre at 8.25 and a width of 3.5, the ledge reaches from 6.5 to 10, mirrored for
    // the other side.
    Solid("Ledge", {side * 8.25f, kTop - 0.3f}, {3.5f, 0.6f}, KeyTag::Ground);  // its end at side * 6.5
    // The starting heights run from well below the underside at 1.8 to about half a unit above the
    // top, in steps of 0.05, so that the corner meets many different parts of the body.
    for (float feet = 1.0f; feet < kTop + 0.5f; feet += 0.05f) {
      SCOPED_TRACE(testing::Message() << "side " << side << ", feet from " << feet);
      SpawnHero({side * 6.14f, feet});
      Frames(1);
      if (side > 0)
        Post<EventID::PlayerMoveRight>();
      else
        Post<EventID::PlayerMoveLeft>();
      float heldY = pos().y;
      double heldSince = now();
      for (int f = 0; f < 100; ++f) {
        Frames(1);
        // The timer restarts whenever the hero stands or has moved more than 0.05 vertically.
        // Hanging therefore means half a second in the air at practically the same height.
        if (hero->onGround || std::fabs(pos().y - heldY) > 0.05f) heldY = pos().y, heldSince = now();
        ASSERT_LT(now() - heldSince, 0.5) << "hangs at " << pos().x << ", " << pos().y;
      }
      Post<EventID::PlayerStopMove>();
      // Each height gets a new hero. The extra frame lets the old one go before the next is
      // spawned.
      app.Destroy(&hero->gameObject());
      Frames(1);
    }
  }
}

// The levels' ledges are 0.6 thick with their underside 2.1 above the floor, in reach of a jump.
struct UnderLedge {
  float past;  // how far the hero's middle stands beyond the ledge's end
  float side;  // +1: beyond its right end, -1: beyond its left end
  bool wall;   // a wall right behind the hero leaves no room to slip
  // The expected outcome: true if the head passes the corner, false if it bumps against the
  // underside.
  bool slips;
};

// GoogleTest finds this by its parameter type and uses it to describe a case in words when one
// fails. It must stay in the same namespace as the struct.
void PrintTo(const UnderLedge& c, std::ostream* os) {
  *os << (c.side > 0 ? "right" : "left") << " end, middle " << c.past << " past it" << (c.wall ? ", wall behind" : "");
}

class JumpUnderALedge : public HeroWorld, public testing::WithParamInterface<UnderLedge> {
 protected:
  // The x of the ledge end that is being tested, whichever way the ledge extends from it.
  static constexpr float kEdge = 4;

  void SetUp() override {
    HeroWorld::SetUp();
    const UnderLedge& c = GetParam();
    Floor();
    // For side 1 the ledge spans 0.5 to 4, for side -1 it spans 4 to 7.5. Its underside is at 2.1
    // and its top at 2.7.
    Solid("Ledge", {kEdge - c.side * 1.75f, 2.4f}, {3.5f, 0.6f}, KeyTag::Ground);
    // The wall is one unit wide, so its near face is 0.3 from the hero's middle. With past = 0.15
    // on the right side the hero stands at 4.15 and the face is at 4.45.
    if (c.wall) Solid("Wall", {kEdge + c.side * (c.past + 0.8f), 3}, {1, 6}, KeyTag::Wall);
    SpawnHero({kEdge + c.side * c.past, 0.02f});
    ASSERT_GE(RunUntil([&] { return hero->onGround; }, 1), 0);
    Run(0.2f);
  }

  // How high the feet rose; fails unless the hero is back on the floor within 2 s.
  float JumpAndLand() {
    float start = pos().y, top = start;
    Post<EventID::PlayerJump>();
    double landed = RunUntil(
        [&] {
          top = std::max(top, pos().y);
          return hero->onGround;
        },
        2);
    EXPECT_GE(landed, 0) << "still in the air at " << pos().x << ", " << pos().y;
    return top - start;
  }
  // Positive when the hero's middle is out past the end and negative when it is under the ledge,
  // on either side.
  float Beyond() const { return (pos().x - kEdge) * GetParam().side; }
};

// The cases put the limit at the ledge's end itself: a middle 0.01 beyond it slips past, and one
// 0.01 under it bumps. A wall behind the hero makes even 0.15 beyond a bump, as there is nowhere
// to move.
TEST_P(JumpUnderALedge, AHeadMostlyClearOfTheLedgeSlipsPastItsCornerOneUnderItBumps) {
  const UnderLedge& c = GetParam();
  float rise = JumpAndLand();
  if (c.slips) {
    EXPECT_GT(rise, 2.6f) << "the whole jump";
    EXPECT_GT(Beyond(), 0.2f) << "clear of the corner";
    EXPECT_LT(Beyond() - c.past, 0.3f) << "a slip, not a shove";
  } else {
    EXPECT_LT(rise, 0.6f) << "the underside is a ceiling";
    // After a bump the hero must come down exactly where it stood, with no sideways push at all.
    EXPECT_NEAR(Beyond(), c.past, 1e-4f);
  }
  // A hero that slipped is now clear of the corner and rises freely, while one that bumped is in
  // the same place and bumps again.
  EXPECT_NEAR(JumpAndLand(), rise, 0.05f) << "the next jump from there goes the same way";
}

// 0.15 and 0.116 are where the autoplayer stood bumping its head under level 3's ledges.
INSTANTIATE_TEST_SUITE_P(Cases, JumpUnderALedge,
                         testing::Values(UnderLedge{0.15f, 1, false, true}, UnderLedge{0.116f, 1, false, true},
                                         UnderLedge{0.01f, 1, false, true}, UnderLedge{0.15f, -1, false, true},
                                         UnderLedge{0.01f, -1, false, true}, UnderLedge{-0.01f, 1, false, false},
                                         UnderLedge{-0.05f, -1, false, false}, UnderLedge{0.15f, 1, true, false},
                                         UnderLedge{0.15f, -1, true, false}));

}  // namespace
}  // namespace inkblade::player_test
