#pragma once
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyAnim.h"

namespace engine {
class App;
}

namespace inkblade {

class GolemAnim;

// A slow stone giant: it marks the ground it is about to smash, then brings both fists down
// hard enough to shake the camera.
class Golem : public Enemy {
 public:
  engine::Ref<GolemAnim> golemAnim;
  engine::Ref<engine::GameObject> warningArea;

  void OnStart() override;

 protected:
  EnemyAnim* AnimHook() const override;
  void DeathExtras() override;
};

class GolemAnim : public EnemyAnim {
 public:
  engine::Ref<Golem> golem;
  void ActiveWarning();
  void DisableWarning();
  void OnCreate() override;

 protected:
  Enemy* FindKind() override;
};

// Registers "Enemy/Golem".
void RegisterGolemTemplate(engine::App& app);

}  // namespace inkblade
