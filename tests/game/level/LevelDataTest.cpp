/*
 * Feeds levels as JSON text to ParseLevel and checks the fields that come back or the message of
 * the LevelFileError it throws. Most tests take a fresh ValidLevel, damage one spot and pass it to
 * ErrorOf, while text that is not valid JSON goes through TextErrorOf. Nothing here opens a file:
 * the file name handed to ParseLevel is a label that appears at the head of the message.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/level/LevelData.h"

using inkblade::EnemyTemplatePath;
using inkblade::LevelFileError;
using inkblade::ParseLevel;
using nlohmann::json;

namespace {

// point1 lies 5 to the left of the trigger's centre and point2 15 to the right, so Stage(65) has
// its trigger at 65 and its points at 60 and 80.
json Stage(float x) {
  return {{"trigger", {{"center", {x, 3}}, {"size", {1, 8}}}},
          {"point1", {x - 5, 0}},
          {"point2", {x + 15, 0}},
          {"plan", json::array({{{"EnemyID", 5}, {"Num", 3}, {"hp", 30}, {"atk", 5}}})}};
}

// Built anew for each caller, so damage done by one case cannot leak into the next. Platforms,
// placed enemies and isBoss are left out, which shows they are optional.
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
// Passed by pointer as the known themes; the unknown-theme message lists them in this order.
// Callers may leave the list out, as the read-back test does.
const std::vector<std::string> kThemes = {"meadow", "cavern"};

// An empty result means the level was accepted. The value is dumped to text and parsed again, so
// numbers take the same path as those in a file: 1e300 comes back as a double too large for a
// float. Other kinds of exception are not caught and fail the calling test.
std::string ErrorOf(const json& level, const std::function<bool(const std::string&)>& has = AllTemplates) {
  try {
    ParseLevel(level.dump(), "Level7.json", has, &kThemes);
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
  // The JSON has no isBoss key; a missing one reads as false.
  EXPECT_FALSE(level.stages[0].plan[0].isBoss);
}

TEST(LevelData, ErrorsNameTheFileAndTheKey) {
  struct Case {
    std::function<void(json&)> damage;
    std::string expected;
  };
  const Case cases[] = {
      {[](json& j) { j["stages"].erase(2); }, "Level7.json: stages: needs three stages, found 2"},
      {[](json& j) { j["walls"].erase("wall2"); }, "Level7.json: walls.wall2: is missing"},
      {[](json& j) { j.erase("door"); }, "Level7.json: door: is missing"},
      {[](json& j) { j["stages"][1]["plan"][0]["Num"] = 0; }, "Level7.json: stages[1].plan[0].Num: must be at least 1"},
      {[](json& j) { j["stages"][0]["plan"][0]["hp"] = "lots"; },
       "Level7.json: stages[0].plan[0].hp: must be a number"},
      {[](json& j) { j["theme"] = "space"; },
       "Level7.json: theme: unknown theme 'space'; the themes are meadow, cavern"},
      {[](json& j) { j["theme"] = 3; }, "Level7.json: theme: must be a text"},
      {[](json& j) { j["door"] = {1}; }, "Level7.json: door: must be [x, y]"},
      {[](json& j) { j["pickups"][0]["kind"] = "Bomb"; },
       "Level7.json: pickups[0].kind: must be Sword, CrossBow or Healing"},
  };
  for (auto& c : cases) {
    json level = ValidLevel();
    c.damage(level);
    // rfind with start position 0 can match only at the very start, so it yields 0 when the
    // message begins with the expected text and npos otherwise. An accepted level gives an empty
    // message and fails too.
    EXPECT_EQ(ErrorOf(level).rfind(c.expected, 0), 0u) << ErrorOf(level);
  }
  EXPECT_EQ(ErrorOf(json::array()), "Level7.json: the level must be a JSON object");
}

std::string TextErrorOf(const std::string& text) {
  try {
    ParseLevel(text, "Level7.json", AllTemplates);
  } catch (const LevelFileError& e) {
    return e.what();
  }
  return "";
}

TEST(LevelData, SyntaxErrorsNameTheLineAndColumn) {
  struct Case {
    const char* name;
    std::string text;
    const char* expected;
  };
  // The position is that of the last character read. In '{ not json' the n could begin null, so
  // the scanner gives up at the o, column 4. In the accented key the é takes two bytes but one
  // column, so x is at 10, not 11. The overflowing number is reported at its last digit, column
  // 15, and input that ends after a newline at column 1 of the next line.
  const Case cases[] = {
      {"a bare word", "{ not json", "Level7.json:1:4: not valid JSON: syntax error while parsing object key"},
      {"a doubled comma", "{\n  \"a\": [1,\n   2,,3]}",
       "Level7.json:3:6: not valid JSON: syntax error while parsing value"},
      {"CR LF lines", "{\r\n\"a\": 1,\r\n\"b\" 2}",
       "Level7.json:3:5: not valid JSON: syntax error while parsing object separator"},
      {"columns count characters, not bytes", "{\"caf\xC3\xA9\": x}", "Level7.json:1:10: not valid JSON: syntax error"},
      {"a number beyond any float", "{\n \"door\": [1e400, 0]}",
       "Level7.json:2:15: not valid JSON: number overflow parsing '1e400'"},
      {"an empty file", "",
       "Level7.json:1:1: not valid JSON: syntax error while parsing value - unexpected end of input"},
      {"a cut-off file", "{\"levelNum\": 1,\n",
       "Level7.json:2:1: not valid JSON: syntax error while parsing object key"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TextErrorOf(c.text).rfind(c.expected, 0), 0u) << c.name << ": " << TextErrorOf(c.text);
  EXPECT_EQ(TextErrorOf("[\"\xFF\"]").find('\xFF'), std::string::npos) << "raw bytes are not echoed into the message";
}

TEST(LevelData, NumbersOutsideWhatALevelCanHoldAreRefusedWithTheirKey) {
  struct Case {
    std::function<void(json&)> damage;
    std::string expected;
  };
  // The whole-number cases probe narrowing: 4294967301 is 2^32 + 5 and would become the valid
  // EnemyID 5 if cut to 32 bits, and 18446744073709551615 would become -1 as a signed 64-bit
  // number. 1e19 is dumped in exponent form and comes back as a floating value, hence the
  // whole-number message instead of the limit.
  const Case cases[] = {
      {[](json& j) {
         j["door"] = {1e300, 1};
       },
       "Level7.json: door[0]: must be from -10000 to 10000, not 1e+300"},
      {[](json& j) {
         j["playerStart"] = {0, -10000.5};
       },
       "Level7.json: playerStart[1]: must be from -10000 to 10000"},
      {[](json& j) {
         j["ground"][0]["center"] = {1e39, 0};
       },
       "Level7.json: ground[0].center[0]: must be from -10000 to 10000"},
      {[](json& j) {
         j["ground"][0]["size"] = {1e30, 2};
       },
       "Level7.json: ground[0].size[0]: must be from 0.01 to 4000"},
      {[](json& j) {
         j["ground"][0]["size"] = {120, 0.001};
       },
       "Level7.json: ground[0].size[1]: must be from 0.01 to 4000"},
      {[](json& j) {
         // Zero fails the test for positive sizes, which names the whole size. The 0.001 above is
         // positive but too small, so there the single component is named.
         j["ground"][0]["size"] = {120, 0};
       },
       "Level7.json: ground[0].size: must be positive"},
      {[](json& j) {
         j["platforms"] = {{{"center", {5, 5}}, {"size", {1e20, 1e20}}}};
       },
       "Level7.json: platforms[0].size[0]: must be from"},
      {[](json& j) {
         j["walls"]["size"] = {1, 1e9};
       },
       "Level7.json: walls.size[1]: must be from 0.01 to 4000"},
      {[](json& j) {
         // Just above the largest float, about 3.4e38, so converting before the range check would
         // already lose the value.
         j["walls"]["wall1"] = {3.5e38, 5};
       },
       "Level7.json: walls.wall1[0]: must be from -10000 to 10000"},
      {[](json& j) {
         j["stages"][0]["trigger"]["size"] = {-1, 8};
       },
       "Level7.json: stages[0].trigger.size: must be positive"},
      {[](json& j) {
         j["stages"][1]["point2"] = {1e12, 0};
       },
       "Level7.json: stages[1].point2[0]: must be from -10000 to 10000"},
      {[](json& j) { j["stages"][0]["plan"][0]["hp"] = 1e300; },
       "Level7.json: stages[0].plan[0].hp: must be from 0 to 1000000"},
      {[](json& j) { j["stages"][0]["plan"][0]["atk"] = -1; },
       "Level7.json: stages[0].plan[0].atk: must be from 0 to 1000000, not -1"},
      {[](json& j) { j["stages"][0]["plan"][0]["speed"] = -2; },
       "Level7.json: stages[0].plan[0].speed: must be from 0 to 100"},
      {[](json& j) { j["stages"][0]["plan"][0]["speedAtk"] = 1e9; },
       "Level7.json: stages[0].plan[0].speedAtk: must be from 0 to 100"},
      {[](json& j) { j["stages"][2]["plan"][0]["Num"] = 2147483647; },
       "Level7.json: stages[2].plan[0].Num: must be at most 1000"},
      {[](json& j) { j["stages"][2]["plan"][0]["Num"] = 1e19; },
       "Level7.json: stages[2].plan[0].Num: must be a whole number"},
      {[](json& j) { j["stages"][2]["plan"][0]["Num"] = 18446744073709551615ull; },
       "Level7.json: stages[2].plan[0].Num: must be at most 1000"},
      {[](json& j) { j["stages"][0]["plan"][0]["EnemyID"] = 4294967301ll; },
       "Level7.json: stages[0].plan[0].EnemyID: must be at most 1000"},
      {[](json& j) { j["stages"][0]["plan"][0]["EnemyID"] = -1; },
       "Level7.json: stages[0].plan[0].EnemyID: must be at least 0"},
      {[](json& j) { j["levelNum"] = 0; }, "Level7.json: levelNum: must be at least 1"},
      {[](json& j) {
         j["pickups"][0]["position"] = {0, 1e38};
       },
       "Level7.json: pickups[0].position[1]: must be from -10000 to 10000"},
      {[](json& j) {
         // This one fits in a float, so the range check has to refuse it rather than an overflow.
         // The base level has no placed list, so the entry is created here.
         j["stages"][0]["placed"] = {{{"EnemyID", 5}, {"position", {-3e38, 0}}, {"hp", 10}, {"atk", 1}}};
       },
       "Level7.json: stages[0].placed[0].position[0]: must be from -10000 to 10000"},
  };
  for (auto& c : cases) {
    json level = ValidLevel();
    c.damage(level);
    EXPECT_EQ(ErrorOf(level).rfind(c.expected, 0), 0u) << ErrorOf(level);
  }
  // The edges themselves are a level's to use.
  json edges = ValidLevel();
  edges["door"] = {10000, -10000};
  // 0.01 rounded to float is slightly below 0.01 as a double, so a check that mixed the two widths
  // could refuse this edge.
  edges["ground"][0]["size"] = {4000, 0.01};
  edges["stages"][0]["plan"][0]["Num"] = 1000;
  edges["stages"][0]["plan"][0]["speed"] = 100;
  EXPECT_EQ(ErrorOf(edges), "");
}

TEST(LevelData, ListsLongerThanALevelNeedsAreRefused) {
  struct Case {
    const char* key;
    size_t count;
    // Receives the wanted total, not the number to add: ground, plan and pickups begin with one
    // entry and so loop from 1, while platforms starts from an empty list.
    std::function<void(json&, size_t)> fill;
    std::string expected;
  };
  const json platform = {{"center", {5, 5}}, {"size", {2, 0.4}}};
  const Case cases[] = {
      {"platforms", 1001,
       [&](json& j, size_t n) {
         j["platforms"] = json::array();
         for (size_t i = 0; i < n; ++i) j["platforms"].push_back(platform);
       },
       "Level7.json: platforms: has 1001 entries; at most 1000 are allowed"},
      {"ground", 101,
       [&](json& j, size_t n) {
         for (size_t i = 1; i < n; ++i) j["ground"].push_back(j["ground"][0]);
       },
       "Level7.json: ground: has 101 entries; at most 100 are allowed"},
      {"plan", 101,
       [](json& j, size_t n) {
         for (size_t i = 1; i < n; ++i) j["stages"][1]["plan"].push_back(j["stages"][1]["plan"][0]);
       },
       "Level7.json: stages[1].plan: has 101 entries; at most 100 are allowed"},
      {"pickups", 101,
       [](json& j, size_t n) {
         for (size_t i = 1; i < n; ++i) j["pickups"].push_back(j["pickups"][0]);
       },
       "Level7.json: pickups: has 101 entries; at most 100 are allowed"},
  };
  for (const Case& c : cases) {
    json level = ValidLevel();
    c.fill(level, c.count - 1);
    EXPECT_EQ(ErrorOf(level), "") << c.key << " at the limit";
    // Starts over because fill appends: ground already grown to 100 would end at 200 instead of
    // 101.
    level = ValidLevel();
    c.fill(level, c.count);
    EXPECT_EQ(ErrorOf(level), c.expected) << c.key;
  }
}

TEST(LevelData, AnEnemyWithoutATemplateIsAnError) {
  json level = ValidLevel();
  level["stages"][2]["plan"][0]["EnemyID"] = 10;
  auto onlyZombies = [](const std::string& path) { return path == "Enemy/Zombie"; };
  EXPECT_EQ(
      ErrorOf(level, onlyZombies),
      "Level7.json: stages[2].plan[0].EnemyID: EnemyID 10 needs the template Enemy/Skeleton, which does not exist");
}

TEST(LevelData, EnemyIdTable) {
  struct Case {
    int id;
    const char* path;
  };
  // Two pairs of ids share a template: 3 with 4 and 7 with 8. The sampled ids outside 2 to 14, a
  // negative one included, fall back to Enemy/Piglet, so the function gives a path even for an id
  // that ParseLevel refuses.
  const Case cases[] = {{2, "Enemy/Creeper"},      {3, "Enemy/Spider"},     {4, "Enemy/Spider"},
                        {5, "Enemy/Zombie"},       {6, "Enemy/Golem"},      {7, "Enemy/Enderman"},
                        {8, "Enemy/Enderman"},     {9, "Enemy/Pigman"},     {10, "Enemy/Skeleton"},
                        {11, "Enemy/TitanBoss"},   {12, "Enemy/SpiderWow"}, {13, "Enemy/Ghost"},
                        {14, "Enemy/PigletSlide"}, {0, "Enemy/Piglet"},     {1, "Enemy/Piglet"},
                        {15, "Enemy/Piglet"},      {-3, "Enemy/Piglet"}};
  for (auto& c : cases) EXPECT_EQ(EnemyTemplatePath(c.id), c.path) << c.id;
}

}  // namespace
