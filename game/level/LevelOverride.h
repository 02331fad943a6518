#pragma once
#include "engine/core/Subsystem.h"

namespace inkblade {

// The level asked for on the command line (--level N) for the whole run; GameScene hands it to
// its GamePlayManager as loadLevel. It has no frame hooks: a subsystem only to be owned and found.
class LevelOverride : public engine::Subsystem {
 public:
  explicit LevelOverride(int level_ = 0) : level(level_) {}
  int level = 0;  // 0: play the saved level
};

}  // namespace inkblade
