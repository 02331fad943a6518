#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"

namespace engine {
class GameObject;
class Input;
}  // namespace engine

namespace inkblade {

class Player;

// The autoplayer behind `--bot`: plays through the same on-screen buttons a player touches
// (move, jump, dash, attack, the panels' buttons), by pressing them with injected fingers.
// Seeded through the App's random numbers, so a headless run repeats exactly.
class Autoplayer : public engine::Subsystem {
 public:
  float attackReach = 1.7f;   // how close an enemy must be to swing at it
  float tapEvery = 0.22f;     // seconds between attack taps

  void OnInput(engine::App& app) override;

 private:
  // One finger per button held, as on a phone: a finger lifted and put down elsewhere in the
  // same frame would read as a drag.
  enum class Finger : std::int64_t { MoveLeft = 101, MoveRight = 102, Action = 103, Panel = 104 };
  void Fight(engine::App& app, Player& hero);
  bool PressPanelButtons(engine::App& app);
  void ClimbTo(engine::App& app, Player& hero, engine::Vector2 target);
  void HoldMove(engine::App& app, int direction);  // -1 left, 0 none, +1 right
  bool Tap(engine::App& app, const std::string& buttonName, Finger finger);
  bool ScreenCenter(engine::GameObject& button, engine::Vector2& at) const;
  bool GroundAhead(engine::App& app, engine::Vector2 from, int direction) const;

  std::string scene_;
  double nextAttack_ = 0, nextJump_ = 0, nextDash_ = 0, nextPanel_ = 0;
  int held_ = 0;  // direction the move finger holds
  engine::Vector2 heldAt_;
  float lastX_ = 0;
  double stuckSince_ = -1;
  bool climbing_ = false;
};

}  // namespace inkblade
