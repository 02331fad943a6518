#pragma once
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace inkblade {

// A level as authored in assets/levels/LevelN.json: everything its template builds.
struct LevelRect {
  engine::Vector2 center;
  engine::Vector2 size;
};

struct LevelPlanEntry {  // one DataEnemy of a stage plan
  int EnemyID = 0;
  int Num = 1;
  float hp = 0, atk = 0, speed = 0, speedAtk = 0;
  bool isBoss = false;
};

struct LevelPlacedEnemy {  // an enemy placed by hand, joining the stage when it starts
  int EnemyID = 0;
  engine::Vector2 position;
  float hp = 0, atk = 0, speed = 0, speedAtk = 0;
  bool faceLeft = true;
};

struct LevelStage {
  LevelRect trigger;
  engine::Vector2 point1, point2;  // spawn pair: left and right
  std::vector<LevelPlanEntry> plan;
  std::vector<LevelPlacedEnemy> placed;
};

struct LevelPickup {
  std::string kind;  // "Sword", "CrossBow" or "Healing"
  engine::Vector2 position;
};

struct LevelData {
  int levelNum = 0;
  std::string theme;
  engine::Vector2 playerStart;
  std::vector<LevelRect> ground;
  std::vector<LevelRect> platforms;
  engine::Vector2 wall1, wall2;  // closed positions (centre of the wall)
  engine::Vector2 wallSize{1, 12};
  engine::Vector2 door;
  std::vector<LevelStage> stages;  // exactly three
  std::vector<LevelPickup> pickups;
};

// What a level file may hold. Positions and sizes stay well inside what the physics world
// handles; counts keep a damaged file from stalling the load or overflowing a stage's tally.
struct LevelLimits {
  static constexpr double kCoordinate = 10000;  // |x| and |y| of every position
  static constexpr double kMinSize = 0.01, kMaxSize = 4000;
  static constexpr double kFigure = 1e6;  // hp and atk
  static constexpr double kSpeed = 100;   // speed and speedAtk
  static constexpr int kNum = 1000;       // enemies of one plan entry
  static constexpr int kEnemyID = 1000;
  static constexpr int kLevelNum = 100000;
  static constexpr size_t kGround = 100, kPlatforms = 1000, kStages = 10, kPlan = 100, kPlaced = 100, kPickups = 100;
};

// A level file that exists but cannot be used; the message names the file and the key.
struct LevelFileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The template path for an EnemyID.
std::string EnemyTemplatePath(int enemyID);

// Parses and checks a level file's text. `hasTemplate` tells whether an enemy template path
// exists; `themes` are the names of the looks the game has (the level loader passes them; a
// tool reading levels alone may pass none, and then any name passes). Throws LevelFileError
// naming `file` and the offending key.
LevelData ParseLevel(const std::string& text, const std::string& file,
                     const std::function<bool(const std::string&)>& hasTemplate,
                     const std::vector<std::string>* themes = nullptr);

}  // namespace inkblade
