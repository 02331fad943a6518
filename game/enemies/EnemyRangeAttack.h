#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace inkblade {

class Enemy;

// The enemy's attack sensor: a trigger area in front of it that turns it toward the hero,
// starts attacks while the hero's body is inside and cancels them when it leaves.
class EnemyRangeAttack : public engine::Component {
 public:
  engine::Ref<Enemy> enemy;

  void OnTriggerKeep(engine::Collider2D& other) override;
  void OnTriggerEnd(engine::Collider2D& other) override;
};

}  // namespace inkblade
