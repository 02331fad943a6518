#pragma once
#include "engine/camera/CameraController.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace engine {
class App;
class GameObject;
}  // namespace engine

namespace inkblade {

// The fight camera's game side: follows the hero once the level starts, plays one shake at a
// time, and widens the view for a boss.
class MainCameraManager : public engine::Component {
 public:
  static inline const char* kTemplatePath = "Presentation/MainCamera";
  static constexpr float kFollowOffsetX = 1.0f;
  static constexpr float kFollowOffsetY = 1.8f;
  static constexpr float kBossSize = 6.5f;
  static constexpr float kBossZoomSeconds = 4.0f;
  // The camera aims at an anchor: the hero's x and the height he last stood at. A jump leaves
  // the view where it is, so the ground (and the lane the enemies walk) stays above the HUD's
  // buttons; the view follows at once when he drops below that height, and when he climbs more
  // than kClimbReach above it.
  static constexpr float kStandingSpeed = 0.05f;  // vertical speed below which he stands
  static constexpr float kClimbReach = 2.6f;

  engine::Ref<engine::CameraController> proCamera2D;
  engine::Ref<engine::CameraController> proCamera2DShake;  // the controller's shake presets
  engine::Ref<engine::GameObject> playerTarget;            // the hero's object (its transform)
  engine::Ref<engine::GameObject> anchor;                  // what the controller follows

  void FollowPlayer();
  void ShakeCamLow();
  void ShakeCamHigh();
  // The light kick of a heavy blow or a kill: preset 2, through the same one-at-a-time gate.
  void KickCamera();
  void SetShakeComleted();
  void ChangeSizeOnBoss();

  bool isShaking() const { return isShake; }
  engine::Camera* camera() const { return cameraMain.Get(); }

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  void MoveAnchor(bool snap);
  float restY_ = 0;
  void ShakePreset(int index);

  bool isShake = false;
  engine::Ref<engine::Camera> cameraMain;
};

// The fight camera: orthographic camera, controller with the strong (0) and weak (1) shake
// presets, and the manager. Registered as "Presentation/MainCamera".
void BuildMainCamera(engine::GameObject& root);
void RegisterCameraTemplate(engine::App& app);

}  // namespace inkblade
