#pragma once
#include <array>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace inkblade {

// The hero's health: the bar drops at once, a light trail behind it catches up after a beat.
class HeroHpBar : public engine::Component {
 public:
  engine::Ref<engine::Image> imgHpbar;
  engine::Ref<engine::Image> imgHpbarShrink;
  engine::Ref<engine::Text> txtPercent;

  // `percent`: share of the total health just lost; 0 or less means full again.
  void MinusHp(float percent);
  void OnStart() override;
};

// The wallet balance.
class CoinBar : public engine::Component {
 public:
  engine::Ref<engine::Text> txtCoin;

  void ShowCoin();
  void OnStart() override;
};

// The coins taken in this fight so far, "+N" beside the wallet (which keeps the balance), popping
// as each pick-up counts; empty before the first and once the win panel has credited them.
class FightCoinCount : public engine::Component {
 public:
  engine::Ref<engine::Text> txtFightCoin;
  int shown() const { return shown_; }
  void OnUpdate() override;

 private:
  int shown_ = -1;
};

// A "+N" that counts up from 0 to its amount over a beat of real time, so a credit reads as
// coins arriving.
class CountUpText : public engine::Component {
 public:
  static constexpr float kSeconds = 0.8f;
  engine::Ref<engine::Text> text;
  int to = 0;
  float age = 0;
  void Start(engine::Text& target, int amount);
  void OnUpdate() override;
};

// The chain of blows: "N HITS" while two or more blows follow each other inside the fight's
// combo window, popping on each blow and gone when the chain breaks.
class ComboCounter : public engine::Component {
 public:
  static constexpr float kPopScale = 1.35f;
  static constexpr float kPopSeconds = 0.12f;

  engine::Ref<engine::Text> txtCombo;

  void ShowCombo(int combo);
  void OnStart() override;
  void OnUpdate() override;
};

// What a stage flag looks like: the engine's sprites carry no colour of their own.
struct FlagSprite {
  engine::Sprite sprite;
  engine::Color color = engine::Color::White();
};

// The level's three stages as flags on a line.
class ProcessBar : public engine::Component {
 public:
  static constexpr float kCurrentSize = 82.89f;
  static constexpr float kOtherSize = 72.27f;

  engine::Ref<engine::Image> imgProcessBar;
  std::array<engine::Ref<engine::Image>, 3> imageFlags;
  FlagSprite flagNone, flagCurrent, flagPass;

  void SetUpbar(int state);
  void SetFlag(engine::Image& image, const FlagSprite& sprite, float size);
  void ResetBar() { SetUpbar(1); }
  void OnStart() override;
};

// The boss warning: blinks out, in and out again over 3 s.
class PanelWarning : public engine::Component {
 public:
  engine::Ref<engine::Image> imgWarning;
  engine::Ref<engine::Text> txtWarning;

  void Anim();
  void OnStart() override { Anim(); }
};

}  // namespace inkblade
