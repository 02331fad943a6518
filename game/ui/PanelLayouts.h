#pragma once
#include <memory>

namespace engine {
class GameObject;
struct SkeletonData;
}  // namespace engine

namespace inkblade {

class PanelWin;
class PanelRevival;
class PanelLose;
class PanelRate;
class PanelPause;
class PanelWarning;

// The fight's panels, laid out on the HUD canvas, each inactive until the HUD opens it.
PanelWin* BuildPanelWin(engine::GameObject& canvas);
PanelRevival* BuildPanelRevival(engine::GameObject& canvas);
// The lose panel's portrait shows the hero drawn from `hero`.
PanelLose* BuildPanelLose(engine::GameObject& canvas, std::shared_ptr<const engine::SkeletonData> hero);
PanelRate* BuildPanelRate(engine::GameObject& canvas);
PanelPause* BuildPanelPause(engine::GameObject& canvas);
PanelWarning* BuildPanelWarning(engine::GameObject& canvas);

}  // namespace inkblade
