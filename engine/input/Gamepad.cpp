/*
 * Turns controller events into key presses. PumpPadEvent translates SDL's buttons and left stick;
 * buttons go to ApplyPad, while ApplyStick turns the stick into d-pad presses that also end in
 * ApplyPad. There a change of state is passed on to ApplyKey for each key that KeysForPad lists.
 * padHeld_ filters out repeats, and stick_ keeps the last value of both axes because SDL reports
 * them one at a time.
 */
#include "engine/input/Gamepad.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace engine {

std::vector<Key> KeysForPad(PadButton button) {
  switch (button) {
    case PadButton::South:
      return {Key::Space, Key::Enter};
    case PadButton::East:
    case PadButton::Start:
    case PadButton::Back:
      return {Key::Escape};
    case PadButton::West:
      return {Key::F};
    case PadButton::North:
    case PadButton::LeftShoulder:
    case PadButton::RightShoulder:
      return {Key::C};
    case PadButton::DpadUp:
      return {Key::Up};
    case PadButton::DpadDown:
      return {Key::Down};
    case PadButton::DpadLeft:
      return {Key::Left, Key::A};
    case PadButton::DpadRight:
      return {Key::Right, Key::D};
    case PadButton::Count:
      break;
  }
  return {};
}

}  // namespace engine

// ---- the Input's pad handling, beside the mapping it follows ----

namespace engine {

void Input::ApplyPad(PadButton b, bool down) {
  auto& held = padHeld_[static_cast<size_t>(b)];
  if (b == PadButton::Count || held == down) return;
  held = down;
  for (Key k : KeysForPad(b)) ApplyKey(k, down);
}

void Input::ApplyStick(Vector2 stick) {
  stick_ = stick;
  // Each direction is expressed as a positive push, so one threshold test serves all four: a stick
  // at x = -0.7 gives 0.7 for left and -0.7 for right. The order matches the slots of stickHeld_.
  const struct {
    float value;
    PadButton as;
  } dirs[] = {{-stick.x, PadButton::DpadLeft},
              {stick.x, PadButton::DpadRight},
              {-stick.y, PadButton::DpadDown},
              {stick.y, PadButton::DpadUp}};
  for (size_t i = 0; i < 4; ++i) {
    const bool was = stickHeld_[i];
    // Two thresholds keep a stick resting near the edge from flickering. At 0.45 a released
    // direction stays released, but one already pressed stays pressed until the value falls to
    // 0.35 or less.
    const bool now = was ? dirs[i].value > kStickOff : dirs[i].value > kStickOn;
    if (now == was) continue;
    stickHeld_[i] = now;
    ApplyPad(dirs[i].as, now);
  }
}

void Input::PumpPadEvent(const void* sdlEvent) {
  const SDL_Event& ev = *static_cast<const SDL_Event*>(sdlEvent);
  switch (ev.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // SDL sends button and axis events only for opened controllers. Here which is a device
      // index, while in the removal event it is an instance id.
      if (SDL_GameControllerOpen(ev.cdevice.which)) LogInfo("Game controller connected");
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(ev.cdevice.which)) SDL_GameControllerClose(pad);
      for (size_t i = 0; i < padHeld_.size(); ++i) ApplyPad(static_cast<PadButton>(i), false);  // nothing stays held
      // The loop above has already released the d-pad buttons, so the stick's own record must
      // agree, or the next push would not count as a new press.
      stickHeld_ = {};
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const bool down = ev.type == SDL_CONTROLLERBUTTONDOWN;
      switch (ev.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_A:
          return ApplyPad(PadButton::South, down);
        case SDL_CONTROLLER_BUTTON_B:
          return ApplyPad(PadButton::East, down);
        case SDL_CONTROLLER_BUTTON_X:
          return ApplyPad(PadButton::West, down);
        case SDL_CONTROLLER_BUTTON_Y:
          return ApplyPad(PadButton::North, down);
        case SDL_CONTROLLER_BUTTON_START:
          return ApplyPad(PadButton::Start, down);
        case SDL_CONTROLLER_BUTTON_BACK:
          return ApplyPad(PadButton::Back, down);
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
          return ApplyPad(PadButton::LeftShoulder, down);
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
          return ApplyPad(PadButton::RightShoulder, down);
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
          return ApplyPad(PadButton::DpadUp, down);
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
          return ApplyPad(PadButton::DpadDown, down);
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
          return ApplyPad(PadButton::DpadLeft, down);
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
          return ApplyPad(PadButton::DpadRight, down);
        default:
          return;
      }
    }
    case SDL_CONTROLLERAXISMOTION: {
      // SDL's range is -32768 to 32767, so full left comes out a hair below -1.
      const float v = static_cast<float>(ev.caxis.value) / 32767.0f;
      // The event carries one axis; the other is filled in from the last known stick position.
      if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) ApplyStick({v, stick_.y});
      if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) ApplyStick({stick_.x, -v});  // SDL's y grows downwards
      break;
    }
    default:
      break;
  }
}

}  // namespace engine
