/*
 * Runs a camera controller through simulated frames and checks where the camera ends up. The
 * fixture builds an app with a tween subsystem, puts the camera and its controller on one object
 * and makes a hero for it to follow. Tests register targets, run some game time and read the
 * camera's position back. The later ones add bounds around a growing view, and shakes whose
 * completion callback is counted.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/TweenShortcuts.h"
#include "engine/camera/CameraController.h"
#include "engine/core/App.h"
#include "engine/render/Camera.h"
#include "support/FrameDriver.h"

namespace engine {
namespace {

using inkblade::test::kDt;

class CameraControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app.AddSubsystem<Tweens>(app);
    GameObject* camObj = app.CreateObject("Main Camera");
    camera = camObj->AddComponent<Camera>();
    // A 16:9 screen, so the half-width of the view is 16/9 of its half-height; the bounds test
    // depends on it.
    camera->pixelWidth = 1600;
    camera->pixelHeight = 900;
    ctrl = camObj->AddComponent<CameraController>();
    // With no smoothing a single frame brings the camera onto its target, so tests can compare
    // exact positions.
    ctrl->horizontalSmoothness = ctrl->verticalSmoothness = 0;
    hero = app.CreateObject("Player");
    hero->transform().SetPosition({4, 2, 0});
  }
  void Run(float seconds) { inkblade::test::FrameDriver{app, kDt}.Run(seconds); }
  Vector2 CamPos() const { return camera->transform().position().xy(); }

  App app;
  Camera* camera = nullptr;
  CameraController* ctrl = nullptr;
  GameObject* hero = nullptr;
};

TEST_F(CameraControllerTest, FollowsTheTargetWithItsOffset) {
  ctrl->AddCameraTarget(hero->transform(), 1, 1, 0, {1, 1.8f});
  Run(kDt);
  EXPECT_NEAR(CamPos().x, 5, 1e-4);
  EXPECT_NEAR(CamPos().y, 3.8f, 1e-4);
  hero->transform().SetPosition({-2, 0, 0});  // the offset does not flip with facing
  hero->transform().SetLocalScale({-1, 1, 1});
  Run(kDt);
  // -2 + 1 = -1; an offset mirrored with the hero would give -3.
  EXPECT_NEAR(CamPos().x, -1, 1e-4);
  EXPECT_NEAR(CamPos().y, 1.8f, 1e-4);
  EXPECT_EQ(camera->transform().position().z, 0);
}

TEST_F(CameraControllerTest, SmoothingAndTransitionEaseTheCameraOver) {
  ctrl->horizontalSmoothness = ctrl->verticalSmoothness = 0.2f;
  ctrl->AddCameraTarget(hero->transform());
  // The run lasts as long as the smoothness value, so 1 - 1/e of the way is covered: about 2.53 of
  // 4 units.
  Run(0.2f);
  EXPECT_NEAR(CamPos().x, 4 * (1 - std::exp(-1.0f)), 0.01);  // one time constant
  Run(3.0f);
  EXPECT_NEAR(CamPos().x, 4, 1e-3);

  // Smoothing goes off and the old target is dropped, so only the new target's one-second
  // transition shapes the move from x = 4 to 14.
  ctrl->RemoveAllCameraTargets();
  ctrl->horizontalSmoothness = ctrl->verticalSmoothness = 0;
  GameObject* other = app.CreateObject("other");
  other->transform().SetPosition({14, 2, 0});
  ctrl->AddCameraTarget(other->transform(), 1, 1, 1.0f);
  Run(0.5f);  // half of its pull: half way from where the camera was
  EXPECT_NEAR(CamPos().x, 9, 0.05);
  // 1.1 s in all, just past the transition, so the pull is complete.
  Run(0.6f);
  EXPECT_NEAR(CamPos().x, 14, 1e-3);
}

TEST_F(CameraControllerTest, InfluencePerAxisAndSeveralTargets) {
  ctrl->AddCameraTarget(hero->transform(), 1, 0);
  Run(kDt);
  EXPECT_NEAR(CamPos().x, 4, 1e-4);
  EXPECT_NEAR(CamPos().y, 0, 1e-4);  // no vertical pull: stays
  GameObject* boss = app.CreateObject("boss");
  boss->transform().SetPosition({10, 6, 0});
  ctrl->AddCameraTarget(boss->transform(), 1, 1);
  Run(kDt);
  EXPECT_NEAR(CamPos().x, 7, 1e-4);  // midway between the two
  EXPECT_NEAR(CamPos().y, 6, 1e-4);  // only the boss pulls vertically
  app.Destroy(boss);
  // The boss is freed at the end of the first frame; the second frames the hero alone.
  Run(2 * kDt);
  EXPECT_EQ(ctrl->targets().size(), 1u);
  EXPECT_NEAR(CamPos().x, 4, 1e-4);
}

TEST_F(CameraControllerTest, BoundsKeepTheViewInsideEvenAsTheViewGrows) {
  ctrl->SetBounds({-20, -5}, {20, 10});
  ctrl->AddCameraTarget(hero->transform());
  hero->transform().SetPosition({-30, 0, 0});
  Run(kDt);
  // 5 units half-height on a 16:9 screen: 8.889 half-width.
  EXPECT_NEAR(CamPos().x, -20 + camera->halfWidth(), 1e-3);
  // The view spans -5 to 5 here and just touches the floor, so y is not corrected yet.
  EXPECT_NEAR(CamPos().y, 0, 1e-4);
  TweenOrthographicSize(*camera, 6.5f, 4).SetEase(Ease::Linear);
  Run(4.0f);
  EXPECT_EQ(camera->orthographicSize, 6.5f);
  EXPECT_NEAR(CamPos().x, -20 + 6.5f * 16 / 9, 1e-3);
  EXPECT_NEAR(CamPos().y, 1.5f, 1e-3);  // pushed up so the grown view stays above the floor
}

TEST_F(CameraControllerTest, ShakePresetMovesTheCameraThenReportsCompletion) {
  ctrl->shakePresets = {{"high", {0.6f, 0.6f}, 0.5f, 20, 0.3f, 0}, {"low", {0.2f, 0.2f}, 0.3f, 25, 0.3f, 0}};
  int completed = 0;
  ctrl->onShakeCompleted = [&] { ++completed; };
  ctrl->AddCameraTarget(hero->transform());
  Run(kDt);
  // Presets are chosen by position or by name; position 1 is "low", which reaches 0.2 on each
  // axis.
  ASSERT_TRUE(ctrl->Shake(1));
  float biggest = 0;
  for (int i = 0; i < 14; ++i) {
    app.RunFrame(kDt);
    Vector2 d = CamPos() - Vector2{4, 2};
    biggest = std::max(biggest, d.Magnitude());
    EXPECT_LE(std::fabs(d.x), 0.2001f);
    EXPECT_LE(std::fabs(d.y), 0.2001f);
  }
  // The upper limits alone would also pass for a camera that never moved.
  EXPECT_GT(biggest, 0.05f);
  EXPECT_TRUE(ctrl->isShaking());
  EXPECT_EQ(completed, 0);
  Run(0.04f);
  EXPECT_FALSE(ctrl->isShaking());
  EXPECT_EQ(completed, 1);
  EXPECT_NEAR(CamPos().x, 4, 1e-5);  // settles back exactly on the framing
  EXPECT_NEAR(CamPos().y, 2, 1e-5);
  Run(1.0f);
  EXPECT_EQ(completed, 1);

  EXPECT_TRUE(ctrl->Shake("high"));
  // Stopping early counts as completion, and the callback runs without waiting for a frame.
  ctrl->StopShaking();
  EXPECT_EQ(completed, 2);
  // There is no preset 7: the call is refused and reports no completion.
  EXPECT_FALSE(ctrl->Shake(7));
  EXPECT_EQ(completed, 2);
}

TEST_F(CameraControllerTest, OverlappingShakesCompleteOnceWhenTheLastEnds) {
  ctrl->shakePresets = {{"a", {0.3f, 0.3f}, 0.2f, 20, 0.3f, 0}, {"b", {0.3f, 0.3f}, 0.6f, 20, 0.3f, 4}};
  int completed = 0;
  ctrl->onShakeCompleted = [&] { ++completed; };
  // "b" runs from 0 to 0.6 s and "a" from 0.1 to 0.3 s. At 0.4 s "a" is over but "b" still shakes,
  // so nothing is reported; at 0.7 s both are done and one call is due.
  ctrl->Shake(1);
  Run(0.1f);
  ctrl->Shake(0);
  Run(0.3f);
  EXPECT_EQ(completed, 0);
  Run(0.3f);
  EXPECT_EQ(completed, 1);
  EXPECT_NEAR(camera->transform().rotation(), 0, 1e-4);  // the roll is undone too
}

}  // namespace
}  // namespace engine
