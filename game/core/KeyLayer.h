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

  // Contact filters (Collider2D::contactLayers, contactGroup) of trigger areas that look only
  // for the hero. They sit on IgnoreRaycast so casts look through them, which would otherwise
  // let them meet every coin, enemy and sensor about. A coin's pick-up circle meets only the
  // hero's layer; an enemy's attack sensor also meets the hero's attack range, which sits on
  // IgnoreRaycast. Sharing a group, the seekers never meet one another.
  static constexpr int CoinPickupMeets = 1 << Player;
  static constexpr int EnemySensorMeets = (1 << Player) | (1 << IgnoreRaycast);
  // An enemy's shot, on IgnoreRaycast too, meets only the hero and the walls and floors.
  static constexpr int EnemyShotMeets = (1 << Player) | (1 << Default);
  static constexpr int HeroSeekers = -1;
};

// The collision matrix of a fight: enemies walk through each other and the hero; pick-ups'
// solid colliders meet only the world.
void SetUpFightCollisions(engine::Physics2D& physics);

}  // namespace inkblade
