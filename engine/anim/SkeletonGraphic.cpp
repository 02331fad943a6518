#include "engine/anim/SkeletonGraphic.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"

namespace engine {

void SkeletonGraphic::SetData(std::shared_ptr<const SkeletonData> data) {
  skeleton_.emplace(data);
  state_.emplace(data);
  if (!startAnimation.empty()) state_->SetAnimation(0, startAnimation, startLoop);
  state_->Apply(*skeleton_);
  skeleton_->UpdateWorldTransform();
}

void SkeletonGraphic::OnEnable() {
  if (registered_) return;
  if (auto* a = app().GetSubsystem<Animation>()) {
    a->Add(*this);
    registered_ = true;
  }
}

void SkeletonGraphic::Update(float dt) {
  if (!skeleton_) return;
  state_->Update(dt * timeScale);
  skeleton_->SetBonesToSetupPose();
  state_->Apply(*skeleton_);
  skeleton_->UpdateWorldTransform();
  if (state_->events().empty()) return;
  auto keep = skeleton_->sharedData();
  auto events = state_->events();
  Ref<SkeletonGraphic> self(this);
  for (const AnimationEvent* e : events) {
    if (!self) break;
    SendAnimationEvent(gameObject(), *e);
    if (self && onEvent) onEvent(*e);
  }
}

void SkeletonGraphic::DrawScreen(DrawList& list, int, int) {
  DrawAt(list, Affine2D::TRS(position, 0, {flipX ? -pixelsPerUnit : pixelsPerUnit, pixelsPerUnit}));
}

void SkeletonGraphic::DrawAt(DrawList& list, const Affine2D& at) const {
  if (!skeleton_) return;
  list.PushTint(color);
  DrawSkeleton(*skeleton_, list, at);
  list.PopTint();
}

}  // namespace engine
