/*
 * Turns level events into HUD panels and effects, and HUD presses into player events. OnStart
 * subscribes the Show methods to the dispatcher, wires the four buttons and puts up the title and
 * the banner; from then on the canvas reacts to events, clicks and the Escape key. Win, lose and
 * pause each ask for an interstitial before their panel is switched on, while the arrow, the boss
 * warning and the coin and upgrade effects go off again after kShowSeconds. Whether a panel is
 * open is read from its object, so no separate flag has to be kept in step.
 */
#include "game/ui/CanvasGamePlay.h"

#include "engine/core/App.h"
#include "engine/input/Input.h"
#include "game/ads/FirebaseInit.h"
#include "game/ads/KeyEvent.h"
#include "game/ads/KvManager.h"
#include "game/core/EventDispatcher.h"
#include "game/core/Extension.h"
#include "game/core/FightFeel.h"
#include "game/core/KeySave.h"
#include "game/level/GamePlayManager.h"
#include "game/ui/UiCalls.h"

namespace inkblade {

using namespace uicalls;

void CanvasGamePlay::OnStart() {
  using EventDispatcherExtension::RegisterListener;
  RegisterListener<EventID::StartLevel>(*this, [this] { ShowDirectionArrow(); });
  RegisterListener<EventID::NextState>(*this, [this] { ShowDirectionArrow(); });
  RegisterListener<EventID::Win>(*this, [this] { ShowWin(); });
  RegisterListener<EventID::Lose>(*this, [this] { ShowLose(); });
  RegisterListener<EventID::ShowRate>(*this, [this] { ShowPanelRate(); });
  RegisterListener<EventID::PreRevival>(*this, [this] { ShowRevival(); });
  RegisterListener<EventID::BossWarning>(*this, [this] { ShowWarningBoss(); });
  RegisterListener<EventID::ShowEffectCoin>(*this, [this] { ShowEffectCoin(); });
  RegisterListener<EventID::ShowEffectUpgrade>(*this, [this] { ShowEffectUpgrade(); });
  // No hit-stop under a panel: a blow landing as the fight ends must not hold the panel's tweens.
  FightFeel::Of().SetBlocker([self = engine::Ref<CanvasGamePlay>(this)] {
    // FightFeel keeps this callback, so it may be asked after the canvas is gone; the Ref then
    // tests false and nothing is blocked.
    if (!self) return false;
    // A panel counts only while its parents are active too, so one under a hidden HUD does not
    // block.
    auto open = [](const auto& panel) { return panel && panel->gameObject().activeInHierarchy(); };
    return open(self->panelWin) || open(self->panelLose) || open(self->panelRevival) || open(self->panelPause) ||
           open(self->panelRate);
  });

  Wire(btnJump, [this] { JumpPress(); });
  Wire(btnDash, [this] { DashPress(); });
  Wire(btnAttack, [this] { AttackPress(); });
  Wire(btnPause, [this] { PausePress(); });

  ShowLevelTitle();
  if (KvManager* ads = KvManager::instance.Get()) ads->ShowBanner();
}

void CanvasGamePlay::OnUpdate() {
  auto* input = app().GetSubsystem<engine::Input>();
  if (!input || !input->GetKeyDown(engine::Key::Escape) || !btnPause) return;
  // Only while the fight is on screen: the panels over it have their own buttons.
  auto open = [](const auto& panel) { return panel && panel->gameObject().activeSelf(); };
  if (open(panelPause) || open(panelWin) || open(panelLose) || open(panelRevival) || open(panelRate)) return;
  // Clicking the button rather than calling PausePress sends the key down the same path as a
  // finger, through the handler wired in OnStart.
  btnPause->Click();
}

void CanvasGamePlay::ShowLevelTitle() {
  if (!txtLevel) return;
  // The level being fought: `--level` and a store without progress both differ from the stored
  // number. The manager starts before the HUD (it is made first), so its level is in place.
  int level = GamePlayManager::instance ? GamePlayManager::instance->levelInPlay() : 0;
  // Zero stands for no manager or no level in play; the stored number then fills in, and an empty
  // store gives "Level 0".
  if (level <= 0) level = app().prefs().GetInt(KeySave::CurrentLevel, 0);
  txtLevel->text = "Level " + std::to_string(level);
}

void CanvasGamePlay::JumpPress() { EventDispatcherExtension::PostEvent<EventID::PlayerJump>(*this); }
void CanvasGamePlay::DashPress() { EventDispatcherExtension::PostEvent<EventID::PlayerDash>(*this); }
void CanvasGamePlay::AttackPress() { EventDispatcherExtension::PostEvent<EventID::PlayerAttack>(*this); }

void CanvasGamePlay::PausePress() {
  RequestInterstitial();
  SetActive(panelPause, true);
  LogClick("pause");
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
  LogLevelResult(KeyParam::level_pass);
}

// Ends the two celebration effects only; panelWin keeps its state.
void CanvasGamePlay::HideWin() {
  SetActive(parFireWork, false);
  SetActive(parConfeti, false);
}

void CanvasGamePlay::ShowLose() {
  RequestInterstitial();
  SetActive(panelLose, true);
  LogLevelResult(KeyParam::level_fail);
}

void CanvasGamePlay::LogLevelResult(const std::string& result) {
  // The number sent is the stored CurrentLevel, which can differ from the title's, because
  // ShowLevelTitle prefers the manager's level.
  if (FirebaseInit* analytics = FirebaseInit::instance.Get())
    analytics->LogEventParams(KeyEvent::level, result,
                              static_cast<double>(app().prefs().GetInt(KeySave::CurrentLevel)));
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
  // Activating an object that is already on changes nothing, so a second upgrade within the three
  // seconds needs the restart to play from its beginning.
  if (parUpgrade) parUpgrade->Restart();
  Extension::StartDelayAction(*this, kShowSeconds, true, [this] { SetActive(parUpgrade, false); });
}

void CanvasGamePlay::ShowPanelRate() {
  // A missing status reads as 0 and opens the panel; a stored value above 0 keeps it shut.
  if (app().prefs().GetInt(KeySave::RateStatus, 0) <= 0) SetActive(panelRate, true);
}

}  // namespace inkblade
