#include "game/enemies/Ghost.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/App.h"
#include "game/core/EventDispatcher.h"
#include "game/core/Extension.h"
#include "game/core/KeyName.h"
#include "game/enemies/Fireball.h"
#include "game/sound/SoundManager.h"

namespace inkblade {

using engine::Vector3;

namespace {
// A volley comes due when the count reaches kVolleyEvery; summed frame steps fall a hair short
// of a whole number of seconds, which must not cost a frame.
constexpr float kDueSlack = 1e-4f;

void SetWorldX(engine::GameObject& o, float x) {
  Vector3 p = o.transform().position();
  o.transform().SetPosition({x, p.y, p.z});
}
}  // namespace

void Ghost::OnStart() {
  // Left behind first, so that the turn toward the hero below does not mirror the bounds.
  if (GhostTool) GhostTool->transform().SetParent(transform().parent(), true);
  // A ghost turned before its first frame carried its bounds mirrored: left stays left.
  if (Pos1 && Pos2 && Pos1->transform().position().x > Pos2->transform().position().x) {
    float left = Pos2->transform().position().x, right = Pos1->transform().position().x;
    SetWorldX(*Pos1, left);
    SetWorldX(*Pos2, right);
  }
  Enemy::OnStart();
  if (ghostAnim) ghostAnim->Idle();
  target = app().Find(KeyName::Player);
  t = speed;
}

void Ghost::OnUpdate() {
  SetTimeLapseShot();
  Move();
}

void Ghost::OnDestroy() {
  // The tool left our hierarchy on the first frame; it goes with us.
  if (GhostTool) app().Destroy(GhostTool.Get());
}

void Ghost::SetFlightBounds(float left, float right) {
  if (!Pos1 || !Pos2 || !(right - left > 2 * kTurnBefore)) return;
  SetWorldX(*Pos1, left);
  SetWorldX(*Pos2, right);
}

void Ghost::Move() {
  if (isShotting || isdie) return;
  Vector3 p = transform().position();
  float aim = p.x + (isFaceLeft ? -1.0f : 1.0f);
  float step = std::fmin(std::fabs(t) * app().time().deltaTime, 1.0f);
  transform().SetPosition({engine::math::MoveTowards(p.x, aim, step), p.y, p.z});
  if (isFaceLeft && Pos1 && p.x - kTurnBefore < Pos1->transform().position().x) Flip();
  if (!isFaceLeft && Pos2 && p.x + kTurnBefore > Pos2->transform().position().x) Flip();
}

void Ghost::Attack() {
  // It only stops to face the hero; the volleys are its attack.
  if (enemyType != EnemyType::Explosion) t = 0;
}

void Ghost::StopAttackCoroutine() {
  StopRoutine(kShotRoutine);
  // The hero stepping out of reach must not leave a volley marked as running with no routine
  // left to end it: the ghost would hang in the air for the rest of the level. The hero's death
  // keeps it marked until the revival.
  if (!isPlayerDie && isShotting) EndVolley();
}

void Ghost::EndVolley() {
  isShotting = false;
  numberFire = 0;
  t = speed;
}

void Ghost::SetTimeLapseShot() {
  if (timeLapseShot < kVolleyEvery && !isShotting) timeLapseShot += app().time().deltaTime;
  if (timeLapseShot < kVolleyEvery - kDueSlack) return;
  if (!isShotting) {
    isShotting = true;
    ShotFireBall();
  }
  timeLapseShot = 0;
}

void Ghost::ShotFireBall() {
  if (isdie || !target) return;
  t = 0;
  if (ghostAnim) ghostAnim->Idle();
  StartRoutine(kShotRoutine, ShotRoutine());
}

engine::Routine Ghost::ShotRoutine() {
  // The routine is the ghost's own, so it never outlives it.
  if (!isShotting || numberFire >= kShotsPerVolley) co_return;
  FlipToTarget(true);
  isSendDame = false;
  ++numberFire;
  co_await engine::WaitSeconds{kShotWindUp};
  if (ghostAnim) ghostAnim->Attack();
  if (isdie) co_return;
  engine::Ref<Ghost> self(this);
  // A named awaitable: g++ 12 mishandles a capturing lambda temporary inside co_await.
  engine::WaitUntil released{[self] { return !self || self->isSendDame; }};
  co_await released;
  SpawnFireBall(isFaceLeft, atk);
  if (SoundManager* sounds = SoundManager::instance.Get()) sounds->PlayShotFireAcid();
  co_await engine::WaitSeconds{1.0f / speedAtk};
  if (numberFire >= kShotsPerVolley) {
    EndVolley();
    co_return;
  }
  ShotFireBall();
}

void Ghost::SpawnFireBall(bool _isLeft, float _atk) {
  if (!fireball || !firePoint || !target) return;
  engine::Transform& at = firePoint->transform();
  engine::GameObject* shot = app().Instantiate(*fireball, at.position(), &at);
  if (auto* f = shot->GetComponent<Fireball>()) f->Shot(_isLeft, _atk, target->transform().position());
}

void Ghost::Hit() {
  if (isdie) return;
  if (parHit) parHit->Play();
  if (ghostAnim) ghostAnim->Hit();
  if (SoundManager* sounds = SoundManager::instance.Get()) sounds->PlayHit();
  // No stun and no cancelling: a shot whose release frame the hit cut off is fired anyway.
  Extension::StartDelayAction(*this, kHitRelease, false, [this] {
    if (isShotting) isSendDame = true;
  });
}

void Ghost::OnPlayerRevival() {
  Enemy::OnPlayerRevival();
  isShotting = false;
  numberFire = 0;
  timeLapseShot = kVolleyEvery;  // a volley on the very next frame
}

void Ghost::EnemyDie() {
  if (isdie) return;
  if (ghostAnim) ghostAnim->Die();
  isdie = true;
  StopAllRoutines();
  HealBarControl(false, 0);
  SpawnCoin();
  EventDispatcherExtension::PostEvent<EventID::EnemyDie>(*this);
  if (ghostAnim) ghostAnim->gameObject().SetActive(false);
  if (parDie) parDie->gameObject().SetActive(true);
  Extension::StartDelayAction(*this, kRemoveAfterDeath, false, [this] { DestroyEnemy(); });
}

EnemyAnim* Ghost::AnimHook() const { return ghostAnim.Get(); }

void GhostAnim::Idle() {
  Kind();  // finds the animator on first use
  if (animator) animator->Play("Idle", kBaseLayer);
}

Enemy* GhostAnim::FindKind() {
  if (!ghost) ghost = FindKindOnParent<Ghost>();
  return ghost.Get();
}

}  // namespace inkblade
