#pragma once
#include <string>

#include "engine/core/Math.h"

namespace inkblade {

// What the autoplayer can see of how a fight is going.
struct FightProgress {
  engine::Vector2 hero;
  int stage = 0;
  int enemiesAlive = 0;
  int enemiesKilled = 0;
  int coins = 0;
  float heroHp = 0;
  float enemyHp = 0;  // all living enemies together: a blow landed is progress too
};

std::string Describe(const FightProgress& p);  // one line for the log

// Notices a fight going nowhere: neither new ground for the hero nor any change in the fight's
// figures for `patience` game seconds. Pacing to and fro over the same stretch, or jumping on
// the spot, is not new ground.
class ProgressWatchdog {
 public:
  static constexpr double kPatience = 20;
  static constexpr float kNewGround = 2.0f;  // metres past the stretch walked since the last progress
  static constexpr float kHpChange = 0.5f;

  // Starts waiting afresh from here, with the stretch walked shrunk to where the hero stands.
  void Reset(double now, const FightProgress& p);
  // Once a frame. True when it has waited out its patience with nothing moving on; it then starts
  // waiting afresh, so a fight that stays stuck is reported again after each wait.
  bool Stalled(double now, const FightProgress& p);
  double IdleFor(double now) const { return started_ ? now - since_ : 0; }

 private:
  bool FightMovedOn(const FightProgress& p) const;

  bool started_ = false;
  double since_ = 0;
  FightProgress last_;
  float minX_ = 0, maxX_ = 0;  // the stretch walked since the fight's figures last changed
};

}  // namespace inkblade
