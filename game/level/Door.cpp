/*
 * Runs the exit in two steps: OnWin hides the lock and enables the trigger box, then the player's
 * contact posts PlayerWin at once and Win after kWinDelay.
 */
#include "game/level/Door.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Shapes.h"
#include "game/core/EventDispatcher.h"
#include "game/core/Extension.h"
#include "game/core/KeyTag.h"
#include "game/sound/SoundManager.h"

namespace inkblade {

void Door::OnWin() {
  unlocked_ = true;
  if (LockDoor) LockDoor->SetActive(false);
  if (boxCollider2D) boxCollider2D->SetEnabled(true);
  if (parDoor) parDoor->Play();
}

void Door::OnTriggerBegin(engine::Collider2D& other) {
  if (!other.gameObject().CompareTag(KeyTag::Player)) return;
  // The box's enabled flag is the gate here, not unlocked_, so the box has to start disabled for
  // the door to count as locked.
  if (!boxCollider2D || !boxCollider2D->enabled()) return;  // still locked, or already walked through
  boxCollider2D->SetEnabled(false);                         // so it fires once
  if (audioSource) audioSource->Play();
  EventDispatcherExtension::PostEvent<EventID::PlayerWin>(*this);
  if (SoundManager* sounds = SoundManager::instance.Get()) sounds->PlayWin();
  Extension::StartDelayAction(*this, kWinDelay, false,
                              [this] { EventDispatcherExtension::PostEvent<EventID::Win>(*this); });
}

}  // namespace inkblade
