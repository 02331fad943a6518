#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/render/Renderer.h"

namespace engine {

// A skeletal figure in the world: its pose, its tracks, and drawing. Updated by the Animation
// subsystem; when an Animator on the same object drives it, the animator's states pose it and
// the tracks wait.
class SkeletonAnimation : public Renderer {
 public:
  void SetData(std::shared_ptr<const SkeletonData> data);
  bool hasData() const { return skeleton_.has_value(); }
  Skeleton& skeleton() { return *skeleton_; }
  const Skeleton& skeleton() const { return *skeleton_; }
  AnimationState& state() { return *state_; }

  bool SetSkin(std::string_view name) { return skeleton_ && skeleton_->SetSkin(name); }
  void SetSlotsToSetupPose() { if (skeleton_) skeleton_->SetSlotsToSetupPose(); }
  bool SetAnimation(int track, std::string_view name, bool loop);
  bool AddAnimation(int track, std::string_view name, bool loop, float delay);

  std::string startAnimation;  // played on track 0 when the data is set
  bool startLoop = true;
  float timeScale = 1;
  bool unscaledTime = false;   // keeps moving while the game is paused (menu figures)
  std::function<void(const AnimationEvent&)> onEvent;

  void Update(float dt);
  void Draw(DrawList& list) override;
  // The same figure placed anywhere: a UI canvas calls this with its own transform.
  void DrawAt(DrawList& list, const Affine2D& at) const;

  // Set by an Animator that poses this figure from its states.
  void SetDrivenByAnimator(bool on) { driven_ = on; }
  bool drivenByAnimator() const { return driven_; }

  void OnEnable() override;

 private:
  std::optional<Skeleton> skeleton_;
  std::optional<AnimationState> state_;
  bool driven_ = false;
  bool registered_ = false;
};

}  // namespace engine
