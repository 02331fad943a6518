#include "game/ui/PanelPause.h"

#include "engine/core/App.h"
#include "game/ads/FirebaseInit.h"
#include "game/core/KeySave.h"
#include "game/sound/MusicManager.h"
#include "game/sound/SoundManager.h"
#include "game/ui/UiCalls.h"

namespace inkblade {

using namespace uicalls;

namespace {
void ShowSwitch(bool on, const engine::Ref<engine::Image>& onMark, const engine::Ref<engine::Image>& offMark,
                const engine::Ref<engine::Button>& onButton, const engine::Ref<engine::Button>& offButton) {
  SetActive(onMark, on);
  SetActive(offMark, !on);
  // The button that would change nothing is switched off.
  if (onButton) onButton->interactable = !on;
  if (offButton) offButton->interactable = on;
}
}  // namespace

void PanelPause::OnEnable() {
  SetupPanel();
  app().time().timeScale = 0;
}

void PanelPause::OnStart() {
  Wire(btnOnMusic, [this] { OnMusic(); });
  Wire(btnOffMusic, [this] { OffMusic(); });
  Wire(btnOnSFX, [this] { OnSfx(); });
  Wire(btnOffSFX, [this] { OffSfx(); });
  Wire(btnHome, [this] { HomePress(); });
  Wire(btnContinue, [this] { ContinuePress(); });
}

void PanelPause::SetupPanel() {
  isMusicOn = app().prefs().GetFloat(KeySave::MusicVolume, 0) > 0;
  isSfxOn = app().prefs().GetFloat(KeySave::SoundVolume, 0) > 0;
  MusicSet();
  SFXSet();
}

void PanelPause::MusicSet() { ShowSwitch(isMusicOn, imageOnMusic, imageOffMusic, btnOnMusic, btnOffMusic); }
void PanelPause::SFXSet() { ShowSwitch(isSfxOn, imageOnSfx, imageOffSfx, btnOnSFX, btnOffSFX); }

void PanelPause::SaveVolume(const std::string& key, float value) {
  app().prefs().SetFloat(key, value);
  app().prefs().Flush();
}

void PanelPause::OnMusic() {
  isMusicOn = true;
  SaveVolume(KeySave::MusicVolume, 1);
  if (MusicManager* music = MusicManager::instance.Get()) music->SetVolume();
  MusicSet();
}
void PanelPause::OffMusic() {
  isMusicOn = false;
  SaveVolume(KeySave::MusicVolume, 0);
  if (MusicManager* music = MusicManager::instance.Get()) music->SetVolume();
  MusicSet();
}
void PanelPause::OnSfx() {
  isSfxOn = true;
  SaveVolume(KeySave::SoundVolume, 1);
  if (SoundManager* sounds = SoundManager::instance.Get()) sounds->SetVolume();
  SFXSet();
}
void PanelPause::OffSfx() {
  isSfxOn = false;
  SaveVolume(KeySave::SoundVolume, 0);
  if (SoundManager* sounds = SoundManager::instance.Get()) sounds->SetVolume();
  SFXSet();
}

void PanelPause::HomePress() {
  app().LoadScene("MainMenu");
  app().time().timeScale = 1;
  LogClick("home_pause");
}

void PanelPause::ContinuePress() {
  RequestInterstitial();
  ClosePanel();
  app().time().timeScale = 1;
  LogClick("continue");
}

void PanelPause::ClosePanel() { gameObject().SetActive(false); }

}  // namespace inkblade
