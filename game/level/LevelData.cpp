#include "game/level/LevelData.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "game/data/DataFile.h"

namespace inkblade {
namespace {

using nlohmann::json;

using L = LevelLimits;

std::string Number(double v) {
  char buf[64];
  // Plain digits for the sizes a level uses, exponents for the absurd ones.
  auto format = std::fabs(v) < 1e7 ? std::chars_format::fixed : std::chars_format::general;
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, format);
  return ec == std::errc{} ? std::string(buf, end) : std::to_string(v);
}

// Walks the document with a key path, so every error says where it is. Every number is read
// against the range the game can use, so nothing out of range reaches the physics world.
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
  size_t ArraySize(size_t max) const {
    if (!j_.is_array()) Fail("must be an array");
    if (j_.size() > max)
      Fail("has " + std::to_string(j_.size()) + " entries; at most " + std::to_string(max) + " are allowed");
    return j_.size();
  }
  double Finite() const {
    if (!j_.is_number()) Fail("must be a number");
    const double v = j_.get<double>();
    if (!std::isfinite(v)) Fail("must be a finite number");
    return v;
  }
  float Float(double lo, double hi) const {
    const double v = Finite();
    if (v < lo || v > hi) Fail("must be from " + Number(lo) + " to " + Number(hi) + ", not " + Number(v));
    return static_cast<float>(v);
  }
  int Int(int lo, int hi, const std::string& tooLow = {}) const {
    if (!j_.is_number_integer()) Fail("must be a whole number");
    // Compared before narrowing: the document may hold any 64-bit value.
    const double v = j_.get<double>();
    if (v < lo) Fail(tooLow.empty() ? "must be at least " + std::to_string(lo) : tooLow);
    if (v > hi) Fail("must be at most " + std::to_string(hi));
    return static_cast<int>(j_.get<std::int64_t>());
  }
  bool Bool() const {
    if (!j_.is_boolean()) Fail("must be true or false");
    return j_.get<bool>();
  }
  std::string String() const {
    if (!j_.is_string()) Fail("must be a text");
    return j_.get<std::string>();
  }
  engine::Vector2 Pair(double lo, double hi) const {  // [x, y]
    if (!j_.is_array() || j_.size() != 2 || !j_[0].is_number() || !j_[1].is_number()) Fail("must be [x, y]");
    return {Index(0).Float(lo, hi), Index(1).Float(lo, hi)};
  }
  engine::Vector2 Position() const { return Pair(-L::kCoordinate, L::kCoordinate); }
  engine::Vector2 Size() const {
    if (!j_.is_array() || j_.size() != 2 || !j_[0].is_number() || !j_[1].is_number()) Fail("must be [x, y]");
    if (j_[0].get<double>() <= 0 || j_[1].get<double>() <= 0) Fail("must be positive");
    return Pair(L::kMinSize, L::kMaxSize);
  }
  float FloatOr(const std::string& key, float def, double lo, double hi) const {
    return Has(key) ? At(key).Float(lo, hi) : def;
  }
  bool BoolOr(const std::string& key, bool def) const { return Has(key) ? At(key).Bool() : def; }
  const std::string& path() const { return path_; }

 private:
  std::string Join(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }
  const json& j_;
  std::string path_;
  const std::string& file_;
};

LevelRect ReadRect(const Reader& r) { return {r.At("center").Position(), r.At("size").Size()}; }

std::vector<LevelRect> ReadRects(const Reader& r, size_t max) {
  std::vector<LevelRect> out;
  for (size_t i = 0, n = r.ArraySize(max); i < n; ++i) out.push_back(ReadRect(r.Index(i)));
  return out;
}

void CheckTemplate(const Reader& r, int id, const std::function<bool(const std::string&)>& hasTemplate) {
  std::string path = EnemyTemplatePath(id);
  if (hasTemplate && !hasTemplate(path)) r.Fail("EnemyID " + std::to_string(id) + " needs the template " + path + ", which does not exist");
}

// The kind and figures that planned and placed enemies share.
template <class E>
void ReadEnemyFigures(const Reader& r, const std::function<bool(const std::string&)>& hasTemplate, E& e) {
  e.EnemyID = r.At("EnemyID").Int(0, L::kEnemyID);
  CheckTemplate(r.At("EnemyID"), e.EnemyID, hasTemplate);
  if (r.At("hp").Finite() <= 0) r.At("hp").Fail("must be above 0");
  e.hp = r.At("hp").Float(0, L::kFigure);
  e.atk = r.At("atk").Float(0, L::kFigure);
  e.speed = r.FloatOr("speed", 0, 0, L::kSpeed);
  e.speedAtk = r.FloatOr("speedAtk", 0, 0, L::kSpeed);
}

LevelPlanEntry ReadPlanEntry(const Reader& r, const std::function<bool(const std::string&)>& hasTemplate) {
  LevelPlanEntry e;
  ReadEnemyFigures(r, hasTemplate, e);
  e.Num = r.At("Num").Int(1, L::kNum, "must be at least 1 (an entry at 0 keeps the stage from ever clearing)");
  e.isBoss = r.BoolOr("isBoss", false);
  return e;
}

LevelPlacedEnemy ReadPlaced(const Reader& r, const std::function<bool(const std::string&)>& hasTemplate) {
  LevelPlacedEnemy e;
  ReadEnemyFigures(r, hasTemplate, e);
  e.position = r.At("position").Position();
  e.faceLeft = r.BoolOr("faceLeft", true);
  return e;
}

LevelStage ReadStage(const Reader& r, const std::function<bool(const std::string&)>& hasTemplate) {
  LevelStage s;
  s.trigger = ReadRect(r.At("trigger"));
  s.point1 = r.At("point1").Position();
  s.point2 = r.At("point2").Position();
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
  if (doc.is_discarded()) {
    std::optional<DataError> error = FindJsonSyntaxError(text);
    if (!error) error = DataError{{}, 0, 0, "not valid JSON"};
    error->file = file;
    throw LevelFileError(error->ToString());
  }
  Reader root(doc, "", file);
  if (!doc.is_object()) root.Fail("the level must be a JSON object");
  LevelData level;
  level.levelNum = root.At("levelNum").Int(1, L::kLevelNum);
  level.theme = root.At("theme").String();
  if (std::find(kLevelThemes.begin(), kLevelThemes.end(), level.theme) == kLevelThemes.end())
    root.At("theme").Fail("unknown theme '" + level.theme + "'");
  level.playerStart = root.At("playerStart").Position();
  level.ground = ReadRects(root.At("ground"), L::kGround);
  if (level.ground.empty()) root.At("ground").Fail("needs at least one piece of ground");
  if (root.Has("platforms")) level.platforms = ReadRects(root.At("platforms"), L::kPlatforms);
  Reader walls = root.At("walls");
  level.wall1 = walls.At("wall1").Position();
  level.wall2 = walls.At("wall2").Position();
  if (walls.Has("size")) level.wallSize = walls.At("size").Size();
  level.door = root.At("door").Position();
  Reader stages = root.At("stages");
  const size_t stageCount = stages.ArraySize(L::kStages);
  if (stageCount < 3) stages.Fail("needs three stages, found " + std::to_string(stageCount));
  for (size_t i = 0; i < stageCount; ++i) level.stages.push_back(ReadStage(stages.Index(i), hasTemplate));
  if (root.Has("pickups")) {
    Reader pickups = root.At("pickups");
    for (size_t i = 0, n = pickups.ArraySize(L::kPickups); i < n; ++i) {
      Reader p = pickups.Index(i);
      LevelPickup pickup{p.At("kind").String(), p.At("position").Position()};
      if (pickup.kind != "Sword" && pickup.kind != "CrossBow" && pickup.kind != "Healing")
        p.At("kind").Fail("must be Sword, CrossBow or Healing");
      level.pickups.push_back(pickup);
    }
  }
  return level;
}

}  // namespace inkblade
