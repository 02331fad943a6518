#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace engine {

class Camera;
class GameObject;
class Transform;

struct CameraTarget {
  Ref<GameObject> target;  // its transform is followed; gone targets drop out
  float horizontalInfluence = 1;
  float verticalInfluence = 1;
  Vector2 offset{};    // the camera aims this far from the target
  float duration = 0;  // seconds over which the target's pull grows to full
  float elapsed = 0;
};

struct ShakePreset {
  std::string name;
  Vector2 strength{0.3f, 0.3f};  // peak offset, world units
  float duration = 0.4f;
  float vibration = 18;      // swings per second
  float randomness = 0.35f;  // 0: back and forth on one line, 1: any direction
  float roll = 0;            // peak turn, degrees
};

// Moves its object's camera after its targets: weighted by influence per axis, eased in over
// each target's duration, smoothed, kept inside optional bounds; plays shake presets on top.
// Runs in late update, after everything it follows has moved. Anything else may still move the
// camera directly: the controller carries on from wherever it was put.
class CameraController : public Component {
 public:
  void AddCameraTarget(Transform& target, float horizontalInfluence = 1, float verticalInfluence = 1,
                       float duration = 0, Vector2 offset = {});
  bool RemoveCameraTarget(Transform& target);
  void RemoveAllCameraTargets() { targets_.clear(); }
  const std::vector<CameraTarget>& targets() const { return targets_; }

  bool followHorizontal = true;
  bool followVertical = true;
  float horizontalSmoothness = 0.15f;  // seconds to close most of the gap; 0 snaps
  float verticalSmoothness = 0.15f;
  Vector2 overallOffset{};

  void SetBounds(Vector2 min, Vector2 max);
  void ClearBounds() { useBounds_ = false; }
  bool hasBounds() const { return useBounds_; }

  std::vector<ShakePreset> shakePresets;
  bool Shake(int presetIndex);
  bool Shake(std::string_view presetName);
  void Shake(const ShakePreset& preset);
  void StopShaking();  // ends every shake at once, reporting completion
  bool isShaking() const { return !shakes_.empty(); }
  Vector2 shakeOffset() const { return shakeOffset_; }
  // Called each time the camera stops shaking (the last running shake ends).
  std::function<void()> onShakeCompleted;

  bool unscaledTime = false;

  void CenterOnTargets();  // jump to the framing at once
  void Step(float dt);
  void OnCreate() override;
  void OnLateUpdate() override;

 private:
  struct ActiveShake {
    ShakePreset preset;
    float elapsed = 0;
    Vector2 from{}, to{};
    float swing = 0;  // 0..1 through the current swing
    float angle = 0;  // direction of the last swing
  };
  bool Aim(Vector2 current, Vector2& out);
  Vector2 Clamp(Vector2 p) const;
  void AdvanceShakes(float dt);
  Vector2 NextSwing(ActiveShake& s);

  std::vector<CameraTarget> targets_;
  std::vector<ActiveShake> shakes_;
  Vector2 shakeOffset_{};
  float shakeRoll_ = 0;
  Vector2 rest_{};
  bool useBounds_ = false;
  Vector2 boundsMin_{}, boundsMax_{};
  Random random_;
};

}  // namespace engine
