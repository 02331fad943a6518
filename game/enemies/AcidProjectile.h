#pragma once
#include "engine/core/Ref.h"
#include "game/enemies/EnemyProjectile.h"

namespace engine {
class App;
class CircleCollider2D;
class ParticleSystem;
}  // namespace engine

namespace inkblade {

// The boss spider's spit: a blob that flies level, splashes on the hero, and seeps on through
// walls and floors, dissolving a few seconds after it first touched one.
class AcidProjectile : public EnemyProjectile {
 public:
  static constexpr float kDissolveAfterWorld = 4;
  static constexpr float kSplashLinger = 1.2f;  // the splash outlives the blob it came from

  engine::Ref<engine::CircleCollider2D> circleCollider2D;
  engine::Ref<engine::ParticleSystem> parExplosion;

  void Shot(bool _isLeft, float _atk) { BeginShot(_isLeft, _atk); }
  void ShotOnTarget();  // the hit on the hero: gone at once

 protected:
  void OnHitPlayer() override;
  void OnHitWorld() override;

 private:
  bool isDissolving = false;
};

// Registers "Enemy/AcidProjectile".
void RegisterAcidTemplate(engine::App& app);

}  // namespace inkblade
