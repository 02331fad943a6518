#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/anim/Tween.h"
#include "engine/core/App.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/EventDispatcher.h"
#include "game/core/FightFeel.h"
#include "game/core/KeyName.h"
#include "game/presentation/MainCameraManager.h"
#include "game/ui/GameUiTemplates.h"
#include "support/FrameDriver.h"

namespace inkblade {
namespace {

class CameraTest : public testing::Test {
 protected:
  void SetUp() override {
    RegisterGameUiTemplates(app);
    engine::GameObject* cam = app.Instantiate(MainCameraManager::kTemplatePath, {});
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->name, KeyName::MainCamera);
    manager = cam->GetComponent<MainCameraManager>();
    controller = cam->GetComponent<engine::CameraController>();
    ASSERT_TRUE(manager && controller && manager->camera());
    player = app.CreateObject(KeyName::Player);
    player->transform().SetPosition({3, 1, 0});
    Run(1);
  }
  void Run(int frames) { test::FrameDriver{app, test::kFrame}.Frames(frames); }
  template <EventID id>
  void Post() {
    EventDispatcherExtension::PostEvent<id>(*manager);
  }

  engine::App app;
  engine::Tweens& tweens = app.AddSubsystem<engine::Tweens>(app);
  MainCameraManager* manager = nullptr;
  engine::CameraController* controller = nullptr;
  engine::GameObject* player = nullptr;
};

TEST_F(CameraTest, StartLevelFollowsThePlayerAimingRightAndAbove) {
  Post<EventID::StartLevel>();
  ASSERT_EQ(controller->targets().size(), 1u);
  EXPECT_EQ(manager->playerTarget.Get(), player);
  EXPECT_FLOAT_EQ(controller->targets()[0].offset.x, 1.0f);
  EXPECT_FLOAT_EQ(controller->targets()[0].offset.y, 1.8f);
  Run(180);
  engine::Vector3 at = manager->transform().position();
  EXPECT_NEAR(at.x, 4.0f, 0.05f);
  EXPECT_NEAR(at.y, 2.8f, 0.05f);
  player->transform().SetPosition({-6, 1, 0});  // facing does not matter: the offset stays +x
  Run(180);
  EXPECT_NEAR(manager->transform().position().x, -5.0f, 0.05f);
}

TEST_F(CameraTest, WeakAndStrongShakesShareOneGate) {
  Post<EventID::ShakeCameraLow>();
  EXPECT_TRUE(manager->isShaking());
  Post<EventID::ShakeCameraHigh>();  // a wall slamming during the golem's slam: dropped
  Post<EventID::ShakeCameraHigh>();
  // The weak preset lasts 0.3 s, the strong one 0.45 s: had a strong one started, the camera
  // would still shake after 0.35 s.
  Run(21);
  EXPECT_FALSE(controller->isShaking());
  EXPECT_FALSE(manager->isShaking());
  Post<EventID::ShakeCameraHigh>();
  EXPECT_TRUE(controller->isShaking());
  Run(21);
  EXPECT_TRUE(controller->isShaking());
  Run(10);
  EXPECT_FALSE(manager->isShaking());
}

// Heavy blows and kills kick the camera through the same gate: light blows never shake it, a
// kick never starts over a running shake, and however many blows land the offset never grows
// past the one shake that is running.
TEST_F(CameraTest, BlowKicksGoThroughTheShakeGateAndNeverStack) {
  FightFeel& feel = FightFeel::Of();
  feel.SetBlocker([] { return true; });  // no hit-stop here: frames are game time
  Run(1);                                // the manager hears blows from its first frame
  feel.ReportBlow({{}, 10, false, false});
  EXPECT_FALSE(controller->isShaking());
  feel.ReportBlow({{}, 14, true, false});
  EXPECT_TRUE(manager->isShaking());
  Post<EventID::ShakeCameraHigh>();  // during the kick: dropped
  Run(9);                            // the kick lasts 0.12 s
  EXPECT_FALSE(controller->isShaking());

  Post<EventID::ShakeCameraHigh>();
  float widest = 0;
  for (int i = 0; i < 24; ++i) {  // a blow every frame for 0.4 s of the 0.45 s strong shake
    feel.ReportBlow({{}, 30, i % 2 == 0, i % 2 == 1});
    Run(1);
    widest = std::max(widest, std::hypot(controller->shakeOffset().x, controller->shakeOffset().y));
  }
  EXPECT_LE(widest, 0.42f * 1.05f);  // the strong preset's own reach, nothing added
  Run(5);
  EXPECT_FALSE(controller->isShaking()) << "a kick started under the strong shake";
}

// A hero with a body on a floor: the view holds its height through a jump, so the ground stays
// where the HUD leaves it clear, and follows him down when he drops to a lower floor.
class CameraJumpTest : public testing::Test {
 protected:
  void SetUp() override {
    RegisterGameUiTemplates(app);
    engine::GameObject* cam = app.Instantiate(MainCameraManager::kTemplatePath, {});
    manager = cam->GetComponent<MainCameraManager>();
    Floor(0, 0);
    Floor(30, -4);
    player = app.CreateObject(KeyName::Player);
    player->transform().SetPosition({0, 0.05f, 0});
    body = player->AddComponent<engine::Rigidbody2D>();
    body->SetGravityScale(3);
    auto* box = player->AddComponent<engine::BoxCollider2D>();
    box->size = {0.6f, 1.8f};
    box->offset = {0, 0.9f};
    Run(30);
    EventDispatcherExtension::PostEvent<EventID::StartLevel>(*manager);
    Run(120);
  }
  void Floor(float x, float top) {
    engine::GameObject* f = app.CreateObject("Floor");
    f->transform().SetPosition({x, top - 0.5f, 0});
    f->AddComponent<engine::BoxCollider2D>()->size = {20, 1};
  }
  void Run(int frames) { test::FrameDriver{app, test::kFrame}.Frames(frames); }
  float CameraY() const { return manager->transform().position().y; }

  engine::App app;
  engine::Tweens& tweens = app.AddSubsystem<engine::Tweens>(app);
  engine::Physics2D& physics = app.AddSubsystem<engine::Physics2D>();
  MainCameraManager* manager = nullptr;
  engine::GameObject* player = nullptr;
  engine::Rigidbody2D* body = nullptr;
};

TEST_F(CameraJumpTest, AJumpLeavesTheViewsHeightAndADropIsFollowed) {
  const float standing = CameraY();
  EXPECT_NEAR(standing, player->transform().position().y + MainCameraManager::kFollowOffsetY, 0.05f);
  body->SetVelocity({0, 12});  // about 2.4 units up at gravity scale 3
  float highest = 0, drift = 0;
  for (int i = 0; i < 60; ++i) {
    Run(1);
    highest = std::max(highest, player->transform().position().y);
    drift = std::max(drift, std::fabs(CameraY() - standing));
  }
  EXPECT_GT(highest, 2.0f);
  EXPECT_LT(drift, 0.05f);
  // Off the end of the first floor onto the lower one.
  player->transform().SetPosition({28, 0.05f, 0});
  Run(180);
  EXPECT_NEAR(CameraY(), -4 + MainCameraManager::kFollowOffsetY, 0.1f);
}

TEST_F(CameraTest, BossWarningWidensTheViewOverFourSecondsAndKeepsIt) {
  Post<EventID::BossWarning>();
  Run(120);
  EXPECT_NEAR(manager->camera()->orthographicSize, 6.0f, 0.03f);
  Run(130);
  EXPECT_FLOAT_EQ(manager->camera()->orthographicSize, 6.5f);
  Run(60);
  EXPECT_FLOAT_EQ(manager->camera()->orthographicSize, 6.5f);
}

}  // namespace
}  // namespace inkblade
