/*
 * Presses HUD buttons with simulated fingers and checks three things: the events that reach the
 * log, the sink and shrink of a held button, and the sound a click starts. Fingers are told apart
 * by id, so a test can hold one button while tapping others, then read the log's counts or its
 * posted order. The tween tests lay out a box while it is switched off, configure the component,
 * and only then switch it on, since activation is what starts the animation. Time passes just when
 * a test runs frames, so positions and scales can be read between steps.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/UiBuilder.h"
#include "game/presentation/ButtonEvent.h"
#include "game/presentation/TweenControl.h"
#include "game/presentation/UIButtonCustom.h"
#include "support/HudFixture.h"
#include "support/SoundRig.h"

namespace inkblade {
namespace {

using test::HudFixture;

class HudButtons : public HudFixture {
 protected:
  void SetUp() override {
    HudFixture::SetUp();
    Frames(1);
    moveRight = NamedComponent<ButtonEvent>("btnMoveRight");
    moveLeft = NamedComponent<ButtonEvent>("btnMoveLeft");
    // A fatal failure in SetUp keeps gtest from running the test body, so the tests dereference
    // both pointers without checking them.
    ASSERT_TRUE(moveRight && moveLeft);
  }
  ButtonEvent* moveRight = nullptr;
  ButtonEvent* moveLeft = nullptr;
};

TEST_F(HudButtons, TwoFingersHoldMoveRightAndTapAttackIndependently) {
  // Taken before any press, because the sink is measured from wherever the layout put the button,
  // not from a fixed height.
  engine::Vector3 restAttack = hud->btnAttack->transform().localPosition();
  engine::Vector3 restMove = moveRight->transform().localPosition();
  Down(1, *moveRight);
  EXPECT_EQ(log->Count(EventID::PlayerMoveRight), 1);
  EXPECT_FLOAT_EQ(moveRight->transform().localPosition().y, restMove.y - 5);
  EXPECT_FLOAT_EQ(moveRight->transform().localScale().x, 0.95f);

  Down(2, *hud->btnAttack);
  EXPECT_FLOAT_EQ(hud->btnAttack->transform().localPosition().y, restAttack.y - 5);
  Up(2, *hud->btnAttack);
  EXPECT_EQ(log->Count(EventID::PlayerAttack), 1);
  EXPECT_FLOAT_EQ(hud->btnAttack->transform().localPosition().y, restAttack.y);
  // The first finger still holds the run.
  EXPECT_EQ(log->Count(EventID::PlayerStopMove), 0);
  EXPECT_TRUE(moveRight->isPressed());

  Up(1, *moveRight);
  EXPECT_EQ(log->Count(EventID::PlayerStopMove), 1);
  // Still one after the whole hold: the run is posted on the press and not repeated while the
  // finger stays down.
  EXPECT_EQ(log->Count(EventID::PlayerMoveRight), 1);
  EXPECT_FLOAT_EQ(moveRight->transform().localPosition().y, restMove.y);
  EXPECT_FLOAT_EQ(moveRight->transform().localScale().x, 1.0f);
}

TEST_F(HudButtons, AThirdFingerTappingJumpLeavesTheRunHeld) {
  Down(1, *moveRight);
  // Each round nests finger 3's tap inside finger 2's while finger 1 keeps holding, so releases
  // arrive in a different order from presses.
  for (int i = 0; i < 3; ++i) {
    Down(2, *hud->btnAttack);
    Down(3, *hud->btnJump);
    Up(3, *hud->btnJump);
    Up(2, *hud->btnAttack);
    Frames(3);
  }
  EXPECT_EQ(log->Count(EventID::PlayerJump), 3);
  EXPECT_EQ(log->Count(EventID::PlayerAttack), 3);
  EXPECT_EQ(log->Count(EventID::PlayerStopMove), 0);
  EXPECT_TRUE(moveRight->isPressed());
}

TEST_F(HudButtons, ReleaseAwayFromTheButtonStillStopsTheRun) {
  Down(3, *moveLeft);
  // The release carries the id of the finger that pressed but lands elsewhere, so the stop has to
  // follow the finger and not what lies under it.
  events.OnPointer({3, engine::PointerEvent::Phase::Move, {960, 900}});
  events.OnPointer({3, engine::PointerEvent::Phase::Up, {960, 900}});
  // Comparing the whole list checks the order too, and that dragging off the button posts nothing
  // extra.
  EXPECT_EQ(log->posted, (std::vector<EventID>{EventID::PlayerMoveLeft, EventID::PlayerStopMove}));
}

TEST_F(HudButtons, ActionButtonsPostOncePerTap) {
  struct Case {
    // A pointer to member lets the table name a button without a HUD at hand; the loop applies it
    // to hud to get the Ref, then dereferences that for the button itself.
    engine::Ref<engine::Button> CanvasGamePlay::*button;
    EventID id;
  };
  const Case cases[] = {{&CanvasGamePlay::btnJump, EventID::PlayerJump},
                        {&CanvasGamePlay::btnDash, EventID::PlayerDash},
                        {&CanvasGamePlay::btnAttack, EventID::PlayerAttack}};
  for (const Case& c : cases) {
    // Without this the second case would also see the first one's event and the exact comparison
    // would fail.
    log->posted.clear();
    Tap(*(hud->*c.button));
    EXPECT_EQ(log->posted, std::vector<EventID>{c.id}) << EventName(c.id);
  }
}

TEST_F(HudButtons, MoveButtonPostsEvenWhenNotInteractable) {
  moveRight->interactable = false;
  engine::Vector3 rest = moveRight->transform().localPosition();
  Down(1, *moveRight);
  EXPECT_FLOAT_EQ(moveRight->transform().localPosition().y, rest.y);  // no sinking...
  Up(1, *moveRight);
  EXPECT_EQ(log->Count(EventID::PlayerMoveRight), 1);  // ...but the events still go out
  EXPECT_EQ(log->Count(EventID::PlayerStopMove), 1);
}

// Ids are authored data; nothing in data can give a payload's value, so such an event is refused.
TEST_F(HudButtons, AButtonAuthoredWithAPayloadEventPostsNothingAndSaysSoOnce) {
  moveRight->eventIdDown = EventID::UpdateHpHero;
  // Has to exist before the first press, since the error is logged only once and would otherwise
  // be missed.
  engine::LogCapture capture;
  for (std::int64_t finger : {1, 2}) {
    Down(finger, *moveRight);
    Up(finger, *moveRight);
  }
  // Only the press event was changed, so each of the two releases still posts its stop. The press
  // is refused both times, yet the log holds a single error.
  EXPECT_EQ(log->posted, (std::vector<EventID>{EventID::PlayerStopMove, EventID::PlayerStopMove}));
  ASSERT_EQ(capture.Count(), 1);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "UpdateHpHero"));
}

// A bare button with the press feel, outside any HUD.
class PressFeel : public HudFixture {
 protected:
  void SetUp() override {
    HudFixture::SetUp();
    button = engine::ui::MakeButton(canvas->gameObject(), "Probe", engine::UiLayout::Center({300, 300}),
                                    engine::Sprite::Disc(), engine::Color::White());
    // Three different values show which axis the resting scale comes from. They are set before
    // UIButtonCustom is added, so the component finds them in place whenever it reads them.
    button->transform().SetLocalScale({1.2f, 0.8f, 2});
    feel = button->gameObject().AddComponent<UIButtonCustom>();
    button->onClick.AddListener([this] { ++clicks; });
    Frames(1);
  }
  engine::Button* button = nullptr;
  UIButtonCustom* feel = nullptr;
  int clicks = 0;
};

TEST_F(PressFeel, SecondFingerIsIgnoredAndOneReleaseRestoresAUniformScale) {
  EXPECT_FLOAT_EQ(feel->restingScale(), 1.2f);
  Down(1, *button);
  Down(2, *button);
  // The button is centred, so it rests at y 0. A second press that counted would have taken it to
  // -10.
  EXPECT_FLOAT_EQ(button->transform().localPosition().y, -5);
  // The press subtracts 0.05 from the resting scale: 1.2 - 0.05 = 1.15, where a factor of 0.95
  // would give 1.14. Since y was laid out at 0.8, this also shows that the x scale drives the y
  // axis.
  EXPECT_FLOAT_EQ(button->transform().localScale().y, 1.15f);
  Up(1, *button);
  EXPECT_FLOAT_EQ(button->transform().localPosition().y, 0);
  Up(2, *button);
  EXPECT_FLOAT_EQ(button->transform().localPosition().y, 0);
  engine::Vector3 s = button->transform().localScale();
  // Release writes the resting scale to all three axes, so the laid-out 0.8 and 2 do not come
  // back.
  EXPECT_FLOAT_EQ(s.x, 1.2f);
  EXPECT_FLOAT_EQ(s.y, 1.2f);
  EXPECT_FLOAT_EQ(s.z, 1.2f);
  EXPECT_FALSE(feel->pressed());
}

TEST_F(PressFeel, NotInteractableNeitherSinksNorClicks) {
  button->interactable = false;
  Tap(*button);
  EXPECT_FLOAT_EQ(button->transform().localPosition().y, 0);
  // The laid-out 0.8 survives because a refused press never touches the scale; a press and release
  // would have left 1.2 here.
  EXPECT_FLOAT_EQ(button->transform().localScale().y, 0.8f);
  EXPECT_EQ(clicks, 0);
  button->interactable = true;
  Tap(*button);
  EXPECT_EQ(clicks, 1);
}

TEST_F(PressFeel, ClickPlaysTheButtonsOwnClipOrTheSharedClickOrNothing) {
  test::SoundRig rig(app);
  Frames(1);
  // Silence wins over everything, then the button's own clip, and the shared click is heard only
  // when neither is set.
  struct Case {
    const char* own;  // the button's clip, or null
    bool silent;
    const char* heard;  // null: nothing
  } cases[] = {{nullptr, false, "click"}, {"gong", false, "gong"}, {"gong", true, nullptr}, {nullptr, true, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.own ? c.own : "-") + (c.silent ? " silent" : ""));
    feel->customAudio = c.own ? test::SilentClip(c.own, 0.1f) : nullptr;
    feel->isNoSound = c.silent;
    rig.mixer->ClearCalls();
    Tap(*button);
    EXPECT_EQ(rig.Started(), c.heard ? std::vector<std::string>{c.heard} : std::vector<std::string>{});
  }
}

TEST_F(HudFixture, ScaleTweenControlWaitsItsDelayThenGrowsEvenWhilePaused) {
  engine::RectTransform* box = engine::ui::MakeRect(canvas->gameObject(), "Box", engine::UiLayout::Center({100, 100}));
  box->transform().SetLocalScale({2, 2, 1});
  box->gameObject().SetActive(false);  // laid out switched off, as panels are
  auto* tc = box->gameObject().AddComponent<TweenControl>();
  tc->type = TypeTween::scale;
  tc->time = 0.5f;
  tc->delayTime = 0.5f;
  tc->ease = engine::Ease::Linear;
  tc->start = {1, 1, 1};
  // This frame passes while the box is off, so the delay is shown to count from the moment it is
  // switched on.
  Frames(1);
  box->gameObject().SetActive(true);
  RunReal(0.45);
  EXPECT_FLOAT_EQ(box->transform().localScale().x, 0);  // invisible through the delay
  RunReal(0.1);
  float early = box->transform().localScale().x;
  EXPECT_GE(early, 1.0f);
  // About 0.55 s have passed, 0.05 s of them after the delay. That is a tenth of the 0.5 s growth
  // from 1 to 2, so roughly 1.1; the range leaves room for frame rounding.
  EXPECT_LT(early, 1.3f);
  app.time().timeScale = 0;  // the grow-in runs on real time
  RunReal(0.6);
  EXPECT_FLOAT_EQ(box->transform().localScale().x, 2);
  EXPECT_FLOAT_EQ(box->transform().localScale().y, 2);
}

TEST_F(HudFixture, MoveTweenControlSlidesInFromStartAndDoMoveGoesToEnd) {
  engine::RectTransform* box =
      engine::ui::MakeRect(canvas->gameObject(), "Box", engine::UiLayout::Center({100, 100}, {50, 20}));
  box->gameObject().SetActive(false);
  auto* tc = box->gameObject().AddComponent<TweenControl>();
  tc->type = TypeTween::move;
  tc->time = 0.4f;
  tc->ease = engine::Ease::Linear;
  tc->start = {-500, 20, 0};
  tc->end = {300, 20, 0};
  box->gameObject().SetActive(true);
  Frames(1);
  // The linear slide covers 550 units in 0.4 s and crosses zero only after about 0.36 s, so one
  // frame in it is still on the negative side.
  EXPECT_LT(box->transform().localPosition().x, 0);
  RunReal(0.5);
  // The slide-in ends at the laid-out x of 50; the end field matters only once _DoMove is called.
  EXPECT_FLOAT_EQ(box->transform().localPosition().x, 50);
  tc->_DoMove();
  RunReal(0.5);
  EXPECT_FLOAT_EQ(box->transform().localPosition().x, 300);
}

TEST_F(HudFixture, AnElementReopenedMidAnimationStillEndsAtItsLaidOutPlace) {
  for (TypeTween type : {TypeTween::scale, TypeTween::move}) {
    engine::RectTransform* box =
        engine::ui::MakeRect(canvas->gameObject(), "Box", engine::UiLayout::Center({100, 100}, {50, 20}));
    box->transform().SetLocalScale({2, 2, 1});
    box->gameObject().SetActive(false);
    auto* tc = box->gameObject().AddComponent<TweenControl>();
    tc->type = type;
    tc->time = 0.4f;
    tc->start = type == TypeTween::scale ? engine::Vector3{0.5f, 0.5f, 0.5f} : engine::Vector3{-500, 20, 0};
    // Pause, Continue, Pause again while the card is still growing or sliding in.
    for (int i = 0; i < 3; ++i) {
      box->gameObject().SetActive(true);
      // Stops 0.12 s into a 0.4 s animation. If each opening took the current scale or position as
      // its target, the box would settle at a half-finished value, further off with each round.
      RunReal(0.12);
      box->gameObject().SetActive(false);
      RunReal(0.05);
    }
    box->gameObject().SetActive(true);
    RunReal(1);
    const char* what = type == TypeTween::scale ? "scale" : "move";
    // Scale and position are both checked for either type, so a tween that disturbs the property
    // it does not animate fails as well.
    EXPECT_FLOAT_EQ(box->transform().localScale().x, 2) << what;
    EXPECT_FLOAT_EQ(box->transform().localScale().y, 2) << what;
    EXPECT_FLOAT_EQ(box->transform().localPosition().x, 50) << what;
    EXPECT_FLOAT_EQ(box->transform().localPosition().y, 20) << what;
  }
}

}  // namespace
}  // namespace inkblade
