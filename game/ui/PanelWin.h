#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace inkblade {

// The victory panel: credits the fight's coins once, offers to double them for a video, then
// Next and Home. Every second completed panel asks for a rating.
class PanelWin : public engine::Component {
 public:
  static constexpr float kNoThanksDelay = 3;  // real seconds

  engine::Ref<engine::Button> BtnMoreGame;
  engine::Ref<engine::Text> txtCoinRw;
  engine::Ref<engine::Button> BtnHome;
  engine::Ref<engine::Button> BtnNext;
  engine::Ref<engine::Button> BtnX2RW;
  engine::Ref<engine::Button> BtnNoThanks;

  void OnEnable() override;
  void OnStart() override;

  void ShowNoThankAfterX2();
  void SetUpPanel();
  void X2RewardPress();
  void X2RW();
  void NoThankAndShowNext();
  void NextLevel();
  void GoHome();
  void GetMoreGame() {}

  int reward() const { return c; }

 private:
  void Credit();
  int c = 0;
};

}  // namespace inkblade
