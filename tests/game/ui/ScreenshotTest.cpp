/*
 * Each test raises a panel by posting its event or tapping its button, lets real time pass for the
 * panel to appear, and saves a frame under a fixed name. Before that, SetUp places a few plain
 * shapes in front of a camera, seeds the stored level and coins, and loads the game data. Two
 * tests also read back one pixel and compare it with a palette colour, which depends on the window
 * size chosen when the renderer is created.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shapes.h"
#include "engine/ui/Palette.h"
#include "game/core/KeyName.h"
#include "game/core/KeySave.h"
#include "game/data/GameData.h"
#include "game/scenes/GameScenes.h"
#include "support/HeadlessScene.h"
#include "support/HudFixture.h"
#include "support/Screenshots.h"

namespace inkblade {
namespace {

using engine::Color;

// Draws the HUD and its panels headless over a stand-in fight and saves them as PNGs into the
// screenshot folder, probing a few pixels.
class Screens : public test::HudFixture {
 protected:
  static engine::RenderOptions Options() {
    // Set before the renderer exists, because SDL reads its video driver when it initialises; the
    // dummy driver needs no display.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    return test::HeadlessOptions(1280, 720);
  }
  void SetUp() override {
    HudFixture::SetUp();
    BuildFight();
    app.prefs().SetInt(KeySave::CurrentLevel, 3);
    app.prefs().SetInt(KeySave::Coin, 1250);  // the fight reloads the wallet on its first frame
    app.SetAssetsDir(INKBLADE_SOURCE_ASSETS);
    ASSERT_FALSE(LoadGameData(app).has_value());
    // The panel holds a pointer into the app's GameData, so this has to follow a successful load.
    hud->panelLose->dataPlayer = &GameData::Find(app)->dataPlayer;
    Frames(1);
  }
  void BuildFight() {
    auto* cam = app.CreateObject(KeyName::MainCamera)->AddComponent<engine::Camera>();
    cam->orthographicSize = 5.5f;
    cam->transform().SetPosition({0, 1.5f, 0});
    auto* sky = app.CreateObject("Sky", &cam->transform())->AddComponent<engine::GradientRenderer>();
    // The height is twice the orthographic size of 5.5, and as a child of the camera the sky stays
    // centred on the view.
    sky->size = {40, 11};
    sky->bottomColor = Color::Rgb(0x6d8fb8);
    sky->topColor = Color::Rgb(0x2c3f6b);
    sky->sortingLayer = engine::kLayerBackground;
    auto* ground = app.CreateObject("Ground")->AddComponent<engine::RectRenderer>();
    ground->transform().SetPosition({0, -3, 0});
    ground->size = {40, 4};
    ground->fillColor = Color::Rgb(0x3b2f2a);
    auto* grass = app.CreateObject("Grass")->AddComponent<engine::RectRenderer>();
    grass->transform().SetPosition({0, -1.1f, 0});
    grass->size = {40, 0.25f};
    grass->fillColor = Color::Rgb(0x4f8a3c);
    const struct {
      float x;
      Color c;
      float h;
    } figures[] = {{-1.5f, Color::Rgb(0x111111), 1.8f}, {3, Color::Rgb(0x4c8a3a), 2.0f}};
    for (const auto& f : figures) {
      auto* body = app.CreateObject("Figure")->AddComponent<engine::RectRenderer>();
      // Raises the centre by half the height so the feet stand on the ground's top edge, -3 + 4 /
      // 2 = -1; a figure 1.8 high is centred at -0.1.
      body->transform().SetPosition({f.x, -1 + f.h / 2, 0});
      body->size = {0.8f, f.h};
      body->cornerRadius = 0.15f;
      body->fillColor = f.c;
      body->outlineWidth = 0.05f;
      body->sortingLayer = engine::kLayerCharacters;
    }
  }
  unsigned Pixel(engine::Vector2 canvasPixels) {
    // Window pixels are bottom-up; the screenshot is top-down.
    unsigned rgb = 0;
    // 719 is the last row of the 720 high window: y = 719 reads row 0 and y = 0 reads row 719. It
    // must change together with the height in Options.
    EXPECT_TRUE(render.ReadPixel(static_cast<int>(canvasPixels.x), 719 - static_cast<int>(canvasPixels.y), rgb));
    return rgb;
  }
  void Save(const char* name) {
    std::string path = test::ScreenshotPath(name);
    // A failed assertion here leaves only this helper; the calling test carries on with its next
    // step.
    ASSERT_TRUE(render.SaveScreenshot(path));
    EXPECT_GT(std::filesystem::file_size(path), 10000u);
  }
  // Compares each channel on its own after scaling the colour from 0..1 to 0..255. The bound is
  // strict: with 40, a difference of 39 passes and 40 fails.
  static bool Near(unsigned rgb, Color c, int tolerance = 40) {
    int r = static_cast<int>(rgb >> 16 & 0xff), g = static_cast<int>(rgb >> 8 & 0xff), b = static_cast<int>(rgb & 0xff);
    return std::abs(r - static_cast<int>(c.r * 255)) < tolerance &&
           std::abs(g - static_cast<int>(c.g * 255)) < tolerance &&
           std::abs(b - static_cast<int>(c.b * 255)) < tolerance;
  }

  // Initialised after the fixture base, which owns app, and before SetUp runs.
  engine::RenderSystem& render = app.AddSubsystem<engine::RenderSystem>(Options());
};

TEST_F(Screens, HudInAFight) {
  Post<EventID::UpdateHpHero>(0.35f);
  Post<EventID::NextState>(2);
  Post<EventID::StartLevel>();
  RunReal(0.5);
  Save("hud.png");
  // Big touch targets: the attack button's face fills its centre with the primary colour.
  EXPECT_TRUE(Near(Pixel(CentreOf(*hud->btnAttack) + engine::Vector2{0, 50} * canvas->scaleFactor()),
                   engine::ui::Palette::Orange, 60));
  Post<EventID::BossWarning>();
  RunReal(0.2);
  Save("hud_boss_warning.png");
}

TEST_F(Screens, WinPanel) {
  manager->coinGetFromLevel = 120;
  Post<EventID::Win>();
  RunReal(1.2);
  Save("win.png");
  RunReal(2.0);
  Tap(*hud->panelWin->BtnNoThanks);
  RunReal(0.3);
  Save("win_next.png");
  // The offset is in canvas units, so it is scaled to window pixels before being added to the
  // button's centre.
  EXPECT_TRUE(Near(Pixel(CentreOf(*hud->panelWin->BtnNext) + engine::Vector2{120, 40} * canvas->scaleFactor()),
                   engine::ui::Palette::Green, 70));
}

TEST_F(Screens, RevivalPanel) {
  Post<EventID::PreRevival>();
  RunReal(3.5);
  Save("revival.png");
}

TEST_F(Screens, LoseAndPausePanels) {
  app.prefs().SetInt(KeySave::CurrentSkin, 2);  // the portrait wears the player's skin
  Post<EventID::Lose>();
  RunReal(0.8);
  Save("lose.png");
  hud->panelLose->gameObject().SetActive(false);
  Tap(*hud->btnPause);
  RunReal(0.8);
  Save("pause.png");
  // The pause panel is hidden directly rather than through Continue, so the clock it stopped has
  // to be restarted by hand.
  app.time().timeScale = 1;
  hud->panelPause->gameObject().SetActive(false);
  app.prefs().SetInt(KeySave::CurrentLevelUnlocked, 3);
  Post<EventID::ShowRate>();
  RunReal(0.8);
  Save("rate.png");
}

}  // namespace
}  // namespace inkblade
