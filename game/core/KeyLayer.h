#pragma once
#include "engine/physics/Physics2D.h"

namespace inkblade {

// The physics layers of a fight and the line-cast masks made from them. Objects, casts and the
// collision matrix name layers only through these fields.
struct KeyLayer {
  static constexpr int Default = 0;                                     // floors, walls, platforms
  static constexpr int IgnoreRaycast = engine::layers::kIgnoreRaycast;  // trigger areas
  static constexpr int Enemy = 8;
  static constexpr int Pickup = 9;  // coin bodies: they rest on the floor and touch nothing else
  static constexpr int Player = 10;

  // Line casts look through trigger areas: pick-ups, coins' pick-up circles, stage triggers, doors.
  static constexpr int DefaultCastMask = engine::layers::kDefaultRaycastLayers;
  // An enemy's look ahead for walls also skips coin bodies: nothing lying on the floor may turn
  // a walker around.
  static constexpr int ObstacleCastMask = ~((1 << Pickup) | (1 << IgnoreRaycast));
};

// The collision matrix of a fight: enemies walk through each other and the hero; pick-ups'
// solid colliders meet only the world.
void SetUpFightCollisions(engine::Physics2D& physics);

}  // namespace inkblade
