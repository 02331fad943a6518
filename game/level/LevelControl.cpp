/*
 * Drives a level through stages 1 to 3, with currentState as the shared cursor. OnStart wires the
 * events and records where the walls stand when closed. OnGoState begins a stage: it tallies the
 * plan, adds the placed enemies and starts the AutoSpawn routine. The stage start and each
 * EnemyDie lead to CheckEnemy, whose delayed pass prunes dead references and calls ClearStage once
 * plan, list and tally are all used up. NextState moves only the cursor and the walls, so the new
 * stage stays idle until OnGoState runs for it.
 */
#include "game/level/LevelControl.h"

#include <algorithm>
#include <limits>

#include "engine/anim/TweenShortcuts.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "game/core/EventDispatcher.h"
#include "game/core/Extension.h"
#include "game/core/KeyName.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/Ghost.h"
#include "game/level/Door.h"
#include "game/level/LevelData.h"
#include "game/sound/MusicManager.h"

namespace inkblade {

namespace {

// The object with the main camera's name counts only if it carries a Camera; otherwise any camera
// the app finds will do, and null means there is none.
engine::GameObject* FindMainCamera(engine::App& app) {
  if (engine::GameObject* named = app.Find(KeyName::MainCamera); named && named->GetComponent<engine::Camera>())
    return named;
  auto* camera = app.FindObjectOfType<engine::Camera>();
  return camera ? &camera->gameObject() : nullptr;
}

}  // namespace

void LevelControl::OnStart() {
  if (engine::GameObject* camera = FindMainCamera(app())) p = camera;
  currentState = 1;
  EventDispatcherExtension::PostEvent<EventID::StartLevel>(*this);
  EventDispatcherExtension::RegisterListener<EventID::EnemyDie>(*this, [this] { CheckEnemy(); });
  EventDispatcherExtension::RegisterListener<EventID::EnemyNewSpawn>(
      *this, [this](const engine::Ref<Enemy>& e) { AddEnemy(e.Get()); });
  // Taken before any wall moves, because every later opening and closing is measured from these
  // positions.
  if (WallState1) wall1Pos = WallState1->transform().position();
  if (WallState2) wall2Pos = WallState2->transform().position();
  for (const Figures& f : placedFigures_)
    if (f.enemy) ApplyFigures(*f.enemy, f.hp, f.atk, f.speed, f.speedAtk);
  placedFigures_.clear();
}

// Stages count from 1 and the list from 0, so stage 3 reads dataStates[2]; a stage without data
// gives null. AutoSpawn erases finished entries from this same vector.
std::vector<DataEnemy>* LevelControl::CurrentPlan() {
  const int i = currentState - 1;
  if (i < 0 || i >= static_cast<int>(dataStates.size())) return nullptr;
  return &dataStates[static_cast<size_t>(i)].dataEnemies;
}

// Meant to run once per stage: a second call would add the plan to the tally and the placed
// enemies to the list again.
void LevelControl::OnGoState() {
  if (currentState > 1) {
    if (WallState1) AnimWallState(*WallState1, false);
    if (WallState2) AnimWallState(*WallState2, false);
  }
  if (std::vector<DataEnemy>* plan = CurrentPlan()) {
    for (const DataEnemy& e : *plan) {
      // Saturates: an absurd plan must not wrap the tally below zero and clear the stage at once.
      const long long total = static_cast<long long>(totalEnemyOnState) + std::max(0, e.Num);
      totalEnemyOnState = static_cast<int>(std::min<long long>(total, std::numeric_limits<int>::max()));
      if (e.isBoss) isLevelBoss = true;
    }
  }
  if (isLevelBoss && currentState == 3) {
    if (MusicManager::instance) MusicManager::instance->PlayGameMusic(true);
    EventDispatcherExtension::PostEvent<EventID::BossWarning>(*this);
  }
  const std::vector<engine::Ref<Enemy>>* placed = currentState == 1   ? &enemiesAdditionState1
                                                  : currentState == 2 ? &enemiesAdditionState2
                                                  : currentState == 3 ? &enemiesAdditionState3
                                                                      : nullptr;
  // Placed enemies join the list but not the tally, so it is the empty-list test in CheckEnemy
  // that makes the stage wait for them.
  if (placed) enemies.insert(enemies.end(), placed->begin(), placed->end());
  startedState_ = currentState;
  StartRoutine(kAutoSpawn, AutoSpawn());
  // A stage with nothing left to beat (an empty plan, its placed enemies already gone) would
  // otherwise wait forever for an EnemyDie: check it now as a death would.
  CheckEnemy();
}

engine::Routine LevelControl::AutoSpawn() {
  // The stage whose plan this routine works through; it stays current while entries remain.
  const int stage = currentState - 1;
  while (true) {
    if (stage < 0 || stage >= static_cast<int>(dataStates.size())) co_return;
    std::vector<DataEnemy>& list = dataStates[static_cast<size_t>(stage)].dataEnemies;
    if (list.empty()) co_return;
    // The upper bound is left out, so the draw is a valid index. It is even across entries, not
    // enemies: with 9 of one kind and 1 of another left, each kind has the same chance.
    const int index = list.size() == 1 ? 0 : app().random().Range(0, static_cast<int>(list.size()));
    DataEnemy& e = list[static_cast<size_t>(index)];
    if (e.Num >= 1) {
      SpawnEnemy(e.EnemyID, e.hp, e.atk, e.speed, e.speedAtk, e.isBoss);
      if (--e.Num <= 0) list.erase(list.begin() + index);
    }
    co_await engine::WaitSeconds{static_cast<float>(app().random().Range(3, 4))};
    if (list.empty()) co_return;
  }
}

// With cx 0 the view spans -11 to 11. Points at -20 and 5 leave only the left one outside, giving
// x = -11. At -20 and 20 both are outside and v decides: 0.3 gives 11, 0.5 gives -11. At -5 and 5
// neither is, and x is cx. A boss ignores the view: points at 10 and 20 put it at 15.
engine::Vector3 LevelControl::SpawnPosition(float cx, engine::Vector3 point1, engine::Vector3 point2, bool isBoss,
                                            bool isGhost, float v) {
  if (isBoss) return {(point1.x + point2.x) / 2, point2.y + (isGhost ? 4.0f : 0.0f), point2.z};
  const float left = cx - kViewHalfWidth;
  const float right = cx + kViewHalfWidth;
  const bool rightOff = point2.x >= right;
  const bool leftOff = point1.x <= left;
  const engine::Vector3 atRight{right, point1.y, point1.z};
  const engine::Vector3 atLeft{left, point2.y, point2.z};
  if (rightOff && !leftOff) return atRight;
  if (leftOff && !rightOff) return atLeft;
  if (rightOff && leftOff) return v < 0.5f ? atRight : atLeft;
  return {cx, point2.y, point2.z};
}

Enemy* LevelControl::SpawnEnemy(int enemyID, float hp, float atk, float speed, float speedAtk, bool isBoss) {
  const std::string path = EnemyTemplatePath(enemyID);
  const float cx = p ? p->transform().position().x : 0.0f;
  engine::Vector3 point1, point2;
  const int pair = currentState - 1;
  if (pair >= 0 && pair < static_cast<int>(listPointSpawns.size())) {
    const ListPointSpawn& points = listPointSpawns[static_cast<size_t>(pair)];
    if (points.Point1) point1 = points.Point1->transform().position();
    if (points.Point2) point2 = points.Point2->transform().position();
  }
  const float v = app().random().Value();
  const engine::Vector3 at = SpawnPosition(cx, point1, point2, isBoss, path == "Enemy/Ghost", v);

  engine::TemplatePtr t = app().resources().Load(path);
  if (!t) {
    engine::LogError("No enemy template at " + path);
    return nullptr;
  }
  engine::GameObject* obj = app().Instantiate(*t, at, &transform());
  auto* enemy = obj->GetComponent<Enemy>();
  if (!enemy) enemy = obj->GetComponentInChildren<Enemy>(true);
  if (!enemy) {
    engine::LogError(path + " has no enemy on it");
    return nullptr;
  }
  ApplyFigures(*enemy, hp, atk, speed, speedAtk);
  // A ghost patrols the stage it came into, from one of its spawn points to the other.
  if (auto* ghost = dynamic_cast<Ghost*>(enemy)) ghost->SetFlightBounds(point1.x, point2.x);
  if (isBoss) enemy->isBoss = true;  // a boss entry makes a boss of any kind; the template may already be one
  AddEnemy(enemy);
  return enemy;
}

void LevelControl::ApplyFigures(Enemy& e, float hp, float atk, float speed, float speedAtk) {
  e.target = app().Find(KeyName::Player);
  e.hp = e.starthp = hp;
  e.atk = e.startatk = atk;
  e.speed = speed == 0 ? 2.0f : speed;
  e.speedAtk = speedAtk == 0 ? 1.0f : speedAtk;
}

void LevelControl::PlaceFigures(Enemy& e, float hp, float atk, float speed, float speedAtk) {
  // Only queued: OnStart is the one reader of this list, so the call has to come before it.
  placedFigures_.push_back({&e, hp, atk, speed, speedAtk});
}

void LevelControl::AddEnemy(Enemy* e) { enemies.emplace_back(e); }

// The plan size and stage are captured now, while the list is examined kCheckDelay later. A check
// made while plan entries remain therefore cannot clear the stage, and one that outlives its stage
// clears nothing.
void LevelControl::CheckEnemy() {
  const std::vector<DataEnemy>* plan = CurrentPlan();
  const size_t left = plan ? plan->size() : 0;
  const int stage = currentState;
  Extension::StartDelayAction(*this, kCheckDelay, false, [this, left, stage] {
    const auto gone = std::remove_if(enemies.begin(), enemies.end(), [](const engine::Ref<Enemy>& e) { return !e; });
    // Untallied enemies lower the count too, hence the clamp: a tally of 2 with 3 removed gives 0,
    // not -1. The subtraction must precede the erase, which invalidates gone.
    totalEnemyOnState = std::max(0, totalEnemyOnState - static_cast<int>(enemies.end() - gone));
    enemies.erase(gone, enemies.end());
    // Only a stage the hero is in clears, and only once however many checks see it empty.
    if (stage != currentState || startedState_ != currentState || clearedState_ == currentState) return;
    if (enemies.empty() && totalEnemyOnState <= 0 && left == 0) ClearStage();
  });
}

void LevelControl::ClearStage() {
  // Recorded before NextState advances currentState; afterwards it would mark the coming stage as
  // cleared.
  clearedState_ = currentState;
  if (currentState > 2) {
    if (door) door->OnWin();
  } else {
    NextState();
  }
}

void LevelControl::NextState() {
  if (currentState == 2) {
    if (WallState1) AnimWallState(*WallState1, false);
    if (WallState2) AnimWallState(*WallState2, true);
    currentState = 3;
  } else if (currentState == 1) {
    if (WallState1) AnimWallState(*WallState1, true);
    currentState = 2;
  }
  EventDispatcherExtension::PostEvent<EventID::NextState>(*this, currentState);
  // The sound manager's stage-done sound plays here once the game has one.
}

void LevelControl::AnimWallState(engine::GameObject& wall, bool isOpen) {
  const engine::Vector3 closed = &wall == WallState1.Get() ? wall1Pos : wall2Pos;
  engine::Transform& t = wall.transform();
  if (isOpen) {
    // The target is built from the closed place, not the current one, so a repeated opening cannot
    // lift the wall further: closed at y 3, it goes to 23.
    engine::TweenMove(t, closed + engine::Vector3{0, kWallRise, 0}, kWallOpenTime).SetEase(engine::Ease::OutCubic);
    return;
  }
  if (t.position() == closed) {
    wall.SetActive(true);
    return;
  }
  // An opening still under way would go on pulling the wall up against the closing move.
  engine::KillTweens(t);
  engine::TweenMove(t, closed, kWallCloseTime).SetEase(engine::Ease::InCubic).OnComplete([this] {
    // The sound manager's wall-close sound plays here once the game has one.
    EventDispatcherExtension::PostEvent<EventID::ShakeCameraHigh>(*this);
  });
}

}  // namespace inkblade
