#include "game/autoplay/RunRecorder.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <variant>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "game/core/CoinManager.h"
#include "game/core/EventDispatcher.h"
#include "game/core/KeySave.h"
#include "game/level/GamePlayManager.h"

namespace inkblade {

void RunRecorder::OnEndOfFrame(engine::App& app) {
  GamePlayManager* gm = GamePlayManager::instance.Get();
  if (gm != watched_.Get()) {
    watched_ = gm;
    recorded_ = false;
  }
  if (!gm || recorded_ || gm->levelInPlay() == 0) return;
  // The level is in place: note it and listen to this fight's outcome on its own bus.
  recorded_ = true;
  const int level = gm->levelInPlay();
  levelsStarted.push_back(level);
  EventDispatcherExtension::RegisterListener(*gm, EventID::Win, [this, level] { levelsWon.push_back(level); });
  EventDispatcherExtension::RegisterListener(*gm, EventID::Lose, [this, level] { levelsLost.push_back(level); });
}

std::string RunRecorder::SummaryJson(engine::App& app) const {
  nlohmann::ordered_json prefs = nlohmann::ordered_json::object();
  for (const auto& [key, value] : app.prefs().values())
    std::visit([&, k = key](const auto& v) { prefs[k] = v; }, value);
  nlohmann::ordered_json j;
  j["levels_started"] = levelsStarted;
  j["levels_won"] = levelsWon;
  j["levels_lost"] = levelsLost;
  j["coins"] = CoinManager::Coin();
  j["hero_level"] = app.prefs().GetInt(KeySave::PlayerLevel, 1);
  j["frames"] = app.time().frameCount;
  j["prefs"] = prefs;
  return j.dump(2);
}

bool RunRecorder::WriteSummary(engine::App& app, const std::string& path) const {
  std::ofstream out(path, std::ios::trunc);
  out << SummaryJson(app) << "\n";
  if (out) return true;
  engine::LogError("Could not write the summary to " + path);
  return false;
}

}  // namespace inkblade
