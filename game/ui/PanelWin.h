#pragma once
#include <array>
#include <functional>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace inkblade {

// The victory panel: credits the fight's coins once, offers to double them for a video, then
// Next and Home. Every second completed panel asks for a rating, once the player leaves it, so the
// question never covers the reward.
class PanelWin : public engine::Component {
 public:
  static constexpr float kNoThanksDelay = 3;  // real seconds
  static constexpr float kStarBeat = 0.22f;   // real seconds between the stars popping in

  // The stars a won fight earns, by the health the hero has left: a third or more two stars, two
  // thirds or more three. A fight that needed the revival earns one, however full its health.
  static int StarsFor(float healthShare, bool revived);

  engine::Ref<engine::Button> BtnMoreGame;
  engine::Ref<engine::Text> txtCoinRw;
  engine::Ref<engine::Button> BtnHome;
  engine::Ref<engine::Button> BtnNext;
  engine::Ref<engine::Button> BtnX2RW;
  engine::Ref<engine::Button> BtnNoThanks;
  std::array<engine::Ref<engine::Image>, 3> imgStars;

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
  int stars() const { return stars_; }

 private:
  void Credit();
  void ShowStars();
  // Asks for the rating, if one is due, as the panel closes toward `then`; true if the question
  // is now open and will run `then` when answered.
  bool AskRatingBefore(std::function<void()> then);
  bool rateDue_ = false;
  int c = 0;
  int stars_ = 0;
};

}  // namespace inkblade
