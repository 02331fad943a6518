#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace inkblade {

class Door;
class Enemy;

// One planned kind of enemy in a stage: `Num` more of them are still to come.
struct DataEnemy {
  std::string name;  // "Enemy1", "Enemy2"... for authoring
  int EnemyID = 0;
  int Num = 0;
  float hp = 0;
  float atk = 0;
  float speed = 0;     // 0 means 2
  float speedAtk = 0;  // 0 means 1
  bool isBoss = false;
};

struct DataState {
  std::string name;  // "State1", "State2"...
  std::vector<DataEnemy> dataEnemies;
};

// Where a stage's enemies come in: Point1 is weighed against the view's left edge, Point2
// against its right edge.
struct ListPointSpawn {
  engine::Ref<engine::GameObject> Point1;
  engine::Ref<engine::GameObject> Point2;
};

// Runs a level as three walled stages: starts a stage when the hero walks into it, spawns its
// plan one enemy every 3 seconds at the edge of the view, and opens the next wall (or unlocks
// the door) once the stage's plan is used up and all its enemies are gone.
class LevelControl : public engine::Component {
 public:
  static inline const std::string kAutoSpawn = "AutoSpawn";
  static constexpr float kViewHalfWidth = 11;  // spawns land just off a 16:9 view
  static constexpr float kWallRise = 20;       // an open wall is this far above its place
  static constexpr float kWallOpenTime = 2.5f;
  static constexpr float kWallCloseTime = 0.25f;
  static constexpr float kCheckDelay = 0.2f;

  int levelNum = 0;
  int currentState = 1;
  bool isReadySpawn = false;
  std::vector<DataState> dataStates;
  std::vector<ListPointSpawn> listPointSpawns;
  engine::Ref<engine::GameObject> WallState1;
  engine::Ref<engine::GameObject> WallState2;
  engine::Ref<engine::GameObject> p;  // the main camera's object (its transform is what we read)
  std::vector<engine::Ref<Enemy>> enemiesAdditionState1;
  std::vector<engine::Ref<Enemy>> enemiesAdditionState2;
  std::vector<engine::Ref<Enemy>> enemiesAdditionState3;
  std::vector<engine::Ref<Enemy>> enemies;
  int totalEnemyOnState = 0;
  engine::Ref<Door> door;
  engine::Vector3 wall1Pos;
  engine::Vector3 wall2Pos;
  bool isLevelBoss = false;

  void OnGoState();
  // Returns the new enemy, or none when its template is missing.
  Enemy* SpawnEnemy(int enemyID, float hp, float atk, float speed, float speedAtk, bool isBoss);
  void CheckEnemy();
  void NextState();
  void AnimWallState(engine::GameObject& wall, bool isOpen);
  void AddEnemy(Enemy* e);
  // Figures of an enemy placed by hand: applied on the level's first frame, after the enemy's
  // creation and before its own first frame, just as the spawner applies them.
  void PlaceFigures(Enemy& e, float hp, float atk, float speed, float speedAtk);

  // Where SpawnEnemy puts an enemy, for the camera x `cx` and the draw `v` in [0, 1].
  static engine::Vector3 SpawnPosition(float cx, engine::Vector3 point1, engine::Vector3 point2, bool isBoss,
                                       bool isGhost, float v);

  void OnStart() override;

 private:
  engine::Routine AutoSpawn();
  std::vector<DataEnemy>* CurrentPlan();
  void ClearStage();
  void ApplyFigures(Enemy& e, float hp, float atk, float speed, float speedAtk);

  struct Figures {
    engine::Ref<Enemy> enemy;
    float hp, atk, speed, speedAtk;
  };
  std::vector<Figures> placedFigures_;

  int startedState_ = 0;  // the last stage the hero walked into
  int clearedState_ = 0;  // the last stage cleared: several checks in one frame clear it once
};

}  // namespace inkblade
