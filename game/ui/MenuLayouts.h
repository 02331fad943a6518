#pragma once
#include <memory>

namespace engine {
class GameObject;
class SkeletonAnimation;
struct SkeletonData;
}  // namespace engine

namespace inkblade {

class CanvasMain;
class PanelSelectMap;
class PanelSetting;
class LevelLooks;

// The menu's screens, laid out on a 1920x1080 canvas.

// The menu canvas's content: the hero's card and upgrade, the skins panel, the menu buttons.
// `worldHero` is the hero standing in the scene; the skins panel previews on it and on a figure
// of its own drawn from `hero`.
CanvasMain* BuildCanvasMain(engine::GameObject& canvas, std::shared_ptr<const engine::SkeletonData> hero,
                            engine::SkeletonAnimation* worldHero);
// The settings panel, inactive until the menu opens it.
PanelSetting* BuildPanelSetting(engine::GameObject& canvas);
// The level map, inactive until the menu opens it: each page takes its look from the themes
// in `looks` (the first page the first theme, and on round), or a plain look without them.
PanelSelectMap* BuildPanelSelectMap(engine::GameObject& canvas, const LevelLooks* looks);

// What a skin costs in the shop: the first one is free, the rest step up.
float SkinPrice(int skinNum);

}  // namespace inkblade
