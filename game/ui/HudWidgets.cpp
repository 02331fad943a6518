/*
 * Keeps the fight and wallet displays in step with the game. Some widgets poll on each frame and
 * rewrite their text on a change, while others redraw when a listener registered in OnStart fires.
 * Pops, fades and the trailing health bar are handed to tweens, which run on after the call that
 * started them. The health bar has no health value of its own: its fill amount is the running
 * total that each loss is taken from.
 */
#include "game/ui/HudWidgets.h"

#include <algorithm>
#include <string>

#include "engine/anim/TweenShortcuts.h"
#include "engine/ui/RectTransform.h"
#include "game/core/CoinManager.h"
#include "game/core/EventDispatcher.h"
#include "game/core/FightFeel.h"
#include "game/level/GamePlayManager.h"

namespace inkblade {

namespace {
engine::Tween FillTo(engine::Image& image, float to, float duration) {
  engine::Image* img = &image;
  return engine::TweenFloat(
      image, [img] { return img->fillAmount; }, [img](float v) { img->fillAmount = v; }, to, duration);
}
}  // namespace

// Read from the fight's manager each frame: it is where every pick-up is counted.
void FightCoinCount::OnUpdate() {
  if (!txtFightCoin) return;
  const int coins = GamePlayManager::instance ? GamePlayManager::instance->coinGetFromLevel : 0;
  if (coins == shown_) return;
  // shown_ starts at -1, so the first frame writes the text even for 0 coins but doesn't pop. A
  // later step such as 3 to 4 pops, and a fall back to 0 clears the text quietly.
  const bool grew = coins > shown_ && shown_ >= 0;
  shown_ = coins;
  // '+' as a char: g++ 12 falsely warns (-Wrestrict) on "+" + a temporary string (GCC bug 105329).
  txtFightCoin->text = coins > 0 ? '+' + std::to_string(coins) : std::string();
  if (!grew) return;
  engine::Transform& t = txtFightCoin->transform();
  t.SetLocalScale({1.3f, 1.3f, 1});
  engine::TweenScale(t, {1, 1, 1}, 0.15f).SetEase(engine::Ease::OutQuad);
}

void CountUpText::Start(engine::Text& target, int amount) {
  text = &target;
  to = amount;
  // Setting age back to 0 restarts the count, even when an earlier one has finished.
  age = 0;
  target.text = "+0";
}

void CountUpText::OnUpdate() {
  if (!text || age >= kSeconds) return;
  age = std::min(kSeconds, age + app().time().unscaledDeltaTime);
  const float u = age / kSeconds;
  // Quadratic ease-out, rounded to nearest: halfway through, u = 0.5 gives 0.75, so 100 coins read
  // +75. The last frame writes the integer itself, since a float can't hold every large int.
  const int now = static_cast<int>(static_cast<float>(to) * (1 - (1 - u) * (1 - u)) + 0.5f);
  text->text = '+' + std::to_string(age >= kSeconds ? to : now);
}

void ComboCounter::OnStart() {
  FightFeel::Of().AddListener(*this, [this](const Blow&, int combo) { ShowCombo(combo); });
  if (txtCombo) txtCombo->gameObject().SetActive(false);
}

void ComboCounter::ShowCombo(int combo) {
  if (!txtCombo || combo < 2) return;
  txtCombo->text = std::to_string(combo) + " HITS";
  txtCombo->gameObject().SetActive(true);
  engine::Transform& t = txtCombo->transform();
  t.SetLocalScale({kPopScale, kPopScale, 1});
  engine::TweenScale(t, {1, 1, 1}, kPopSeconds).SetEase(engine::Ease::OutQuad);
}

void ComboCounter::OnUpdate() {
  // ShowCombo ignores counts below 2, so a broken chain is noticed here by polling.
  if (txtCombo && txtCombo->gameObject().activeSelf() && FightFeel::Of().LiveCombo() < 2)
    txtCombo->gameObject().SetActive(false);
}

void HeroHpBar::OnStart() {
  EventDispatcherExtension::RegisterListener<EventID::UpdateHpHero>(*this, [this](float percent) { MinusHp(percent); });
}

void HeroHpBar::MinusHp(float percent) {
  if (!imgHpbar || !imgHpbarShrink || !txtPercent) return;
  if (percent <= 0) {
    imgHpbar->fillAmount = 1;
    imgHpbarShrink->fillAmount = 1;
    txtPercent->text = "100%";
    return;
  }
  float fill = std::max(0.0f, imgHpbar->fillAmount - percent);
  // A hair over the value, so float noise (1 - 0.3 is 0.6999...) does not show a point too few.
  txtPercent->text = std::to_string(static_cast<int>(fill * 100 + 1e-4f)) + "%";
  imgHpbar->fillAmount = fill;
  // The trail never stops short of the new fill or below zero. With the bar at 0.5, the trail
  // still at 0.8 and a loss of 0.1, 0.7 is clamped to 0.4.
  float trail = std::clamp(imgHpbarShrink->fillAmount - percent, 0.0f, fill);
  FillTo(*imgHpbarShrink, trail, 0.6f).SetEase(engine::Ease::OutQuad).SetDelay(0.3f);
}

void CoinBar::OnStart() {
  // Drawn once by hand, so the balance shows before any change event.
  ShowCoin();
  EventDispatcherExtension::RegisterListener<EventID::ChangeCoinNum>(*this, [this] { ShowCoin(); });
}

void CoinBar::ShowCoin() {
  if (txtCoin) txtCoin->text = std::to_string(CoinManager::Coin());
}

void ProcessBar::OnStart() {
  SetUpbar(1);
  EventDispatcherExtension::RegisterListener<EventID::NextState>(*this, [this](int state) { SetUpbar(state); });
}

void ProcessBar::SetFlag(engine::Image& image, const FlagSprite& sprite, float size) {
  image.sprite = sprite.sprite;
  image.color = sprite.color;
  if (auto* rt = image.gameObject().GetComponent<engine::RectTransform>()) rt->sizeDelta = {size, size};
}

void ProcessBar::SetUpbar(int state) {
  if (state < 1 || state > 3) return;
  for (int i = 0; i < 3; ++i) {
    if (!imageFlags[static_cast<size_t>(i)]) continue;
    int stage = i + 1;
    const FlagSprite& look = stage < state ? flagPass : stage == state ? flagCurrent : flagNone;
    SetFlag(*imageFlags[static_cast<size_t>(i)], look, stage == state ? kCurrentSize : kOtherSize);
  }
  // Stages 1, 2 and 3 fill the line to 0, 0.5 and 1, ending at the current flag.
  if (imgProcessBar) imgProcessBar->fillAmount = static_cast<float>(state - 1) * 0.5f;
}

void PanelWarning::Anim() {
  auto fade = [](engine::Graphic& g) {
    engine::Graphic* p = &g;
    engine::TweenFade(
        g, [p] { return p->color; }, [p](engine::Color c) { p->color = c; }, 0, 1)
        .SetEase(engine::Ease::Linear)
        .SetLoops(3, engine::LoopType::Yoyo);
  };
  if (imgWarning) fade(*imgWarning);
  if (txtWarning) fade(*txtWarning);
}

}  // namespace inkblade
