#pragma once
#include "engine/anim/Easing.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace inkblade {

enum class TypeTween : int { move = 0, scale = 1 };

// Each time its element is switched on, slides it in from `start` or grows it in from nothing:
// the laid-out position or scale is where the animation ends.
class TweenControl : public engine::Component {
 public:
  TypeTween type = TypeTween::scale;
  float time = 0.35f;
  float delayTime = 0;
  engine::Ease ease = engine::Ease::OutBack;
  engine::Vector3 start{};
  engine::Vector3 end{};

  void OnEnable() override;
  void _DoMove();

 private:
  // The laid-out position or scale, taken the first time the element is switched on: a panel
  // reopened in the middle of its animation must still end where it was laid out.
  bool hasLaidOut_ = false;
  engine::Vector3 laidOut_{};
};

}  // namespace inkblade
