/*
 * Joins a skeletal figure to the renderer and to the Animation subsystem, handing playback and
 * drawing to the figure it holds. Enabling registers it once, and Update then advances it by
 * scaled time.
 */
#include "engine/anim/SkeletonAnimation.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"

namespace engine {

void SkeletonAnimation::SetData(std::shared_ptr<const SkeletonData> data) {
  // startAnimation and startLoop are passed on here, so set them before this call.
  figure_.SetData(std::move(data), startAnimation, startLoop);
}

void SkeletonAnimation::OnEnable() {
  // Enabling again must not add this figure twice.
  if (registered_) return;
  if (auto* a = app().GetSubsystem<Animation>()) {
    a->Add(*this);
    registered_ = true;
  }
}

void SkeletonAnimation::Update(float dt) { figure_.Update(*this, dt * timeScale, onEvent); }

void SkeletonAnimation::Draw(DrawList& list) { DrawAt(list, {}); }

bool SkeletonAnimation::WorldBounds(Vector2& min, Vector2& max) const {
  Vector2 lo, hi;
  if (!hasData()) return false;
  if (!PoseBounds(skeleton(), lo, hi)) {
    min = {1e30f, 1e30f};  // nothing shown: a box nothing meets
    max = {-1e30f, -1e30f};
    return true;
  }
  LocalToWorldBounds(lo, hi, min, max);
  return true;
}

void SkeletonAnimation::DrawAt(DrawList& list, const Affine2D& at) const { figure_.DrawAt(list, at, color); }

}  // namespace engine
