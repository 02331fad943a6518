/*
 * Turns game events into camera work: a level start begins the follow, shake events and heavy or
 * finishing blows play a preset, and a boss warning widens the view. The controller follows an
 * anchor object, which is moved on each update once the hero has been found. Shakes share one
 * gate, isShake, which the controller's completion callback opens again.
 */
#include "game/presentation/MainCameraManager.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/TweenShortcuts.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/EventDispatcher.h"
#include "game/core/FightFeel.h"
#include "game/core/KeyName.h"

namespace inkblade {

void MainCameraManager::OnCreate() {
  if (!proCamera2D) proCamera2D = gameObject().GetComponent<engine::CameraController>();
  if (!proCamera2DShake) proCamera2DShake = proCamera2D;
  cameraMain = gameObject().GetComponent<engine::Camera>();
  using EventDispatcherExtension::RegisterListener;
  RegisterListener<EventID::StartLevel>(*this, [this] { FollowPlayer(); });
  RegisterListener<EventID::ShakeCameraLow>(*this, [this] { ShakeCamLow(); });
  RegisterListener<EventID::ShakeCameraHigh>(*this, [this] { ShakeCamHigh(); });
  RegisterListener<EventID::BossWarning>(*this, [this] { ChangeSizeOnBoss(); });
}

void MainCameraManager::OnStart() {
  // Without this callback the gate would stay shut after the first shake, and later ones would be
  // dropped.
  if (proCamera2DShake) proCamera2DShake->onShakeCompleted = [this] { SetShakeComleted(); };
  FightFeel::Of().AddListener(*this, [this](const Blow& blow, int) {
    if (blow.heavy || blow.finishing) KickCamera();
  });
}

void MainCameraManager::FollowPlayer() {
  engine::GameObject* player = app().Find(KeyName::Player);
  if (!player) return;  // the scene always has one; a missing hero leaves the camera where it is
  playerTarget = player;
  if (!anchor) anchor = app().CreateObject("CameraAnchor");
  // Snapping before the anchor becomes a target gives it the hero's present height instead of one
  // left from earlier.
  MoveAnchor(true);
  if (proCamera2D) proCamera2D->AddCameraTarget(anchor->transform(), 1, 1, 0, {kFollowOffsetX, kFollowOffsetY});
}

void MainCameraManager::OnUpdate() {
  if (playerTarget && anchor) MoveAnchor(false);
}

void MainCameraManager::MoveAnchor(bool snap) {
  // Where the hero is drawn, so the view moves as smoothly as he does.
  const engine::Vector3 hero = playerTarget->transform().drawPosition(app().time().fixedAlpha);
  auto* body = playerTarget->GetComponent<engine::Rigidbody2D>();
  const bool standing = !body || std::fabs(body->velocity().y) < kStandingSpeed;
  // With a rest height of 0, a hero rising past 2 leaves it at 0; at 3 the next line lifts it to
  // 0.4, so he is never more than 2.6 above it.
  if (snap || standing || hero.y < restY_) restY_ = hero.y;
  restY_ = std::max(restY_, hero.y - kClimbReach);
  anchor->transform().SetPosition({hero.x, restY_, hero.z});
}

// A request made during a shake is dropped, not queued, whatever its strength: a strong shake does
// not replace a kick already playing.
void MainCameraManager::ShakePreset(int index) {
  if (isShake || !proCamera2DShake) return;
  isShake = true;
  if (!proCamera2DShake->Shake(index)) isShake = false;  // no such preset: nothing will complete
}

void MainCameraManager::ShakeCamLow() { ShakePreset(1); }
void MainCameraManager::ShakeCamHigh() { ShakePreset(0); }
void MainCameraManager::KickCamera() { ShakePreset(2); }
void MainCameraManager::SetShakeComleted() { isShake = false; }

void MainCameraManager::ChangeSizeOnBoss() {
  if (!cameraMain) return;
  engine::TweenOrthographicSize(*cameraMain, kBossSize, kBossZoomSeconds).SetEase(engine::Ease::Linear);
}

void BuildMainCamera(engine::GameObject& root) {
  root.name = KeyName::MainCamera;
  auto* camera = root.AddComponent<engine::Camera>();
  camera->orthographicSize = 5.5f;
  camera->backgroundColor = engine::Color::Rgb(0x1b2236);
  auto* controller = root.AddComponent<engine::CameraController>();
  controller->horizontalSmoothness = 0.12f;
  controller->verticalSmoothness = 0.25f;
  engine::ShakePreset strong{"Strong", {0.38f, 0.42f}, 0.45f, 22, 0.45f, 1.2f};
  engine::ShakePreset weak{"Weak", {0.14f, 0.2f}, 0.3f, 18, 0.3f, 0};
  engine::ShakePreset kick{"Kick", {0.09f, 0.05f}, 0.12f, 30, 0.12f, 0};
  // The order is the index the shake methods pass: 0 strong, 1 weak, 2 kick. Reordering the list
  // changes which shake each one plays.
  controller->shakePresets = {strong, weak, kick};
  root.AddComponent<MainCameraManager>();
}

void RegisterCameraTemplate(engine::App& app) {
  app.resources().Register(MainCameraManager::kTemplatePath, BuildMainCamera);
}

}  // namespace inkblade
