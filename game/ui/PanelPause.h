#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/ui/SoundSwitches.h"

namespace inkblade {

// The fight's pause panel: game time stands still while it is open. Music and sound switches,
// Home and Continue.
class PanelPause : public SoundSwitchPanel {
 public:
  engine::Ref<engine::Button> btnHome, btnContinue;

  void OnEnable() override;
  void OnStart() override;
  void OnUpdate() override;  // Escape or a phone's Back: Continue

  void HomePress();
  void ContinuePress();
  void ClosePanel();

 private:
  long openedIn_ = -1;  // frame
};

}  // namespace inkblade
