/*
 * Keeps a skeleton's pose and its animation tracks in step: loading data builds both, and each
 * update advances the tracks, poses the bones, then sends out events. Drawing reads the pose last
 * computed.
 */
#include "engine/anim/SkeletonFigure.h"

#include "engine/anim/AnimationEvents.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"

namespace engine {

void SkeletonFigure::SetData(std::shared_ptr<const SkeletonData> data, const std::string& startAnimation,
                             bool startLoop) {
  skeleton_.emplace(data);
  state_.emplace(data);
  if (!startAnimation.empty()) state_->SetAnimation(0, startAnimation, startLoop);
  // Posing here lets the figure be drawn before its first Update.
  state_->Apply(*skeleton_);
  skeleton_->UpdateWorldTransform();
}

void SkeletonFigure::Update(Component& owner, float dt, const std::function<void(const AnimationEvent&)>& onEvent) {
  if (!skeleton_) return;
  state_->Update(dt);
  skeleton_->SetBonesToSetupPose();
  state_->Apply(*skeleton_);
  skeleton_->UpdateWorldTransform();
  if (state_->events().empty()) return;
  auto keep = skeleton_->sharedData();  // callbacks may replace the data
  auto events = state_->events();
  // A handler may destroy the owner, and onEvent may be its member, so self is tested before each
  // use of either.
  Ref<Component> self(&owner);
  for (const AnimationEvent* e : events) {
    if (!self) break;
    SendAnimationEvent(owner.gameObject(), *e);
    if (self && onEvent) onEvent(*e);
  }
}

void SkeletonFigure::DrawAt(DrawList& list, const Affine2D& at, Color tint) const {
  if (!skeleton_) return;
  list.PushTint(tint);
  DrawSkeleton(*skeleton_, list, at);
  list.PopTint();
}

}  // namespace engine
