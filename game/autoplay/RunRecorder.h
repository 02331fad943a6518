#pragma once
#include <string>
#include <vector>

#include "engine/core/Subsystem.h"
#include "game/autoplay/FightWatch.h"

namespace inkblade {

// Keeps what a run did for `--summary`: the levels started, won and lost, in order, and the game
// time each attempt took. It watches every opening of the game scene; nothing in it depends on
// the wall clock, so a seeded headless run gives the same summary every time.
class RunRecorder : public engine::Subsystem {
 public:
  std::vector<int> levelsStarted, levelsWon, levelsLost;
  std::vector<LevelAttempt> attempts;  // finished ones; the one in play is added to the summary

  RunRecorder();
  void OnEndOfFrame(engine::App& app) override;
  // One JSON object: levels, each attempt's times, coins, hero level, frames, game time and
  // every stored preference.
  std::string SummaryJson(engine::App& app) const;
  bool WriteSummary(engine::App& app, const std::string& path) const;

 private:
  FightWatch watch_;
};

}  // namespace inkblade
