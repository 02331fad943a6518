/*
 * Steers a camera to the weighted average of its targets, holds it inside optional bounds and lays
 * shakes on top. Each late update subtracts the previous shake from the transform to recover the
 * framing position, then aims, eases, clamps, advances the shakes and writes the sum back. The
 * transform therefore contains shakeOffset_ and shakeRoll_ between frames, and those fields must
 * match what was last applied or the camera drifts. Clamping comes before the shake, so a shake
 * may carry the view past the bounds.
 */
#include "engine/camera/CameraController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

// `smoothness` is a time constant in seconds: after that long, about 63 % of the gap is closed,
// however many frames it took.
float Follow(float current, float target, float smoothness, float dt) {
  if (smoothness <= 0) return target;
  return current + (target - current) * (1 - std::exp(-dt / smoothness));  // frame-rate independent
}

// The slope is 0 at both ends, so one swing passes into the next without a jerk.
float Smooth(float t) { return t * t * (3 - 2 * t); }

}  // namespace

// Gives the shakes their own generator, so they take just one number from the app's stream.
void CameraController::OnCreate() { random_.Seed(app().random().NextU64()); }

void CameraController::AddCameraTarget(Transform& target, float horizontalInfluence, float verticalInfluence,
                                       float duration, Vector2 offset) {
  rest_ = transform().position().xy() - shakeOffset_;  // a target easing in pulls from here
  targets_.push_back({Ref<GameObject>(&target.gameObject()), horizontalInfluence, verticalInfluence, offset,
                      std::max(0.0f, duration), 0});
}

bool CameraController::RemoveCameraTarget(Transform& target) {
  // Removes every entry for the object, since adding it twice stores two.
  auto n = std::erase_if(targets_, [&](const CameraTarget& t) { return t.target.Get() == &target.gameObject(); });
  return n > 0;
}

void CameraController::SetBounds(Vector2 min, Vector2 max) {
  boundsMin_ = {std::min(min.x, max.x), std::min(min.y, max.y)};
  boundsMax_ = {std::max(min.x, max.x), std::max(min.y, max.y)};
  useBounds_ = true;
}

bool CameraController::Aim(Vector2 current, Vector2& out) {
  // Drops targets whose object is gone, so the loop below can dereference the rest.
  std::erase_if(targets_, [](const CameraTarget& t) { return !t.target; });
  if (targets_.empty()) return false;
  float wx = 0, wy = 0;
  Vector2 sum{};
  for (auto& t : targets_) {
    float ramp = t.duration > 0 ? std::min(1.0f, t.elapsed / t.duration) : 1.0f;
    // Where the target is drawn, so a body drawn between physics steps does not shiver on screen.
    Vector2 p = t.target->transform().drawPosition(app().time().fixedAlpha).xy() + t.offset;
    sum.x += p.x * t.horizontalInfluence * ramp;
    sum.y += p.y * t.verticalInfluence * ramp;
    wx += t.horizontalInfluence * ramp;
    wy += t.verticalInfluence * ramp;
  }
  // Total pull below 1 leaves the camera part of the way from where it rested.
  auto axis = [](float s, float w, float rest, float cur) {
    if (w <= 1e-6f) return cur;
    float avg = s / w;
    // With rest 0 and one target at 10 with influence 0.5, the sum is 5, the average 10 and the
    // result 5. A ramp works the same way: a quarter into its duration, a target of influence 1
    // pulls a quarter of the way.
    return w >= 1 ? avg : rest + (avg - rest) * w;
  };
  out = {axis(sum.x, wx, rest_.x, current.x), axis(sum.y, wy, rest_.y, current.y)};
  out += overallOffset;
  return true;
}

Vector2 CameraController::Clamp(Vector2 p) const {
  if (!useBounds_) return p;
  float hh = 0, hw = 0;
  if (const auto* cam = gameObject().GetComponent<Camera>()) {
    hh = cam->orthographicSize;
    hw = cam->halfWidth();
  }
  auto clampAxis = [](float v, float lo, float hi, float half) {
    if (hi - lo <= 2 * half) return (lo + hi) / 2;  // bounds smaller than the view: centre on them
    // Keeps the view's edges inside, not just its centre: bounds 0..20 with a half-width of 8
    // allow 8..12, while bounds 0..10 are too small and give 5. Without a Camera the half sizes
    // are 0.
    return math::Clamp(v, lo + half, hi - half);
  };
  return {clampAxis(p.x, boundsMin_.x, boundsMax_.x, hw), clampAxis(p.y, boundsMin_.y, boundsMax_.y, hh)};
}

// Jumps straight to the aim: the ramps are set to finished, smoothing and the follow switches are
// not consulted, and a running shake keeps its offset.
void CameraController::CenterOnTargets() {
  Vector2 base = transform().position().xy() - shakeOffset_;
  for (auto& t : targets_) t.elapsed = t.duration;
  Vector2 aim;
  if (Aim(base, aim)) base = aim;
  base = Clamp(base);
  Vector3 p = transform().position();
  transform().SetPosition({base.x + shakeOffset_.x, base.y + shakeOffset_.y, p.z});
}

void CameraController::Step(float dt) {
  Transform& tr = transform();
  Vector3 now = tr.position();
  // Recover the framing position from the transform, so direct moves by others are kept.
  Vector2 base = now.xy() - shakeOffset_;
  for (auto& t : targets_) t.elapsed += dt;
  Vector2 aim;
  if (Aim(base, aim)) {
    if (followHorizontal) base.x = Follow(base.x, aim.x, horizontalSmoothness, dt);
    if (followVertical) base.y = Follow(base.y, aim.y, verticalSmoothness, dt);
  }
  base = Clamp(base);
  float oldRoll = shakeRoll_;
  AdvanceShakes(dt);
  tr.SetPosition({base.x + shakeOffset_.x, base.y + shakeOffset_.y, now.z});
  // Swaps the old roll for the new one, so rotation set by others is kept. Testing oldRoll matters
  // on the frame where the last shake ends and its roll must still come off.
  if (oldRoll != 0 || shakeRoll_ != 0) tr.SetRotation(tr.rotation() - oldRoll + shakeRoll_);
}

void CameraController::OnLateUpdate() {
  const Time& t = app().time();
  Step(unscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

// ---- shakes ----

bool CameraController::Shake(int presetIndex) {
  if (presetIndex < 0 || static_cast<size_t>(presetIndex) >= shakePresets.size()) {
    LogWarn("camera shake preset " + std::to_string(presetIndex) + " does not exist");
    return false;
  }
  Shake(shakePresets[static_cast<size_t>(presetIndex)]);
  return true;
}

bool CameraController::Shake(std::string_view presetName) {
  for (size_t i = 0; i < shakePresets.size(); ++i)
    if (shakePresets[i].name == presetName) return Shake(static_cast<int>(i));
  LogWarn("camera shake preset '" + std::string(presetName) + "' does not exist");
  return false;
}

void CameraController::Shake(const ShakePreset& preset) {
  ActiveShake s;
  s.preset = preset;
  s.angle = random_.Range(0.0f, 360.0f);
  // The first swing starts from the centre, so the shake begins without a jump.
  s.from = {};
  s.to = NextSwing(s);
  shakes_.push_back(s);
}

Vector2 CameraController::NextSwing(ActiveShake& s) {
  // Mostly reverse direction each swing, so it reads as a jolt rather than a drift.
  float spread = 180 * s.preset.randomness;
  // A randomness of 0 turns exactly around, 0.5 stays within 90 degrees of that, and 1 allows any
  // direction.
  s.angle += 180 + random_.Range(-spread, spread);
  float r = s.angle * math::Deg2Rad;
  float reach = random_.Range(0.6f, 1.0f);
  return {std::cos(r) * reach, std::sin(r) * reach};
}

void CameraController::AdvanceShakes(float dt) {
  bool had = !shakes_.empty();
  // Rebuilt from zero on each call, because overlapping shakes add up.
  shakeOffset_ = {};
  shakeRoll_ = 0;
  for (auto& s : shakes_) {
    s.elapsed += dt;
    float vib = std::max(1.0f, s.preset.vibration);
    s.swing += dt * vib;
    // A long frame can span several swings: vibration 20 with dt 0.1 moves on by 2.
    while (s.swing >= 1) {
      s.swing -= 1;
      s.from = s.to;
      s.to = NextSwing(s);
    }
    float life = s.preset.duration > 0 ? math::Clamp01(s.elapsed / s.preset.duration) : 1.0f;
    // Fades by the square: halfway through its duration a shake has a quarter of its strength.
    float envelope = (1 - life) * (1 - life);
    Vector2 unit = s.from + (s.to - s.from) * Smooth(s.swing);
    shakeOffset_ += Vector2{unit.x * s.preset.strength.x, unit.y * s.preset.strength.y} * envelope;
    shakeRoll_ += s.preset.roll * envelope * unit.x;
  }
  std::erase_if(shakes_, [](const ActiveShake& s) { return s.elapsed >= s.preset.duration; });
  // Fires once when the last of the shakes ends, not for each one; `had` keeps it quiet on idle
  // frames.
  if (had && shakes_.empty()) {
    shakeOffset_ = {};
    shakeRoll_ = 0;
    // Called through a copy, so the callback may replace onShakeCompleted while it runs.
    if (auto cb = onShakeCompleted) cb();
  }
}

void CameraController::StopShaking() {
  if (shakes_.empty()) return;
  Transform& tr = transform();
  Vector3 p = tr.position();
  // The offset and roll must come off the transform before the fields are cleared, or the next
  // Step would take them for part of the framing.
  tr.SetPosition({p.x - shakeOffset_.x, p.y - shakeOffset_.y, p.z});
  if (shakeRoll_ != 0) tr.SetRotation(tr.rotation() - shakeRoll_);
  shakes_.clear();
  shakeOffset_ = {};
  shakeRoll_ = 0;
  if (auto cb = onShakeCompleted) cb();
}

}  // namespace engine
