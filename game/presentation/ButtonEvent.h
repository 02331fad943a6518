#pragma once
#include "engine/ui/Button.h"
#include "game/core/EventID.h"

namespace inkblade {

// A button that posts one event when a finger goes down on it and another when it comes up:
// the hero's move buttons, held for as long as the player wants to run.
class ButtonEvent : public engine::Button {
 public:
  // Authored ids: only events that carry no payload are posted (see PostEventById).
  EventID eventIdDown = EventID::None;
  EventID eventIdUp = EventID::None;

  void OnPointerDown(const engine::PointerEventData& e) override;
  void OnPointerUp(const engine::PointerEventData& e) override;
};

}  // namespace inkblade
