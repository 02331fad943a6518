#pragma once
#include <functional>
#include <string>

#include "engine/core/Ref.h"

namespace engine {
class App;
}

namespace inkblade {

class GamePlayManager;

// One opening of the fight, from the level's first frame to its win, its loss, or the scene
// closing under it.
struct LevelAttempt {
  enum class Result { None, Won, Lost, Left };
  int level = 0;
  Result result = Result::None;
  double start = 0;    // game time the level was in place
  double seconds = 0;  // game time from start to the result; 0 while it has none
  int heroLevel = 0;   // the hero's level and the wallet as the attempt began
  int coins = 0;
};

const char* ResultName(LevelAttempt::Result r);  // "none", "won", "lost", "left"

// Follows every opening of the game scene and reports each attempt's start and end. Polled once
// a frame; listens to the outcome on the fight's own bus.
class FightWatch {
 public:
  std::function<void(const LevelAttempt&)> onStart, onEnd;

  void Update(engine::App& app);
  // The attempt in play, or the last one; level 0 before the first.
  const LevelAttempt& attempt() const { return attempt_; }
  bool inPlay() const { return attempt_.level != 0 && attempt_.result == LevelAttempt::Result::None; }
  double Elapsed(engine::App& app) const;  // game seconds into the attempt, or its length once over

 private:
  void End(engine::App& app, LevelAttempt::Result result);

  engine::Ref<GamePlayManager> watched_;
  bool seen_ = false;
  LevelAttempt attempt_;
};

}  // namespace inkblade
