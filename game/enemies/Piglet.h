#pragma once
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyAnim.h"

namespace engine {
class App;
}

namespace inkblade {

class PigletAnim;

// A small, quick pig that curls up and rolls into the hero ("Enemy/Piglet"), or throws itself
// forward on its belly ("Enemy/PigletSlide").
class Piglet : public Enemy {
 public:
  engine::Ref<PigletAnim> pigletAnim;

  void OnStart() override;

 protected:
  EnemyAnim* AnimHook() const override;
  void DeathExtras() override;
};

class PigletAnim : public EnemyAnim {
 public:
  engine::Ref<Piglet> piglet;
  void PigRoll() { PlayState("Pigroll"); }
  void PigSlide() { PlayState("PigSlide"); }
  void PigSlideEnd() { PlayState("PigSlideEnd"); }
  void Idle() {}
  void Run() {}
  void OnCreate() override;

 protected:
  Enemy* FindKind() override;
};

// Registers "Enemy/Piglet" and "Enemy/PigletSlide".
void RegisterPigletTemplates(engine::App& app);

}  // namespace inkblade
