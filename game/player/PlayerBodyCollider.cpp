/*
 * Offers a video when the hero touches a pickup and grants the reward when it completes. A touch
 * stores the pickup's collider and hands over a callback, which later reads that collider again to
 * choose the weapon and switch the pickup off. Two further methods switch the body object itself
 * off and on around a revival.
 */
#include "game/player/PlayerBodyCollider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/ads/KvManager.h"
#include "game/core/KeyTag.h"
#include "game/player/Player.h"

namespace inkblade {

// Weapon and healing pickups are paid for with a rewarded video; the pickup is remembered
// while the video runs, and the completion applies to whichever pickup was touched last.
void PlayerBodyCollider::OnTriggerBegin(engine::Collider2D& other) {
  if (other.gameObject().CompareTag(KeyTag::CrossBow)) {
    _collider2D = &other;
    WatchForPickup(WhileAlive(*this, &PlayerBodyCollider::SetWeapon));
  }
  if (other.gameObject().CompareTag(KeyTag::Sword)) {
    _collider2D = &other;
    WatchForPickup(WhileAlive(*this, &PlayerBodyCollider::SetWeapon));
  }
  if (other.gameObject().CompareTag(KeyTag::Healing)) {
    _collider2D = &other;
    WatchForPickup(WhileAlive(*this, &PlayerBodyCollider::Healing));
  }
}

void PlayerBodyCollider::WatchForPickup(std::function<void()> complete) {
  // Without an ad manager nothing is granted and the pickup stays where it is.
  if (KvManager* ads = KvManager::instance.Get()) ads->ShowRewardedVideo(std::move(complete), nullptr);
}

void PlayerBodyCollider::SetWeapon() {
  if (!player) return;
  if (_collider2D && _collider2D->gameObject().CompareTag(KeyTag::CrossBow)) {
    player->weaponType = WeaponType::CrossBow;
    // Has to follow the assignment, because LoadWeapon reads weaponType to show the weapon and
    // size the attack range.
    player->LoadWeapon();
    _collider2D->gameObject().SetActive(false);
  }
  if (_collider2D && _collider2D->gameObject().CompareTag(KeyTag::Sword)) {
    player->weaponType = WeaponType::Sword;
    player->LoadWeapon();
    _collider2D->gameObject().SetActive(false);
  }
}

void PlayerBodyCollider::Healing() {
  if (player) player->Healing();
  if (_collider2D) _collider2D->gameObject().SetActive(false);
}

void PlayerBodyCollider::OnPreRevival() { gameObject().SetActive(false); }
void PlayerBodyCollider::OnRevival() { gameObject().SetActive(true); }

}  // namespace inkblade
