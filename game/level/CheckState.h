#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace inkblade {

class LevelControl;

// A stage's trigger area: the hero walking in starts the stage, once.
class CheckState : public engine::Component {
 public:
  engine::Ref<LevelControl> levelControl;
  bool isCheck = false;

  void OnTriggerBegin(engine::Collider2D& other) override;
};

}  // namespace inkblade
