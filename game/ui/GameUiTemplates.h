#pragma once

namespace engine {
class App;
class GameObject;
}  // namespace engine

namespace inkblade {

inline constexpr const char* kCanvasGamePlayPath = "UI/CanvasGamePlay";

// Registers the fight's HUD ("UI/CanvasGamePlay") and camera ("Presentation/MainCamera").
void RegisterGameUiTemplates(engine::App& app);

// Fills a root object with the fight's HUD canvas, its panels (inactive) and effects.
void BuildCanvasGamePlay(engine::GameObject& root);

}  // namespace inkblade
