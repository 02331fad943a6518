#pragma once
#include <memory>
#include <string>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace engine {
struct SkeletonData;
struct UiLayout;
}  // namespace engine

namespace inkblade {

// The hero's figure standing in a panel's portrait well: the canvas draws its SkeletonGraphic at
// the well's place, so buttons and panels laid over it cover it as they should. It wears the
// player's current skin each time the panel opens.
class HeroPortrait : public engine::Graphic {
 public:
  static constexpr float kFigureHeight = 2.1f;  // figure units the rect's height holds (hat included)

  HeroPortrait() { raycastTarget = false; }

  engine::Ref<engine::SkeletonGraphic> figure;
  int wornSkin = -1;  // a skin of its own (a shop's sample), or -1 for the player's

  void OnEnable() override;
  void DrawGraphic(engine::DrawList& list, const engine::Rect& rect) override;
  void DressInCurrentSkin();
};

// A portrait object under `parent`: the hero's figure, idling on real time, in `layout`.
HeroPortrait* MakeHeroPortrait(engine::GameObject& parent, std::string name, const engine::UiLayout& layout,
                               std::shared_ptr<const engine::SkeletonData> hero);

}  // namespace inkblade
