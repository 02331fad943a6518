#include "game/player/PlayerAnimation.h"

#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/core/Extension.h"
#include "game/core/KeyBoolTrigger.h"
#include "game/player/Player.h"
#include "game/sound/SoundManager.h"

namespace inkblade {

void PlayerAnimation::OnCreate() {
  if (!animatorPlayer) animatorPlayer = gameObject().GetComponent<engine::Animator>();
  // The attack clips call these at their hit frame and at their end.
  engine::RegisterAnimationEvent(*this, "EndAttackTurn", [this] { EndAttackTurn(); });
  engine::RegisterAnimationEvent(*this, "EndAnimation", [this] { EndAnimation(); });
  // The idle clip's own check: an attack cut short by a hit, a dash or death never reaches
  // its end frame, and must not keep the hero from running and attacking for good.
  engine::RegisterAnimationEvent(*this, "IdleShown", [this] {
    if (animatorPlayer && !animatorPlayer->IsInTransition(kBaseLayer)) CheckStateAndReset();
  });
}

void PlayerAnimation::Trigger(const std::string& name) {
  if (animatorPlayer) animatorPlayer->SetTrigger(name);
}

void PlayerAnimation::Entry() {
  Die(false);
  if (animatorPlayer) animatorPlayer->Play(kIdleClip, kBaseLayer);
}

void PlayerAnimation::Die(bool isDie) {
  if (animatorPlayer) animatorPlayer->SetBool(KeyBoolTrigger::die, isDie);
}

void PlayerAnimation::Run(bool isRun) {
  if (animatorPlayer) animatorPlayer->SetBool(KeyBoolTrigger::run, isRun);
}

void PlayerAnimation::ArrowUp() {
  Trigger(KeyBoolTrigger::arrowup);
  if (SoundManager* sounds = SoundManager::instance.Get()) sounds->PlayPlayerAtk(0);
}

void PlayerAnimation::ArrowStraight() {
  Trigger(KeyBoolTrigger::arrowstraight);
  if (SoundManager* sounds = SoundManager::instance.Get()) sounds->PlayPlayerAtk(0);
}

void PlayerAnimation::Dash() {
  ResetAllAnim();
  Trigger(KeyBoolTrigger::dash);
  Extension::StartDelayAction(*this, kEndDashDelay, false, [this] {
    ResetAllAnim();
    Trigger(KeyBoolTrigger::endDash);
  });
}

void PlayerAnimation::Stun() { Trigger(KeyBoolTrigger::stun); }
void PlayerAnimation::Hurt() { Trigger(KeyBoolTrigger::hurt); }

void PlayerAnimation::Fight(int type) {
  ResetAllAnim();
  static const std::string* combos[] = {&KeyBoolTrigger::combo1, &KeyBoolTrigger::combo2, &KeyBoolTrigger::combo3};
  if (type < 1 || type > 3) return;
  Trigger(*combos[type - 1]);
  if (SoundManager* sounds = SoundManager::instance.Get()) sounds->PlayPlayerAtk(type - 1);
}

void PlayerAnimation::Jump() {
  ResetAllAnim();
  Trigger(KeyBoolTrigger::jump);
}

void PlayerAnimation::Fall() {
  ResetAllAnim();
  Trigger(KeyBoolTrigger::fall);
}

void PlayerAnimation::Win() {
  ResetAllAnim();
  Trigger(KeyBoolTrigger::win);
}

void PlayerAnimation::FirstAnim() { Trigger(KeyBoolTrigger::firstAnim); }

void PlayerAnimation::Sword(int type) {
  ResetAllAnim();
  static const std::string* swings[] = {&KeyBoolTrigger::sword1, &KeyBoolTrigger::sword2, &KeyBoolTrigger::sword3};
  if (type < 1 || type > 3) return;
  Trigger(*swings[type - 1]);
  if (SoundManager* sounds = SoundManager::instance.Get()) sounds->PlaySword(type - 1);
}

void PlayerAnimation::onGround(bool isOnGround) {
  if (animatorPlayer) animatorPlayer->SetBool(KeyBoolTrigger::onGround, isOnGround);
}

// Clearing before a new trigger drops the ones not yet consumed, so a stale "hurt" or "jump"
// cannot fire after a newer action.
void PlayerAnimation::ResetAllAnim() {
  if (!animatorPlayer) return;
  for (const auto& p : animatorPlayer->parameters())
    if (p.kind == engine::ParameterKind::Trigger) animatorPlayer->ResetTrigger(p.name);
}

void PlayerAnimation::EndAnimation() {
  if (player) player->isEndAnim = true;
}

// Frees an attack whose end callback never came, once the idle clip shows again.
void PlayerAnimation::CheckStateAndReset() {
  if (!animatorPlayer || !player) return;
  auto clips = animatorPlayer->CurrentClips(kBaseLayer);
  if (!clips.empty() && clips.front().clip == kIdleClip) player->isEndAnim = true;
}

void PlayerAnimation::EndAttackTurn() {
  if (player) player->SendDameToEnenmy();
}

}  // namespace inkblade
