/*
 * Tests skeletons on three levels: skins, draw order and clips applied directly to a Skeleton;
 * timed tracks on a SkeletonAnimation component; and an Animator that takes over from those
 * tracks. A last test covers the screen-space SkeletonGraphic. Poses are checked by reading a
 * bone's rotation, often against a second "probe" skeleton that shares the same data and has just
 * one clip applied. Expected times come from the clip lengths and default mix set in
 * MakeStickFigure, so changing the figure changes the numbers here.
 */
#include <gtest/gtest.h>

#include "TestFigure.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/App.h"
#include "engine/render/DrawList.h"
#include "support/FrameDriver.h"

namespace engine {
namespace {

using anim_test::MakeStickFigure;

// Reads the bone's own rotation, relative to its parent. The name must exist in the data, because
// the found index is used unchecked; the same goes for SlotOf.
float Rotation(const Skeleton& s, const char* bone) {
  return s.bones()[static_cast<size_t>(s.data().FindBone(bone))].rotation;
}
const Slot& SlotOf(const Skeleton& s, const char* name) {
  return s.slots()[static_cast<size_t>(s.data().FindSlot(name))];
}

TEST(Skeleton, SkinSwapsShapesAndSetupPoseResetsSlots) {
  auto data = MakeStickFigure();
  // A clip that hides the near fist and dims the band, to see the set-up pose bring them back.
  auto& c = data->AddClip("hide", 0.5f);
  c.Slot(data->FindSlot("frontFist")).attachment = {{0, ""}};
  c.Slot(data->FindSlot("band")).color = {{0, Color{1, 1, 1, 0.25f}}};
  Skeleton s(data);
  const Attachment* whiteTorso = SlotOf(s, "torso").attachment;
  ASSERT_NE(whiteTorso, nullptr);

  // Arguments are time, loop and mix. A mix of 1 puts the keyed values fully in place.
  data->FindClip("hide")->Apply(s, 0.2, false, 1);
  EXPECT_EQ(SlotOf(s, "frontFist").attachment, nullptr);
  EXPECT_EQ(SlotOf(s, "band").color.a, 0.25f);

  ASSERT_TRUE(s.SetSkin("ninja"));
  // Slots look their attachment up by name in the current skin, so the swap yields another object
  // under the same name.
  EXPECT_NE(SlotOf(s, "torso").attachment, whiteTorso);  // same name, the ninja's shape
  EXPECT_EQ(SlotOf(s, "torso").attachment->fill, Color::Rgb(0x1d1b26));
  EXPECT_EQ(SlotOf(s, "frontFist").attachment, nullptr);  // keyed state survives the swap...
  s.SetSlotsToSetupPose();                                // ...until the set-up pose resets it
  ASSERT_NE(SlotOf(s, "frontFist").attachment, nullptr);
  EXPECT_EQ(SlotOf(s, "frontFist").attachment->fill, Color::Rgb(0x1d1b26));
  EXPECT_EQ(SlotOf(s, "band").color, Color::White());

  // For gold, the set-up colour of the band comes from the skin's colour list instead of the
  // slot's white.
  ASSERT_TRUE(s.SetSkin("gold"));
  s.SetSlotsToSetupPose();
  EXPECT_EQ(SlotOf(s, "band").color, (Color{0.9f, 0.95f, 1, 1}));  // the skin recolours the slot
  // A failed switch leaves the current skin in place.
  EXPECT_FALSE(s.SetSkin("no such skin"));
  EXPECT_EQ(s.skinName(), "gold");
}

TEST(Skeleton, DrawsOneSilhouetteOutlineThenFillsWithNearLimbsOutlinedOverTheBody) {
  auto data = std::make_shared<SkeletonData>();
  int bone = data->AddBone("b", -1, 0, 0, 0, 1);
  const Color ink = Color::Rgb(0x111111), body = Color::Rgb(0xeeeeee), arm = Color::Rgb(0xcc0000);
  for (const char* name : {"torso", "upper", "lower"}) data->AddSlot(name, bone, name);
  // The numbers 0, 1 and 2 are slot indices, in the order the loop above added them.
  data->Attach(data->DefaultSkin(), 0, Attachment::Circle("torso", {}, 1, body).Outline(0.1f, ink));
  data->Attach(data->DefaultSkin(), 1,
               Attachment::Stroke("upper", {0, 0}, {1, 0}, 0.2f, arm).Outline(0.1f, ink).OwnOutline(true, 1));
  data->Attach(data->DefaultSkin(), 2,
               Attachment::Stroke("lower", {1, 0}, {2, 0}, 0.2f, arm).Outline(0.1f, ink).OwnOutline(true, 1));
  // Both arm pieces share outline group 1, so their outlines are drawn before either fill and no
  // ink line crosses the joint. Outlined one by one, they would give six colour runs instead of
  // four: ink, body, ink, arm, ink, arm.
  Skeleton s(data);
  DrawList list;
  DrawSkeleton(s, list);
  // Colour runs in drawing order: torso outline, torso fill, both arm outlines, both arm fills.
  std::vector<Color> runs;
  // Neighbouring vertices of one colour collapse into a run, so the check does not depend on how
  // many vertices a shape takes.
  for (auto& v : list.vertices())
    if (runs.empty() || !(runs.back() == v.color)) runs.push_back(v.color);
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0], ink);
  EXPECT_EQ(runs[1], body);
  EXPECT_EQ(runs[2], ink);
  EXPECT_EQ(runs[3], arm);
}

TEST(Skeleton, KeysAreRelativeToSetupAndEase) {
  auto data = MakeStickFigure();
  Skeleton s(data);
  int arm = data->FindBone("frontUpperArm");
  float setup = data->bones[static_cast<size_t>(arm)].rotation;
  auto& c = data->AddClip("raise", 1.0f);
  // An ease shapes the span that starts at its key. OutQuad half-way gives 1 - 0.5 * 0.5 = 0.75,
  // so the arm stands 30 degrees above its set-up angle.
  c.Bone(arm).rotate = {{0, 0, Ease::OutQuad}, {1, 40}};
  c.Apply(s, 0.5, false, 1);
  EXPECT_NEAR(Rotation(s, "frontUpperArm"), setup + 40 * 0.75f, 1e-3);
  c.Apply(s, 5, false, 1);  // a clip that does not loop holds its last key
  EXPECT_NEAR(Rotation(s, "frontUpperArm"), setup + 40, 1e-3);
  // A mix blends from the pose the skeleton has now. Without this reset it would start at the full
  // 40 degrees left by the last call and stay there.
  s.SetBonesToSetupPose();
  c.Apply(s, 1.0, false, 0.5f);  // half-way mix from the set-up pose
  EXPECT_NEAR(Rotation(s, "frontUpperArm"), setup + 20, 1e-3);
}

// Fixture with one stick figure on an object, advanced through whole app frames. The Animation
// subsystem is added before the figure component exists.
class TracksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app.AddSubsystem<Animation>();
    obj = app.CreateObject("figure");
    fig = obj->AddComponent<SkeletonAnimation>();
    fig->SetData(MakeStickFigure());
  }
  void Run(float seconds, float dt = inkblade::test::kDt) { inkblade::test::FrameDriver{app, dt}.Run(seconds); }
  std::string Current() const {
    const TrackEntry* e = fig->state().GetCurrent(0);
    return e ? e->clip->name : "";
  }

  App app;
  GameObject* obj = nullptr;
  SkeletonAnimation* fig = nullptr;
};

TEST_F(TracksTest, QueuedAnimationStartsItsDelayAfterThePreviousOneBegan) {
  ASSERT_TRUE(fig->SetAnimation(0, "skin free", false));
  // The delay counts from the start of "skin free", not from its end: the clip lasts 0.6 s, yet it
  // stays current until 1.0 s.
  ASSERT_TRUE(fig->AddAnimation(0, "idle", true, 1.0f));
  Run(0.98f);
  EXPECT_EQ(Current(), "skin free");
  Run(0.04f);
  EXPECT_EQ(Current(), "idle");
  EXPECT_EQ(fig->state().QueuedCount(0), 0u);
  EXPECT_FALSE(fig->AddAnimation(0, "nope", true, 0));
}

TEST_F(TracksTest, DelayZeroWaitsForTheEndOfTheLoopLessTheMix) {
  fig->SetAnimation(0, "idle", true);  // 1.2 s loop, 0.12 s default mix
  Run(0.5f);
  // With delay 0 the punch starts at 1.2 - 0.12 = 1.08 s, so that the mix ends with the loop. The
  // checks at 1.06 and 1.10 s sit on either side.
  fig->AddAnimation(0, "punch", false, 0);
  Run(0.56f);  // 1.06 s into idle
  EXPECT_EQ(Current(), "idle");
  Run(0.04f);
  EXPECT_EQ(Current(), "punch");
  // While mixing in, the near arm sits between idle's pose and the punch's.
  Skeleton probe(fig->skeleton().sharedData());
  float mixed = Rotation(fig->skeleton(), "frontUpperArm");
  probe.SetBonesToSetupPose();
  probe.data().FindClip("punch")->Apply(probe, fig->state().GetCurrent(0)->time, false, 1);
  float punchOnly = Rotation(probe, "frontUpperArm");
  EXPECT_NE(mixed, punchOnly);
  Run(0.2f);
  probe.SetBonesToSetupPose();
  probe.data().FindClip("punch")->Apply(probe, fig->state().GetCurrent(0)->time, false, 1);
  EXPECT_NEAR(Rotation(fig->skeleton(), "frontUpperArm"), Rotation(probe, "frontUpperArm"), 1e-3);  // mix over
}

TEST_F(TracksTest, ClipEventsReachTheObjectsComponentsOnce) {
  struct Fighter : Component {
    int hits = 0;
    void OnCreate() override {
      RegisterAnimationEvent(*this, "Hit", [this] { ++hits; });
    }
  };
  auto* f = obj->AddComponent<Fighter>();
  fig->SetAnimation(0, "punch", false);
  // One 0.3 s frame jumps over the event at 0.14 s, so events must be found by the interval
  // crossed, not by an exact time. The clip does not loop, so the following second adds no further
  // hit.
  app.RunFrame(0.3f);  // over the blow in one step
  Run(1.0f);
  EXPECT_EQ(f->hits, 1);
  fig->SetAnimation(0, "punch", false);
  Run(1.0f);
  EXPECT_EQ(f->hits, 2);
}

TEST_F(TracksTest, AnimatorStatesPoseTheSkeletonAndTakeItsClipLengths) {
  struct Fighter : Component {
    int hits = 0;
    void OnCreate() override {
      RegisterAnimationEvent(*this, "Hit", [this] { ++hits; });
    }
  };
  auto* f = obj->AddComponent<Fighter>();
  auto c = std::make_shared<AnimatorController>();
  c->Trigger("combo1");
  auto& base = c->Layer("Base");
  base.State("Idle", "idle").State("Punch", "punch", false);
  base.Transition("Idle", "Punch").When("combo1");
  // An exit time of 1 leaves Punch when its 0.45 s are over, then blends back to Idle for 0.1 s.
  base.Transition("Punch", "Idle").ExitTime(1).Blend(0.1f);
  auto* anim = obj->AddComponent<Animator>();
  anim->SetController(c);
  fig->SetAnimation(0, "run", true);  // the animator takes over from the tracks
  Run(0.1f);
  EXPECT_TRUE(fig->drivenByAnimator());
  anim->SetTrigger("combo1");
  // This short run lets the trigger be consumed and Punch begin at zero, so the next 0.22 s can be
  // measured from its start.
  Run(0.02f);
  Run(0.22f);
  EXPECT_NEAR(anim->CurrentState(0).normalizedTime, 0.22f / 0.45f, 1e-3);  // the skeleton's punch length
  Skeleton probe(fig->skeleton().sharedData());
  probe.data().FindClip("punch")->Apply(probe, 0.22, false, 1);
  EXPECT_NEAR(Rotation(fig->skeleton(), "frontUpperArm"), Rotation(probe, "frontUpperArm"), 1e-3);
  // Punch has now had 0.72 s, more than 0.45 s plus the 0.1 s blend, so Idle is back and the blow
  // was reported once.
  Run(0.5f);
  EXPECT_EQ(f->hits, 1);
  EXPECT_EQ(anim->CurrentState(0).name, "Idle");
}

TEST_F(TracksTest, AnimatorFindsClipsOfDataGivenAfterItStarted) {
  GameObject* late = app.CreateObject("late");
  auto* figure = late->AddComponent<SkeletonAnimation>();
  auto c = std::make_shared<AnimatorController>();
  c->Layer("Base").State("Punch", "punch", false);
  auto* anim = late->AddComponent<Animator>();
  anim->SetController(c);
  Run(0.1f);  // no figure data yet: the state is timed as a one-second pose
  EXPECT_NEAR(anim->CurrentState(0).normalizedTime, 0.1f, 1e-3);
  figure->SetData(MakeStickFigure());
  // Restarting the state after the data arrives has it timed by the real clip: 0.2 of 0.45 s is
  // about 0.444, where one-second timing would give 0.2.
  anim->Play("Punch", 0, 0.0f);
  Run(0.2f);
  EXPECT_NEAR(anim->CurrentState(0).normalizedTime, 0.2f / 0.45f, 1e-3);
  app.Destroy(anim);
  // Control returns to the tracks after a further frame, not inside Destroy.
  Run(0.02f);
  EXPECT_FALSE(figure->drivenByAnimator());  // the tracks take over again
}

TEST_F(TracksTest, ScreenFigureMovesWhilePausedAndDrawsWhereItIsPlaced) {
  auto* ui = app.CreateObject("panel figure")->AddComponent<SkeletonGraphic>();
  ui->SetData(fig->skeleton().sharedData());
  ui->SetSkin("gold");
  ui->SetSlotsToSetupPose();
  ui->SetAnimation(0, "skin free", false);
  ui->AddAnimation(0, "idle", true, 1.0f);
  ui->position = {300, 120};
  ui->pixelsPerUnit = 100;
  app.time().timeScale = 0;  // a paused game: the menu figure still plays
  Run(1.1f);
  ASSERT_NE(ui->state().GetCurrent(0), nullptr);
  EXPECT_EQ(ui->state().GetCurrent(0)->clip->name, "idle");

  DrawList list;
  ui->DrawScreen(list, 800, 600);
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (auto& v : list.vertices()) {
    minX = std::min(minX, v.position.x);
    maxX = std::max(maxX, v.position.x);
    minY = std::min(minY, v.position.y);
    maxY = std::max(maxY, v.position.y);
  }
  // The extent is wide of the spot because the pose is not symmetric, hence the tolerance of 40
  // pixels.
  EXPECT_NEAR((minX + maxX) / 2, 300, 40);  // centred on its spot
  // The feet have the smallest y, so y grows upwards in this output.
  EXPECT_NEAR(minY, 120, 10);               // feet on it
  EXPECT_GT(maxY - minY, 170);              // about 1.9 units tall at 100 px a unit
  EXPECT_LT(maxY - minY, 215);

  ui->drawOnScreen = false;  // a canvas laying the figure out draws it itself, once
  DrawList hidden;
  ui->DrawScreen(hidden, 800, 600);
  EXPECT_TRUE(hidden.vertices().empty());
}

}  // namespace
}  // namespace engine
