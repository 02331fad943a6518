#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

// One pointer happening: the mouse or one finger. Positions are window pixels, origin at the
// bottom-left, y up (the same handedness as the world), so UI hit-testing needs no flip.
struct PointerEvent {
  enum class Phase : std::uint8_t { Down, Move, Up, Cancel };
  std::int64_t pointerId = 0;  // -1 for the mouse; each finger keeps its own id while down
  Phase phase = Phase::Down;
  Vector2 position;
};

// Receives pointer events in arrival order (the UI's router implements it). Returns true when
// the event was taken, so lower sinks do not see it.
class PointerSink {
 public:
  virtual ~PointerSink() = default;
  virtual bool OnPointer(const PointerEvent& e) = 0;
};

}  // namespace engine
