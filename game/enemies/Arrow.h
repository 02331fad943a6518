#pragma once
#include "game/enemies/EnemyProjectile.h"

namespace engine {
class App;
class BoxCollider2D;
class ParticleSystem;
}  // namespace engine

namespace inkblade {

// The skeleton archer's arrow: a level flight trailing smoke, a hit on the hero that removes
// it at once, and a wall or floor it sticks in for a second.
class Arrow : public EnemyProjectile {
 public:
  static constexpr float kStuckTime = 1;

  engine::Ref<engine::BoxCollider2D> boxCollider2D;
  engine::Ref<engine::ParticleSystem> parSmoke;

  void Shot(bool _isLeft, float _atk);
  void ShotOnTarget();

 protected:
  void OnHitPlayer() override;
  void OnHitWorld() override;
};

// Registers "Enemy/Arrow", the template every skeleton shoots.
void RegisterArrowTemplate(engine::App& app);

}  // namespace inkblade
