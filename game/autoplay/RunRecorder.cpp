/*
 * Gathers a run's fight history and writes it out as JSON. The watch is polled at the end of each
 * frame to notice fights opening or closing, while wins and losses reach it through the fight's
 * own events; its two callbacks fill the lists that SummaryJson later reads together with the
 * wallet, clock and preferences.
 */
#include "game/autoplay/RunRecorder.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <variant>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "game/core/CoinManager.h"
#include "game/core/KeySave.h"

namespace inkblade {

RunRecorder::RunRecorder() {
  // Both callbacks hold this, so the recorder must stay at one address while the watch can call
  // them.
  watch_.onStart = [this](const LevelAttempt& a) { levelsStarted.push_back(a.level); };
  watch_.onEnd = [this](const LevelAttempt& a) {
    // A fight left without an outcome goes into attempts alone.
    if (a.result == LevelAttempt::Result::Won) levelsWon.push_back(a.level);
    if (a.result == LevelAttempt::Result::Lost) levelsLost.push_back(a.level);
    attempts.push_back(a);
  };
}

void RunRecorder::OnEndOfFrame(engine::App& app) { watch_.Update(app); }

std::string RunRecorder::SummaryJson(engine::App& app) const {
  nlohmann::ordered_json prefs = nlohmann::ordered_json::object();
  for (const auto& [key, value] : app.prefs().values())
    std::visit([&, k = key](const auto& v) { prefs[k] = v; }, value);
  // Working on a copy leaves the record untouched, so a summary can be taken mid-fight and again
  // later.
  std::vector<LevelAttempt> all = attempts;
  if (watch_.inPlay()) {
    all.push_back(watch_.attempt());
    // The stored length is still 0 here: a fight begun at 30 and cut at 42.5 reports 12.5 with
    // result "none".
    all.back().seconds = watch_.Elapsed(app);  // cut short by the end of the run
  }
  nlohmann::ordered_json times = nlohmann::ordered_json::array();
  for (const LevelAttempt& a : all)
    times.push_back({{"level", a.level},
                     {"result", ResultName(a.result)},
                     {"start", a.start},
                     {"seconds", a.seconds},
                     {"hero_level", a.heroLevel},
                     {"coins", a.coins}});
  nlohmann::ordered_json j;
  j["levels_started"] = levelsStarted;
  j["levels_won"] = levelsWon;
  j["levels_lost"] = levelsLost;
  j["level_times"] = times;
  j["coins"] = CoinManager::Coin();
  j["hero_level"] = app.prefs().GetInt(KeySave::PlayerLevel, 1);
  j["frames"] = app.time().frameCount;
  j["game_seconds"] = app.time().time;
  j["prefs"] = prefs;
  return j.dump(2);
}

bool RunRecorder::WriteSummary(engine::App& app, const std::string& path) const {
  std::ofstream out(path, std::ios::trunc);
  out << SummaryJson(app) << "\n";
  // A failed open also makes the write above fail, so this one test covers both.
  if (out) return true;
  engine::LogError("Could not write the summary to " + path);
  return false;
}

}  // namespace inkblade
