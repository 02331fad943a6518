#include "game/ui/PanelPause.h"

#include "engine/core/App.h"
#include "engine/input/Input.h"
#include "game/ads/FirebaseInit.h"
#include "game/core/KeySave.h"
#include "game/ui/SoundSwitches.h"
#include "game/ui/UiCalls.h"

namespace inkblade {

using namespace uicalls;

void PanelPause::OnEnable() {
  openedIn_ = app().time().frameCount;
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

void PanelPause::OnUpdate() {
  auto* input = app().GetSubsystem<engine::Input>();
  // Not the press that opened the panel.
  if (input && input->GetKeyDown(engine::Key::Escape) && app().time().frameCount != openedIn_) ContinuePress();
}

void PanelPause::SetupPanel() {
  isMusicOn = soundswitch::IsOn(app(), KeySave::MusicVolume);
  isSfxOn = soundswitch::IsOn(app(), KeySave::SoundVolume);
  MusicSet();
  SFXSet();
}

void PanelPause::MusicSet() { soundswitch::Show(isMusicOn, imageOnMusic, imageOffMusic, btnOnMusic, btnOffMusic); }
void PanelPause::SFXSet() { soundswitch::Show(isSfxOn, imageOnSfx, imageOffSfx, btnOnSFX, btnOffSFX); }

void PanelPause::OnMusic() {
  isMusicOn = true;
  soundswitch::SetMusic(app(), true);
  MusicSet();
}
void PanelPause::OffMusic() {
  isMusicOn = false;
  soundswitch::SetMusic(app(), false);
  MusicSet();
}
void PanelPause::OnSfx() {
  isSfxOn = true;
  soundswitch::SetSound(app(), true);
  SFXSet();
}
void PanelPause::OffSfx() {
  isSfxOn = false;
  soundswitch::SetSound(app(), false);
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
