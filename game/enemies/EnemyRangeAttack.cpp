/*
 * Drives the enemy's attacks from contacts with its trigger area. While contact lasts it may turn
 * the enemy and start a swing through Attack; when contact ends it clears isReadyAttack, which
 * stops the swing and lets the enemy walk again.
 */
#include "game/enemies/EnemyRangeAttack.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/core/KeyTag.h"
#include "game/enemies/Enemy.h"

namespace inkblade {

namespace {
bool IsHero(const engine::GameObject& o) {
  return o.CompareTag(KeyTag::PlayerRangeAttack) || o.CompareTag(KeyTag::Player);
}
}  // namespace

void EnemyRangeAttack::OnTriggerKeep(engine::Collider2D& other) {
  if (!enemy || enemy->isdie) return;
  const engine::GameObject& o = other.gameObject();
  if (IsHero(o) && !enemy->isPlayerDie) {
    // Our own position, not the enemy root's: the sensor sits ahead of the body.
    if (o.transform().position().x < transform().position().x - Enemy::kTurnSlack && !enemy->isFaceLeft &&
        !enemy->isStun)
      enemy->Flip();
    if (o.transform().position().x > transform().position().x + Enemy::kTurnSlack && enemy->isFaceLeft &&
        !enemy->isStun)
      enemy->Flip();
  }
  // Only the hero's body starts an attack; its attack range merely turns the enemy. The
  // isReadyAttack test keeps repeated contacts from restarting a swing under way.
  if (o.CompareTag(KeyTag::Player) && !enemy->isPlayerDie && !enemy->isStun && !enemy->isReadyAttack) {
    enemy->isReadyAttack = true;
    enemy->Attack();
  }
}

void EnemyRangeAttack::OnTriggerEnd(engine::Collider2D& other) {
  if (!enemy || enemy->isdie) return;
  if (IsHero(other.gameObject()) && enemy->isReadyAttack) {
    enemy->isReadyAttack = false;
    enemy->StopAttackCoroutine();
  }
}

}  // namespace inkblade
