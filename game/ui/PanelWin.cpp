#include "game/ui/PanelWin.h"

#include "engine/core/App.h"
#include "game/core/CoinManager.h"
#include "game/core/Counters.h"
#include "game/core/EventDispatcher.h"
#include "game/core/Extension.h"
#include "game/core/KeySave.h"
#include "game/sound/SoundManager.h"
#include "game/ui/HudWidgets.h"
#include "game/ui/UiCalls.h"

namespace inkblade {

using namespace uicalls;

void PanelWin::OnEnable() {
  if (SoundManager* sounds = SoundManager::instance.Get()) sounds->PlayWinUI();
}

void PanelWin::OnStart() {
  Wire(BtnHome, [this] { GoHome(); });
  Wire(BtnNext, [this] { NextLevel(); });
  Wire(BtnMoreGame, [this] { GetMoreGame(); });
  Wire(BtnX2RW, [this] { X2RewardPress(); });
  Wire(BtnNoThanks, [this] { NoThankAndShowNext(); });
  ShowNoThankAfterX2();
  SetUpPanel();
}

void PanelWin::ShowNoThankAfterX2() {
  // Real time: the offer must give way even if the game behind it is paused.
  Extension::StartDelayAction(*this, kNoThanksDelay, true, [this] { SetActive(BtnNoThanks, true); });
}

void PanelWin::Credit() {
  CoinManager::AddCoin(c);
  if (SoundManager* sounds = SoundManager::instance.Get()) sounds->PlayCoinUI();
  EventDispatcherExtension::PostEvent<EventID::ChangeCoinNum>(*this);
  EventDispatcherExtension::PostEvent<EventID::ShowEffectCoin>(*this);
}

void PanelWin::SetUpPanel() {
  c = GamePlayManager::instance ? GamePlayManager::instance->coinGetFromLevel : 0;
  // The fight's take, counted in as it is credited.
  if (txtCoinRw) {
    auto* count = gameObject().GetComponent<CountUpText>();
    if (!count) count = gameObject().AddComponent<CountUpText>();
    count->Start(*txtCoinRw, c);
  }
  Credit();
}

void PanelWin::X2RewardPress() {
  // The doubling is a rewarded video: KvManager's ShowRewardedVideo with X2RW on completion and
  // nothing on failure. With no advert facade in the game yet the press does nothing; the
  // "click" / "x2RW" analytics event goes here too.
}

void PanelWin::X2RW() {
  Credit();
  NoThankAndShowNext();
}

void PanelWin::NoThankAndShowNext() {
  if (GamePlayManager::instance) GamePlayManager::instance->ResetCoinGetFromLevel();
  SetActive(BtnX2RW, false);
  SetActive(BtnNoThanks, false);
  SetActive(BtnHome, true);
  SetActive(BtnNext, true);
  auto& prefs = app().prefs();
  int shown = NextCount(prefs.GetInt(KeySave::RateShowNum));
  prefs.SetInt(KeySave::RateShowNum, shown);
  prefs.Flush();
  if (shown % 2 == 0 && prefs.GetInt(KeySave::CurrentLevelUnlocked) >= 2)
    EventDispatcherExtension::PostEvent<EventID::ShowRate>(*this);
}

void PanelWin::NextLevel() {
  RequestInterstitial();
  EventDispatcherExtension::PostEvent<EventID::GoNextLevel>(*this);
  // Analytics: "click" / "button" = "next_level".
}

void PanelWin::GoHome() {
  app().LoadScene("MainMenu");
  // Analytics: "click" / "button" = "home_win".
}

}  // namespace inkblade
