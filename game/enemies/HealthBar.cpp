/*
 * Shows an enemy's health as two stacked bars whose x scale is the share left. A blow shortens the
 * front bar at once and sends the trailing one after it through a delayed tween. BuildHealthBar
 * makes the parts and stores both bars in the component, which MinusHP uses without a null check.
 */
#include "game/enemies/HealthBar.h"

#include <algorithm>

#include "engine/anim/TweenShortcuts.h"
#include "engine/core/App.h"
#include "engine/render/Shapes.h"

namespace inkblade {

// The argument is a fraction of the full bar, not hit points: 0.25 takes a scale of 1 to 0.75.
// Overkill stops at 0, since a negative scale would flip the bar.
void HealthBar::MinusHP(float percent) {
  engine::Transform& front = hpbar1->transform();
  engine::Vector3 s1 = front.localScale();
  front.SetLocalScale({std::max(s1.x - percent, 0.0f), s1.y, s1.z});

  engine::Transform& trail = hpbar2->transform();
  float end = std::max(trail.localScale().x - percent, 0.0f);
  // The newest blow decides where the trail goes; its end was fixed from the trail's scale now.
  engine::KillTweens(trail);
  // With no further blow the trail comes to rest 0.4 + 0.6 = 1 second after the hit.
  engine::TweenScaleX(trail, end, kTrailDuration).SetEase(engine::Ease::OutQuad).SetDelay(kTrailDelay);
}

namespace {
engine::RectRenderer* Bar(engine::GameObject& obj, float width, float height, engine::Color fill, int order) {
  auto* r = obj.AddComponent<engine::RectRenderer>();
  r->size = {width, height};
  r->pivot = {1, 0.5f};  // the bar is mirrored in the world: this end is its left on screen
  r->fillColor = fill;
  r->cornerRadius = height * 0.3f;
  r->sortingLayer = engine::kLayerEffects;
  r->sortingOrder = order;
  return r;
}
}  // namespace

HealthBar* BuildHealthBar(engine::GameObject& root, float width, float height) {
  engine::App& app = root.app();
  float pad = height * 0.25f;
  auto* frame = app.CreateObject("Frame", &root.transform());
  auto* back = frame->AddComponent<engine::RectRenderer>();
  back->size = {width + 2 * pad, height + 2 * pad};
  back->fillColor = engine::Color::Rgb(0x1b1820, 0.85f);
  back->cornerRadius = (height + 2 * pad) * 0.35f;
  back->outlineWidth = pad * 0.6f;
  back->outlineColor = engine::Color::Rgb(0x0c0a10);
  back->sortingLayer = engine::kLayerEffects;

  auto* trail = app.CreateObject("hpbar2", &root.transform());
  // Matches the pivot on the bar's right edge: the full bar is centred on the root and shrinks
  // toward local +x.
  trail->transform().SetLocalPosition({width / 2, 0, 0});
  Bar(*trail, width, height, engine::Color::Rgb(0xf4e3a1), 1);

  auto* front = app.CreateObject("hpbar1", &root.transform());
  front->transform().SetLocalPosition({width / 2, 0, 0});
  Bar(*front, width, height, engine::Color::Rgb(0xe0343a), 2);

  auto* bar = root.AddComponent<HealthBar>();
  bar->hpbar1 = front;
  bar->hpbar2 = trail;
  return bar;
}

}  // namespace inkblade
