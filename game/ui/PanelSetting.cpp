/*
 * Hooks up the close button and the inherited sound switches; closing just deactivates the panel.
 */
#include "game/ui/PanelSetting.h"

#include "engine/core/GameObject.h"
#include "game/ui/UiCalls.h"

namespace inkblade {

void PanelSetting::OnStart() {
  uicalls::Wire(btnClose, [this] { ClosePanel(); });
  WireSwitches();
}

void PanelSetting::ClosePanel() { gameObject().SetActive(false); }

}  // namespace inkblade
