/*
 * Gives UI tests a live app, canvas and pointer router, plus buttons that count what reaches them.
 * Down, Move, Up and Tap all go through Send into the router, whose listeners on each button then
 * update its Probe. Tests call Screen first, since pointer positions are given in window pixels.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiEventSystem.h"

namespace engine::ui_test {

// An App with one canvas at a chosen window size and the pointer router.
class UiFixture : public ::testing::Test {
 protected:
  App app;
  // The members initialise in declaration order: this and root need app, and canvas needs root.
  UiEventSystem& events = app.AddSubsystem<UiEventSystem>(app);
  GameObject* root = ui::MakeCanvas(app, "Canvas");
  Canvas* canvas = root->GetComponent<Canvas>();

  void Screen(int w, int h) { canvas->SetScreenSize(w, h); }

  // A button whose clicks, presses and releases are counted.
  struct Probe {
    Button* button;
    int clicks = 0, downs = 0, ups = 0;
  };
  std::unique_ptr<Probe> MakeProbe(GameObject& parent, const UiLayout& layout) {
    auto p = std::make_unique<Probe>();
    p->button = ui::MakeButton(parent, "Button", layout, Sprite::Rounded(20), Color::White());
    // The listeners keep this raw address, which stays valid when the unique_ptr moves; the caller
    // must hold the probe while its button can still receive events.
    Probe* raw = p.get();
    p->button->onClick.AddListener([raw] { ++raw->clicks; });
    p->button->onPointerDown.AddListener([raw](const PointerEventData&) { ++raw->downs; });
    p->button->onPointerUp.AddListener([raw](const PointerEventData&) { ++raw->ups; });
    return p;
  }

  bool Send(std::int64_t id, PointerEvent::Phase phase, Vector2 pixels) {
    return events.OnPointer({id, phase, pixels});
  }
  bool Down(std::int64_t id, Vector2 px) { return Send(id, PointerEvent::Phase::Down, px); }
  bool Move(std::int64_t id, Vector2 px) { return Send(id, PointerEvent::Phase::Move, px); }
  bool Up(std::int64_t id, Vector2 px) { return Send(id, PointerEvent::Phase::Up, px); }
  void Tap(std::int64_t id, Vector2 px) {
    Down(id, px);
    Up(id, px);
  }
};

}  // namespace engine::ui_test
