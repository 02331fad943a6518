#pragma once
#include <string>
#include <vector>

namespace engine {
class App;
}

namespace inkblade {

// What the level map needs to know of a level without building it.
struct LevelFacts {
  std::string theme;
  bool boss = false;  // a boss is in one of its stage plans
};

// Levels 1, 2, ... in order, read from the level files once per assets folder and kept. A file
// that cannot be read or parsed gives default facts: the level itself reports the damage when
// it is played.
const std::vector<LevelFacts>& LevelIndex(const engine::App& app);

}  // namespace inkblade
