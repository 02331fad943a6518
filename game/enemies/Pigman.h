#pragma once
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyAnim.h"

namespace engine {
class App;
}

namespace inkblade {

class PigmanAnim;

// A pig warrior with a sword. Its blows come from the clip: every `SendDamage` of the swing
// strikes, so its double slash hits twice.
class Pigman : public Enemy {
 public:
  engine::Ref<PigmanAnim> pigmanAnim;

  void SendDame();

 protected:
  EnemyAnim* AnimHook() const override;
  engine::Routine AttackRoutine() override;
};

class PigmanAnim : public EnemyAnim {
 public:
  engine::Ref<Pigman> pigman;
  void SendDamage() override;

 protected:
  Enemy* FindKind() override;
};

// Registers "Enemy/Pigman".
void RegisterPigmanTemplate(engine::App& app);

}  // namespace inkblade
