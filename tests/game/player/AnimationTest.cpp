/*
 * Checks the hero's animation from its data up to the running figure: the controller's parameters,
 * the events in the skeleton clips, the skins, and the PlayerAnimation driver that turns calls
 * such as Hurt or Dash into animator parameters. Driver tests call a driver method, look at the
 * pending triggers before the animator consumes them, then advance time and look at which clip
 * shows. That order matters, since a trigger is gone once a transition has used it. The clip tests
 * also guard timing that combat relies on, because attacks land through clip events.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "HeroFixture.h"
#include "engine/anim/SkeletonData.h"
#include "game/player/HeroFigure.h"
#include "game/player/KeyBoolTrigger.h"

namespace inkblade::player_test {
namespace {

using KB = KeyBoolTrigger;

class Driver : public HeroWorld {
 protected:
  PlayerAnimation* anim() const { return hero->playerAnimation.Get(); }
  // Advances the animator alone by one time step. The rest of the world stands still, so what
  // changes comes from the animator.
  void Step() { animator->Update(kDt); }
};

TEST_F(Driver, TheControllerDeclaresEveryParameterWithItsKind) {
  using engine::ParameterKind;
  // Compared index by index, so the order counts as well as the kind. A new parameter has to be
  // put at the same place here and in MakeHeroController.
  const std::pair<const std::string*, ParameterKind> expected[] = {
      {&KB::die, ParameterKind::Bool},
      {&KB::arrowup, ParameterKind::Trigger},
      {&KB::arrowstraight, ParameterKind::Trigger},
      {&KB::run, ParameterKind::Bool},
      {&KB::dash, ParameterKind::Trigger},
      {&KB::endDash, ParameterKind::Trigger},
      {&KB::stun, ParameterKind::Trigger},
      {&KB::hurt, ParameterKind::Trigger},
      {&KB::combo1, ParameterKind::Trigger},
      {&KB::combo2, ParameterKind::Trigger},
      {&KB::combo3, ParameterKind::Trigger},
      {&KB::jump, ParameterKind::Trigger},
      {&KB::fall, ParameterKind::Trigger},
      {&KB::win, ParameterKind::Trigger},
      {&KB::firstAnim, ParameterKind::Trigger},
      {&KB::sword1, ParameterKind::Trigger},
      {&KB::sword2, ParameterKind::Trigger},
      {&KB::sword3, ParameterKind::Trigger},
      {&KB::onGround, ParameterKind::Bool},
  };
  auto controller = MakeHeroController();
  ASSERT_EQ(controller->parameters.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(controller->parameters[i].name, *expected[i].first);
    EXPECT_EQ(controller->parameters[i].kind, expected[i].second) << *expected[i].first;
  }
  EXPECT_EQ(controller->layers.at(0).defaultState, "1_/idle active");
}

// Every attack calls back once at an early hit frame and once at its very end.
TEST_F(Driver, EveryAttackClipHasAnEarlyHitFrameAndAnEndEvent) {
  auto data = MakeHeroSkeleton();
  for (const char* name : {"1_/punch 1", "1_/punch 2", "1_/punch 3", "1_/sword 1", "1_/sword 2", "1_/sword 3",
                           "1_/crossbow straight", "1_/crossbow up"}) {
    SCOPED_TRACE(name);
    const engine::SkeletonClip* clip = data->FindClip(name);
    ASSERT_NE(clip, nullptr);
    std::vector<float> hits, ends;
    // Despite its name, EndAttackTurn marks the hit frame. An event with any other name lands in
    // ends, so one entry in each list means the clip has exactly two events.
    for (auto& e : clip->events) (e.name == "EndAttackTurn" ? hits : ends).push_back(e.time);
    ASSERT_EQ(hits.size(), 1u);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_GT(hits[0], 0.05f);                  // a wind-up first
    EXPECT_LE(hits[0], 0.17f);                  // ...but the blow lands fast
    // For clips shorter than 0.425 s this is the tighter of the two upper bounds: a 0.3 s clip
    // must hit before 0.12 s.
    EXPECT_LT(hits[0], clip->duration * 0.4f);  // then follow-through
    EXPECT_FLOAT_EQ(ends[0], clip->duration);
  }
  for (const char* other : {"1_/idle active", "1_/run", "1_/jump", "1_/fall", "1_/dash", "1_/dash end", "1_/hurt",
                            "1_/stun", "1_/win", "1_/die", "1_/first", "1_/skin free"}) {
    const engine::SkeletonClip* clip = data->FindClip(other);
    ASSERT_NE(clip, nullptr) << other;
    // An EndAttackTurn in one of these clips would make running or being hurt strike enemies.
    for (auto& e : clip->events) EXPECT_NE(e.name, "EndAttackTurn") << other;  // no other damage path
  }
}

TEST_F(Driver, FightClearsAPendingHurtWhileTheCrossbowLeavesItToFire) {
  GroundedHero();
  anim()->Hurt();
  // Fight resets the pending triggers before it sets its own, so the punch is not pushed aside by
  // the hurt.
  anim()->Fight(2);
  EXPECT_FALSE(animator->IsTriggerSet(KB::hurt));
  EXPECT_TRUE(animator->IsTriggerSet(KB::combo2));
  Step();
  EXPECT_EQ(HeadingClip(), "1_/punch 2");

  // This is the fixture's Run, which lets time pass; anim()->Run(bool) below sets the running
  // flag. The pause lets the previous attack play out.
  Run(0.6f);
  anim()->Hurt();
  // The crossbow calls set their trigger without resetting others. Both are then pending, hurt is
  // taken first, and the shot follows once the hurt clip can be left.
  anim()->ArrowUp();
  EXPECT_TRUE(animator->IsTriggerSet(KB::hurt));
  EXPECT_TRUE(animator->IsTriggerSet(KB::arrowup));
  Step();
  EXPECT_EQ(HeadingClip(), "1_/hurt");  // the stale hurt still fires
  Run(0.1f);
  EXPECT_EQ(HeadingClip(), "1_/crossbow up");

  Run(0.6f);
  anim()->Hurt();
  anim()->ArrowStraight();
  EXPECT_TRUE(animator->IsTriggerSet(KB::hurt));
  EXPECT_TRUE(animator->IsTriggerSet(KB::arrowstraight));
  anim()->Fight(7);  // out of range: only clears
  for (auto& p : animator->parameters())
    if (p.kind == engine::ParameterKind::Trigger) {
      EXPECT_FALSE(p.b) << p.name;
    }
}

TEST_F(Driver, ResettingClearsTriggersAndLeavesBools) {
  GroundedHero();
  anim()->Run(true);
  anim()->Die(true);
  anim()->Stun();
  // Replaces the pending stun with jump. The three bools checked below describe lasting states and
  // must survive the reset.
  anim()->Jump();  // clears first
  EXPECT_FALSE(animator->IsTriggerSet(KB::stun));
  EXPECT_TRUE(animator->IsTriggerSet(KB::jump));
  EXPECT_TRUE(animator->GetBool(KB::run));
  EXPECT_TRUE(animator->GetBool(KB::die));
  EXPECT_TRUE(animator->GetBool(KB::onGround));
}

TEST_F(Driver, DashSetsEndDashAfterPointOneFiveSecondsEvenAfterAJump) {
  GroundedHero();
  animator->SetEnabled(false);  // nothing consumes the triggers: the driver's own effect shows
  anim()->Dash();
  EXPECT_TRUE(animator->IsTriggerSet(KB::dash));
  double start = now();
  Frames(3);
  // Clears the dash trigger but does not cancel the delayed endDash, which was started by Dash and
  // still arrives on time.
  anim()->Jump();
  EXPECT_FALSE(animator->IsTriggerSet(KB::dash));
  EXPECT_TRUE(animator->IsTriggerSet(KB::jump));
  double ended = RunUntil([&] { return animator->IsTriggerSet(KB::endDash); }, 1);
  EXPECT_NEAR(ended - start, 0.16, 0.011);  // the first whole frame at or after 0.15 s
  // Setting endDash clears the other triggers too, so a jump still pending at that moment is lost.
  EXPECT_FALSE(animator->IsTriggerSet(KB::jump));
}

TEST_F(Driver, CheckStateAndResetFreesTheAttackOnlyWhenIdleShows) {
  GroundedHero();
  Run(1.2f);  // past the landing flourish
  ASSERT_EQ(BaseClip(), "1_/idle active");
  hero->Attack();
  Frames(3);
  ASSERT_EQ(BaseClip(), "1_/punch 1");
  // Forced by hand so that a change can come from CheckStateAndReset alone. In the middle of a
  // punch it must stay false, or a new attack could cut the running one short.
  hero->isEndAnim = false;
  anim()->CheckStateAndReset();
  EXPECT_FALSE(hero->isEndAnim);
  RunUntil([&] { return BaseClip() == "1_/idle active"; }, 1);
  hero->isEndAnim = false;
  anim()->CheckStateAndReset();
  EXPECT_TRUE(hero->isEndAnim);
}

TEST_F(Driver, EntryLeavesTheDeathPoseForIdleAtOnce) {
  GroundedHero();
  anim()->Die(true);
  Run(0.8f);
  EXPECT_EQ(BaseClip(), "1_/die");
  anim()->Hurt();  // the death pose holds through hits
  Run(0.2f);
  EXPECT_EQ(BaseClip(), "1_/die");
  // No frame runs between this call and the checks, so Entry has to switch the clip itself,
  // without a blend.
  anim()->Entry();
  EXPECT_FALSE(animator->GetBool(KB::die));
  EXPECT_EQ(BaseClip(), "1_/idle active");
  EXPECT_FALSE(animator->IsInTransition(0));
}

TEST_F(Driver, LocomotionFollowsTheBools) {
  GroundedHero();
  Run(1.2f);
  anim()->Run(true);
  Run(0.2f);
  EXPECT_EQ(BaseClip(), "1_/run");
  anim()->Run(false);
  Run(0.2f);
  EXPECT_EQ(BaseClip(), "1_/idle active");
  anim()->Fall();
  // The airborne state is a bool beside the Fall trigger; setting it back to true is what brings
  // the hero from fall to idle below.
  anim()->onGround(false);
  Run(0.3f);
  EXPECT_EQ(BaseClip(), "1_/fall");
  anim()->onGround(true);
  Run(0.2f);
  EXPECT_EQ(BaseClip(), "1_/idle active");
  anim()->Win();
  Run(0.3f);
  EXPECT_EQ(BaseClip(), "1_/win");
}

TEST_F(Driver, EverySkinOfTheListDressesTheFigureDifferently) {
  auto data = MakeHeroSkeleton();
  const GameData* tables = GameData::Find(app);
  ASSERT_NE(tables, nullptr);
  std::vector<std::string> looks;
  for (const std::string& name : tables->dataSkins.valuesSkins) {
    SCOPED_TRACE(name);
    ASSERT_NE(data->FindSkin(name), nullptr);
    engine::Skeleton s(data);
    ASSERT_TRUE(s.SetSkin(name));
    // Puts the slots back to their setup attachments under the skin just chosen, so the loop reads
    // what that skin shows.
    s.SetSlotsToSetupPose();
    std::string look;
    for (auto& slot : s.slots()) {
      const engine::Attachment* a = slot.attachment;
      if (!a) continue;
      // Builds a signature from shape, point count and the red and green of the fill, in slot
      // order. Empty slots add nothing. Two skins that differ just in blue or in outline would
      // count as equal here.
      look += std::to_string(static_cast<int>(a->shape)) + ":" + std::to_string(a->points.size()) + ":" +
              std::to_string(static_cast<int>(a->fill.r * 255)) + std::to_string(static_cast<int>(a->fill.g * 255)) +
              ";";
    }
    looks.push_back(look);
  }
  // Sorting brings equal signatures together, so unique returns the end only when there are no
  // duplicates.
  std::sort(looks.begin(), looks.end());
  EXPECT_EQ(std::unique(looks.begin(), looks.end()), looks.end());
}

TEST_F(Driver, TheStartSkinComesFromTheStoreWithItsAttachmentsShowing) {
  // Must be stored before SpawnHero, because the hero picks its skin when it starts. That is why
  // this test sets up the floor and the hero itself.
  app.prefs().SetInt("CurrentSkin", 6);
  Floor();
  SpawnHero();
  Frames(1);
  EXPECT_EQ(hero->skeletonMecanim->skeleton().skinName(), "Robot");
  const auto& skel = hero->skeletonMecanim->skeleton();
  int head = skel.data().FindSlot("head");
  EXPECT_EQ(skel.slots()[static_cast<size_t>(head)].attachment->shape, engine::AttachmentShape::RoundedBox);
}

}  // namespace
}  // namespace inkblade::player_test
