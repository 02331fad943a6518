/*
 * Checks easing curves by value, then the Tweens subsystem by running an App for a set time and
 * comparing the target with the eased fraction. Targets are the fixture object's Transform, a
 * small Swatch component driven through getter and setter lambdas, and a Camera. The tests cover
 * delays, loops, killing, destroyed targets and paused time. Run calls add up within a test, so an
 * expected value depends on the total time since the tween began, not on the last call alone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/TweenShortcuts.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "support/FrameDriver.h"

namespace engine {
namespace {

using inkblade::test::kDt;  // the physics step

// Bare target with public fields, so a test can see exactly what a setter wrote.
struct Swatch : Component {
  Color color = Color::White();
  float fill = 1;
};

class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override { app.AddSubsystem<Tweens>(app); }
  void Run(float seconds, float dt = kDt) { inkblade::test::FrameDriver{app, dt}.Run(seconds); }
  float X() const { return obj->transform().localPosition().x; }

  // Must be declared before `obj`, whose initialiser uses it; members are built in declaration
  // order.
  App app;
  GameObject* obj = app.CreateObject("thing");
};

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
  // Walks the enum by number, so InOutBounce has to remain the last value for new curves to be
  // covered.
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    auto e = static_cast<Ease>(i);
    EXPECT_NEAR(Evaluate(e, 0), 0, 1e-5) << EaseName(e);
    EXPECT_NEAR(Evaluate(e, 1), 1, 1e-5) << EaseName(e);
    EXPECT_EQ(ParseEase(EaseName(e)), e);
  }
}

TEST(Easing, CurvesHaveTheirShape) {
  struct Case {
    Ease ease;
    float t, expected;
  };
  // Expected values follow from the formulas: InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, InExpo
  // at 0.5 is 2 to the power -5, and OutBounce first touches 1 at 1 / 2.75.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::InOutCubic, 0.5f, 0.5f},
      {Ease::InSine, 0.5f, 1 - std::sqrt(0.5f)},
      {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
      {Ease::InExpo, 0.5f, 1.0f / 32},
      {Ease::OutExpo, 0.5f, 1 - 1.0f / 32},
      {Ease::OutBounce, 1 / 2.75f, 1.0f},
  };
  for (auto& c : cases) EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-4) << EaseName(c.ease);
  // Back and elastic overshoot on the way; back-in dips below zero first.
  EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f);
  EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.0f);
  EXPECT_GT(Evaluate(Ease::OutElastic, 0.15f), 1.0f);
  EXPECT_FALSE(ParseEase("wobbly").has_value());
}

TEST_F(TweenTest, MovesOverItsDurationWithTheEaseAndLandsExactly) {
  int completed = 0;
  TweenLocalMove(obj->transform(), {10, 4, 0}, 1.0f).SetEase(Ease::OutQuad).OnComplete([&] { ++completed; });
  Run(0.5f);
  EXPECT_NEAR(X(), 10 * 0.75f, 1e-3);
  EXPECT_NEAR(obj->transform().localPosition().y, 4 * 0.75f, 1e-3);
  // This brings the total to 0.98 s, just short of the end; the next 0.04 s crosses it.
  Run(0.48f);
  EXPECT_EQ(completed, 0);
  Run(0.04f);
  // Compared exactly: the last write must be the end value itself, not an eased value close to it.
  EXPECT_EQ(obj->transform().localPosition(), (Vector3{10, 4, 0}));
  EXPECT_EQ(completed, 1);
  Run(0.5f);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(app.GetSubsystem<Tweens>()->activeCount(), 0);
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenItEnds) {
  TweenLocalMove(obj->transform(), {10, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
  Run(0.3f);
  EXPECT_EQ(X(), 0);
  obj->transform().SetLocalPosition({2, 0, 0});  // moved during the delay: the tween starts from here
  Run(0.2f);
  EXPECT_NEAR(X(), 2, 1e-4);
  Run(0.5f);
  // Half-way from 2 to 10 is 6. Had the start been read when the tween was created, this would be
  // 5.
  EXPECT_NEAR(X(), 6, 1e-3);
  Run(0.5f);
  EXPECT_EQ(X(), 10);
}

TEST_F(TweenTest, TweenStartedDuringAFrameCountsFromThatMoment) {
  // A hit in frame N starts a trail 0.3 s later lasting 0.6 s: it must not run a frame early.
  struct Hitter : Component {
    Swatch* bar = nullptr;
    int frame = 0;
    // The tween is created in the middle of frame 3. If that frame's own step counted, the delay
    // would end one step early and `fill` would already be below 1 at the first check.
    void OnUpdate() override {
      if (++frame == 3)
        TweenFloat(
            *bar, [b = bar] { return b->fill; }, [b = bar](float v) { b->fill = v; }, 0.75f, 0.6f)
            .SetEase(Ease::OutQuad)
            .SetDelay(0.3f);
    }
  };
  auto* bar = obj->AddComponent<Swatch>();
  obj->AddComponent<Hitter>()->bar = bar;
  Run(3 * kDt);  // the hit frame
  Run(0.3f);
  EXPECT_EQ(bar->fill, 1.0f);
  Run(0.3f);
  // Half of the 0.6 s with OutQuad covers 0.75 of the 0.25 drop: 1 - 0.1875 = 0.8125.
  EXPECT_NEAR(bar->fill, 1 - 0.25f * 0.75f, 1e-3);
  Run(0.3f);
  EXPECT_EQ(bar->fill, 0.75f);
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncremental) {
  struct Case {
    LoopType type;
    float at, expected;
  };
  // At 1.3 s Yoyo is 0.3 into its way back, so 0.7; Incremental at 2.7 s has two whole steps plus
  // 0.7. After 3 s, Restart and Yoyo rest at 1 and Incremental at 3.
  const Case cases[] = {
      {LoopType::Restart, 1.5f, 0.5f},     {LoopType::Restart, 3.2f, 1.0f},     {LoopType::Yoyo, 0.3f, 0.3f},
      {LoopType::Yoyo, 1.3f, 0.7f},        {LoopType::Yoyo, 2.5f, 0.5f},        {LoopType::Incremental, 1.5f, 1.5f},
      {LoopType::Incremental, 2.7f, 2.7f}, {LoopType::Incremental, 3.5f, 3.0f}, {LoopType::Yoyo, 3.5f, 1.0f},
  };
  for (auto& c : cases) {
    auto* s = app.CreateObject("s")->AddComponent<Swatch>();
    s->fill = 0;
    int done = 0;
    TweenFloat(
        *s, [s] { return s->fill; }, [s](float v) { s->fill = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetLoops(3, c.type)
        .OnComplete([&] { ++done; });
    Run(c.at);
    EXPECT_NEAR(s->fill, c.expected, 1e-3) << static_cast<int>(c.type) << " at " << c.at;
    EXPECT_EQ(done, c.at > 3 ? 1 : 0);
    // The callback refers to `done`, which ends with this pass, so unfinished tweens must go
    // first.
    app.GetSubsystem<Tweens>()->KillAll();
  }
}

TEST_F(TweenTest, FadeYoyoThreeLoopsEndsTransparent) {
  auto* s = obj->AddComponent<Swatch>();
  s->color = Color{0.2f, 0.4f, 0.6f, 1};
  TweenFade(
      *s, [s] { return s->color; }, [s](Color c) { s->color = c; }, 0, 1)
      .SetEase(Ease::Linear)
      .SetLoops(3, LoopType::Yoyo);
  // The three loops run 1 to 0, 0 to 1 and 1 to 0. That gives 0.5 at both 0.5 and 1.5 s, 0.9 at
  // 1.9 s, and 0 after the end.
  Run(0.5f);
  EXPECT_NEAR(s->color.a, 0.5f, 1e-3);
  EXPECT_NEAR(s->color.r, 0.2f, 1e-5);  // only alpha moves
  Run(1.0f);
  EXPECT_NEAR(s->color.a, 0.5f, 1e-3);
  Run(0.4f);
  EXPECT_NEAR(s->color.a, 0.9f, 1e-3);  // fading back in
  Run(1.2f);
  EXPECT_EQ(s->color.a, 0.0f);
}

TEST_F(TweenTest, SpinPast360ForeverAddsATurnEachLoop) {
  Transform& t = obj->transform();
  // A loop count of -1 never finishes, which is why one tween is still active after 30 s.
  TweenLocalRotate(t, 360, 0.3f, RotateMode::Beyond360).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
  Run(0.16f);
  // 0.16 / 0.3 of a turn is 192 degrees. At 0.46 s the total is 552, which reads as 192 again
  // because the angle is kept within 0 to 360.
  EXPECT_NEAR(t.localRotation(), 192, 0.5);
  Run(0.3f);  // 0.46 s: a turn and a half plus a bit
  EXPECT_NEAR(t.localRotation(), 192, 0.5);
  Run(30.0f);
  EXPECT_TRUE(app.GetSubsystem<Tweens>()->activeCount() == 1);
  EXPECT_GE(t.localRotation(), 0);
  EXPECT_LT(t.localRotation(), 360);
}

TEST_F(TweenTest, FastRotationTakesTheShortWayRound) {
  Transform& t = obj->transform();
  t.SetLocalRotation(350);
  TweenLocalRotate(t, 30, 1.0f).SetEase(Ease::Linear);
  Run(0.5f);
  EXPECT_NEAR(t.localRotation(), 10, 0.01);  // through 0, not back through 180
  Run(0.5f);
  EXPECT_NEAR(t.localRotation(), 30, 0.01);
}

TEST_F(TweenTest, SingleAxisScaleAndWorldMove) {
  Transform& t = obj->transform();
  t.SetLocalScale({2, 3, 1});
  GameObject* child = app.CreateObject("child", &t);
  TweenScaleX(t, 0.5f, 1).SetEase(Ease::Linear);
  // The target is a world position under a parent whose scale changes meanwhile, so the child ends
  // at 5 only if its last write uses the parent's final scale.
  TweenMove(child->transform(), {5, 5, 0}, 1).SetEase(Ease::Linear);
  Run(1.0f);
  EXPECT_EQ(t.localScale(), (Vector3{0.5f, 3, 1}));
  EXPECT_NEAR(child->transform().position().x, 5, 1e-4);
  EXPECT_NEAR(child->transform().position().y, 5, 1e-4);
}

TEST_F(TweenTest, RealTimeRunsWhilePausedGameTimeWaits) {
  app.time().timeScale = 0;
  GameObject* other = app.CreateObject("other");
  // SetUpdate(true) runs the tween on real time, so it finishes although timeScale is 0.
  TweenScale(obj->transform(), 2.0f, 0.5f).SetUpdate(true);
  TweenScale(other->transform(), 2.0f, 0.5f);
  Run(1.0f);
  EXPECT_EQ(obj->transform().localScale(), (Vector3{2, 2, 2}));
  EXPECT_EQ(other->transform().localScale(), (Vector3{1, 1, 1}));
  app.time().timeScale = 1;
  Run(0.24f);
  // The waiting tween counts from the moment time resumes: 0.24 / 0.5 = 0.48 of its duration.
  EXPECT_NEAR(other->transform().localScale().x, 1 + Evaluate(Ease::OutQuad, 0.48f), 1e-3);  // the default ease
}

TEST_F(TweenTest, KillOnTargetStopsOnlyItsTweens) {
  GameObject* other = app.CreateObject("other");
  int completed = 0;
  TweenLocalMove(obj->transform(), {10, 0, 0}, 1).OnComplete([&] { ++completed; });
  TweenScale(obj->transform(), 3.0f, 1).OnComplete([&] { ++completed; });
  TweenLocalMove(other->transform(), {10, 0, 0}, 1).SetEase(Ease::Linear);
  Run(0.5f);
  float stoppedAt = X();
  // Matches by target and returns how many tweens it ended: the move and the scale here, but not
  // the other object's move. Without the second argument, values stay where they are and no
  // callback runs.
  EXPECT_EQ(KillTweens(obj->transform()), 2);
  Run(1.0f);
  EXPECT_EQ(X(), stoppedAt);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(other->transform().localPosition().x, 10);

  TweenLocalMove(obj->transform(), {-4, 0, 0}, 1).OnComplete([&] { ++completed; });
  EXPECT_EQ(KillTweens(obj->transform(), true), 1);  // complete: jump to the end and call back
  EXPECT_EQ(X(), -4);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, DestroyedTargetEndsSilently) {
  auto* s = obj->AddComponent<Swatch>();
  bool called = false;
  TweenColor(
      *s, [s] { return s->color; }, [s](Color c) { s->color = c; }, Color::Red(), 1.7f)
      .SetEase(Ease::Linear)
      .OnComplete([&] { called = true; });
  TweenLocalMove(obj->transform(), {3, 0, 0}, 1.7f);
  Run(0.5f);
  // Destroys the Swatch along with its object, so `s` is not valid from here on and the colour
  // tween must not call its lambdas again.
  app.Destroy(obj);
  Run(2.0f);
  EXPECT_FALSE(called);
  EXPECT_EQ(app.GetSubsystem<Tweens>()->activeCount(), 0);
}

TEST_F(TweenTest, CompletionCanChainTheNextTween) {
  // Wait with an empty tween, then grow in: the way a panel pops up after a delay.
  Transform& t = obj->transform();
  t.SetLocalScale({0, 0, 0});
  // Going from 0 to 0 changes nothing, so this tween serves as a 0.5 s timer.
  TweenScaleZ(t, 0, 0.5f).OnComplete([&t] {
    t.SetLocalScale({0.5f, 0.5f, 0.5f});
    TweenScale(t, 1.0f, 0.5f).SetEase(Ease::Linear).SetUpdate(true);
  });
  Run(0.48f);
  EXPECT_EQ(t.localScale().x, 0);
  Run(0.02f);
  // The chained tween starts inside the callback and must not advance in that same frame, hence
  // exactly 0.5. After 0.26 s more it is at 0.5 + 0.5 * 0.52 = 0.76.
  EXPECT_EQ(t.localScale().x, 0.5f);
  Run(0.26f);
  EXPECT_NEAR(t.localScale().x, 0.76f, 1e-4);
  Run(0.3f);
  EXPECT_EQ(t.localScale().x, 1.0f);
}

TEST_F(TweenTest, OrthographicSizeGrowsLinearlyAndStays) {
  auto* cam = obj->AddComponent<Camera>();
  TweenOrthographicSize(*cam, 6.5f, 4).SetEase(Ease::Linear);
  Run(2.0f);
  // Half-way from the camera's initial size of 5 to 6.5.
  EXPECT_NEAR(cam->orthographicSize, 5.75f, 1e-3);
  Run(3.0f);
  EXPECT_EQ(cam->orthographicSize, 6.5f);
}

TEST(TweenWithoutSubsystem, ReportsAndReturnsAnInertHandle) {
  App app;
  LogCapture log;
  GameObject* o = app.CreateObject("o");
  // The setters are chained on a handle with no tween behind it, so calling code needs no check of
  // its own.
  Tween t = TweenLocalMove(o->transform(), {1, 0, 0}, 1).SetEase(Ease::Linear).SetLoops(2);
  EXPECT_FALSE(t);
  EXPECT_FALSE(t.IsActive());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Tweens subsystem"));
}

}  // namespace
}  // namespace engine
