#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Tween.h"
#include "engine/core/App.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "game/core/CoinManager.h"
#include "game/core/KeySave.h"
#include "game/core/PlayerPrefsX.h"
#include "game/data/GameData.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/MainMenuScene.h"
#include "game/ui/CanvasMain.h"
#include "sdk/SdkHost.h"
#include "support/FrameDriver.h"
#include "support/HeadlessScene.h"
#include "support/ScratchDir.h"

namespace inkblade::test {

// The main menu scene as the game builds it, with the shipped tables, headless at 1280x720, and
// the simulated advert networks always filling, so a rewarded video is there when asked for.
// Set the store up, then Open(); taps land where a finger would.
class MenuFixture : public ::testing::Test {
 protected:
  ScratchDir scratch{"menu"};
  engine::App app;
  engine::Input& input = app.AddSubsystem<engine::Input>();
  engine::UiEventSystem& events = app.AddSubsystem<engine::UiEventSystem>(app);
  engine::Animation& animation = app.AddSubsystem<engine::Animation>();
  engine::Tweens& tweens = app.AddSubsystem<engine::Tweens>(app);
  engine::RenderSystem& render = app.AddSubsystem<engine::RenderSystem>(Options());
  sdk::SdkHost& ads = app.AddSubsystem<sdk::SdkHost>(Ads(), scratch.path());
  CanvasMain* menu = nullptr;
  engine::Canvas* canvas = nullptr;
  bool fightOpened = false;

  static engine::RenderOptions Options() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    engine::RenderOptions o = HeadlessOptions(1280, 720);
    o.drawEveryFrame = false;  // only what a screenshot asks for
    return o;
  }
  static sdk::SimulationConfig Ads() {
    sdk::SimulationConfig c;
    c.fillRate = 1;
    c.displayFailureRate = 0;
    c.loadLatencySeconds = 1.5;
    c.rewardedSeconds = 1;
    return c;
  }

  void SetUp() override {
    input.AddPointerSink(&events);
    app.SetAssetsDir(INKBLADE_SOURCE_ASSETS);
    ASSERT_FALSE(LoadGameData(app).has_value());
    RegisterScenes(app);
    app.RegisterScene(kGameScene, [this](engine::App&) { fightOpened = true; });
    // What a first launch stores.
    app.prefs().SetInt(KeySave::CurrentLevel, 1);
    app.prefs().SetInt(KeySave::CurrentLevelUnlocked, 1);
    app.prefs().SetInt(KeySave::CurrentSkin, 0);
    PlayerPrefsX::SetIntArray(KeySave::SkinsOwn, {0});
    CoinManager::SetCoin(0);
  }

  void Open() {
    app.LoadSceneNow(kMainMenuScene);
    menu = app.FindObjectOfType<CanvasMain>();
    ASSERT_NE(menu, nullptr);
    canvas = menu->gameObject().GetComponent<engine::Canvas>();
    Frames(2);
    DismissAdverts();  // a menu opened with an interstitial ready shows it first
  }
  // The simulated player closes whatever advert covers the game.
  bool DismissAdverts() {
    const bool covered = ads.mediation().Showing() != nullptr;
    if (covered) ads.mediation().Close();
    Frames(2);
    return covered;
  }
  void Frames(int n) { FrameDriver{app, kFrame}.Frames(n); }
  void RunReal(double seconds) { FrameDriver{app, kFrame}.RunReal(seconds); }
  const DataPlayer& table() const { return GameData::Find(app)->dataPlayer; }

  engine::Vector2 CentreOf(const engine::GameObject& o) const {
    auto* rt = o.GetComponent<engine::RectTransform>();
    auto* c = rt->canvas();
    return c->CanvasToScreen(rt->LocalToCanvas().Apply(rt->rect().center()));
  }
  // A finger down and up on the object's centre, delivered in the next frame.
  void Tap(const engine::Component& c, std::int64_t finger = 1) { Tap(c.gameObject(), finger); }
  void Tap(const engine::GameObject& o, std::int64_t finger = 1) {
    const engine::Vector2 at = CentreOf(o);
    input.InjectPointer({finger, engine::PointerEvent::Phase::Down, at});
    input.InjectPointer({finger, engine::PointerEvent::Phase::Up, at});
    Frames(1);
  }
  std::vector<int> Owned() const { return PlayerPrefsX::GetIntArray(KeySave::SkinsOwn); }
  // Runs until the rewarded video is up, watches it through and closes it.
  void WatchVideo() {
    const bool shown = FrameDriver{app, kFrame}.RunRealUntil([&] { return ads.mediation().Showing() != nullptr; }, 1);
    ASSERT_TRUE(shown) << "no video came up";
    RunReal(Ads().rewardedSeconds + 0.2);
    ads.mediation().Close();
    Frames(3);
  }
};

}  // namespace inkblade::test
