#pragma once
#include <memory>

namespace engine {
class App;
class GameObject;
struct SkeletonData;
}  // namespace engine

namespace inkblade {

inline constexpr const char* kCanvasGamePlayPath = "UI/CanvasGamePlay";

// Registers the fight's HUD ("UI/CanvasGamePlay") and camera ("Presentation/MainCamera").
void RegisterGameUiTemplates(engine::App& app);

// Fills a root object with the fight's HUD canvas, its panels (inactive) and effects.
// `hero` is the hero's figure for the panels' portraits; without it they stay empty.
void BuildCanvasGamePlay(engine::GameObject& root, std::shared_ptr<const engine::SkeletonData> hero = nullptr);

}  // namespace inkblade
