#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"

namespace engine {

class Component;
class DrawList;
struct Affine2D;

// A posed skeleton with its tracks: what the world figure and the screen figure share.
class SkeletonFigure {
 public:
  void SetData(std::shared_ptr<const SkeletonData> data, const std::string& startAnimation, bool startLoop);
  bool hasData() const { return skeleton_.has_value(); }
  Skeleton& skeleton() { return *skeleton_; }
  const Skeleton& skeleton() const { return *skeleton_; }
  AnimationState& state() { return *state_; }

  bool SetSkin(std::string_view name) { return skeleton_ && skeleton_->SetSkin(name); }
  void SetSlotsToSetupPose() {
    if (skeleton_) skeleton_->SetSlotsToSetupPose();
  }
  bool SetAnimation(int track, std::string_view name, bool loop) {
    return state_ && state_->SetAnimation(track, name, loop);
  }
  bool AddAnimation(int track, std::string_view name, bool loop, float delay) {
    return state_ && state_->AddAnimation(track, name, loop, delay);
  }

  // Advances the tracks, poses the skeleton and sends this step's events to the owner's object
  // (and to onEvent). Handlers may destroy the owner or replace the data.
  void Update(Component& owner, float dt, const std::function<void(const AnimationEvent&)>& onEvent);
  void DrawAt(DrawList& list, const Affine2D& at, Color tint) const;

 private:
  std::optional<Skeleton> skeleton_;
  std::optional<AnimationState> state_;
};

}  // namespace engine
