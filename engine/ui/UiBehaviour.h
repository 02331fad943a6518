#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;

// What a UI element is told about one pointer. Positions are window pixels, bottom-left, y up.
struct PointerEventData {
  std::int64_t pointerId = 0;
  Vector2 position;
  Vector2 pressPosition;
  Vector2 delta;  // since this pointer's previous event
  bool dragging = false;
  Canvas* canvas = nullptr;  // the canvas the press landed on
};

// A UI component that takes pointers. The router gives a press to every press handler on the
// nearest object (from the hit one upwards) that has any, and a drag likewise to drag handlers,
// so an icon inside a button presses the button and a button inside a scroll view still scrolls.
class UiBehaviour : public Component {
 public:
  virtual bool HandlesPress() const { return false; }
  virtual bool HandlesDrag() const { return false; }
  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}     // always follows a down, even after a drag
  virtual void OnPointerClick(const PointerEventData&) {}  // released over the same object, no drag
  virtual void OnBeginDrag(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData&) {}
  virtual void OnEndDrag(const PointerEventData&) {}
};

// Fades a UI subtree and can switch its interaction off (a panel easing in, a dimmed menu).
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;    // buttons below behave as non-interactable
  bool blocksRaycasts = true;  // false: pointers pass through the whole subtree
};

}  // namespace engine
