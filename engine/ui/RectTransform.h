#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Geometry.h"

namespace engine {

class Canvas;

// Placement of a UI object inside its parent's rectangle. Anchors are fractions of the parent
// rect; the pivot is a fraction of this rect. The anchored position (the offset of the pivot from
// its anchor reference point) IS the object's Transform local position, so position tweens and
// "move down 5 units" on a UI object work as on any object and survive window resizes. Local
// scale and rotation come from the Transform too and turn about the pivot.
//
// Each UI object's local frame has its pivot at the origin, in canvas units.
class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 sizeDelta{100, 100};  // size minus the anchors' span
  // Children outside this rect are not hit, and are skipped when entirely outside it.
  bool clipChildren = false;

  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 p);
  void SetAnchors(Vector2 min, Vector2 max) {
    anchorMin = min;
    anchorMax = max;
  }
  // Sets sizeDelta so the rect has this size under the parent's current size.
  void SetSize(Vector2 size);

  Vector2 size() const;  // canvas units
  Rect rect() const;     // in the local frame: pivot at the origin
  // Local frame -> canvas units (origin bottom-left, y up), through every UI ancestor.
  Affine2D LocalToCanvas() const;
  // Screen pixels -> local frame, through the canvas scaling.
  Vector2 ScreenToLocal(Vector2 screenPixels) const;
  bool ContainsScreenPoint(Vector2 screenPixels) const { return rect().Contains(ScreenToLocal(screenPixels)); }

  Canvas* canvas() const;             // the canvas this object is drawn by, if any
  RectTransform* parentRect() const;  // nearest RectTransform above, stopping at the canvas

  // The map from this object's frame to its parent's frame, given the parent's size and pivot.
  Affine2D LocalMatrix(Vector2 parentSize, Vector2 parentPivot) const;
  Vector2 SizeIn(Vector2 parentSize) const;
};

// Component-wise multiply, used throughout layout.
inline Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

}  // namespace engine
