#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Subsystem.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Key.h"
#include "engine/input/PointerEvent.h"

namespace engine {

// Keyboard, virtual axes and pointers. At the start of each frame it pumps the window's
// events (when a window system is running) and anything injected since the last frame, so
// real and injected input arrive at the same point of the frame order.
class Input : public Subsystem {
 public:
  void OnInput(App& app) override;

  // Key edges last for the frame in which they happened. A tap shorter than a frame still
  // reports both its down and its up edge.
  bool GetKey(Key k) const { return keys_[Index(k)].held; }
  bool GetKeyDown(Key k) const { return keys_[Index(k)].down; }
  bool GetKeyUp(Key k) const { return keys_[Index(k)].up; }
  bool AnyKeyDown() const;

  // "Horizontal" (left/A = -1, right/D = +1) and "Vertical" (down/S = -1, up/W = +1);
  // 0 for an unknown name.
  float GetAxis(std::string_view name) const;
  float GetAxisRaw(std::string_view name) const { return GetAxis(name); }

  // Pointers: each sink sees each event in registration order until one takes it.
  void AddPointerSink(PointerSink* sink);
  void RemovePointerSink(PointerSink* sink);
  struct Pointer {
    std::int64_t id;
    Vector2 position;
  };
  const std::vector<Pointer>& pointers() const { return pointers_; }  // those held down now

  // Tests and the autoplayer: applied at the start of the next frame, in order, exactly like
  // window events.
  void InjectKey(Key k, bool down);
  void InjectPointer(const PointerEvent& e);
  // A game controller: its buttons and its left stick (-1..1, y up), as a plugged-in pad sends them.
  void InjectPad(PadButton b, bool down);
  void InjectStick(Vector2 stick);

  // Releases every held key and cancels every pointer (the window lost focus).
  void ReleaseAll();

 private:
  struct KeyState {
    bool held = false, down = false, up = false;
  };
  struct Injected {
    enum class Kind : std::uint8_t { Key, Pointer, Pad, Stick } kind;
    Key key;
    bool down;
    PointerEvent pointer;
    PadButton pad = PadButton::Count;
    Vector2 stick{};
  };
  static size_t Index(Key k) { return static_cast<size_t>(k); }
  void BeginFrame();
  void ApplyKey(Key k, bool down);
  void Deliver(const PointerEvent& e);
  void PumpWindowEvents(App& app);
  void ApplyPad(PadButton b, bool down);
  void ApplyStick(Vector2 stick);
  void PumpPadEvent(const void* sdlEvent);

  std::array<bool, static_cast<size_t>(PadButton::Count)> padHeld_{};
  std::array<bool, 4> stickHeld_{};  // left, right, down, up
  Vector2 stick_{};
  bool padsStarted_ = false;

  std::array<KeyState, kKeyCount> keys_{};
  std::vector<Injected> injected_;
  std::vector<PointerSink*> sinks_;
  std::vector<Pointer> pointers_;
  int delivering_ = 0;
  bool sinksRemoved_ = false;
};

}  // namespace engine
