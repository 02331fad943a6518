#pragma once
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyAnim.h"

namespace engine {
class App;
class ParticleSystem;
}  // namespace engine

namespace inkblade {

class CreeperAnim;

// Creeps up silently; the first touch lights a fuse that turns it red and blows it up 1.7 s
// later, whatever the hero does meanwhile.
class Creeper : public Enemy {
 public:
  static constexpr float kFuseTime = 1.7f;

  engine::Ref<CreeperAnim> creeperAnim;
  engine::Ref<engine::ParticleSystem> parExplosion;
  engine::Ref<FigureMaterial> skinnedMesh;

  void OnStart() override;
  void Attack() override;  // the first one lights the fuse
  void Hit() override;
  void EnemyDie() override;
  void ChangeColor();
  void Explosion();

  bool isExplosionForTest() const { return isExplosion; }

 protected:
  EnemyAnim* AnimHook() const override;
  engine::Routine AttackRoutine() override;

 private:
  bool isExplosion = false;
  bool isBlown = false;  // has blown up and paid: in its last second it can die no more
};

class CreeperAnim : public EnemyAnim {
 public:
  engine::Ref<Creeper> creeper;

 protected:
  Enemy* FindKind() override;
};

// Registers "Enemy/Creeper".
void RegisterCreeperTemplate(engine::App& app);

}  // namespace inkblade
