/*
 * Runs an enemy from its first frame to its removal. Line casts made every few frames set the
 * facing and the pace `t`, which Move turns into a step on each frame. The attack sensor raises
 * isReadyAttack and calls Attack to start the swing; that flag holds the walk until the sensor, a
 * hit or the hero's death clears it. isSendDame records that the swing reached its hit frame.
 * Damage enters through ChangeHp, and isdie ends walking, casting and attacking.
 */
#include "game/enemies/Enemy.h"

#include <any>
#include <cmath>
#include <utility>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/App.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/EventDispatcher.h"
#include "game/core/Extension.h"
#include "game/core/KeyLayer.h"
#include "game/core/KeyName.h"
#include "game/core/KeyTag.h"
#include "game/enemies/EnemyAnim.h"
#include "game/enemies/HealthBar.h"
#include "game/sound/SoundManager.h"

namespace inkblade {

using engine::Vector2;
using engine::Vector3;

namespace {
Vector2 At(const engine::Ref<engine::GameObject>& point) { return point->transform().position().xy(); }
}  // namespace

// A zero speed becomes 2 and a zero speedAtk 1, because MeleeSwing divides by speedAtk.
// HealBarControl divides by starthp, so _hp must not be zero.
void Enemy::SetUpData(float _hp, float _atk, float _speed, float _speedAtk) {
  hp = starthp = _hp;
  atk = startatk = _atk;
  speed = _speed == 0 ? 2.0f : _speed;
  speedAtk = _speedAtk == 0 ? 1.0f : _speedAtk;
}

void Enemy::OnStart() {
  isFaceLeft = transform().localScale().x <= 0;
  EventDispatcherExtension::RegisterListener<EventID::PlayerDie>(*this, [this] { PlayerDie(); });
  EventDispatcherExtension::RegisterListener<EventID::PlayerRevival>(*this, [this] { OnPlayerRevival(); });
  FlipToTarget(false);
  if (speedAtk == 0) speedAtk = 1;
}

void Enemy::OnUpdate() {
  if (isdie) return;
  long frame = app().time().frameCount;
  if (frame % kFlipCheckEvery == 0) {
    LineCastCheckFlip();
    LineCastGround();
  }
  if (frame % kTargetCheckEvery == 0) LineCastFindTarget();
  Move();
}

// With speed 2, t becomes 4 while the hero is the first thing on the sight line and 2 otherwise. A
// stunned enemy keeps the t it had.
void Enemy::LineCastFindTarget() {
  if (!startPoint || !endPoint) return;
  engine::RaycastHit2D hit =
      engine::Physics2D::Linecast(app(), At(startPoint), At(endPoint), KeyLayer::DefaultCastMask);
  if (hit && hit.gameObject->CompareTag(KeyTag::Player) && !isPlayerDie) {
    seeTarget = true;
    if (!isStun) t = 2 * speed;
    return;
  }
  seeTarget = false;
  if (!isStun) t = speed;
  FlipToTarget(false);
}

void Enemy::FlipToTarget(bool isUse) {
  // A boss turns only when isUse is true. Within kTurnSlack of the target neither test below
  // holds, so a hero right overhead does not make the enemy turn back and forth.
  if (!target || (isBoss && !isUse)) return;
  if (target->transform().position().x < transform().position().x - kTurnSlack && !isFaceLeft) Flip();
  if (target->transform().position().x > transform().position().x + kTurnSlack && isFaceLeft) Flip();
}

void Enemy::Flip() {
  Vector3 s = transform().localScale();
  transform().SetLocalScale({-s.x, s.y, s.z});
  // Must come before isFaceLeft changes, as FlipHealthBar expects the old facing. Turning left
  // from the right, the root goes to -1 and the bar from -1 to 1, so their product on screen stays
  // -1.
  if (healthBar) FlipHealthBar();
  isFaceLeft = !isFaceLeft;
}

void Enemy::LineCastCheckFlip() {
  if (!startPoint || !flipPoint) return;
  engine::RaycastHit2D hit =
      engine::Physics2D::Linecast(app(), At(startPoint), At(flipPoint), KeyLayer::ObstacleCastMask);
  if (!hit || isReadyAttack) return;
  const engine::GameObject& o = *hit.gameObject;
  if (o.CompareTag(KeyTag::Player) || o.CompareTag(KeyTag::PlayerRangeAttack) ||
      o.CompareTag(KeyTag::EnemyRangeAttack) || o.CompareTag(KeyTag::Enemy) || o.CompareTag(KeyTag::NoneCollision))
    return;
  Flip();
}

void Enemy::LineCastGround() {
  if (!startmovePoint || !endmovePoint) return;
  engine::RaycastHit2D hit =
      engine::Physics2D::Linecast(app(), At(startmovePoint), At(endmovePoint), KeyLayer::DefaultCastMask);
  // No hit below the point ahead of the feet means a ledge, so the walker turns back.
  if (!hit && !isReadyAttack) Flip();
}

void Enemy::Move() {
  if (isReadyAttack || isdie) return;
  Vector3 p = transform().position();
  float aim = p.x + (isFaceLeft ? -1.0f : 1.0f);
  // With t = 4 and a frame of 0.02 s the step is 0.08. It never exceeds 1, the distance to aim,
  // and is 0 when RoomAhead leaves no room.
  float step = std::fmin(std::fmin(std::fabs(t) * app().time().deltaTime, 1.0f), RoomAhead());
  transform().SetPosition({engine::math::MoveTowards(p.x, aim, step), p.y, p.z});
}

// Bosses neither queue nor hold others up; enemies meeting face to face walk through each other
// (their bodies do not collide), so two patrols never lock.
float Enemy::RoomAhead() const {
  float room = 1e9f;
  if (isBoss || !WalksLane()) return room;
  const Vector3 p = transform().position();
  const float dir = isFaceLeft ? -1.0f : 1.0f;
  bool earlier = true;  // the list runs in creation order: of two on one spot, the older leads
  for (const Enemy* other : app().FindObjectsOfType<Enemy>()) {
    if (other == this) {
      earlier = false;
      continue;
    }
    if (other->isdie || other->isBoss || !other->WalksLane()) continue;
    if (other->isFaceLeft != isFaceLeft && !other->isReadyAttack) continue;
    const Vector3 o = other->transform().position();
    const float ahead = (o.x - p.x) * dir;
    // Two enemies within kTieSlack of each other would otherwise each wait for the other. Here
    // only the older counts as leading, so it walks on and the younger stays until a gap opens.
    const bool leads = ahead > kTieSlack || (ahead >= -kTieSlack && earlier);
    if (!leads || std::fabs(o.y - p.y) > kLaneHeight) continue;
    // An enemy 1.5 ahead leaves 0.4 to walk; one 0.8 ahead leaves 0, never a step back.
    room = std::fmin(room, std::fmax(0.0f, ahead - kSeparation));
  }
  return room;
}

void Enemy::Attack() {
  if (enemyType != EnemyType::Explosion) t = 0;
  if (isdie) return;
  engine::Routine routine = AttackRoutine();
  if (routine.Valid()) StartRoutine(kAttackRoutine, std::move(routine));
}

engine::Routine Enemy::AttackRoutine() {
  EnemyAnim* hook = AnimHook();
  return hook ? MeleeSwing(this, hook, {}) : engine::Routine{};
}

void Enemy::StopAttackCoroutine() { StopRoutine(kAttackRoutine); }

void Enemy::ChangeHp(float dame) {
  hp -= dame;
  HealBarControl(true, dame);
  // Comes before the death check because Hit does nothing once isdie is set; this way the killing
  // blow still sparks and sounds.
  Hit();
  if (hp <= 0) {
    hp = 0;
    EnemyDie();
  }
}

void Enemy::Hit() {
  if (isdie) return;
  if (parHit) parHit->Play();
  if (SoundManager* sounds = SoundManager::instance.Get()) sounds->PlayHit();
  Extension::StartDelayAction(*this, 0.3f, false, [this] { GiveUpSwing(); });
  if (EnemyAnim* hook = AnimHook()) hook->Stun();
}

void Enemy::GiveUpSwing() {
  // Runs 0.3 s after a hit. If the hit frame came in that time, the swing stands. Otherwise it is
  // stopped, and clearing isReadyAttack lets the sensor start a new one. Setting isSendDame makes
  // later follow-ups do nothing until the next swing clears it.
  if (isSendDame || isdie) return;
  StopAttackCoroutine();
  isReadyAttack = false;
  isSendDame = true;
}

void Enemy::ContinueAttackOnHit() { GiveUpSwing(); }

void Enemy::EnemyDie() {
  if (isdie) return;
  isdie = true;
  // Ends a swing still waiting for its hit frame, so a dead enemy deals no blow.
  StopAllRoutines();
  HealBarControl(false, 0);
  SpawnCoin();
  EventDispatcherExtension::PostEvent<EventID::EnemyDie>(*this);
  if (enemyrigid) enemyrigid->AddForce(isFaceLeft ? Vector2{10, 10} : Vector2{-10, 10}, engine::ForceMode2D::Impulse);
  Extension::StartDelayAction(*this, 1.0f, false, [this] { DestroyEnemy(); });
  if (EnemyAnim* hook = AnimHook()) hook->Die();
  DeathExtras();
}

void Enemy::DestroyEnemy() {
  EventDispatcherExtension::PostEvent<EventID::EnemyDie>(*this);
  app().Destroy(&gameObject());
}

void Enemy::PlayerDie() {
  isReadyAttack = false;
  isPlayerDie = true;
  target.Reset();
  StopAttackCoroutine();
}

void Enemy::OnPlayerRevival() {
  isPlayerDie = false;
  target = app().Find(KeyName::Player);
}

void Enemy::HealBarControl(bool isActive, float dame) {
  healthBar->gameObject().SetActive(isActive);
  isHealthBarShowing = true;
  // The bar takes a share of full health: 5 damage out of 20 is 0.25.
  if (isActive) healthBar->MinusHP(dame / starthp);
  Extension::StartDelayAction(*this, 3.0f, false, [this] {
    if (!isHealthBarShowing) return;
    isHealthBarShowing = false;
    HealBarControl(false, 0);
  });
}

void Enemy::FlipHealthBar() {
  engine::Transform& bar = healthBar->transform();
  Vector3 s = bar.localScale();
  if ((isFaceLeft && s.x > 0) || (!isFaceLeft && s.x < 0)) bar.SetLocalScale({-s.x, s.y, s.z});
}

void Enemy::SpawnCoin() {
  if (!coinPfb) return;
  int count = isBoss ? app().random().Range(15, 20) : app().random().Range(1, 5);
  Vector3 at = transform().position();
  for (int i = 0; i < count; ++i) app().Instantiate(*coinPfb, at, nullptr);
}

}  // namespace inkblade
