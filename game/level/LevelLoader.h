#pragma once
#include <string>

namespace engine {
class App;
class GameObject;
}  // namespace engine

namespace inkblade {

struct LevelData;

// Serves "level/Level" + n from assets/levels/Level<n>.json: no file means no such level (the
// sequence ends there); a damaged file throws LevelFileError naming the file and the key.
void RegisterLevelLoader(engine::App& app);

// Level n's file, relative to the assets folder.
std::string LevelFile(int n);

// How many levels there are: level files 1, 2, ... up to the first one missing.
int LevelCount(const engine::App& app);

// Builds a whole level under `root`: its LevelControl, ground, walls, door, stage triggers,
// spawn points, placed enemies, pickups, the hero's start and the backdrop, all in the look of
// the level's theme from the App's LevelLooks. Throws LevelFileError when that look is not loaded.
void BuildLevel(engine::GameObject& root, const LevelData& level);

// The child of a level root where the hero starts.
inline const std::string kPlayerStartName = "PlayerStart";

}  // namespace inkblade
