#pragma once
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyAnim.h"

namespace engine {
class App;
class ParticleSystem;
}  // namespace engine

namespace inkblade {

class EndermanAnim;

// A tall, thin shadow trailing purple dust, that stares the hero down with a beam from its eyes.
class Enderman : public Enemy {
 public:
  engine::Ref<EndermanAnim> endermanAnim;
  engine::Ref<engine::ParticleSystem> parDust;

  void Attack() override;
  void Hit() override;
  void StopAttackCoroutine() override;
  void EnemyDie() override;
};

class EndermanAnim : public EnemyAnim {
 public:
  engine::Ref<Enderman> enderman;
  void SendDamage() override;
  void LazerStart() { PlayState("EndermanLaser"); }
  void LazerEnd() { PlayState("EndermanLaserEnd"); }
  void OnCreate() override;

 protected:
  Enemy* FindKind() override;
};

// Registers "Enemy/Enderman".
void RegisterEndermanTemplate(engine::App& app);

}  // namespace inkblade
