#include "game/ui/HeroPortrait.h"

#include "engine/core/App.h"
#include "engine/render/DrawList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "game/core/KeySave.h"
#include "game/data/GameData.h"

namespace inkblade {

void HeroPortrait::OnEnable() { DressInCurrentSkin(); }

void HeroPortrait::DressInCurrentSkin() {
  GameData* data = GameData::Find(app());
  if (!figure || !figure->hasData() || !data || data->dataSkins.Count() == 0) return;
  const int skin = wornSkin >= 0 ? wornSkin : app().prefs().GetInt(KeySave::CurrentSkin, 0);
  figure->SetSkin(data->dataSkins.SkinName(skin));
  figure->SetSlotsToSetupPose();
}

void HeroPortrait::DrawGraphic(engine::DrawList& list, const engine::Rect& rect) {
  if (!figure || !figure->hasData()) return;
  const float scale = rect.height() / kFigureHeight;
  const float facing = figure->flipX ? -scale : scale;
  // Feet a little above the bottom edge, so the shadowless figure stands inside the well.
  const engine::Vector2 feet{rect.center().x, rect.min.y + 0.05f * rect.height()};
  figure->DrawAt(list, engine::Affine2D::TRS(feet, 0, {facing, scale}));
}

HeroPortrait* MakeHeroPortrait(engine::GameObject& parent, std::string name, const engine::UiLayout& layout,
                               std::shared_ptr<const engine::SkeletonData> hero) {
  engine::GameObject* obj = &engine::ui::MakeRect(parent, std::move(name), layout)->gameObject();
  auto* figure = obj->AddComponent<engine::SkeletonGraphic>();
  figure->drawOnScreen = false;  // the canvas draws it, in the panel's order
  figure->startAnimation = "1_/idle active";
  figure->unscaledTime = true;  // the panel may sit over a paused fight
  if (hero) figure->SetData(std::move(hero));
  auto* portrait = obj->AddComponent<HeroPortrait>();
  portrait->figure = figure;
  return portrait;
}

}  // namespace inkblade
