// Pictures of the menu's screens, drawn headless as the game draws them and saved into the
// screenshot folder, with a few probes of what they must show.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/ui/ScrollSnap.h"
#include "game/scenes/LoadingScene.h"
#include "game/ui/CanvasLoading.h"
#include "game/ui/PanelSelectMap.h"
#include "game/ui/PanelSetting.h"
#include "support/MenuFixture.h"
#include "support/Screenshots.h"

namespace inkblade {
namespace {

class MenuScreens : public test::MenuFixture {
 protected:
  void Save(const std::string& name) {
    render.DrawFrame(app);
    const std::string path = test::ScreenshotPath(name);
    ASSERT_TRUE(render.SaveScreenshot(path));
    EXPECT_GT(std::filesystem::file_size(path), 10000u);
  }
  // Window pixel, top-left origin, at a canvas point (1920x1080 on a 1280x720 window).
  unsigned PixelAtCanvas(float x, float y) {
    unsigned rgb = 0;
    EXPECT_TRUE(render.ReadPixel(static_cast<int>(x * 2 / 3), static_cast<int>(719 - y * 2 / 3), rgb));
    return rgb;
  }
};

TEST_F(MenuScreens, MenuAndSkins) {
  app.prefs().SetInt(KeySave::Coin, 1250);
  app.prefs().SetInt(KeySave::PlayerLevel, 3);
  app.prefs().SetInt(KeySave::CurrentLevelUnlocked, 4);
  PlayerPrefsX::SetIntArray(KeySave::SkinsOwn, {0, 2});
  app.prefs().SetInt(KeySave::CurrentSkin, 2);
  Open();
  RunReal(1.2);
  Save("menu.png");
  Tap(*menu->BtnSkins);
  RunReal(0.5);
  Save("skins_owned.png");
  Tap(*menu->listSkins.at(5));
  RunReal(0.5);
  Save("skins_locked.png");
  Tap(*menu->BtnSetting);  // hidden with the menu's layer: nothing opens
  EXPECT_FALSE(menu->panelSetting->gameObject().activeSelf());
  Tap(*menu->BtnCloseSkins);
  RunReal(1);
  Tap(*menu->BtnSetting);
  RunReal(0.6);
  Save("settings.png");
}

TEST_F(MenuScreens, EveryMapPageHasItsOwnLook) {
  app.prefs().SetInt(KeySave::CurrentLevelUnlocked, 23);
  Open();
  RunReal(1);
  Tap(*menu->BtnSelectMap);
  RunReal(1.2);
  std::set<unsigned> skies;
  for (int page = 0; page < 6; ++page) {
    menu->panelSelectMap->magneticScrollRect->GoToPage(page, false);
    Frames(2);
    Save("map_" + std::to_string(page + 1) + ".png");
    skies.insert(PixelAtCanvas(300, 900));
  }
  EXPECT_EQ(skies.size(), 6u) << "the maps read as a journey: no two skies alike";
}

TEST_F(MenuScreens, LoadingScreen) {
  app.LoadSceneNow(kFirstScene);
  RunReal(2.2);
  auto* loading = app.FindObjectOfType<CanvasLoading>();
  ASSERT_NE(loading, nullptr);
  Save("loading.png");
  EXPECT_GT(loading->loadingBar->fillAmount, 0.3f);
  EXPECT_LT(loading->loadingBar->fillAmount, 0.99f);
}

}  // namespace
}  // namespace inkblade
