#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/HudWidgets.h"
#include "game/ui/PanelLose.h"
#include "game/ui/PanelPause.h"
#include "game/ui/PanelRate.h"
#include "game/ui/PanelRevival.h"
#include "game/ui/PanelWin.h"
#include "game/ui/UiParticleEffect.h"

namespace inkblade {

// The fight's HUD root: the action and pause buttons, the level title, and the panels and
// effects it opens as the level's events arrive.
class CanvasGamePlay : public engine::Component {
 public:
  static constexpr float kShowSeconds = 3;

  engine::Ref<engine::GameObject> DirectionArrow;
  engine::Ref<UiParticleEffect> parFireWork, parConfeti, parUpgrade, parCoin;
  engine::Ref<PanelWin> panelWin;
  engine::Ref<PanelLose> panelLose;
  engine::Ref<PanelRevival> panelRevival;
  engine::Ref<PanelWarning> panelWarning;
  engine::Ref<PanelPause> panelPause;
  engine::Ref<PanelRate> panelRate;
  engine::Ref<engine::Button> btnJump, btnDash, btnAttack, btnPause;
  engine::Ref<engine::Text> txtLevel;

  void OnStart() override;
  void OnUpdate() override;  // Escape, a phone's Back or a pad's Start: the pause button

  // "Level N" for the level in play, else the stored progress.
  void ShowLevelTitle();

  void JumpPress();
  void DashPress();
  void AttackPress();
  void PausePress();
  void ShowDirectionArrow();
  void ShowWin();
  void HideWin();
  void ShowLose();
  void ShowRevival();
  void LogLevelResult(const std::string& result);  // "level" with the stored current level
  void ShowWarningBoss();
  void ShowEffectCoin();
  void ShowEffectUpgrade();
  void ShowPanelRate();
};

}  // namespace inkblade
