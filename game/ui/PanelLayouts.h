#pragma once

namespace engine {
class GameObject;
}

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
PanelLose* BuildPanelLose(engine::GameObject& canvas);
PanelRate* BuildPanelRate(engine::GameObject& canvas);
PanelPause* BuildPanelPause(engine::GameObject& canvas);
PanelWarning* BuildPanelWarning(engine::GameObject& canvas);

}  // namespace inkblade
