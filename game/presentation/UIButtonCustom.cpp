#include "game/presentation/UIButtonCustom.h"

#include "engine/core/GameObject.h"

namespace inkblade {

void UIButtonCustom::OnCreate() {
  if (!btn) btn = gameObject().GetComponent<engine::Button>();
  if (!btn) btn = gameObject().AddComponent<engine::Button>();
  float sx = transform().localScale().x;
  localSacleXOrinignal = sx == 0 ? 1.0f : sx;
  btn->onClick.AddListener([this] { ResetDown(); });
  bDown = false;
}

bool UIButtonCustom::Usable() const { return btn && btn->IsInteractable() && isActiveAndEnabled(); }

void UIButtonCustom::OnPointerDown(const engine::PointerEventData&) {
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
  // The click sound (customAudio as a one-shot on the sound manager's effect source, else its
  // PlayClick) goes here once the sound manager is part of the game; until then clicks are silent.
  bDown = false;
}

}  // namespace inkblade
