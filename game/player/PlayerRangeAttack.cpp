/*
 * Keeps the player's list of attackable enemies in step with a trigger box: an enemy's collider
 * entering the box adds it, and one leaving removes it. The box itself changes with the weapon,
 * swapping between stored offset and size pairs. SetUpFromBox has to run before either size
 * change, because it records the default pair they return to.
 */
#include "game/player/PlayerRangeAttack.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/core/KeyTag.h"
#include "game/enemies/Enemy.h"
#include "game/player/Player.h"

namespace inkblade {

void PlayerRangeAttack::SetUpFromBox() {
  if (!boxCollider2D) boxCollider2D = gameObject().GetComponent<engine::BoxCollider2D>();
  if (!boxCollider2D) return;
  offSetDefault = boxCollider2D->offset;
  sizeDefault = boxCollider2D->size;
  // The sword keeps the laid-out offset, so taking it up changes just the size, here 1.1 by 1.3 to
  // 1.707 by 1.54825.
  offSetSword = offSetDefault;
}

void PlayerRangeAttack::ChangeSizeCrossBow(bool isCrossBow) {
  if (!boxCollider2D) return;
  boxCollider2D->offset = isCrossBow ? offSetCrossBow : offSetDefault;
  boxCollider2D->size = isCrossBow ? sizeCrossBow : sizeDefault;
}

void PlayerRangeAttack::ChangeSizeSword(bool isSword) {
  if (!boxCollider2D) return;
  boxCollider2D->offset = isSword ? offSetSword : offSetDefault;
  boxCollider2D->size = isSword ? sizeSword : sizeDefault;
}

void PlayerRangeAttack::OnPreRevival() { gameObject().SetActive(false); }
void PlayerRangeAttack::OnRevival() { gameObject().SetActive(true); }

void PlayerRangeAttack::OnTriggerBegin(engine::Collider2D& other) {
  if (!player || !other.gameObject().CompareTag(KeyTag::Enemy)) return;
  player->AddEnemyToListAttack(other.gameObject().GetComponent<Enemy>());
}

void PlayerRangeAttack::OnTriggerEnd(engine::Collider2D& other) {
  if (!player || !other.gameObject().CompareTag(KeyTag::Enemy)) return;
  player->RemoveEnemyToListAttack(other.gameObject().GetComponent<Enemy>());
}

}  // namespace inkblade
