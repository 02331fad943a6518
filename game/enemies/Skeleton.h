#pragma once
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyAnim.h"

namespace engine {
class App;
}

namespace inkblade {

class SkeletonAnim;

// A bony archer: it stops where it sees the hero in range and shoots arrows, one per draw of
// its bow; the arrow, not the skeleton, carries the damage.
class Skeleton : public Enemy {
 public:
  engine::Ref<SkeletonAnim> skeletonAnim;
  engine::Ref<engine::GameObject> ArrowPoint;
  engine::TemplatePtr arrow;

  void Attack() override;
  void StopAttackCoroutine() override;
  void SpawnArrow(bool _isLeft, float _atk);

 protected:
  EnemyAnim* AnimHook() const override;
  engine::Routine AttackRoutine() override;
};

class SkeletonAnim : public EnemyAnim {
 public:
  static inline const std::string kMoveAmount = "MoveAmount";
  static constexpr float kRunAmount = 0.5f;

  engine::Ref<Skeleton> skeleton;

  void Run(bool isRun);

 protected:
  Enemy* FindKind() override;
};

// Registers "Enemy/Arrow" and "Enemy/Skeleton".
void RegisterSkeletonTemplate(engine::App& app);

}  // namespace inkblade
