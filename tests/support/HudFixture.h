/*
 * Sets up a fight's HUD for a test and lets it act on the HUD with simulated fingers and posted
 * events. SetUp registers the level and UI templates, then creates the event log, the manager and
 * the HUD in that order. Finger helpers find an object's centre through the canvas and call the
 * pointer router directly, while Post sends an event in the log's name. Tests then step frames to
 * let time pass and look at the HUD or at what was logged.
 */
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/App.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "game/core/CoinManager.h"
#include "game/core/EventDispatcher.h"
#include "game/level/GamePlayManager.h"
#include "game/ui/CanvasGamePlay.h"
#include "game/ui/GameUiTemplates.h"
#include "support/EventTaps.h"
#include "support/FrameDriver.h"

namespace inkblade::test {

// Writes down every game event posted, in order.
class EventLog : public engine::Component {
 public:
  std::vector<inkblade::EventID> posted;
  void OnCreate() override {
    // The empty list asks for every event except None; payloads are dropped.
    TapEvents(*this, {}, [this](inkblade::EventID id, const std::any&) { posted.push_back(id); });
  }
  int Count(inkblade::EventID id) const { return static_cast<int>(std::count(posted.begin(), posted.end(), id)); }
};

// A fight's HUD from its template at a 1920x1080 window (one pixel per canvas unit), with a
// GamePlayManager, the pointer router and tweens, driven frame by frame.
class HudFixture : public ::testing::Test {
 protected:
  // The test:: is needed: a bare kFrame here would name this member inside its own initializer.
  static constexpr float kFrame = test::kFrame;

  // Must stay ahead of the subsystem references, since members are initialised in declaration
  // order and those are created inside the app.
  engine::App app;
  engine::UiEventSystem& events = app.AddSubsystem<engine::UiEventSystem>(app);
  engine::Tweens& tweens = app.AddSubsystem<engine::Tweens>(app);
  EventLog* log = nullptr;
  inkblade::GamePlayManager* manager = nullptr;
  inkblade::CanvasGamePlay* hud = nullptr;
  engine::Canvas* canvas = nullptr;

  void SetUp() override {
    inkblade::CoinManager::SetCoin(0);
    // Gives the names level/Level1 to level/Level9 a builder that adds nothing, so no real level
    // content is built from them.
    for (int n = 1; n <= 9; ++n)
      app.resources().Register("level/Level" + std::to_string(n), [](engine::GameObject&) {});
    inkblade::RegisterGameUiTemplates(app);
    log = app.CreateObject("EventLog")->AddComponent<EventLog>();
    manager = app.CreateObject("GamePlayManager")->AddComponent<inkblade::GamePlayManager>();
    engine::GameObject* root = app.Instantiate(inkblade::kCanvasGamePlayPath, {});
    // A fatal failure here leaves hud and canvas null, and GoogleTest then skips the test body.
    ASSERT_NE(root, nullptr);
    hud = root->GetComponent<inkblade::CanvasGamePlay>();
    canvas = root->GetComponent<engine::Canvas>();
    canvas->SetScreenSize(1920, 1080);
  }

  void Frames(int n) { FrameDriver{app, kFrame}.Frames(n); }
  void RunReal(double seconds) { FrameDriver{app, kFrame}.RunReal(seconds); }
  template <inkblade::EventID id, class... Payload>
  void Post(Payload&&... p) {
    // The log listens too, so events a test posts itself also appear in posted and add to Count.
    inkblade::EventDispatcherExtension::PostEvent<id>(*log, std::forward<Payload>(p)...);
  }

  // Window pixel at the centre of a UI object, where a finger would land on it.
  engine::Vector2 CentreOf(const engine::Component& c) const {
    // The component's object must have a RectTransform; there is no check for null.
    auto* rt = c.gameObject().GetComponent<engine::RectTransform>();
    return canvas->CanvasToScreen(rt->LocalToCanvas().Apply(rt->rect().center()));
  }
  // Separate from Up so that a test can run frames while the finger is held; pass the same finger
  // number to both.
  void Down(std::int64_t finger, const engine::Component& c) {
    events.OnPointer({finger, engine::PointerEvent::Phase::Down, CentreOf(c)});
  }
  void Up(std::int64_t finger, const engine::Component& c) {
    events.OnPointer({finger, engine::PointerEvent::Phase::Up, CentreOf(c)});
  }
  void Tap(const engine::Component& c, std::int64_t finger = 1) {
    // Measured once, so the finger lifts where it landed even if the press moves the object. No
    // frame runs between the two phases or after them.
    engine::Vector2 at = CentreOf(c);
    events.OnPointer({finger, engine::PointerEvent::Phase::Down, at});
    events.OnPointer({finger, engine::PointerEvent::Phase::Up, at});
  }
  // Finds only objects with a RectTransform under the canvas; when names repeat, the first one
  // found is returned.
  engine::GameObject* Named(const char* name) const {
    std::vector<engine::RectTransform*> all;
    canvas->gameObject().GetComponentsInChildren(all, true);
    for (auto* r : all)
      if (r->gameObject().name == name) return &r->gameObject();
    return nullptr;
  }
  template <class T>
  T* NamedComponent(const char* name) const {
    // Null means either that no such object exists or that it has no T.
    engine::GameObject* o = Named(name);
    return o ? o->GetComponent<T>() : nullptr;
  }
};

}  // namespace inkblade::test
