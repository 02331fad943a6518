#pragma once

namespace engine {
class App;
}

namespace inkblade {

inline constexpr const char* kFirstScene = "Loading";
inline constexpr const char* kGameScene = "GameScene";
// Every scene a run can open first, for the command line's help and errors.
inline constexpr const char* kSceneNames = "Loading, MainMenu, GameScene";

// Registers the game's scenes and templates with the engine.
void RegisterScenes(engine::App& app);

}  // namespace inkblade
