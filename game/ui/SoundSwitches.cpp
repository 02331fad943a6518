#include "game/ui/SoundSwitches.h"

#include "engine/core/App.h"
#include "game/core/KeySave.h"
#include "game/sound/MusicManager.h"
#include "game/sound/SoundManager.h"

namespace inkblade::soundswitch {

void Show(bool on, const engine::Ref<engine::Image>& onMark, const engine::Ref<engine::Image>& offMark,
          const engine::Ref<engine::Button>& onButton, const engine::Ref<engine::Button>& offButton) {
  if (onMark) onMark->gameObject().SetActive(on);
  if (offMark) offMark->gameObject().SetActive(!on);
  if (onButton) onButton->interactable = !on;
  if (offButton) offButton->interactable = on;
}

bool IsOn(engine::App& app, const std::string& key) { return app.prefs().GetFloat(key, 0) > 0; }

namespace {
void Save(engine::App& app, const std::string& key, bool on) {
  app.prefs().SetFloat(key, on ? 1.0f : 0.0f);
  app.prefs().Flush();
}
}  // namespace

void SetMusic(engine::App& app, bool on) {
  Save(app, KeySave::MusicVolume, on);
  if (MusicManager* music = MusicManager::instance.Get()) music->SetVolume();
}

void SetSound(engine::App& app, bool on) {
  Save(app, KeySave::SoundVolume, on);
  if (SoundManager* sounds = SoundManager::instance.Get()) sounds->SetVolume();
}

}  // namespace inkblade::soundswitch
