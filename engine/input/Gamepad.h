#pragma once
#include <cstdint>
#include <vector>

#include "engine/input/Key.h"

namespace engine {

// A game controller's buttons, by position (south is A on one maker's pads, cross on another's).
enum class PadButton : std::uint8_t {
  South,
  East,
  West,
  North,
  Start,
  Back,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  Count
};

// The keys a pad button presses. The game reads keys only, so a pad reaches exactly what the
// keyboard does: run on the d-pad or stick (A/D and the arrows, which the menus move by), jump
// and confirm on south, attack on west, dash on north or a shoulder, back and pause on east and
// Start.
std::vector<Key> KeysForPad(PadButton button);

// The left stick as the d-pad: pushed past kStickOn it presses, back inside kStickOff it lets go.
inline constexpr float kStickOn = 0.5f;
inline constexpr float kStickOff = 0.35f;

}  // namespace engine
