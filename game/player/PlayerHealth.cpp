// The health half of the hero: hits and stuns, death, the one revival, healing and the win.
#include <any>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/App.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/EventDispatcher.h"
#include "game/core/Extension.h"
#include "game/player/Player.h"
#include "game/player/PlayerAnimation.h"
#include "game/player/PlayerBodyCollider.h"
#include "game/player/PlayerRangeAttack.h"
#include "game/sound/SoundManager.h"

namespace inkblade {

namespace Ext = EventDispatcherExtension;

void Player::ChangeHp(float dame) {
  Hit();
  LoseHp(dame);
}

void Player::ChangeHpByBot(float dame) {
  Stun();
  LoseHp(dame);
}

// The health half both kinds of blow share: the bar hears of it, and a blow that empties it kills.
void Player::LoseHp(float dame) {
  if (SoundManager* sounds = SoundManager::instance.Get()) sounds->PlayHit();
  currentHp -= dame;
  Ext::PostEvent<EventID::UpdateHpHero>(*this, dame / totalHp);
  if (currentHp <= 0) {
    isDie = true;
    currentHp = 0;
    Die();
  }
}

void Player::Hit() {
  if (playerAnimation) playerAnimation->Hurt();
  Flinch(kHitRecovery);
}

void Player::Stun() {
  if (playerAnimation) playerAnimation->Stun();
  Flinch(kStunRecovery);
}

// What a hit and a stun share: no control and no running until the recovery is over.
void Player::Flinch(float recovery) {
  isHit = true;
  if (parHurt) parHurt->Play();
  isCanControl = false;
  curSpeed = 0;
  Extension::StartDelayAction(*this, recovery, false, [this] {
    // Death and the win take control for good; a recovery still pending must not undo that.
    if (!isDie && !isWin) isCanControl = true;
    isHit = false;
    curSpeed = speed;
  });
}

void Player::Die() {
  isCanControl = false;
  Ext::PostEvent<EventID::PlayerDie>(*this);
  if (SoundManager* sounds = SoundManager::instance.Get()) sounds->PlayPlayerDie();
  if (playerAnimation) playerAnimation->Die(true);
  if (parDie) parDie->Play();
  if (!isRevival) {
    Ext::PostEvent<EventID::PreRevival>(*this);
    PreRevival();
    return;
  }
  Extension::StartDelayAction(*this, kLoseDelay, false, [this] {
    Ext::PostEvent<EventID::Lose>(*this);
    if (SoundManager* sounds = SoundManager::instance.Get()) sounds->PlayLose();
    gameObject().SetActive(false);  // also cancels any later final-death action
  });
}

void Player::PreRevival() {
  if (_rigidbody) _rigidbody->SetBodyType(engine::RigidbodyType2D::Kinematic);  // hangs where it died
  if (playerBodyCollider) playerBodyCollider->OnPreRevival();
  if (playerRangeAttack) playerRangeAttack->OnPreRevival();
  if (UnderColl) UnderColl->SetActive(false);
}

void Player::Revival() {
  isRevival = true;
  engine::Vector3 p = transform().position();
  transform().SetPosition({p.x, p.y + kRevivalRise, p.z});
  if (playerBodyCollider) playerBodyCollider->OnRevival();
  if (playerRangeAttack) playerRangeAttack->OnRevival();
  if (UnderColl) UnderColl->SetActive(true);
  if (_rigidbody) _rigidbody->SetBodyType(engine::RigidbodyType2D::Dynamic);
  if (playerAnimation) playerAnimation->Entry();
  isDie = false;
  isCanControl = true;
  currentHp = totalHp;
  gameObject().SetActive(true);
  Ext::PostEvent<EventID::UpdateHpHero>(*this, -1.0f);
  if (SoundManager* sounds = SoundManager::instance.Get()) sounds->PlayPlayerRevival();
}

void Player::Healing() {
  currentHp = totalHp;
  Ext::PostEvent<EventID::UpdateHpHero>(*this, -1.0f);
  if (SoundManager* sounds = SoundManager::instance.Get()) sounds->PlayGetItemHealing();
}

void Player::Win() {
  isWin = true;
  StopRun();
  isCanControl = false;
  if (playerAnimation) playerAnimation->Win();
}

}  // namespace inkblade
