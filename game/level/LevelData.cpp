#include "game/level/LevelData.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace inkblade {
namespace {

using nlohmann::json;

// Walks the document with a key path, so every error says where it is.
class Reader {
 public:
  Reader(const json& j, std::string path, const std::string& file) : j_(j), path_(std::move(path)), file_(file) {}

  [[noreturn]] void Fail(const std::string& why) const {
    throw LevelFileError(file_ + ": " + (path_.empty() ? "" : path_ + ": ") + why);
  }

  Reader At(const std::string& key) const {
    if (!j_.is_object()) Fail("must be an object");
    auto it = j_.find(key);
    if (it == j_.end()) Reader(j_, Join(key), file_).Fail("is missing");
    return {*it, Join(key), file_};
  }
  bool Has(const std::string& key) const { return j_.is_object() && j_.contains(key); }
  Reader Index(size_t i) const { return {j_.at(i), path_ + "[" + std::to_string(i) + "]", file_}; }
  size_t ArraySize() const {
    if (!j_.is_array()) Fail("must be an array");
    return j_.size();
  }
  float Float() const {
    if (!j_.is_number()) Fail("must be a number");
    return j_.get<float>();
  }
  int Int() const {
    if (!j_.is_number_integer()) Fail("must be a whole number");
    return j_.get<int>();
  }
  bool Bool() const {
    if (!j_.is_boolean()) Fail("must be true or false");
    return j_.get<bool>();
  }
  std::string String() const {
    if (!j_.is_string()) Fail("must be a text");
    return j_.get<std::string>();
  }
  engine::Vector2 Vec() const {  // [x, y]
    if (!j_.is_array() || j_.size() != 2 || !j_[0].is_number() || !j_[1].is_number()) Fail("must be [x, y]");
    return {j_[0].get<float>(), j_[1].get<float>()};
  }
  float FloatOr(const std::string& key, float def) const { return Has(key) ? At(key).Float() : def; }
  bool BoolOr(const std::string& key, bool def) const { return Has(key) ? At(key).Bool() : def; }
  const std::string& path() const { return path_; }

 private:
  std::string Join(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }
  const json& j_;
  std::string path_;
  const std::string& file_;
};

LevelRect ReadRect(const Reader& r) {
  LevelRect rect{r.At("center").Vec(), r.At("size").Vec()};
  if (rect.size.x <= 0 || rect.size.y <= 0) r.At("size").Fail("must be positive");
  return rect;
}

std::vector<LevelRect> ReadRects(const Reader& r) {
  std::vector<LevelRect> out;
  for (size_t i = 0, n = r.ArraySize(); i < n; ++i) out.push_back(ReadRect(r.Index(i)));
  return out;
}

void CheckTemplate(const Reader& r, int id, const std::function<bool(const std::string&)>& hasTemplate) {
  std::string path = EnemyTemplatePath(id);
  if (hasTemplate && !hasTemplate(path)) r.Fail("EnemyID " + std::to_string(id) + " needs the template " + path + ", which does not exist");
}

// The kind and figures that planned and placed enemies share.
template <class E>
void ReadEnemyFigures(const Reader& r, const std::function<bool(const std::string&)>& hasTemplate, E& e) {
  e.EnemyID = r.At("EnemyID").Int();
  CheckTemplate(r.At("EnemyID"), e.EnemyID, hasTemplate);
  e.hp = r.At("hp").Float();
  if (e.hp <= 0) r.At("hp").Fail("must be above 0");
  e.atk = r.At("atk").Float();
  e.speed = r.FloatOr("speed", 0);
  e.speedAtk = r.FloatOr("speedAtk", 0);
}

LevelPlanEntry ReadPlanEntry(const Reader& r, const std::function<bool(const std::string&)>& hasTemplate) {
  LevelPlanEntry e;
  ReadEnemyFigures(r, hasTemplate, e);
  e.Num = r.At("Num").Int();
  if (e.Num < 1) r.At("Num").Fail("must be at least 1 (an entry at 0 keeps the stage from ever clearing)");
  e.isBoss = r.BoolOr("isBoss", false);
  return e;
}

LevelPlacedEnemy ReadPlaced(const Reader& r, const std::function<bool(const std::string&)>& hasTemplate) {
  LevelPlacedEnemy e;
  ReadEnemyFigures(r, hasTemplate, e);
  e.position = r.At("position").Vec();
  e.faceLeft = r.BoolOr("faceLeft", true);
  return e;
}

LevelStage ReadStage(const Reader& r, const std::function<bool(const std::string&)>& hasTemplate) {
  LevelStage s;
  s.trigger = ReadRect(r.At("trigger"));
  s.point1 = r.At("point1").Vec();
  s.point2 = r.At("point2").Vec();
  if (s.point1.x > s.point2.x) r.At("point1").Fail("must lie left of point2");
  Reader plan = r.At("plan");
  for (size_t i = 0, n = plan.ArraySize(); i < n; ++i) s.plan.push_back(ReadPlanEntry(plan.Index(i), hasTemplate));
  if (r.Has("placed")) {
    Reader placed = r.At("placed");
    for (size_t i = 0, n = placed.ArraySize(); i < n; ++i) s.placed.push_back(ReadPlaced(placed.Index(i), hasTemplate));
  }
  return s;
}

}  // namespace

std::string EnemyTemplatePath(int enemyID) {
  switch (enemyID) {
    case 2: return "Enemy/Creeper";
    case 3:
    case 4: return "Enemy/Spider";
    case 5: return "Enemy/Zombie";
    case 6: return "Enemy/Golem";
    case 7:
    case 8: return "Enemy/Enderman";
    case 9: return "Enemy/Pigman";
    case 10: return "Enemy/Skeleton";
    case 11: return "Enemy/TitanBoss";
    case 12: return "Enemy/SpiderWow";
    case 13: return "Enemy/Ghost";
    case 14: return "Enemy/PigletSlide";
    default: return "Enemy/Piglet";
  }
}

LevelData ParseLevel(const std::string& text, const std::string& file,
                     const std::function<bool(const std::string&)>& hasTemplate) {
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) throw LevelFileError(file + ": not valid JSON");
  Reader root(doc, "", file);
  if (!doc.is_object()) root.Fail("the level must be a JSON object");
  LevelData level;
  level.levelNum = root.At("levelNum").Int();
  level.theme = root.At("theme").String();
  if (std::find(kLevelThemes.begin(), kLevelThemes.end(), level.theme) == kLevelThemes.end())
    root.At("theme").Fail("unknown theme '" + level.theme + "'");
  level.playerStart = root.At("playerStart").Vec();
  level.ground = ReadRects(root.At("ground"));
  if (level.ground.empty()) root.At("ground").Fail("needs at least one piece of ground");
  if (root.Has("platforms")) level.platforms = ReadRects(root.At("platforms"));
  Reader walls = root.At("walls");
  level.wall1 = walls.At("wall1").Vec();
  level.wall2 = walls.At("wall2").Vec();
  if (walls.Has("size")) level.wallSize = walls.At("size").Vec();
  level.door = root.At("door").Vec();
  Reader stages = root.At("stages");
  if (stages.ArraySize() < 3) stages.Fail("needs three stages, found " + std::to_string(stages.ArraySize()));
  for (size_t i = 0; i < stages.ArraySize(); ++i) level.stages.push_back(ReadStage(stages.Index(i), hasTemplate));
  if (root.Has("pickups")) {
    Reader pickups = root.At("pickups");
    for (size_t i = 0, n = pickups.ArraySize(); i < n; ++i) {
      Reader p = pickups.Index(i);
      LevelPickup pickup{p.At("kind").String(), p.At("position").Vec()};
      if (pickup.kind != "Sword" && pickup.kind != "CrossBow" && pickup.kind != "Healing")
        p.At("kind").Fail("must be Sword, CrossBow or Healing");
      level.pickups.push_back(pickup);
    }
  }
  return level;
}

}  // namespace inkblade
