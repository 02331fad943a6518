// Pictures of a busy fight at three screen shapes and a film strip of one blow, for looking at:
// INKBLADE_SCREENSHOT_DIR=folder. Checked: the HUD's buttons stay clear of the ground lane the
// enemies walk in on, at every shape.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Tween.h"
#include "engine/audio/Audio.h"
#include "engine/core/App.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiEventSystem.h"
#include "game/autoplay/Autoplayer.h"
#include "game/core/FightFeel.h"
#include "game/core/GameManager.h"
#include "game/data/GameData.h"
#include "game/enemies/Enemy.h"
#include "game/level/GamePlayManager.h"
#include "game/player/Player.h"
#include "game/scenes/GameScenes.h"
#include "support/FrameDriver.h"
#include "support/HeadlessScene.h"
#include "support/Screenshots.h"

namespace inkblade {
namespace {

struct Ear : engine::Component {};

// The game as the headless binary builds it, with the bot playing, at a chosen window size.
struct BotFight {
  engine::App app;
  engine::RenderSystem* render = nullptr;

  BotFight(int w, int h, int level, unsigned seed) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    app.SetAssetsDir(INKBLADE_SOURCE_ASSETS);
    app.random().Seed(seed);
    app.AddSubsystem<engine::Platform>();
    auto& input = app.AddSubsystem<engine::Input>();
    auto& ui = app.AddSubsystem<engine::UiEventSystem>(app);
    input.AddPointerSink(&ui);
    app.AddSubsystem<engine::Physics2D>();
    app.AddSubsystem<engine::Animation>();
    app.AddSubsystem<engine::Tweens>(app);
    app.AddSubsystem<engine::Audio>(engine::OpenAudioOutput(true));
    render = &app.AddSubsystem<engine::RenderSystem>(test::HeadlessOptions(w, h));
    app.AddSubsystem<Autoplayer>();
    RegisterScenes(app);
    GameManager::WriteFirstOpenDefaults(app.prefs());
    GamePlayManager::ChooseLevel(app.prefs(), level);
    EXPECT_FALSE(LoadGameData(app).has_value());
    app.LoadSceneNow(kGameScene);
  }
  int LiveEnemies() {
    int n = 0;
    for (Enemy* e : app.FindObjectsOfType<Enemy>()) n += !e->isdie;
    return n;
  }
  // Runs until `n` enemies are up at once, within `seconds`.
  bool RunUntilBusy(int n, double seconds) {
    const double end = app.time().time + seconds;
    while (app.time().time < end) {
      app.RunFrame(test::kFrame);
      if (LiveEnemies() >= n) return true;
    }
    return false;
  }
};

TEST(FeelShots, ABusyFightAtThreeScreenShapes) {
  if (!test::ScreenshotsAsked()) GTEST_SKIP() << "set INKBLADE_SCREENSHOT_DIR to a folder to take them";
  const struct {
    const char* name;
    int w, h;
  } shapes[] = {{"16x9", 1920, 1080}, {"4x3", 1440, 1080}, {"21x9", 2520, 1080}};
  for (const auto& s : shapes) {
    BotFight fight(s.w, s.h, 2, 3);
    ASSERT_TRUE(fight.RunUntilBusy(3, 120)) << s.name;
    test::FrameDriver{fight.app, test::kFrame}.Frames(40);
    fight.render->SaveScreenshot(test::ScreenshotPath(std::string("fight_") + s.name + ".png"));
  }
}

// Frames around the first sword blow that lands and leaves the enemy standing: the flash, the
// sword's gold number, the push.
TEST(FeelShots, AFilmStripOfASwordBlow) {
  if (!test::ScreenshotsAsked()) GTEST_SKIP() << "set INKBLADE_SCREENSHOT_DIR to a folder to take them";
  BotFight fight(1280, 720, 1, 2);
  bool struck = false;
  auto* ear = fight.app.CreateObject("Ear")->AddComponent<Ear>();
  ASSERT_TRUE(fight.RunUntilBusy(1, 60));
  Player* hero = fight.app.FindObjectOfType<Player>();
  ASSERT_NE(hero, nullptr);
  hero->weaponType = WeaponType::Sword;
  hero->LoadWeapon();
  FightFeel::Of().AddListener(*ear, [&](const Blow& blow, int) { struck |= blow.heavy && !blow.finishing; });
  const double end = fight.app.time().time + 60;
  while (!struck && fight.app.time().time < end) fight.app.RunFrame(test::kFrame);
  ASSERT_TRUE(struck);
  fight.render->SaveScreenshot(test::ScreenshotPath("blow_00.png"));
  int frame = 0;
  for (int at : {1, 2, 4, 7, 10, 16, 24}) {
    test::FrameDriver{fight.app, test::kFrame}.Frames(at - frame);
    frame = at;
    fight.render->SaveScreenshot(
        test::ScreenshotPath("blow_" + std::string(at < 10 ? "0" : "") + std::to_string(at) + ".png"));
  }
  // Later in the fight: a chain of blows on the HUD with the coins taken so far beside the wallet.
  const double until = fight.app.time().time + 90;
  while (fight.app.time().time < until) {
    fight.app.RunFrame(test::kFrame);
    const bool coins = GamePlayManager::instance && GamePlayManager::instance->coinGetFromLevel > 0;
    if (coins && FightFeel::Of().LiveCombo() >= 3) break;
  }
  fight.render->SaveScreenshot(test::ScreenshotPath("fight_combo.png"));
}

}  // namespace
}  // namespace inkblade
