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

 protected:
  EnemyAnim* AnimHook() const override;
  void DeathExtras() override;
};

class EndermanAnim : public EnemyAnim {
 public:
  engine::Ref<Enderman> enderman;
  void LazerStart() { PlayState("EndermanLaser"); }
  void LazerEnd() { PlayState("EndermanLaserEnd"); }
  void OnCreate() override;

 protected:
  Enemy* FindKind() override;
};

// Registers "Enemy/Enderman".
void RegisterEndermanTemplate(engine::App& app);

}  // namespace inkblade
