#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace engine {
class App;
}

// The music and sound switches the settings and pause panels share.
namespace inkblade::soundswitch {

// The lit mark shows the state; the button that would change nothing is switched off.
void Show(bool on, const engine::Ref<engine::Image>& onMark, const engine::Ref<engine::Image>& offMark,
          const engine::Ref<engine::Button>& onButton, const engine::Ref<engine::Button>& offButton);
// On when the stored volume is above 0 (absent reads as off).
bool IsOn(engine::App& app, const std::string& key);
// Stores 1 or 0, flushes, and has the music (or sound) manager read it, when there is one.
void SetMusic(engine::App& app, bool on);
void SetSound(engine::App& app, bool on);

}  // namespace inkblade::soundswitch
