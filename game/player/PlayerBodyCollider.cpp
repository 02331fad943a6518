#include "game/player/PlayerBodyCollider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/core/KeyTag.h"
#include "game/player/Player.h"

namespace inkblade {

// Weapon and healing pickups are paid for with a rewarded video; the pickup is remembered
// while the video runs, and the completion applies to whichever pickup was touched last.
void PlayerBodyCollider::OnTriggerBegin(engine::Collider2D& other) {
  if (other.gameObject().CompareTag(KeyTag::CrossBow)) {
    _collider2D = &other;
    // KvManager: ShowRewardedVideo(complete = SetWeapon) goes here once the advert facade exists.
  }
  if (other.gameObject().CompareTag(KeyTag::Sword)) {
    _collider2D = &other;
    // KvManager: ShowRewardedVideo(complete = SetWeapon) goes here once the advert facade exists.
  }
  if (other.gameObject().CompareTag(KeyTag::Healing)) {
    _collider2D = &other;
    // KvManager: ShowRewardedVideo(complete = Healing) goes here once the advert facade exists.
  }
}

void PlayerBodyCollider::SetWeapon() {
  if (!player) return;
  if (_collider2D && _collider2D->gameObject().CompareTag(KeyTag::CrossBow)) {
    player->weaponType = WeaponType::CrossBow;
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
