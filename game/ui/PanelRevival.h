#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace inkblade {

// The revival offer after the hero's first death: a 5-second countdown with a ring, revival for
// a video, and a loss when declined or when time runs out.
class PanelRevival : public engine::Component {
 public:
  engine::Ref<engine::Button> btnRevival;
  engine::Ref<engine::Button> btnNoThank;
  engine::Ref<engine::Text> txtTimeCountdown;
  engine::Ref<engine::Image> ImgCountdown;

  void OnStart() override;
  void CountDown();
  void RevivalPress();
  void Revival();
  void NoThanks();

  float secondsLeft() const { return timeCountDown; }

 private:
  engine::Routine _countDown();
  void ShowTime();

  float timeCountDown = 5;
  bool isRevival = false;
};

}  // namespace inkblade
