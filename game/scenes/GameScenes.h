#pragma once

namespace engine {
class App;
}

namespace inkblade {

inline constexpr const char* kFirstScene = "Loading";

// Registers the game's scenes and templates with the engine.
void RegisterScenes(engine::App& app);

}  // namespace inkblade
