#include "game/ui/PanelSetting.h"

#include "engine/core/App.h"
#include "game/core/KeySave.h"
#include "game/ui/SoundSwitches.h"
#include "game/ui/UiCalls.h"

namespace inkblade {

using namespace uicalls;

void PanelSetting::OnStart() {
  Wire(btnClose, [this] { ClosePanel(); });
  Wire(btnOnMusic, [this] { OnMusic(); });
  Wire(btnOffMusic, [this] { OffMusic(); });
  Wire(btnOnSFX, [this] { OnSfx(); });
  Wire(btnOffSFX, [this] { OffSfx(); });
}

void PanelSetting::SetupPanel() {
  isMusicOn = soundswitch::IsOn(app(), KeySave::MusicVolume);
  isSfxOn = soundswitch::IsOn(app(), KeySave::SoundVolume);
  MusicSet();
  SFXSet();
}

void PanelSetting::MusicSet() { soundswitch::Show(isMusicOn, imageOnMusic, imageOffMusic, btnOnMusic, btnOffMusic); }
void PanelSetting::SFXSet() { soundswitch::Show(isSfxOn, imageOnSfx, imageOffSfx, btnOnSFX, btnOffSFX); }

void PanelSetting::OnMusic() {
  isMusicOn = true;
  soundswitch::SetMusic(app(), true);
  MusicSet();
}
void PanelSetting::OffMusic() {
  isMusicOn = false;
  soundswitch::SetMusic(app(), false);
  MusicSet();
}
void PanelSetting::OnSfx() {
  isSfxOn = true;
  soundswitch::SetSound(app(), true);
  SFXSet();
}
void PanelSetting::OffSfx() {
  isSfxOn = false;
  soundswitch::SetSound(app(), false);
  SFXSet();
}

void PanelSetting::ClosePanel() { gameObject().SetActive(false); }

}  // namespace inkblade
