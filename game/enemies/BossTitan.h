#pragma once
#include <string>

#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyAnim.h"

namespace engine {
class App;
class ParticleSystem;
}  // namespace engine

namespace inkblade {

class BossTitanAnim;

// The charging titan: it runs from wall to wall, twice as fast while it sees the hero, and every
// wall it crashes into stuns it: briefly after the first two, for 4 s after the third, when the
// hero gets a real opening. Its blows stun the hero too (BotHitPlayer).
class BossTitan : public Enemy {
 public:
  static constexpr float kShortStun = 0.25f;
  static constexpr float kLongStun = 4;
  static constexpr float kRemoveAfterDeath = 4;

  engine::Ref<BossTitanAnim> bossTitanAnim;
  engine::Ref<engine::GameObject> EffStun;
  engine::Ref<engine::GameObject> EffBossDead;
  engine::Ref<engine::ParticleSystem> parDirt;

  void Stun(bool isLong);
  void UnStun(bool isLong);

  void OnStart() override;
  void Attack() override;
  void Hit() override;
  void LineCastCheckFlip() override;
  void StopAttackCoroutine() override;
  void EnemyDie() override;

  int wallEnterNumberForTest() const { return wallEnterNumber; }

 protected:
  EnemyAnim* AnimHook() const override;
  engine::Routine AttackRoutine() override;

 private:
  int wallEnterNumber = 0;
};

// Runs or stands by "MoveAmount", holds "Stun" while "IsStunning" is set, and plays the rest on
// layer 1 as every hook.
class BossTitanAnim : public EnemyAnim {
 public:
  static inline const std::string kMoveAmount = "MoveAmount";
  static inline const std::string kIsStunning = "IsStunning";
  static constexpr float kRunning = 0.5f;

  engine::Ref<BossTitan> bossTitan;

  void Run(bool isRun);
  void Hit() { PlayState("Hit"); }
  void Stun();
  void UnStun();

  void OnStart() override;

 protected:
  Enemy* FindKind() override;
};

// Registers "Enemy/TitanBoss".
void RegisterBossTitanTemplate(engine::App& app);

}  // namespace inkblade
