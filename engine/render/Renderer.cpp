/*
 * Turns a box in an object's own space into the upright world box around it, the form in which
 * shapes report their bounds for culling.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"

namespace engine {

void Renderer::LocalToWorldBounds(Vector2 localMin, Vector2 localMax, Vector2& min, Vector2& max) const {
  const Transform& t = transform();
  const Affine2D m = Affine2D::TRS(t.position().xy(), t.rotation(), t.lossyScale().xy());
  // Once rotated, any corner can be the extreme, so all four are tried: a 2 x 2 box turned 45
  // degrees needs a box about 2.83 wide.
  const Vector2 corners[4] = {localMin, {localMax.x, localMin.y}, localMax, {localMin.x, localMax.y}};
  min = max = m.Apply(corners[0]);
  for (const Vector2& c : corners) {
    const Vector2 p = m.Apply(c);
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
  }
}

}  // namespace engine
