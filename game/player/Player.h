/*
 * Declares the hero component, whose state is deliberately open to its helpers. The ground sensor
 * writes onGround and jumpStep, the animation component sets isEndAnim and triggers the strike,
 * and the body collider sets weaponType before calling LoadWeapon. OnStart has to run before the
 * hero can act, since the control flags start out false.
 */
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "game/player/WeaponType.h"

namespace engine {
class Rigidbody2D;
class ParticleSystem;
class SkeletonAnimation;
}  // namespace engine

namespace inkblade {

class DataPlayer;
class DataSkins;
class Enemy;
class PlayerAnimation;
class PlayerBodyCollider;
class PlayerRangeAttack;
class PlayerColliderUnder;

// The hero: running, facing, two jumps, the dash (this file's .cpp), the attack half
// (PlayerCombat.cpp) and the health half (PlayerHealth.cpp). Lives on the object "Player".
class Player : public engine::Component {
 public:
  static constexpr float kJumpImpulse = 13;
  static constexpr float kDashSpeed = 25;
  static constexpr float kDashTime = 0.2f;
  static constexpr float kDashCoolDown = 0.2f;
  static constexpr float kFallSpeed = -0.05f;
  // Seconds between two attacks after which the combo starts over.
  static constexpr float kComboTimeOut = 3;
  // Seconds after an attack begins at which the idle clip is checked, to free an attack whose end
  // was missed.
  static constexpr float kAttackCheckDelay = 0.8f;
  // Multiplies the current attack: 10 strikes for 14 with the sword, and a bolt carries 11.
  static constexpr float kSwordFactor = 1.4f;
  static constexpr float kCrossBowFactor = 1.1f;
  static constexpr float kHitRecovery = 0.3f;
  static constexpr float kStunRecovery = 1;
  static constexpr float kLoseDelay = 2;
  static constexpr float kRevivalRise = 3;
  static constexpr float kTimeSlack = 1e-4f;

  // Borrowed, not owned. Both tables may stay null, and LoadDataPlayer tests them before use.
  const DataPlayer* dataPlayer = nullptr;
  const DataSkins* dataSkins = nullptr;
  engine::Ref<PlayerAnimation> playerAnimation;
  engine::Ref<engine::SkeletonAnimation> skeletonMecanim;
  WeaponType weaponType = WeaponType::NoWeapon;
  float totalAtk = 0;
  float currentAtk = 0;
  float totalHp = 0;
  float currentHp = 0;
  // Used by Move only when movebyphysics is set; otherwise curSpeed gives the pace.
  engine::Vector2 velocity{};
  float speed = 0;
  // Copied from speed in OnStart; Move reads this one, so a later change to speed alone has no
  // effect on it.
  float curSpeed = 0;
  engine::Ref<engine::Rigidbody2D> _rigidbody;
  float horizontalInput = 0;
  float verticalInput = 0;
  // Written by the ground sensor, so it lags until the sensor reports contact or its end.
  bool onGround = false;
  bool isDie = false;
  bool isHit = false;
  bool isFalling = false;
  bool isRunning = false;
  bool isDashing = false;
  bool isFaceLeft = false;
  // False from the start of an attack until its end callback or the idle check; meanwhile Move and
  // Attack refuse.
  bool isEndAnim = false;
  bool isCanControl = false;
  // The step the next attack plays, from 1 to 3 once OnStart has run.
  int atkCombo = 0;
  // Jumps spent since the last ground contact.
  int jumpStep = 0;
  bool movebyphysics = false;
  bool isRevival = false;
  engine::Ref<engine::ParticleSystem> parDie;
  engine::Ref<engine::ParticleSystem> parHurt;
  engine::Ref<engine::ParticleSystem> parDash;
  // The front entry is the crossbow's target; sorting moves a boss from the front to the back.
  std::vector<engine::Ref<Enemy>> enemies;
  engine::Ref<PlayerBodyCollider> playerBodyCollider;
  engine::Ref<PlayerRangeAttack> playerRangeAttack;
  // The type is qualified because the member has the same name and hides it inside the class.
  engine::Ref<inkblade::PlayerColliderUnder> PlayerColliderUnder;
  // Its own box and circle colliders give the outline used to slip past ledge corners.
  engine::Ref<engine::GameObject> UnderColl;
  engine::Ref<engine::GameObject> sword;
  engine::Ref<engine::GameObject> crossBow;
  engine::TemplatePtr arrowPlayer;
  engine::Ref<engine::GameObject> ArrowPoint;

  // Movement.
  void LoadDataPlayer();
  void SetbMoveLeft();
  void SetbMoveRight();
  void SetStopMove();
  void FlipPlayer();
  void Move(bool isLeft);
  void StopRun();
  void Jump();
  void DashEnable();
  void Dash(bool isLeft);
  void DashDisable();

  // Combat.
  void Attack();
  void NextCombo();
  void ControlAtkCombo();
  void LoadWeapon();
  void AddEnemyToListAttack(Enemy* enemy);
  void RemoveEnemyToListAttack(Enemy* enemy);
  void ClearListEnemy();
  void SortEnemyList();
  void CheckListEnemies();
  void SendDameToEnenmy();
  void SpawnArrow(bool _isLeft, float _atk, engine::GameObject* g);
  // Returns whether the target lies on the side the hero faces, and also updates isTargetUper,
  // which picks the arrow animation.
  bool CheckSeeTarget(engine::GameObject* _target);

  // Health.
  void Hit();
  void Stun();
  void ChangeHp(float dame);
  void ChangeHpByBot(float dame);
  void Die();
  void PreRevival();
  void Revival();
  void Healing();
  void Win();

  void OnStart() override;
  void OnUpdate() override;
  void OnPhysicsStep() override;

  // Read-outs for the HUD and tests.
  int GetPlayerLevel() const { return playerLevel; }
  float GetTimeDash() const { return timeDash; }
  int GetStopMove() const { return stopMove; }
  bool IsTargetUper() const { return isTargetUper; }

 private:
  void Flinch(float recovery);
  void LoseHp(float dame);
  void RegisterEvents();
  void ReadKeys();
  void SlipPastLedgeCorner();
  engine::Routine WaitToFirstAnim();
  void SetGroundSensorActive(bool on);
  // Time stands still under the pause panel: no key or button reaches the hero then.
  bool IsPaused() const;

  int playerLevel = 0;
  // Game time of the latest attack; 0 means there has been none.
  float timeResetCombo = 0;
  // 0 means the dash is ready. It grows during the dash and stays at its end value through the
  // cooldown.
  float timeDash = 0;
  bool bMoveLeft = false;
  bool bMoveRight = false;
  int stopMove = 0;
  // True when the last checked target was more than one unit above the hero.
  bool isTargetUper = false;
  bool isWin = false;  // the door was reached: control never comes back in this level
};

}  // namespace inkblade
