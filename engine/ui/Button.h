#pragma once
#include <set>

#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A pressable UI element. Every pointer is tracked on its own, so two fingers can hold two
// buttons. The raw pointer hooks fire for every press and release that reaches the button, as
// the game's press-and-release buttons need; pressed state, press feedback and click only
// happen when the button is interactable. Subclasses may override the pointer handlers and call
// the base to keep this behaviour.
class Button : public UiBehaviour {
 public:
  enum class Transition : std::uint8_t { None, ColorTint };

  bool interactable = true;
  UiEvent<> onClick;
  UiEvent<const PointerEventData&> onPointerDown;
  UiEvent<const PointerEventData&> onPointerUp;
  UiEvent<bool> onPressedChanged;  // press feedback: true when first held, false when let go

  // Tint of the button's whole subtree for its state.
  Transition transition = Transition::ColorTint;
  Color normalColor = Color::White();
  Color pressedColor{0.82f, 0.82f, 0.82f, 1};
  Color disabledColor{0.62f, 0.62f, 0.66f, 1};

  bool IsInteractable() const;  // flag, enabled, active, and no CanvasGroup above forbids it
  bool isPressed() const { return !pressedBy_.empty(); }
  Color CurrentTint() const;
  void Click();  // as a completed tap (keyboard shortcuts); ignored when not interactable

  bool HandlesPress() const override { return true; }
  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnPointerClick(const PointerEventData& e) override;
  void OnDisable() override;

 private:
  std::set<std::int64_t> pressedBy_;
};

}  // namespace engine
