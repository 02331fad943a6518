#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Geometry.h"

namespace engine {

class DrawList;

// Something a canvas draws for a UI object (an image, a label). The canvas pushes the object's
// frame, so `rect` is in local canvas units with the pivot at the origin.
class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;  // takes pointers (an invisible, alpha-0 image still does)
  virtual void DrawGraphic(DrawList& list, const Rect& rect) = 0;
};

}  // namespace engine
