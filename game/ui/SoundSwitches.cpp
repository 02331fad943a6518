/*
 * Keeps the music and sound switches in step with the stored volumes. SetupPanel reads them in and
 * shows them; a press goes the other way, through SetMusic or SetSfx to the store, the manager and
 * then the display. The derived panel calls WireSwitches once and SetupPanel on each opening.
 */
#include "game/ui/SoundSwitches.h"

#include <string>

#include "engine/core/App.h"
#include "game/core/KeySave.h"
#include "game/sound/MusicManager.h"
#include "game/sound/SoundManager.h"
#include "game/ui/UiCalls.h"

namespace inkblade {

namespace {

// The lit mark shows the state; the button that would change nothing is switched off.
void Show(bool on, const engine::Ref<engine::Image>& onMark, const engine::Ref<engine::Image>& offMark,
          const engine::Ref<engine::Button>& onButton, const engine::Ref<engine::Button>& offButton) {
  if (onMark) onMark->gameObject().SetActive(on);
  if (offMark) offMark->gameObject().SetActive(!on);
  if (onButton) onButton->interactable = !on;
  if (offButton) offButton->interactable = on;
}

// A stored volume above 0, such as 0.4, counts as on; pressing On stores a full 1.
bool IsOn(engine::App& app, const std::string& key) { return app.prefs().GetFloat(key, 0) > 0; }

void Save(engine::App& app, const std::string& key, bool on) {
  app.prefs().SetFloat(key, on ? 1.0f : 0.0f);
  app.prefs().Flush();
}

}  // namespace

// Belongs in OnStart: each call adds listeners, so repeating it on every opening would run the
// action several times per press.
void SoundSwitchPanel::WireSwitches() {
  using uicalls::Wire;
  Wire(btnOnMusic, [this] { OnMusic(); });
  Wire(btnOffMusic, [this] { OffMusic(); });
  Wire(btnOnSFX, [this] { OnSfx(); });
  Wire(btnOffSFX, [this] { OffSfx(); });
}

void SoundSwitchPanel::SetupPanel() {
  isMusicOn = IsOn(app(), KeySave::MusicVolume);
  isSfxOn = IsOn(app(), KeySave::SoundVolume);
  MusicSet();
  SFXSet();
}

// Draws from the flag, so isMusicOn must be set first.
void SoundSwitchPanel::MusicSet() { Show(isMusicOn, imageOnMusic, imageOffMusic, btnOnMusic, btnOffMusic); }
void SoundSwitchPanel::SFXSet() { Show(isSfxOn, imageOnSfx, imageOffSfx, btnOnSFX, btnOffSFX); }

void SoundSwitchPanel::OnMusic() { SetMusic(true); }
void SoundSwitchPanel::OffMusic() { SetMusic(false); }
void SoundSwitchPanel::OnSfx() { SetSfx(true); }
void SoundSwitchPanel::OffSfx() { SetSfx(false); }

void SoundSwitchPanel::SetMusic(bool on) {
  isMusicOn = on;
  // Saved before SetVolume, which reads the stored value.
  Save(app(), KeySave::MusicVolume, on);
  if (MusicManager* music = MusicManager::instance.Get()) music->SetVolume();
  MusicSet();
}

void SoundSwitchPanel::SetSfx(bool on) {
  isSfxOn = on;
  Save(app(), KeySave::SoundVolume, on);
  if (SoundManager* sounds = SoundManager::instance.Get()) sounds->SetVolume();
  SFXSet();
}

}  // namespace inkblade
