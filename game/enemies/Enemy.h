#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "game/enemies/EnemyType.h"

namespace engine {
class Rigidbody2D;
class ParticleSystem;
}  // namespace engine

namespace inkblade {

class EnemyAnim;
class HealthBar;

// What every enemy shares: the spawner's figures, facing, the three line casts, walking, the
// hand-over of attacks to the kind's routine "_Attack", damage, death and removal, and the
// reaction to the hero's death and revival. A kind names its animation hook, and replaces the
// attack routine or adds death extras only where it differs; the hook is stunned by every hit
// and plays the death.
class Enemy : public engine::Component {
 public:
  static inline const std::string kAttackRoutine = "_Attack";
  // Frame numbers on which the checks run: every enemy runs them on the same frames.
  static constexpr int kFlipCheckEvery = 5;
  static constexpr int kTargetCheckEvery = 10;
  static constexpr float kTurnSlack = 0.35f;
  // Walkers keep this far (centre to centre) behind another enemy ahead of them on their lane
  // that walks their way or stands attacking, so a stage's enemies queue rather than pile up.
  static constexpr float kSeparation = 1.1f;
  static constexpr float kLaneHeight = 1.0f;
  static constexpr float kTieSlack = 1e-3f;

  EnemyType enemyType = EnemyType::Melee;
  float hp = 0;
  float starthp = 0;
  float atk = 0;
  float startatk = 0;
  bool seeTarget = false;
  float speed = 0;
  float speedAtk = 0;
  float t = 0;
  engine::Ref<engine::GameObject> startPoint;
  engine::Ref<engine::GameObject> endPoint;
  engine::Ref<engine::GameObject> flipPoint;
  engine::Ref<engine::GameObject> startmovePoint;
  engine::Ref<engine::GameObject> endmovePoint;
  bool isFaceLeft = false;
  bool isdie = false;
  bool isReadyAttack = false;
  bool isSendDame = false;
  bool isPlayerDie = false;
  engine::Ref<engine::Rigidbody2D> enemyrigid;
  engine::Ref<engine::ParticleSystem> parHit;
  engine::TemplatePtr coinPfb;
  engine::Ref<HealthBar> healthBar;
  engine::Ref<engine::GameObject> target;
  bool isStun = false;
  bool isBoss = false;

  void SetUpData(float _hp, float _atk, float _speed, float _speedAtk);
  void ChangeHp(float dame);
  void Flip();
  void FlipToTarget(bool isUse);
  void FlipHealthBar();
  void HealBarControl(bool isActive, float dame);
  void ContinueAttackOnHit();
  void SpawnCoin();

  virtual void Hit();
  virtual void EnemyDie();
  virtual void DestroyEnemy();
  virtual void LineCastFindTarget();
  virtual void LineCastCheckFlip();
  virtual void LineCastGround();
  virtual void Move();
  virtual void Attack();
  virtual void PlayerDie();
  virtual void OnPlayerRevival();
  virtual void StopAttackCoroutine();  // stops "_Attack"; a bare enemy never starts one
  // How far this walker may go forward before it comes within kSeparation of the enemy it
  // queues behind; unlimited (a large number) with nobody ahead.
  float RoomAhead() const;

  void OnStart() override;   // the first-frame set-up; kinds call the base first
  void OnUpdate() override;  // the per-frame step

 protected:
  // The kind's animation hook; a bare enemy has none, and so no attack routine either.
  virtual EnemyAnim* AnimHook() const { return nullptr; }
  // What Attack starts under "_Attack": the melee swing on the kind's hook unless replaced; an
  // invalid routine starts nothing.
  virtual engine::Routine AttackRoutine();
  // What a kind adds after the base death and its hook's "Dead".
  virtual void DeathExtras() {}
  // The hit follow-up: gives up a swing whose hit frame never came.
  void GiveUpSwing();
  bool isHealthBarShowing = false;

 public:
  // Whether this kind walks the ground lane and so queues; a flyer does not.
  virtual bool WalksLane() const { return true; }
};

}  // namespace inkblade
