#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace inkblade {

class Player;

// The ground sensor under the hero's feet: lands the hero while it touches "Ground" and
// lifts it off when the contact ends (also when the hero switches the sensor off to jump).
class PlayerColliderUnder : public engine::Component {
 public:
  engine::Ref<Player> player;

  void OnTriggerBegin(engine::Collider2D& other) override {}
  void OnTriggerKeep(engine::Collider2D& other) override;
  void OnTriggerEnd(engine::Collider2D& other) override;
};

}  // namespace inkblade
