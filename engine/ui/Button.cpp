/*
 * Turns pointer events into press state, tint and clicks. Presses and clicks are gated by
 * IsInteractable, which climbs the Transform parents; pressedBy_ holds the ids of the pointers
 * down, and onPressedChanged fires only when that set turns from empty to non-empty or back.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"

namespace engine {

bool Button::IsInteractable() const {
  if (!interactable || !isActiveAndEnabled()) return false;
  for (Transform* t = &transform(); t; t = t->parent())
    if (auto* g = t->gameObject().GetComponent<CanvasGroup>(); g && !g->interactable) return false;
  return true;
}

Color Button::CurrentTint() const {
  if (transition == Transition::None) return Color::White();
  if (!IsInteractable()) return disabledColor;
  return isPressed() ? pressedColor : normalColor;
}

void Button::Click() {
  if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerDown(const PointerEventData& e) {
  onPointerDown.Invoke(e);
  if (!IsInteractable()) return;
  bool first = pressedBy_.empty();
  if (pressedBy_.insert(e.pointerId).second && first) onPressedChanged.Invoke(true);
}

void Button::OnPointerUp(const PointerEventData& e) {
  onPointerUp.Invoke(e);
  // Not gated by IsInteractable, so a pointer recorded earlier is still removed after the button
  // was turned off.
  if (pressedBy_.erase(e.pointerId) && pressedBy_.empty()) onPressedChanged.Invoke(false);
}

void Button::OnPointerClick(const PointerEventData&) { Click(); }

void Button::OnDisable() {
  if (pressedBy_.empty()) return;
  pressedBy_.clear();
  onPressedChanged.Invoke(false);
}

}  // namespace engine
