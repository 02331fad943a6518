#include "game/core/FightFeel.h"

#include <algorithm>

#include "engine/core/App.h"

namespace inkblade {

void FightFeel::AddListener(const engine::Component& owner, Listener listener) {
  hearers_.push_back({&owner, std::move(listener)});
}

bool FightFeel::Blocked() const { return blocker_ && blocker_(); }

int FightFeel::LiveCombo() const { return app().time().time - lastBlowTime_ <= kComboWindow ? combo_ : 0; }

void FightFeel::ReportBlow(const Blow& blow) {
  combo_ = LiveCombo() + 1;
  lastBlowTime_ = app().time().time;
  RequestHitStop(blow.finishing ? kFinishStopFrames : blow.heavy ? kHeavyStopFrames : kLightStopFrames);
  std::erase_if(hearers_, [](const Hearer& h) { return !h.owner; });
  const std::vector<Hearer> now = hearers_;  // a listener may add another
  for (const Hearer& h : now)
    if (h.owner) h.listener(blow, combo_);
}

bool FightFeel::RequestHitStop(int frames) {
  float& scale = app().time().timeScale;
  const bool ours = hitStopping() && scale == kStopScale;
  if (frames <= 0 || Blocked() || (scale != 1.0f && !ours)) return false;
  scale = kStopScale;
  stopFrames_ = std::max(stopFrames_, frames);
  return true;
}

void FightFeel::EndHitStop() {
  stopFrames_ = 0;
  float& scale = app().time().timeScale;
  if (scale == kStopScale) scale = 1.0f;
}

// Counted in frames, not game time: game time hardly moves while it is held.
void FightFeel::OnUpdate() {
  if (!hitStopping()) return;
  if (app().time().timeScale != kStopScale) {
    stopFrames_ = 0;  // paused or rescaled by someone else: theirs now
    return;
  }
  if (Blocked() || --stopFrames_ <= 0) EndHitStop();
}

}  // namespace inkblade
