#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/ui/SoundSwitches.h"

namespace inkblade {

// The menu's settings: music and sound switches and a close button.
class PanelSetting : public SoundSwitchPanel {
 public:
  engine::Ref<engine::Button> btnClose;

  void OnEnable() override { SetupPanel(); }
  void OnStart() override;

  void ClosePanel();
};

}  // namespace inkblade
