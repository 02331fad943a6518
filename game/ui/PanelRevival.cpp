/*
 * Runs the offer on timers set in OnStart: after 1 second the count and the ring start, after 2
 * the No Thanks button appears. It ends by posting PlayerRevival once the video's reward comes
 * through, or Lose on refusal or timeout, and then hides itself.
 */
#include "game/ui/PanelRevival.h"

#include <cmath>
#include <string>

#include "engine/anim/TweenShortcuts.h"
#include "game/ads/FirebaseInit.h"
#include "game/ads/KvManager.h"
#include "game/core/EventDispatcher.h"
#include "game/core/Extension.h"
#include "game/sound/SoundManager.h"
#include "game/ui/UiCalls.h"

namespace inkblade {

using namespace uicalls;

void PanelRevival::OnStart() {
  timeCountDown = 5;
  if (ImgCountdown) ImgCountdown->fillAmount = 0;
  Wire(btnRevival, [this] { RevivalPress(); });
  Wire(btnNoThank, [this] { NoThanks(); });
  Extension::StartDelayAction(*this, 1, false, [this] { CountDown(); });
  Extension::StartDelayAction(*this, 2, false, [this] { SetActive(btnNoThank, true); });
}

void PanelRevival::CountDown() {
  if (ImgCountdown) {
    engine::Image* ring = ImgCountdown.Get();
    engine::TweenFloat(
        *ring, [ring] { return ring->fillAmount; }, [ring](float v) { ring->fillAmount = v; }, 1, 5)
        .SetEase(engine::Ease::Linear);
  }
  StartRoutine("_countDown", _countDown());
}

void PanelRevival::ShowTime() {
  if (txtTimeCountdown) txtTimeCountdown->text = std::to_string(static_cast<int>(std::lround(timeCountDown)));
}

// Each run waits one second and starts the next. Counted from the first run, 5 is shown at once, 4
// after 1 s and 0 after 5 s; at 6 s the value is -1, and the loss follows 2 s later.
engine::Routine PanelRevival::_countDown() {
  ShowTime();
  co_await engine::WaitSeconds{1};
  timeCountDown -= 1;
  if (timeCountDown >= 0) {
    ShowTime();
    StartRoutine("_countDown", _countDown());
  } else {
    Extension::StartDelayAction(*this, 2, false, [this] {
      if (!isRevival) NoThanks();
    });
  }
}

void PanelRevival::RevivalPress() {
  if (KvManager* ads = KvManager::instance.Get())
    ads->ShowRewardedVideo(WhileAlive(*this, &PanelRevival::Revival), nullptr);
  LogClick("revival");
}

void PanelRevival::Revival() {
  // Set first, so the pending timeout does not post a loss after a revival.
  isRevival = true;
  EventDispatcherExtension::PostEvent<EventID::PlayerRevival>(*this);
  gameObject().SetActive(false);
}

void PanelRevival::NoThanks() {
  RequestInterstitial();
  EventDispatcherExtension::PostEvent<EventID::Lose>(*this);
  if (SoundManager* sounds = SoundManager::instance.Get()) sounds->PlayLose();
  gameObject().SetActive(false);
}

}  // namespace inkblade
