// The attack half of the hero: the combo, the weapons, the list of enemies in reach and the
// crossbow bolts.
#include <algorithm>

#include "engine/core/App.h"
#include "game/core/Extension.h"
#include "game/enemies/BlowReaction.h"
#include "game/enemies/Enemy.h"
#include "game/player/ArrowPlayer.h"
#include "game/player/Player.h"
#include "game/player/PlayerAnimation.h"
#include "game/player/PlayerRangeAttack.h"
#include "game/sound/SoundManager.h"

namespace inkblade {

void Player::Attack() {
  if (!isEndAnim || !isCanControl || IsPaused()) return;
  isEndAnim = false;
  if (weaponType == WeaponType::CrossBow) {
    engine::GameObject* target = !enemies.empty() && enemies.front() ? &enemies.front()->gameObject() : nullptr;
    CheckSeeTarget(target);
    if (playerAnimation) {
      if (isTargetUper)
        playerAnimation->ArrowUp();
      else
        playerAnimation->ArrowStraight();
    }
  } else if (weaponType == WeaponType::Sword) {
    if (playerAnimation) playerAnimation->Sword(atkCombo);
  } else if (playerAnimation) {
    playerAnimation->Fight(atkCombo);
  }
  NextCombo();
  ControlAtkCombo();
  // Frees the attack even if the end-of-animation callback was missed.
  Extension::StartDelayAction(*this, kAttackCheckDelay, false, [this] {
    if (playerAnimation) playerAnimation->CheckStateAndReset();
  });
}

void Player::NextCombo() {
  if (atkCombo > 2) {
    atkCombo = 1;
    return;
  }
  int r = app().random().Range(0, 10);
  if (r > 2 || atkCombo != 1) atkCombo += 1;
}

// Compares this attack with the previous one: after a long pause the attack still plays the
// step chosen before it, and the next one starts over.
void Player::ControlAtkCombo() {
  float now = static_cast<float>(app().time().time);
  if (timeResetCombo > 0 && now - timeResetCombo > kComboTimeOut) atkCombo = 1;
  timeResetCombo = now;
}

void Player::LoadWeapon() {
  bool hasSword = weaponType == WeaponType::Sword, hasCrossBow = weaponType == WeaponType::CrossBow;
  if (sword) sword->SetActive(hasSword);
  if (crossBow) crossBow->SetActive(hasCrossBow);
  if (SoundManager* sounds = SoundManager::instance.Get(); sounds && (hasSword || hasCrossBow))
    sounds->PlayGetItemWeapon();
  if (!playerRangeAttack) return;
  if (hasSword) {
    playerRangeAttack->ChangeSizeCrossBow(false);
    playerRangeAttack->ChangeSizeSword(true);
  } else if (hasCrossBow) {
    playerRangeAttack->ChangeSizeSword(false);
    playerRangeAttack->ChangeSizeCrossBow(true);
  } else {
    playerRangeAttack->ChangeSizeCrossBow(false);
  }
}

void Player::AddEnemyToListAttack(Enemy* enemy) {
  if (!enemy) return;
  bool listed = std::any_of(enemies.begin(), enemies.end(), [enemy](const auto& e) { return e == enemy; });
  if (!listed && !enemy->isdie) enemies.emplace_back(enemy);
  SortEnemyList();
}

void Player::RemoveEnemyToListAttack(Enemy* enemy) {
  auto it = std::find_if(enemies.begin(), enemies.end(), [enemy](const auto& e) { return e == enemy; });
  if (it != enemies.end()) enemies.erase(it);
  SortEnemyList();
}

void Player::ClearListEnemy() { enemies.clear(); }

// A bolt should aim at an ordinary enemy before a boss.
void Player::SortEnemyList() {
  if (enemies.size() < 2 || !enemies.front() || !enemies.front()->isBoss) return;
  engine::Ref<Enemy> boss = enemies.front();
  enemies.erase(enemies.begin());
  enemies.push_back(boss);
}

void Player::CheckListEnemies() {
  std::erase_if(enemies, [](const engine::Ref<Enemy>& e) { return !e || e->isdie; });
  SortEnemyList();
}

// The walk reads the live list: an enemy killed by the strike leaves it at once (its
// EnemyDie reaches CheckListEnemies), and the one moving into its place is not struck.
void Player::SendDameToEnenmy() {
  if (weaponType == WeaponType::CrossBow) {
    engine::GameObject* g = !enemies.empty() && enemies.front() ? &enemies.front()->gameObject() : nullptr;
    SpawnArrow(isFaceLeft, currentAtk * kCrossBowFactor, g);
    return;
  }
  const bool sword = weaponType == WeaponType::Sword;
  float dame = sword ? currentAtk * kSwordFactor : currentAtk;
  const float fromX = transform().position().x;
  for (size_t i = 0; i < enemies.size(); ++i)
    if (Enemy* e = enemies[i].Get()) StrikeEnemy(*e, dame, sword, fromX);
}

void Player::SpawnArrow(bool _isLeft, float _atk, engine::GameObject* g) {
  if (!arrowPlayer || !ArrowPoint) return;
  engine::GameObject* bolt =
      app().Instantiate(*arrowPlayer, ArrowPoint->transform().position(), &ArrowPoint->transform());
  bolt->transform().SetLocalPosition({});
  bolt->transform().SetLocalRotation(0);
  bool isSee = CheckSeeTarget(g);
  if (auto* arrow = bolt->GetComponent<ArrowPlayer>()) arrow->Shot(_isLeft, _atk, g, isSee);
}

bool Player::CheckSeeTarget(engine::GameObject* _target) {
  engine::Ref<engine::GameObject> target(_target);
  if (!target || target->destroyRequested()) {
    isTargetUper = false;
    return false;
  }
  engine::Vector3 me = transform().position(), it = target->transform().position();
  isTargetUper = it.y - 1 > me.y;
  return isFaceLeft ? me.x >= it.x : me.x < it.x;
}

}  // namespace inkblade
