/*
 * Makes the star shapes and the spin for a boss's dizzy effect: StarPoints lays out the corners,
 * AddStarShape hangs them on a parent as an outlined polygon, and a Spinner on that parent carries
 * its stars round with it.
 */
#include "game/enemies/BossLooks.h"

#include <cmath>
#include <numbers>

#include "engine/core/App.h"
#include "engine/render/Shapes.h"
#include "game/data/DataFigures.h"

namespace inkblade {

std::vector<engine::Vector2> StarPoints(float outer, float inner) {
  std::vector<engine::Vector2> points;
  for (int i = 0; i < 10; ++i) {
    const float r = i % 2 == 0 ? outer : inner;
    // Steps of 36 degrees from straight up, going counter-clockwise: corner 0 is at 90 degrees on
    // the outer radius, corner 1 at 126 on the inner.
    const float a = std::numbers::pi_v<float> / 2 + static_cast<float>(i) * std::numbers::pi_v<float> / 5;
    points.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return points;
}

engine::GameObject* AddStarShape(engine::GameObject& parent, const char* name, engine::Vector2 at, float outer,
                                 const char* fill, int order) {
  auto* o = parent.app().CreateObject(name, &parent.transform());
  o->transform().SetLocalPosition({at.x, at.y, 0});
  auto* shape = o->AddComponent<engine::PolygonRenderer>();
  shape->points = StarPoints(outer, outer * 0.45f);
  shape->fillColor = StyleColour(parent.app(), fill);
  shape->outlineWidth = StyleOutline(parent.app(), "line");
  shape->outlineColor = StyleColour(parent.app(), "brownDeep");
  shape->sortingLayer = engine::kLayerEffects;
  shape->sortingOrder = order;
  return o;
}

void Spinner::OnUpdate() {
  engine::Transform& t = transform();
  // Wrapped to one turn so the float keeps its precision however long it spins: 350 plus 20 gives
  // 10.
  t.SetLocalRotation(std::fmod(t.localRotation() + degreesPerSecond * app().time().deltaTime, 360.0f));
}

}  // namespace inkblade
