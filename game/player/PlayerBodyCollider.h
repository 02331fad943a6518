#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider2D;
}

namespace inkblade {

class Player;

// The hero's body: what enemies, projectiles, coins and doors touch (tag "Player"), and where
// weapon and healing pickups are taken, each after a rewarded video.
class PlayerBodyCollider : public engine::Component {
 public:
  engine::Ref<Player> player;

  void OnPreRevival();
  void OnRevival();
  void Healing();
  void SetWeapon();

  void OnCollisionBegin(const engine::Collision2D& collision) override {}
  void OnCollisionEnd(const engine::Collision2D& collision) override {}
  void OnTriggerBegin(engine::Collider2D& other) override;

  engine::Collider2D* RememberedPickup() const { return _collider2D.Get(); }

 private:
  void WatchForPickup(std::function<void()> complete);  // the rewarded video that pays for it

  engine::Ref<engine::Collider2D> _collider2D;
};

}  // namespace inkblade
