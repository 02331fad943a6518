#include "engine/anim/SkeletonAnimation.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"

namespace engine {

void SkeletonAnimation::SetData(std::shared_ptr<const SkeletonData> data) {
  skeleton_.emplace(data);
  state_.emplace(data);
  if (!startAnimation.empty()) state_->SetAnimation(0, startAnimation, startLoop);
  state_->Apply(*skeleton_);
  skeleton_->UpdateWorldTransform();
}

void SkeletonAnimation::OnEnable() {
  if (registered_) return;
  if (auto* a = app().GetSubsystem<Animation>()) {
    a->Add(*this);
    registered_ = true;
  }
}

bool SkeletonAnimation::SetAnimation(int track, std::string_view name, bool loop) {
  return state_ && state_->SetAnimation(track, name, loop);
}

bool SkeletonAnimation::AddAnimation(int track, std::string_view name, bool loop, float delay) {
  return state_ && state_->AddAnimation(track, name, loop, delay);
}

void SkeletonAnimation::Update(float dt) {
  if (!skeleton_) return;
  state_->Update(dt * timeScale);
  skeleton_->SetBonesToSetupPose();
  state_->Apply(*skeleton_);
  skeleton_->UpdateWorldTransform();
  if (state_->events().empty()) return;
  auto keep = skeleton_->sharedData();  // callbacks may replace the data
  auto events = state_->events();
  Ref<SkeletonAnimation> self(this);
  for (const AnimationEvent* e : events) {
    if (!self) break;
    SendAnimationEvent(gameObject(), *e);
    if (self && onEvent) onEvent(*e);
  }
}

void SkeletonAnimation::Draw(DrawList& list) { DrawAt(list, {}); }

void SkeletonAnimation::DrawAt(DrawList& list, const Affine2D& at) const {
  if (!skeleton_) return;
  list.PushTint(color);
  DrawSkeleton(*skeleton_, list, at);
  list.PopTint();
}

}  // namespace engine
