#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"

namespace engine {

class Animator;
class SkeletonAnimation;
class SkeletonGraphic;

// Runs the animators, then the skeletal figures they do not drive (world and screen), in the animation phase of
// the frame (after routines resume). Components join when first enabled.
class Animation : public Subsystem {
 public:
  void Add(Animator& a);
  void Add(SkeletonAnimation& s);
  void Add(SkeletonGraphic& g);
  void OnAnimation(App& app, float dt) override;
  size_t animatorCount() const { return animators_.size(); }

 private:
  std::vector<Ref<Animator>> animators_;
  std::vector<Ref<SkeletonAnimation>> skeletons_;
  std::vector<Ref<SkeletonGraphic>> graphics_;
};

}  // namespace engine
