#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/enemies/EnemyProjectile.h"

namespace engine {
class App;
class CircleCollider2D;
class ParticleSystem;
}  // namespace engine

namespace inkblade {

// The point an aimed shot from `from` flies to: on the line through the hero at `hero`, kFarReach
// units past the hero's x in the shooter's facing. A hero straight above or below the fire point
// has no such line, so the shot flies straight at the hero and on past for the same reach.
engine::Vector3 FireballFarPoint(engine::Vector3 from, engine::Vector3 hero, bool isLeft);

// The ghost's shot: aimed along the line to the hero and on past it, it bursts on the hero, a
// wall or the floor and is gone a moment later.
class Fireball : public EnemyProjectile {
 public:
  static constexpr float kFarReach = 100;
  static constexpr float kBurstTime = 0.1f;  // it flies on this long after it bursts
  static constexpr float kBlastTime = 1.0f;  // the blast lingers after the ball is gone

  engine::Ref<engine::CircleCollider2D> circleCollider2D;
  engine::Ref<engine::ParticleSystem> parExplosion;
  engine::Vector3 targetPos;

  void Shot(bool _isLeft, float _atk, engine::Vector3 _targetPos);
  void ShotOnTarget();

 protected:
  engine::Vector3 FlightGoal() const override { return targetPos; }
  void OnHitPlayer() override;
  void OnHitWorld() override;

 private:
  void Burst();
};

// Registers "Enemy/Fireball", the ghost's shot.
void RegisterFireballTemplate(engine::App& app);

}  // namespace inkblade
