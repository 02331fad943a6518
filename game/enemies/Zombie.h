#pragma once
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyAnim.h"

namespace engine {
class App;
}

namespace inkblade {

class ZombieAnim;

// The plain walker: shuffles up with its arms out and clubs the hero.
class Zombie : public Enemy {
 public:
  engine::Ref<ZombieAnim> zombieAnim;

  void OnStart() override;

 protected:
  EnemyAnim* AnimHook() const override;
  void DeathExtras() override;
};

class ZombieAnim : public EnemyAnim {
 public:
  engine::Ref<Zombie> zombie;

 protected:
  Enemy* FindKind() override;
};

// Registers "Enemy/Zombie".
void RegisterZombieTemplate(engine::App& app);

}  // namespace inkblade
