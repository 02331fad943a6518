#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace inkblade {

// A five-pointed star's outline around its centre, first point straight up.
std::vector<engine::Vector2> StarPoints(float outer, float inner);

// A filled star in the figures' line and a colour of their palette, drawn on the effects layer,
// as a child of `parent`.
engine::GameObject* AddStarShape(engine::GameObject& parent, const char* name, engine::Vector2 at, float outer,
                                 const char* fill, int order);

// Turns its object about z at a steady rate: the dizzy stars over a stunned titan.
class Spinner : public engine::Component {
 public:
  float degreesPerSecond = 240;
  void OnUpdate() override;
};

}  // namespace inkblade
