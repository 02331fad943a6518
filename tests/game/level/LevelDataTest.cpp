#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/level/LevelData.h"

using inkblade::EnemyTemplatePath;
using inkblade::LevelFileError;
using inkblade::ParseLevel;
using nlohmann::json;

namespace {

json Stage(float x) {
  return {{"trigger", {{"center", {x, 3}}, {"size", {1, 8}}}},
          {"point1", {x - 5, 0}},
          {"point2", {x + 15, 0}},
          {"plan", json::array({{{"EnemyID", 5}, {"Num", 3}, {"hp", 30}, {"atk", 5}}})}};
}

json ValidLevel() {
  return {{"levelNum", 1},
          {"theme", "meadow"},
          {"playerStart", {0, 1}},
          {"ground", json::array({{{"center", {50, -1}}, {"size", {120, 2}}}})},
          {"walls", {{"wall1", {30, 5}}, {"wall2", {60, 5}}}},
          {"door", {95, 1}},
          {"stages", json::array({Stage(5), Stage(35), Stage(65)})},
          {"pickups", json::array({{{"kind", "Sword"}, {"position", {10, 0}}}})}};
}

bool AllTemplates(const std::string&) { return true; }

std::string ErrorOf(const json& level, const std::function<bool(const std::string&)>& has = AllTemplates) {
  try {
    ParseLevel(level.dump(), "Level7.json", has);
  } catch (const LevelFileError& e) {
    return e.what();
  }
  return "";
}

TEST(LevelData, AValidLevelReadsBack) {
  auto level = ParseLevel(ValidLevel().dump(), "Level1.json", AllTemplates);
  ASSERT_EQ(level.stages.size(), 3u);
  EXPECT_EQ(level.stages[1].plan[0].Num, 3);
  EXPECT_EQ(level.stages[2].point2.x, 80);
  EXPECT_EQ(level.wall2.x, 60);
  EXPECT_EQ(level.pickups[0].kind, "Sword");
  EXPECT_FALSE(level.stages[0].plan[0].isBoss);
}

TEST(LevelData, ErrorsNameTheFileAndTheKey) {
  struct Case { std::function<void(json&)> damage; std::string expected; };
  const Case cases[] = {
      {[](json& j) { j["stages"].erase(2); }, "Level7.json: stages: needs three stages, found 2"},
      {[](json& j) { j["walls"].erase("wall2"); }, "Level7.json: walls.wall2: is missing"},
      {[](json& j) { j.erase("door"); }, "Level7.json: door: is missing"},
      {[](json& j) { j["stages"][1]["plan"][0]["Num"] = 0; }, "Level7.json: stages[1].plan[0].Num: must be at least 1"},
      {[](json& j) { j["stages"][0]["plan"][0]["hp"] = "lots"; }, "Level7.json: stages[0].plan[0].hp: must be a number"},
      {[](json& j) { j["theme"] = "space"; }, "Level7.json: theme: unknown theme 'space'"},
      {[](json& j) { j["door"] = {1}; }, "Level7.json: door: must be [x, y]"},
      {[](json& j) { j["pickups"][0]["kind"] = "Bomb"; }, "Level7.json: pickups[0].kind: must be Sword, CrossBow or Healing"},
  };
  for (auto& c : cases) {
    json level = ValidLevel();
    c.damage(level);
    EXPECT_EQ(ErrorOf(level).rfind(c.expected, 0), 0u) << ErrorOf(level);
  }
  EXPECT_EQ(ErrorOf(json::array()), "Level7.json: the level must be a JSON object");
  try {
    ParseLevel("{ not json", "Level7.json", AllTemplates);
    FAIL();
  } catch (const LevelFileError& e) {
    EXPECT_STREQ(e.what(), "Level7.json: not valid JSON");
  }
}

TEST(LevelData, AnEnemyWithoutATemplateIsAnError) {
  json level = ValidLevel();
  level["stages"][2]["plan"][0]["EnemyID"] = 10;
  auto onlyZombies = [](const std::string& path) { return path == "Enemy/Zombie"; };
  EXPECT_EQ(ErrorOf(level, onlyZombies),
            "Level7.json: stages[2].plan[0].EnemyID: EnemyID 10 needs the template Enemy/Skeleton, which does not exist");
}

TEST(LevelData, EnemyIdTable) {
  struct Case { int id; const char* path; };
  const Case cases[] = {{2, "Enemy/Creeper"},  {3, "Enemy/Spider"},    {4, "Enemy/Spider"},      {5, "Enemy/Zombie"},
                        {6, "Enemy/Golem"},    {7, "Enemy/Enderman"},  {8, "Enemy/Enderman"},    {9, "Enemy/Pigman"},
                        {10, "Enemy/Skeleton"}, {11, "Enemy/TitanBoss"}, {12, "Enemy/SpiderWow"}, {13, "Enemy/Ghost"},
                        {14, "Enemy/PigletSlide"}, {0, "Enemy/Piglet"}, {1, "Enemy/Piglet"},   {15, "Enemy/Piglet"},
                        {-3, "Enemy/Piglet"}};
  for (auto& c : cases) EXPECT_EQ(EnemyTemplatePath(c.id), c.path) << c.id;
}

}  // namespace
