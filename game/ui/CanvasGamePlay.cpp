#include "game/ui/CanvasGamePlay.h"

#include "engine/core/App.h"
#include "game/core/EventDispatcher.h"
#include "game/core/Extension.h"
#include "game/core/KeySave.h"
#include "game/level/GamePlayManager.h"
#include "game/ui/UiCalls.h"

namespace inkblade {

using namespace uicalls;

void CanvasGamePlay::OnStart() {
  using EventDispatcherExtension::RegisterListener;
  RegisterListener(*this, EventID::StartLevel, [this] { ShowDirectionArrow(); });
  RegisterListener(*this, EventID::NextState, [this] { ShowDirectionArrow(); });
  RegisterListener(*this, EventID::Win, [this] { ShowWin(); });
  RegisterListener(*this, EventID::Lose, [this] { ShowLose(); });
  RegisterListener(*this, EventID::ShowRate, [this] { ShowPanelRate(); });
  RegisterListener(*this, EventID::PreRevival, [this] { ShowRevival(); });
  RegisterListener(*this, EventID::BossWarning, [this] { ShowWarningBoss(); });
  RegisterListener(*this, EventID::ShowEffectCoin, [this] { ShowEffectCoin(); });
  RegisterListener(*this, EventID::ShowEffectUpgrade, [this] { ShowEffectUpgrade(); });

  Wire(btnJump, [this] { JumpPress(); });
  Wire(btnDash, [this] { DashPress(); });
  Wire(btnAttack, [this] { AttackPress(); });
  Wire(btnPause, [this] { PausePress(); });

  ShowLevelTitle();
  // The banner advert (KvManager's ShowBanner) is shown here once the advert facade exists.
}

void CanvasGamePlay::ShowLevelTitle() {
  if (!txtLevel) return;
  // The level being fought: `--level` and a store without progress both differ from the stored
  // number. The manager starts before the HUD (it is made first), so its level is in place.
  int level = GamePlayManager::instance ? GamePlayManager::instance->levelInPlay() : 0;
  if (level <= 0) level = app().prefs().GetInt(KeySave::CurrentLevel, 0);
  txtLevel->text = "Level " + std::to_string(level);
}

void CanvasGamePlay::JumpPress() { EventDispatcherExtension::PostEvent(*this, EventID::PlayerJump); }
void CanvasGamePlay::DashPress() { EventDispatcherExtension::PostEvent(*this, EventID::PlayerDash); }
void CanvasGamePlay::AttackPress() { EventDispatcherExtension::PostEvent(*this, EventID::PlayerAttack); }

void CanvasGamePlay::PausePress() {
  RequestInterstitial();
  SetActive(panelPause, true);
  // Analytics: "click" / "button" = "pause".
}

void CanvasGamePlay::ShowDirectionArrow() {
  SetActive(DirectionArrow, true);
  Extension::StartDelayAction(*this, kShowSeconds, false, [this] { SetActive(DirectionArrow, false); });
}

void CanvasGamePlay::ShowWin() {
  RequestInterstitial();
  SetActive(parFireWork, true);
  SetActive(parConfeti, true);
  SetActive(panelWin, true);
  // Analytics: "level" / "level_pass" = CurrentLevel.
}

void CanvasGamePlay::HideWin() {
  SetActive(parFireWork, false);
  SetActive(parConfeti, false);
}

void CanvasGamePlay::ShowLose() {
  RequestInterstitial();
  SetActive(panelLose, true);
  // Analytics: "level" / "level_fail" = CurrentLevel.
}

void CanvasGamePlay::ShowRevival() { SetActive(panelRevival, true); }

void CanvasGamePlay::ShowWarningBoss() {
  SetActive(panelWarning, true);
  Extension::StartDelayAction(*this, kShowSeconds, false, [this] { SetActive(panelWarning, false); });
}

void CanvasGamePlay::ShowEffectCoin() {
  SetActive(parCoin, true);
  Extension::StartDelayAction(*this, kShowSeconds, true, [this] { SetActive(parCoin, false); });
}

void CanvasGamePlay::ShowEffectUpgrade() {
  SetActive(parUpgrade, true);
  if (parUpgrade) parUpgrade->Restart();
  Extension::StartDelayAction(*this, kShowSeconds, true, [this] { SetActive(parUpgrade, false); });
}

void CanvasGamePlay::ShowPanelRate() {
  if (app().prefs().GetInt(KeySave::RateStatus, 0) <= 0) SetActive(panelRate, true);
}

}  // namespace inkblade
