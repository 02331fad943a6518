#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace inkblade {

// The bar above an enemy: the front bar drops at once, the trailing bar follows after a beat so
// the player sees how much a blow took.
class HealthBar : public engine::Component {
 public:
  static constexpr float kTrailDelay = 0.4f;
  static constexpr float kTrailDuration = 0.6f;

  engine::Ref<engine::GameObject> hpbar1;
  engine::Ref<engine::GameObject> hpbar2;

  void MinusHP(float percent);
};

// Builds the bar's parts (frame, trailing bar, front bar) under `root` and wires them into a new
// HealthBar on it. Width and height are in world units; under a mirrored parent the bar
// drains toward its left end on screen.
HealthBar* BuildHealthBar(engine::GameObject& root, float width, float height);

}  // namespace inkblade
