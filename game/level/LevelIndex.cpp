/*
 * Gathers a few facts about each level, its theme and whether any plan entry is a boss, without
 * the strict checks of ParseLevel. LevelIndex reads the files once per assets directory and keeps
 * the result for the life of the process, so later edits to them go unseen.
 */
#include "game/level/LevelIndex.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/App.h"
#include "engine/core/Files.h"
#include "game/level/LevelLoader.h"

namespace inkblade {

namespace {

// Never rejects a file: wrongly typed parts are skipped, and the theme is read first so that it
// survives unusable stages.
LevelFacts ReadFacts(const std::string& path) {
  LevelFacts facts;
  const std::optional<std::string> text = engine::ReadTextFile(path);
  if (!text) return facts;
  const nlohmann::json level = nlohmann::json::parse(*text, nullptr, false);
  if (!level.is_object()) return facts;
  if (auto theme = level.find("theme"); theme != level.end() && theme->is_string()) facts.theme = *theme;
  auto stages = level.find("stages");
  if (stages == level.end() || !stages->is_array()) return facts;
  for (const auto& stage : *stages) {
    if (!stage.is_object() || !stage.contains("plan") || !stage["plan"].is_array()) continue;
    for (const auto& entry : stage["plan"]) {
      if (!entry.is_object()) continue;
      auto boss = entry.find("isBoss");
      if (boss != entry.end() && boss->is_boolean() && boss->get<bool>()) facts.boss = true;
    }
  }
  return facts;
}

}  // namespace

const std::vector<LevelFacts>& LevelIndex(const engine::App& app) {
  static std::map<std::string, std::vector<LevelFacts>> byAssets;
  auto [it, made] = byAssets.try_emplace(app.assetsDir());
  if (made) {
    const int count = LevelCount(app);
    // Levels count from 1, so level n sits at index n - 1.
    for (int n = 1; n <= count; ++n) it->second.push_back(ReadFacts(app.AssetPath(LevelFile(n))));
  }
  return it->second;
}

}  // namespace inkblade
