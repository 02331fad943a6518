#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/anim/SkeletonFigure.h"
#include "engine/render/Renderer.h"

namespace engine {

// A skeletal figure in the world: its pose, its tracks, and drawing. Updated by the Animation
// subsystem; when an Animator on the same object drives it, the animator's states pose it and
// the tracks wait.
class SkeletonAnimation : public Renderer {
 public:
  void SetData(std::shared_ptr<const SkeletonData> data);
  bool hasData() const { return figure_.hasData(); }
  Skeleton& skeleton() { return figure_.skeleton(); }
  const Skeleton& skeleton() const { return figure_.skeleton(); }
  AnimationState& state() { return figure_.state(); }

  bool SetSkin(std::string_view name) { return figure_.SetSkin(name); }
  void SetSlotsToSetupPose() { figure_.SetSlotsToSetupPose(); }
  bool SetAnimation(int track, std::string_view name, bool loop) { return figure_.SetAnimation(track, name, loop); }
  bool AddAnimation(int track, std::string_view name, bool loop, float delay) {
    return figure_.AddAnimation(track, name, loop, delay);
  }

  std::string startAnimation;  // played on track 0 when the data is set
  bool startLoop = true;
  float timeScale = 1;
  bool unscaledTime = false;  // keeps moving while the game is paused (menu figures)
  std::function<void(const AnimationEvent&)> onEvent;

  void Update(float dt);
  void Draw(DrawList& list) override;
  bool WorldBounds(Vector2& min, Vector2& max) const override;
  // The same figure placed anywhere: a UI canvas calls this with its own transform.
  void DrawAt(DrawList& list, const Affine2D& at) const;

  // Set by an Animator that poses this figure from its states.
  void SetDrivenByAnimator(bool on) { driven_ = on; }
  bool drivenByAnimator() const { return driven_; }

  void OnEnable() override;

 private:
  SkeletonFigure figure_;
  bool driven_ = false;
  bool registered_ = false;
};

}  // namespace engine
