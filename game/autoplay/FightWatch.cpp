#include "game/autoplay/FightWatch.h"

#include "engine/core/App.h"
#include "game/core/EventDispatcher.h"
#include "game/core/KeySave.h"
#include "game/level/GamePlayManager.h"

namespace inkblade {

const char* ResultName(LevelAttempt::Result r) {
  switch (r) {
    case LevelAttempt::Result::Won:
      return "won";
    case LevelAttempt::Result::Lost:
      return "lost";
    case LevelAttempt::Result::Left:
      return "left";
    case LevelAttempt::Result::None:
      break;
  }
  return "none";
}

void FightWatch::Update(engine::App& app) {
  GamePlayManager* gm = GamePlayManager::instance.Get();
  if (gm != watched_.Get()) {
    // The scene closed under a fight with no outcome: home, or a reload from the pause panel.
    if (inPlay()) End(app, LevelAttempt::Result::Left);
    watched_ = gm;
    seen_ = false;
  }
  if (!gm || seen_ || gm->levelInPlay() == 0) return;
  seen_ = true;
  attempt_ = {gm->levelInPlay(),
              LevelAttempt::Result::None,
              app.time().time,
              0,
              app.prefs().GetInt(KeySave::PlayerLevel, 1),
              app.prefs().GetInt(KeySave::Coin)};
  // The listeners die with this fight's bus; the watch outlives every scene.
  namespace Ext = EventDispatcherExtension;
  Ext::RegisterListener<EventID::Win>(*gm, [this, &app] { End(app, LevelAttempt::Result::Won); });
  Ext::RegisterListener<EventID::Lose>(*gm, [this, &app] { End(app, LevelAttempt::Result::Lost); });
  if (onStart) onStart(attempt_);
}

double FightWatch::Elapsed(engine::App& app) const {
  return attempt_.result == LevelAttempt::Result::None ? app.time().time - attempt_.start : attempt_.seconds;
}

void FightWatch::End(engine::App& app, LevelAttempt::Result result) {
  if (!inPlay()) return;  // one outcome per attempt
  attempt_.result = result;
  attempt_.seconds = app.time().time - attempt_.start;
  if (onEnd) onEnd(attempt_);
}

}  // namespace inkblade
