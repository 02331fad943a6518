#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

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

// One sound switch on a card, `y` down from its top: a caption with its icon and an ON/OFF pair;
// the lit half is the state. The settings and pause panels share it.
void SwitchRow(engine::GameObject& card, float y, engine::Icon icon, const char* caption,
               engine::Ref<engine::Button>& onButton, engine::Ref<engine::Button>& offButton,
               engine::Ref<engine::Image>& onMark, engine::Ref<engine::Image>& offMark);

}  // namespace inkblade
