/*
 * Gives an element a pressed look, slightly smaller and lower, and plays a sound on click. The
 * pointer handlers drive the look, while the sound hangs on the click event of a Button that is
 * found or added on creation.
 */
#include "game/presentation/UIButtonCustom.h"

#include "engine/core/GameObject.h"
#include "game/sound/SoundManager.h"

namespace inkblade {

void UIButtonCustom::OnCreate() {
  if (!btn) btn = gameObject().GetComponent<engine::Button>();
  if (!btn) btn = gameObject().AddComponent<engine::Button>();
  float sx = transform().localScale().x;
  // Just x is read, and the handlers write it to all three axes, so a non-uniform scale would be
  // lost on the first press. A zero counts as 1.
  localSacleXOrinignal = sx == 0 ? 1.0f : sx;
  btn->onClick.AddListener([this] { ResetDown(); });
  bDown = false;
}

bool UIButtonCustom::Usable() const { return btn && btn->IsInteractable() && isActiveAndEnabled(); }

void UIButtonCustom::OnPointerDown(const engine::PointerEventData&) {
  // Ignoring a press while bDown is set keeps the shift of 5 from adding up.
  if (!Usable() || bDown) return;
  bDown = true;
  float s = localSacleXOrinignal - 0.05f;
  transform().SetLocalScale({s, s, s});
  engine::Vector3 p = transform().localPosition();
  transform().SetLocalPosition({p.x, p.y - 5, p.z});
}

void UIButtonCustom::OnPointerUp(const engine::PointerEventData&) {
  if (!Usable() || !bDown) return;
  bDown = false;
  float s = localSacleXOrinignal;
  transform().SetLocalScale({s, s, s});
  engine::Vector3 p = transform().localPosition();
  transform().SetLocalPosition({p.x, p.y + 5, p.z});
}

void UIButtonCustom::ResetDown() {
  if (SoundManager* sounds = SoundManager::instance.Get(); sounds && !isNoSound) {
    if (customAudio)
      sounds->PlayCustomAudio(customAudio);
    else
      sounds->PlayClick();
  }
  bDown = false;
}

}  // namespace inkblade
