/*
 * Pays out the fight's coins when the panel starts, shows the stars, and leads the player on. The
 * buttons come in two steps: the video offer, joined by No Thanks after 3 seconds, then Home and
 * Next once NoThankAndShowNext has run. That method also decides whether a rating is due, and
 * AskRatingBefore acts on it when Home or Next is pressed.
 */
#include "game/ui/PanelWin.h"

#include <utility>

#include "engine/anim/TweenShortcuts.h"
#include "engine/core/App.h"
#include "game/ads/FirebaseInit.h"
#include "game/ads/KeyEvent.h"
#include "game/ads/KvManager.h"
#include "game/core/CoinManager.h"
#include "game/core/Counters.h"
#include "game/core/EventDispatcher.h"
#include "game/core/Extension.h"
#include "game/core/KeySave.h"
#include "game/player/Player.h"
#include "game/sound/SoundManager.h"
#include "game/ui/HudWidgets.h"
#include "game/ui/PanelRate.h"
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

// Adds the same c each time: SetUpPanel calls it once, and X2RW a second time to double the
// reward, so 50 becomes 100.
void PanelWin::Credit() {
  CoinManager::AddCoin(c);
  if (SoundManager* sounds = SoundManager::instance.Get()) sounds->PlayCoinUI();
  EventDispatcherExtension::PostEvent<EventID::ChangeCoinNum>(*this);
  EventDispatcherExtension::PostEvent<EventID::ShowEffectCoin>(*this);
}

int PanelWin::StarsFor(float healthShare, bool revived) {
  if (revived) return 1;
  // Each comparison adds 0 or 1: a share of 0.5 gives 1 + 1 + 0 = 2. The 1e-4 slack keeps a share
  // of exactly a third or two thirds from missing its star through rounding.
  return 1 + (healthShare >= 1.0f / 3 - 1e-4f) + (healthShare >= 2.0f / 3 - 1e-4f);
}

void PanelWin::ShowStars() {
  const Player* hero = app().FindObjectOfType<Player>();
  // Without a hero, or with no total health to divide by, the share counts as full.
  const float share = hero && hero->totalHp > 0 ? hero->currentHp / hero->totalHp : 1.0f;
  stars_ = StarsFor(share, hero && hero->isRevival);
  for (int i = 0; i < 3; ++i) {
    engine::Image* star = imgStars[static_cast<size_t>(i)].Get();
    if (!star) continue;
    const bool earned = i < stars_;
    star->color = earned ? engine::Color::White() : engine::Color{0.25f, 0.28f, 0.38f, 0.9f};
    if (!earned) continue;
    // One after another, each popping in a beat after the last.
    engine::Transform& t = star->transform();
    t.SetLocalScale({0.01f, 0.01f, 1});
    // The delays are 0.3, 0.52 and 0.74 s, so each 0.3 s pop overlaps the next.
    engine::TweenScale(t, {1, 1, 1}, 0.3f)
        .SetEase(engine::Ease::OutBack)
        .SetDelay(0.3f + kStarBeat * static_cast<float>(i))
        .SetUpdate(true);
  }
}

void PanelWin::SetUpPanel() {
  ShowStars();
  // Kept in c, because NoThankAndShowNext resets the manager's amount.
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
  if (KvManager* ads = KvManager::instance.Get()) ads->ShowRewardedVideo(WhileAlive(*this, &PanelWin::X2RW), nullptr);
  if (FirebaseInit* analytics = FirebaseInit::instance.Get())
    analytics->LogEventParams(KeyEvent::click, KeyParam::x2RW, 1.0);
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
  // An even count is due, such as 2 or 4, but not before level 2 is unlocked.
  rateDue_ = shown % 2 == 0 && prefs.GetInt(KeySave::CurrentLevelUnlocked) >= 2;
}

bool PanelWin::AskRatingBefore(std::function<void()> then) {
  // Cleared as it is read: when the answered question runs `then`, NextLevel or GoHome comes back
  // here, gets false and goes on.
  if (!std::exchange(rateDue_, false)) return false;
  gameObject().SetActive(false);
  EventDispatcherExtension::PostEvent<EventID::ShowRate>(*this);
  // The event must have opened the rating panel by now, as it is looked up right after.
  PanelRate* rate = app().FindObjectOfType<PanelRate>();
  if (!rate) return false;  // already answered: nothing opened
  rate->onClosed = std::move(then);
  return true;
}

void PanelWin::NextLevel() {
  // The question can outlast this panel, so the callback holds a Ref and checks it before the
  // call.
  if (AskRatingBefore([self = engine::Ref<PanelWin>(this)] {
        if (self) self->NextLevel();
      }))
    return;
  RequestInterstitial();
  EventDispatcherExtension::PostEvent<EventID::GoNextLevel>(*this);
  LogClick("next_level");
}

void PanelWin::GoHome() {
  if (AskRatingBefore([self = engine::Ref<PanelWin>(this)] {
        if (self) self->GoHome();
      }))
    return;
  app().LoadScene("MainMenu");
  LogClick("home_win");
}

}  // namespace inkblade
