/*
 * Collects one frame of input into held keys, one-frame edges and pointer events. OnInput clears
 * the old edges, replays the injected queue and then polls SDL, and both sources end in the same
 * ApplyKey, Deliver, ApplyPad and ApplyStick calls. ApplyKey derives edges from changes of the
 * held state; Deliver keeps the list of pressed pointers and offers each event to the sinks.
 * ReleaseAll uses those same two methods, so listeners see a loss of focus as ordinary releases
 * and cancels.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/App.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Returns false and leaves out untouched for a key the engine does not know.
bool KeyFromScancode(SDL_Scancode sc, Key& out) {
  auto pick = [&](int base, SDL_Scancode first, SDL_Scancode last) {
    if (sc < first || sc > last) return false;
    // Works because Key and SDL list these runs in the same order: SDL_SCANCODE_C is two past A,
    // which gives Key::C.
    out = static_cast<Key>(base + (sc - first));
    return true;
  };
  if (pick(static_cast<int>(Key::A), SDL_SCANCODE_A, SDL_SCANCODE_Z)) return true;
  if (pick(static_cast<int>(Key::F1), SDL_SCANCODE_F1, SDL_SCANCODE_F12)) return true;
  // SDL places 0 after 9 while Key places Num0 before Num1, so the run covers 1 to 9 and 0 is
  // matched separately below.
  if (pick(static_cast<int>(Key::Num1), SDL_SCANCODE_1, SDL_SCANCODE_9)) return true;
  switch (sc) {
    case SDL_SCANCODE_0:
      out = Key::Num0;
      return true;
    case SDL_SCANCODE_SPACE:
      out = Key::Space;
      return true;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      out = Key::Enter;
      return true;
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK:
      out = Key::Escape;
      return true;  // a phone's back button
    case SDL_SCANCODE_TAB:
      out = Key::Tab;
      return true;
    case SDL_SCANCODE_BACKSPACE:
      out = Key::Backspace;
      return true;
    case SDL_SCANCODE_LEFT:
      out = Key::Left;
      return true;
    case SDL_SCANCODE_RIGHT:
      out = Key::Right;
      return true;
    case SDL_SCANCODE_UP:
      out = Key::Up;
      return true;
    case SDL_SCANCODE_DOWN:
      out = Key::Down;
      return true;
    case SDL_SCANCODE_LSHIFT:
      out = Key::LeftShift;
      return true;
    case SDL_SCANCODE_RSHIFT:
      out = Key::RightShift;
      return true;
    case SDL_SCANCODE_LCTRL:
      out = Key::LeftCtrl;
      return true;
    case SDL_SCANCODE_RCTRL:
      out = Key::RightCtrl;
      return true;
    case SDL_SCANCODE_LALT:
      out = Key::LeftAlt;
      return true;
    case SDL_SCANCODE_RALT:
      out = Key::RightAlt;
      return true;
    default:
      return false;
  }
}

// Window points to drawable pixels, y flipped so the origin is the bottom-left corner.
struct WindowMetrics {
  float scaleX = 1, scaleY = 1;
  int pixelW = 0, pixelH = 0;
};

// An id of 0 means the window under the mouse; if the lookup finds none, the window with keyboard
// focus is used. With no window at all the scale stays 1 and the pixel size 0.
WindowMetrics MetricsFor(Uint32 windowId) {
  WindowMetrics m;
  SDL_Window* w = windowId ? SDL_GetWindowFromID(windowId) : SDL_GetMouseFocus();
  if (!w) w = SDL_GetKeyboardFocus();
  if (!w) return m;
  int pw = 0, ph = 0;
  SDL_GetWindowSize(w, &pw, &ph);
  SDL_GetWindowSizeInPixels(w, &m.pixelW, &m.pixelH);
  // Guards the division when a window reports no size. A window 800 points wide with 1600 pixels
  // gives a scale of 2.
  if (pw > 0 && ph > 0) {
    m.scaleX = static_cast<float>(m.pixelW) / static_cast<float>(pw);
    m.scaleY = static_cast<float>(m.pixelH) / static_cast<float>(ph);
  }
  return m;
}

}  // namespace

void Input::BeginFrame() {
  // Only the edges expire; held lasts until a release arrives.
  for (KeyState& k : keys_) k.down = k.up = false;
}

void Input::OnInput(App& app) {
  BeginFrame();
  // Injected input first: it was queued during the previous frame, before anything pumped now.
  auto queued = std::move(injected_);
  // A moved-from vector has unspecified contents, so it is emptied explicitly. Whatever a sink
  // injects during the loop below lands here and waits for the next frame.
  injected_.clear();
  for (const Injected& in : queued) {
    switch (in.kind) {
      case Injected::Kind::Key:
        ApplyKey(in.key, in.down);
        break;
      case Injected::Kind::Pointer:
        Deliver(in.pointer);
        break;
      case Injected::Kind::Pad:
        ApplyPad(in.pad, in.down);
        break;
      case Injected::Kind::Stick:
        ApplyStick(in.stick);
        break;
    }
  }
  if (SDL_WasInit(SDL_INIT_EVENTS)) PumpWindowEvents(app);
}

// Only a change of the held state makes an edge: pressing a held key again, or releasing one that
// is up, does nothing. k indexes keys_ directly, so it must be a real key, not Key::Count.
void Input::ApplyKey(Key k, bool down) {
  KeyState& s = keys_[Index(k)];
  if (down && !s.held) {
    s.held = true;
    s.down = true;
  } else if (!down && s.held) {
    s.held = false;
    s.up = true;
  }
}

bool Input::AnyKeyDown() const {
  return std::any_of(keys_.begin(), keys_.end(), [](const KeyState& k) { return k.down; });
}

float Input::GetAxis(std::string_view name) const {
  auto either = [&](Key a, Key b) { return GetKey(a) || GetKey(b) ? 1.0f : 0.0f; };
  // Opposite directions cancel: Right with A gives 1 - 1 = 0. Right with D still gives 1, not 2.
  if (name == "Horizontal") return either(Key::Right, Key::D) - either(Key::Left, Key::A);
  if (name == "Vertical") return either(Key::Up, Key::W) - either(Key::Down, Key::S);
  return 0;
}

void Input::InjectKey(Key k, bool down) { injected_.push_back({Injected::Kind::Key, k, down, {}}); }

void Input::InjectPointer(const PointerEvent& e) {
  // Key::Count and false are fillers; OnInput reads only the fields that belong to the kind.
  injected_.push_back({Injected::Kind::Pointer, Key::Count, false, e});
}

void Input::InjectPad(PadButton b, bool down) { injected_.push_back({Injected::Kind::Pad, Key::Count, down, {}, b}); }

void Input::InjectStick(Vector2 stick) {
  injected_.push_back({Injected::Kind::Stick, Key::Count, false, {}, PadButton::Count, stick});
}

void Input::AddPointerSink(PointerSink* sink) {
  // Null and repeated registrations are ignored, so one sink is not offered the same event twice.
  if (sink && std::find(sinks_.begin(), sinks_.end(), sink) == sinks_.end()) sinks_.push_back(sink);
}

void Input::RemovePointerSink(PointerSink* sink) {
  auto it = std::find(sinks_.begin(), sinks_.end(), sink);
  if (it == sinks_.end()) return;
  // A sink may remove itself (or another) while an event is being delivered: leave a hole.
  if (delivering_ > 0) {
    *it = nullptr;
    // Tells Deliver to close the holes once no delivery is running; erasing now would shift the
    // entries under its loop.
    sinksRemoved_ = true;
  } else {
    sinks_.erase(it);
  }
}

void Input::Deliver(const PointerEvent& e) {
  auto held = std::find_if(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == e.pointerId; });
  if (e.phase == PointerEvent::Phase::Down) {
    // A second Down for a pointer already held only moves it, which keeps ids unique in the list.
    if (held != pointers_.end())
      held->position = e.position;
    else
      pointers_.push_back({e.pointerId, e.position});
  } else if (e.phase == PointerEvent::Phase::Move) {
    // A Move of a pointer that is not held is not recorded, but the sinks still receive it.
    if (held != pointers_.end()) held->position = e.position;
  } else if (held != pointers_.end()) {
    // Up and Cancel drop the pointer before the sinks run, so pointers() no longer lists it inside
    // their handlers.
    pointers_.erase(held);
  }

  // A count rather than a flag, because a sink may cause another delivery from inside its handler,
  // for example through ReleaseAll. Only the outermost one may compact the list.
  ++delivering_;
  for (size_t i = 0; i < sinks_.size(); ++i)  // sinks added while delivering see it too
    if (PointerSink* s = sinks_[i]; s && s->OnPointer(e)) break;
  if (--delivering_ == 0 && sinksRemoved_) {
    sinks_.erase(std::remove(sinks_.begin(), sinks_.end(), nullptr), sinks_.end());
    sinksRemoved_ = false;
  }
}

void Input::ReleaseAll() {
  for (size_t i = 0; i < keys_.size(); ++i) ApplyKey(static_cast<Key>(i), false);
  // A copy, since delivering a Cancel erases the pointer from pointers_.
  auto held = pointers_;
  for (const Pointer& p : held) Deliver({p.id, PointerEvent::Phase::Cancel, p.position});
}

void Input::PumpWindowEvents(App& app) {
  constexpr std::int64_t kMouse = -1;
  // Tried once, on the first pump; the flag is set beforehand so that a failure is not repeated
  // and logged on later frames.
  if (!padsStarted_) {
    padsStarted_ = true;
    // Pads plugged in now announce themselves as added devices on the next poll.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
      LogDebug(std::string("No game controllers: ") + SDL_GetError());
  }
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    switch (ev.type) {
      case SDL_CONTROLLERDEVICEADDED:
      case SDL_CONTROLLERDEVICEREMOVED:
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
      case SDL_CONTROLLERAXISMOTION:
        PumpPadEvent(&ev);
        break;
      case SDL_QUIT:
        app.Quit();
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        ReleaseAll();
        app.SetApplicationPaused(true);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        app.SetApplicationPaused(false);
        break;
      case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST || ev.window.event == SDL_WINDOWEVENT_MINIMIZED) {
          ReleaseAll();  // the key-up events go to whichever window has focus now
          app.SetApplicationPaused(true);
        } else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || ev.window.event == SDL_WINDOWEVENT_RESTORED) {
          app.SetApplicationPaused(false);
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        Key k;
        if (ev.key.repeat == 0 && KeyFromScancode(ev.key.keysym.scancode, k)) ApplyKey(k, ev.type == SDL_KEYDOWN);
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT)
          break;  // fingers come as touches
        WindowMetrics m = MetricsFor(ev.button.windowID);
        // SDL measures y downwards from the top. At scale 2 in a window 1200 pixels high, a click
        // at y = 100 points becomes 1200 - 200 = 1000.
        Vector2 p{ev.button.x * m.scaleX, m.pixelH - ev.button.y * m.scaleY};
        Deliver({kMouse, ev.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Phase::Down : PointerEvent::Phase::Up, p});
        break;
      }
      case SDL_MOUSEMOTION: {
        // Mouse movement counts only while the left button is down, so hovering sends no events.
        if (ev.motion.which == SDL_TOUCH_MOUSEID || !(ev.motion.state & SDL_BUTTON_LMASK)) break;
        WindowMetrics m = MetricsFor(ev.motion.windowID);
        Deliver({kMouse, PointerEvent::Phase::Move, {ev.motion.x * m.scaleX, m.pixelH - ev.motion.y * m.scaleY}});
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION: {
        if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // the mouse already reports itself
        WindowMetrics m = MetricsFor(ev.tfinger.windowID);
        // SDL gives finger positions as shares of the window from 0 to 1, so they are multiplied
        // by the pixel size, not by the point scale. A touch a quarter of the way down 1000 pixels
        // lands at y = 750.
        Vector2 p{ev.tfinger.x * static_cast<float>(m.pixelW), (1 - ev.tfinger.y) * static_cast<float>(m.pixelH)};
        auto phase = ev.type == SDL_FINGERDOWN ? PointerEvent::Phase::Down
                     : ev.type == SDL_FINGERUP ? PointerEvent::Phase::Up
                                               : PointerEvent::Phase::Move;
        Deliver({static_cast<std::int64_t>(ev.tfinger.fingerId), phase, p});
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace engine
