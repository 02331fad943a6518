/*
 * Starts a stage on first contact with the player: isCheck is set before levelControl is told,
 * then the whole object is switched off.
 */
#include "game/level/CheckState.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/core/KeyTag.h"
#include "game/level/LevelControl.h"

namespace inkblade {

void CheckState::OnTriggerBegin(engine::Collider2D& other) {
  if (isCheck || !other.gameObject().CompareTag(KeyTag::Player)) return;
  isCheck = true;
  if (levelControl) levelControl->OnGoState();
  gameObject().SetActive(false);
}

}  // namespace inkblade
