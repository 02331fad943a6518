/*
 * Drives a boss that runs, crashes, lies stunned and turns round. The look ahead in
 * LineCastCheckFlip calls Stun on a wall, Stun starts a delay, and the delay's UnStun sets it
 * running again and flips it. wallEnterNumber carries the crash count from one stun to the next
 * and decides how long the next one lasts. The run animation and the run sound are switched
 * together, so a new state that halts the titan has to stop both and restart both.
 */
#include "game/enemies/BossTitan.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/App.h"
#include "engine/physics/Physics2D.h"
#include "game/core/EventDispatcher.h"
#include "game/core/Extension.h"
#include "game/core/KeyLayer.h"
#include "game/core/KeyTag.h"
#include "game/sound/SoundManager.h"

namespace inkblade {

namespace {
SoundManager* Sound() { return SoundManager::instance.Get(); }
}  // namespace

void BossTitan::OnStart() {
  Enemy::OnStart();
  if (SoundManager* s = Sound()) s->PlayBossTitan();
}

EnemyAnim* BossTitan::AnimHook() const { return bossTitanAnim.Get(); }

void BossTitan::LineCastCheckFlip() {
  if (!startPoint || !flipPoint) return;
  // As every walker's look ahead: coins and trigger areas lying about turn nobody around.
  engine::RaycastHit2D hit =
      engine::Physics2D::Linecast(app(), startPoint->transform().position().xy(),
                                  flipPoint->transform().position().xy(), KeyLayer::ObstacleCastMask);
  // Neither a crash nor a turn can start while isReadyAttack is set.
  if (!hit || isReadyAttack) return;
  const engine::GameObject& o = *hit.gameObject;
  if (o.CompareTag(KeyTag::Player) || o.CompareTag(KeyTag::PlayerRangeAttack) ||
      o.CompareTag(KeyTag::EnemyRangeAttack) || o.CompareTag(KeyTag::Enemy) || o.CompareTag(KeyTag::NoneCollision))
    return;
  // The third wall in a row floors it for long.
  if (o.CompareTag(KeyTag::Wall))
    Stun(wallEnterNumber > 1);
  else
    Flip();
}

void BossTitan::Stun(bool isLong) {
  // The look ahead may still see the same wall during a stun; returning here keeps that from
  // counting as another crash or starting a second delay.
  if (isdie || isStun) return;
  if (parDirt) parDirt->Play();
  EventDispatcherExtension::PostEvent<EventID::ShakeCameraHigh>(*this);
  if (SoundManager* s = Sound()) s->PlayBossTitanBreak();
  isStun = true;
  if (bossTitanAnim) bossTitanAnim->Run(false);
  if (SoundManager* s = Sound()) s->PlayBossTitanStopRun();
  if (bossTitanAnim) bossTitanAnim->Stun();
  isReadyAttack = false;
  // A swing under way when it crashed would otherwise go on repeating through the stun and
  // pin the pace at 0 after it.
  Enemy::StopAttackCoroutine();
  // Stays 0 until UnStun puts speed back.
  t = 0;
  if (isLong) {
    if (EffStun) EffStun->SetActive(true);
    Extension::StartDelayAction(*this, kLongStun, false, [this] { UnStun(true); });
  } else {
    // The first crash takes the count from 0 to 1 and the second from 1 to 2, so the third finds
    // it above 1 and is long. The long branch leaves the count alone; UnStun(true) zeroes it and
    // the cycle starts over.
    ++wallEnterNumber;
    Extension::StartDelayAction(*this, kShortStun, false, [this] { UnStun(false); });
  }
}

void BossTitan::UnStun(bool isLong) {
  if (bossTitanAnim) bossTitanAnim->Run(true);
  if (SoundManager* s = Sound()) s->PlayBossTitanRun();
  if (bossTitanAnim) bossTitanAnim->UnStun();
  isStun = false;
  t = speed;
  if (EffStun) EffStun->SetActive(false);
  if (isLong) wallEnterNumber = 0;
  Flip();  // away from the wall it hit
}

void BossTitan::Attack() {
  Enemy::Attack();
  if (bossTitanAnim) bossTitanAnim->Run(false);
  if (SoundManager* s = Sound()) s->PlayBossTitanStopRun();
}

engine::Routine BossTitan::AttackRoutine() {
  // Without its animation hook there is no swing to time the blow by, so an empty routine is
  // returned.
  if (!bossTitanAnim) return {};
  SwingRules rules;
  // Its blows stun the hero as well as hurt.
  rules.blow = [this] { EventDispatcherExtension::PostEvent<EventID::BotHitPlayer>(*this, atk); };
  return MeleeSwing(this, bossTitanAnim.Get(), std::move(rules));
}

// Ending an attack normally sets it running again, undoing what Attack stopped. Stun therefore
// calls the base version by name: this override would restart the run and its sound in the middle
// of the crash.
void BossTitan::StopAttackCoroutine() {
  Enemy::StopAttackCoroutine();
  if (bossTitanAnim) bossTitanAnim->Run(true);
  if (SoundManager* s = Sound()) s->PlayBossTitanRun();
}

void BossTitan::Hit() {
  Enemy::Hit();
  // Checked after the base call, so a blow that sets isdie there does not play a flinch over the
  // death.
  if (!isdie && bossTitanAnim) bossTitanAnim->Hit();
}

void BossTitan::EnemyDie() {
  // Keeps the coins and the EnemyDie event to one per titan.
  if (isdie) return;
  if (bossTitanAnim) bossTitanAnim->Die();
  isdie = true;
  // Has to come before the removal delay at the end is started, so that it cannot cut that delay
  // off.
  StopAllRoutines();
  HealBarControl(false, 0);
  SpawnCoin();
  EventDispatcherExtension::PostEvent<EventID::EnemyDie>(*this);
  if (bossTitanAnim) bossTitanAnim->gameObject().SetActive(false);
  if (EffStun) EffStun->SetActive(false);
  if (EffBossDead) EffBossDead->SetActive(true);
  if (SoundManager* s = Sound()) {
    s->PlayBossTitanStopRun();
    s->PlayBossTitanDie();
    s->PlayBossDie();
  }
  // Four seconds lets the collapse cloud finish: it emits for 2 s and its longest-lived particles
  // last 2 s more.
  Extension::StartDelayAction(*this, kRemoveAfterDeath, false, [this] { DestroyEnemy(); });
}

void BossTitanAnim::OnStart() {
  EnemyAnim::OnStart();
  Run(true);  // it comes in at a run
}

void BossTitanAnim::Run(bool isRun) {
  Kind();
  if (animator) animator->SetFloat(kMoveAmount, isRun ? kRunning : 0.0f);
}

void BossTitanAnim::Stun() {
  Kind();
  if (animator) animator->SetBool(kIsStunning, true);
  PlayState("Stun");
}

void BossTitanAnim::UnStun() {
  Kind();
  if (animator) animator->SetBool(kIsStunning, false);
}

Enemy* BossTitanAnim::FindKind() {
  // The template fills bossTitan in already; the parent is searched only when the reference is
  // empty.
  if (!bossTitan) bossTitan = FindKindOnParent<BossTitan>();
  return bossTitan.Get();
}

}  // namespace inkblade
