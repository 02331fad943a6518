#include "game/player/PlayerColliderUnder.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/core/KeyTag.h"
#include "game/player/Player.h"
#include "game/player/PlayerAnimation.h"
#include "game/sound/SoundManager.h"

namespace inkblade {

// Landing is read from the keep callback, so the hero lands on the first step after the
// sensor is switched back on while it touches ground.
void PlayerColliderUnder::OnTriggerKeep(engine::Collider2D& other) {
  if (!player || !other.gameObject().CompareTag(KeyTag::Ground) || player->onGround) return;
  player->onGround = true;
  player->isFalling = false;
  player->jumpStep = 0;
  if (player->playerAnimation) {
    player->playerAnimation->onGround(true);
    player->playerAnimation->CheckStateAndReset();
  }
  if (SoundManager* sounds = SoundManager::instance.Get()) sounds->PlayPlayerJumped();
}

void PlayerColliderUnder::OnTriggerEnd(engine::Collider2D& other) {
  if (!player || !other.gameObject().CompareTag(KeyTag::Ground)) return;
  player->onGround = false;
  if (player->playerAnimation) player->playerAnimation->onGround(false);
  if (player->isRunning) player->StopRun();
}

}  // namespace inkblade
