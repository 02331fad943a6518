#pragma once
#include <string>

namespace engine {
class App;
}

namespace inkblade {

inline constexpr const char* kFirstScene = "Loading";
inline constexpr const char* kGameScene = "GameScene";
// Every scene a run can open first, as a list for the command line's help and errors.
std::string SceneNames();

// Registers the game's scenes and templates with the engine.
void RegisterScenes(engine::App& app);

}  // namespace inkblade
