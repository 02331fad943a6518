/*
 * Turns the text of a level file into a checked LevelData. ParseLevel parses the JSON and hands
 * the document to ReadLevel, which walks it key by key through small readers for rectangles,
 * stages, plan entries and placed enemies, holding the numbers to the bounds in LevelLimits. The
 * first bad value ends the load: the reader's JsonKeyError climbs to ParseLevel and leaves as a
 * LevelFileError with the file name in front, so a caller gets a whole level or none.
 */
#include "game/level/LevelData.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "game/data/DataFile.h"
#include "game/data/JsonReader.h"

namespace inkblade {
namespace {

using nlohmann::json;

using L = LevelLimits;

using Reader = JsonReader;

engine::Vector2 Position(const Reader& r) { return r.Pair(-L::kCoordinate, L::kCoordinate); }
engine::Vector2 Size(const Reader& r) { return r.PositivePair(L::kMinSize, L::kMaxSize); }

// Braces evaluate left to right, so when both keys are bad it is the center that gets reported.
LevelRect ReadRect(const Reader& r) { return {Position(r.At("center")), Size(r.At("size"))}; }

std::vector<LevelRect> ReadRects(const Reader& r, size_t max) {
  std::vector<LevelRect> out;
  for (size_t i = 0, n = r.ArraySize(max); i < n; ++i) out.push_back(ReadRect(r.Index(i)));
  return out;
}

// An empty hasTemplate skips the check. Since unlisted IDs fall back to the Piglet path, an ID
// such as 999 passes wherever that template exists.
void CheckTemplate(const Reader& r, int id, const std::function<bool(const std::string&)>& hasTemplate) {
  std::string path = EnemyTemplatePath(id);
  if (hasTemplate && !hasTemplate(path))
    r.Fail("EnemyID " + std::to_string(id) + " needs the template " + path + ", which does not exist");
}

// The kind and figures that planned and placed enemies share.
template <class E>
void ReadEnemyFigures(const Reader& r, const std::function<bool(const std::string&)>& hasTemplate, E& e) {
  // The two enemy structs have no common base; the template relies on both using these same field
  // names.
  e.EnemyID = r.At("EnemyID").Int(0, L::kEnemyID);
  CheckTemplate(r.At("EnemyID"), e.EnemyID, hasTemplate);
  // Zero has to be refused separately, because the range given to Float starts at 0. An atk of 0
  // is allowed.
  if (r.At("hp").Finite() <= 0) r.At("hp").Fail("must be above 0");
  e.hp = r.At("hp").Float(0, L::kFigure);
  e.atk = r.At("atk").Float(0, L::kFigure);
  // A left-out speed or speedAtk becomes 0, which LevelControl::ApplyFigures replaces with 2 or 1.
  e.speed = r.FloatOr("speed", 0, 0, L::kSpeed);
  e.speedAtk = r.FloatOr("speedAtk", 0, 0, L::kSpeed);
}

LevelPlanEntry ReadPlanEntry(const Reader& r, const std::function<bool(const std::string&)>& hasTemplate) {
  LevelPlanEntry e;
  ReadEnemyFigures(r, hasTemplate, e);
  // AutoSpawn erases an entry only after spawning its last enemy, so one that starts at 0 would
  // stay in the plan and CheckEnemy would keep seeing it.
  e.Num = r.At("Num").Int(1, L::kNum, "must be at least 1 (an entry at 0 keeps the stage from ever clearing)");
  e.isBoss = r.BoolOr("isBoss", false);
  return e;
}

LevelPlacedEnemy ReadPlaced(const Reader& r, const std::function<bool(const std::string&)>& hasTemplate) {
  LevelPlacedEnemy e;
  ReadEnemyFigures(r, hasTemplate, e);
  e.position = Position(r.At("position"));
  e.faceLeft = r.BoolOr("faceLeft", true);
  return e;
}

LevelStage ReadStage(const Reader& r, const std::function<bool(const std::string&)>& hasTemplate) {
  LevelStage s;
  s.trigger = ReadRect(r.At("trigger"));
  s.point1 = Position(r.At("point1"));
  s.point2 = Position(r.At("point2"));
  // Equal x values pass. LevelControl::SpawnPosition tests point1 against the left edge and point2
  // against the right, which relies on this order.
  if (s.point1.x > s.point2.x) r.At("point1").Fail("must lie left of point2");
  Reader plan = r.At("plan");
  for (size_t i = 0, n = plan.ArraySize(L::kPlan); i < n; ++i)
    s.plan.push_back(ReadPlanEntry(plan.Index(i), hasTemplate));
  if (r.Has("placed")) {
    Reader placed = r.At("placed");
    for (size_t i = 0, n = placed.ArraySize(L::kPlaced); i < n; ++i)
      s.placed.push_back(ReadPlaced(placed.Index(i), hasTemplate));
  }
  return s;
}

}  // namespace

// Both the level check and LevelControl::SpawnEnemy resolve IDs here, so they agree on the path.
// Several IDs may share one, as 3 and 4 do, and 0, 1 and anything above 14 give the Piglet.
// SpawnEnemy compares the result with "Enemy/Ghost", so that string must change in both places.
std::string EnemyTemplatePath(int enemyID) {
  switch (enemyID) {
    case 2:
      return "Enemy/Creeper";
    case 3:
    case 4:
      return "Enemy/Spider";
    case 5:
      return "Enemy/Zombie";
    case 6:
      return "Enemy/Golem";
    case 7:
    case 8:
      return "Enemy/Enderman";
    case 9:
      return "Enemy/Pigman";
    case 10:
      return "Enemy/Skeleton";
    case 11:
      return "Enemy/TitanBoss";
    case 12:
      return "Enemy/SpiderWow";
    case 13:
      return "Enemy/Ghost";
    case 14:
      return "Enemy/PigletSlide";
    default:
      return "Enemy/Piglet";
  }
}

namespace {

LevelData ReadLevel(const Reader& root, const std::function<bool(const std::string&)>& hasTemplate,
                    const std::vector<std::string>* themes) {
  if (!root.json().is_object()) root.Fail("the level must be a JSON object");
  LevelData level;
  level.levelNum = root.At("levelNum").Int(1, L::kLevelNum);
  level.theme = root.At("theme").String();
  // Without a theme list any name is accepted; with one, the failure message lists the known
  // names.
  if (themes && std::find(themes->begin(), themes->end(), level.theme) == themes->end()) {
    std::string known;
    for (const std::string& t : *themes) known += (known.empty() ? "" : ", ") + t;
    root.At("theme").Fail("unknown theme '" + level.theme + "'; the themes are " + known);
  }
  level.playerStart = Position(root.At("playerStart"));
  level.ground = ReadRects(root.At("ground"), L::kGround);
  if (level.ground.empty()) root.At("ground").Fail("needs at least one piece of ground");
  if (root.Has("platforms")) level.platforms = ReadRects(root.At("platforms"), L::kPlatforms);
  Reader walls = root.At("walls");
  level.wall1 = Position(walls.At("wall1"));
  level.wall2 = Position(walls.At("wall2"));
  // When the key is absent, the default of 1 by 12 from LevelData stays.
  if (walls.Has("size")) level.wallSize = Size(walls.At("size"));
  level.door = Position(root.At("door"));
  Reader stages = root.At("stages");
  const size_t stageCount = stages.ArraySize(L::kStages);
  if (stageCount < 3) stages.Fail("needs three stages, found " + std::to_string(stageCount));
  for (size_t i = 0; i < stageCount; ++i) level.stages.push_back(ReadStage(stages.Index(i), hasTemplate));
  if (root.Has("pickups")) {
    Reader pickups = root.At("pickups");
    for (size_t i = 0, n = pickups.ArraySize(L::kPickups); i < n; ++i) {
      Reader p = pickups.Index(i);
      LevelPickup pickup{p.At("kind").String(), Position(p.At("position"))};
      // The match is exact and case-sensitive, so "sword" is refused.
      if (pickup.kind != "Sword" && pickup.kind != "CrossBow" && pickup.kind != "Healing")
        p.At("kind").Fail("must be Sword, CrossBow or Healing");
      level.pickups.push_back(pickup);
    }
  }
  return level;
}

}  // namespace

LevelData ParseLevel(const std::string& text, const std::string& file,
                     const std::function<bool(const std::string&)>& hasTemplate,
                     const std::vector<std::string>* themes) {
  // With exceptions turned off, broken text comes back as a discarded value, which the next test
  // catches.
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    // A second look at the text to describe the error; the plain message covers the case where it
    // finds none.
    std::optional<DataError> error = FindJsonSyntaxError(text);
    if (!error) error = DataError{{}, 0, 0, "not valid JSON"};
    error->file = file;
    throw LevelFileError(error->ToString());
  }
  try {
    return ReadLevel(Reader(doc, ""), hasTemplate, themes);
  } catch (const JsonKeyError& e) {
    throw LevelFileError(file + ": " + e.what());
  }
}

}  // namespace inkblade
