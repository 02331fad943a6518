// The music and sound switches of the settings panel, and the pause panel opened again.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "game/ui/PanelPause.h"
#include "game/ui/PanelSetting.h"
#include "support/HudFixture.h"
#include "support/MenuFixture.h"

namespace inkblade {
namespace {

class Settings : public test::MenuFixture {
 protected:
  PanelSetting* panel = nullptr;
  void OpenSettings(float music, float sound) {
    app.prefs().SetFloat(KeySave::MusicVolume, music);
    app.prefs().SetFloat(KeySave::SoundVolume, sound);
    Open();
    RunReal(1);
    Tap(*menu->BtnSetting);
    panel = menu->panelSetting.Get();
    ASSERT_TRUE(panel && panel->gameObject().activeSelf());
    RunReal(0.5);  // the card grows in
  }
  // What the player sees of one switch: which mark is lit and which half still reacts.
  struct Look {
    bool onMark, offMark, onButton, offButton;
    bool operator==(const Look&) const = default;
  };
  static Look Of(const engine::Ref<engine::Image>& onMark, const engine::Ref<engine::Image>& offMark,
                 const engine::Ref<engine::Button>& on, const engine::Ref<engine::Button>& off) {
    return {onMark->gameObject().activeSelf(), offMark->gameObject().activeSelf(), on->interactable, off->interactable};
  }
  Look Music() const { return Of(panel->imageOnMusic, panel->imageOffMusic, panel->btnOnMusic, panel->btnOffMusic); }
  Look Sound() const { return Of(panel->imageOnSfx, panel->imageOffSfx, panel->btnOnSFX, panel->btnOffSFX); }
  static constexpr Look kOn{true, false, false, true};
  static constexpr Look kOff{false, true, true, false};
};

TEST_F(Settings, SwitchesShowTheStoredStateAndStoreOneOrZero) {
  OpenSettings(0.5f, 0);  // any volume above 0 reads as on
  EXPECT_EQ(Music(), kOn);
  EXPECT_EQ(Sound(), kOff);
  Tap(*panel->btnOnMusic);  // on already: the button does not react
  EXPECT_FLOAT_EQ(app.prefs().GetFloat(KeySave::MusicVolume), 0.5f);
  Tap(*panel->btnOffMusic);
  EXPECT_EQ(app.prefs().GetFloat(KeySave::MusicVolume, -1), 0.0f);
  EXPECT_EQ(Music(), kOff);
  Tap(*panel->btnOnMusic);
  EXPECT_EQ(app.prefs().GetFloat(KeySave::MusicVolume, -1), 1.0f);
  Tap(*panel->btnOnSFX);
  EXPECT_EQ(app.prefs().GetFloat(KeySave::SoundVolume, -1), 1.0f);
  EXPECT_EQ(Sound(), kOn);
  EXPECT_FALSE(app.prefs().dirty()) << "each switch is saved at once";
}

TEST_F(Settings, ReopenedThePanelReadsTheStoreAgain) {
  OpenSettings(1, 1);
  Tap(*panel->btnClose);
  EXPECT_FALSE(panel->gameObject().activeSelf());
  app.prefs().SetFloat(KeySave::SoundVolume, 0);  // as the pause panel would have left it
  Tap(*menu->BtnSetting);
  EXPECT_EQ(Sound(), kOff);
  EXPECT_EQ(Music(), kOn);
}

using PauseAgain = test::HudFixture;

TEST_F(PauseAgain, EachOpeningStopsTheClockAndShowsTheCurrentSwitches) {
  app.prefs().SetFloat(KeySave::MusicVolume, 1);
  app.prefs().SetFloat(KeySave::SoundVolume, 1);
  Post<EventID::StartLevel>();
  Frames(1);
  Tap(*hud->btnPause);
  PanelPause& pause = *hud->panelPause;
  EXPECT_EQ(app.time().timeScale, 0);
  Frames(1);
  Tap(*pause.btnOffMusic);
  Tap(*pause.btnContinue);
  EXPECT_EQ(app.time().timeScale, 1);
  const double before = app.time().time;
  RunReal(0.5);
  EXPECT_GT(app.time().time, before) << "the game runs again";
  app.prefs().SetFloat(KeySave::SoundVolume, 0);
  Tap(*hud->btnPause);
  EXPECT_EQ(app.time().timeScale, 0);
  EXPECT_FALSE(pause.musicOn());
  EXPECT_FALSE(pause.sfxOn());
  EXPECT_TRUE(pause.imageOffSfx->gameObject().activeSelf());
  EXPECT_TRUE(pause.btnOnSFX->interactable);
  EXPECT_FALSE(pause.btnOffSFX->interactable);
  // Back (Escape) is the way out of the pause, as Continue.
  auto& input = app.AddSubsystem<engine::Input>();
  input.InjectKey(engine::Key::Escape, true);
  Frames(1);
  input.InjectKey(engine::Key::Escape, false);
  EXPECT_FALSE(pause.gameObject().activeSelf());
  EXPECT_EQ(app.time().timeScale, 1);
  Tap(*hud->btnPause);
  EXPECT_EQ(app.time().timeScale, 0);
  // Home gives the menu a running clock.
  bool menuOpened = false;
  app.RegisterScene("MainMenu", [&](engine::App& a) { menuOpened = a.time().timeScale == 1; });
  Frames(1);
  Tap(*pause.btnHome);
  Frames(1);
  EXPECT_TRUE(menuOpened);
}

}  // namespace
}  // namespace inkblade
