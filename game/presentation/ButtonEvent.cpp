/*
 * Lets the base button handle each press and release first, then posts the matching event, so one
 * hold gives two events.
 */
#include "game/presentation/ButtonEvent.h"

#include "game/core/EventDispatcher.h"

namespace inkblade {

void ButtonEvent::OnPointerDown(const engine::PointerEventData& e) {
  engine::Button::OnPointerDown(e);
  EventDispatcherExtension::PostEventById(*this, eventIdDown);
}

void ButtonEvent::OnPointerUp(const engine::PointerEventData& e) {
  engine::Button::OnPointerUp(e);
  EventDispatcherExtension::PostEventById(*this, eventIdUp);
}

}  // namespace inkblade
