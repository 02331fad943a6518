#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider2D;
}

namespace inkblade {

// What an enemy's shot shares: detached from the shooter at the shot, it flies toward the
// point its kind names at `speed` units per second with its trigger area on, and tells its
// kind when that area begins to meet the hero or a wall or floor. Nothing else stops it, so
// every shot is also removed kLifeTime seconds after it is created: a shot that misses must
// not fly on, or rest far away, for the rest of the level.
class EnemyProjectile : public engine::Component {
 public:
  // Longer than any flight across a stage; a real shot ends well before it.
  static constexpr float kLifeTime = 10;

  engine::Ref<engine::Collider2D> triggerArea;  // enabled only while flying
  bool isShot = false;
  bool isLeft = false;
  float speed = 0;

  // Stops the flight and switches the trigger area off; the kind decides when it goes.
  void EndShot();
  float Atk() const { return atk; }

  void OnStart() override;
  void OnUpdate() override;
  void OnTriggerBegin(engine::Collider2D& other) override;

 protected:
  // Detaches from the shooter, keeps the damage and direction, and starts the flight.
  void BeginShot(bool _isLeft, float _atk);
  // Where the flight heads this frame: one unit ahead on the level unless the kind aims.
  virtual engine::Vector3 FlightGoal() const;
  virtual void OnHitPlayer() {}
  virtual void OnHitWorld() {}
  // Posts DameToPlayer with the carried damage.
  void PostDamage();
  // EndShot and removal, now or after `seconds` of game time.
  void RemoveAfter(float seconds);

  float atk = 0;
};

}  // namespace inkblade
