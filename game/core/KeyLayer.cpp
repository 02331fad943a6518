/*
 * Turns off collisions between chosen layer pairs; a pair not named here, such as Pickup with
 * Default, keeps the setting it already had.
 */
#include "game/core/KeyLayer.h"

namespace inkblade {

void SetUpFightCollisions(engine::Physics2D& physics) {
  physics.IgnoreLayerCollision(KeyLayer::Enemy, KeyLayer::Enemy);
  physics.IgnoreLayerCollision(KeyLayer::Enemy, KeyLayer::Player);
  physics.IgnoreLayerCollision(KeyLayer::Pickup, KeyLayer::Enemy);
  physics.IgnoreLayerCollision(KeyLayer::Pickup, KeyLayer::Player);
  physics.IgnoreLayerCollision(KeyLayer::Pickup, KeyLayer::Pickup);
}

}  // namespace inkblade
