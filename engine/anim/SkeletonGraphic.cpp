/*
 * Adapts a shared skeletal figure to screen drawing, joining the Animation subsystem once and
 * scaling time and units on the way through.
 */
#include "engine/anim/SkeletonGraphic.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"

namespace engine {

void SkeletonGraphic::SetData(std::shared_ptr<const SkeletonData> data) {
  figure_.SetData(std::move(data), startAnimation, startLoop);
}

void SkeletonGraphic::OnEnable() {
  if (registered_) return;
  if (auto* a = app().GetSubsystem<Animation>()) {
    a->Add(*this);
    registered_ = true;
  }
}

void SkeletonGraphic::Update(float dt) { figure_.Update(*this, dt * timeScale, onEvent); }

void SkeletonGraphic::DrawScreen(DrawList& list, int, int) {
  if (!drawOnScreen) return;
  // Flipping negates only the x scale, mirroring about position; callers of DrawAt must put any
  // flip in their own transform.
  DrawAt(list, Affine2D::TRS(position, 0, {flipX ? -pixelsPerUnit : pixelsPerUnit, pixelsPerUnit}));
}

void SkeletonGraphic::DrawAt(DrawList& list, const Affine2D& at) const { figure_.DrawAt(list, at, color); }

}  // namespace engine
