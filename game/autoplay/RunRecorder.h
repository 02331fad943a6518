#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"

namespace inkblade {

class GamePlayManager;

// Keeps what a run did for `--summary`: the levels started, won and lost, in order. It watches
// every opening of the game scene; nothing in it depends on the wall clock, so a seeded headless
// run gives the same summary every time.
class RunRecorder : public engine::Subsystem {
 public:
  std::vector<int> levelsStarted, levelsWon, levelsLost;

  void OnEndOfFrame(engine::App& app) override;
  // One JSON object: levels, coins, hero level, frames and every stored preference.
  std::string SummaryJson(engine::App& app) const;
  bool WriteSummary(engine::App& app, const std::string& path) const;

 private:
  engine::Ref<GamePlayManager> watched_;
  bool recorded_ = false;
};

}  // namespace inkblade
