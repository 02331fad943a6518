/*
 * Turns anchors, pivot, size delta and the Transform's position into sizes, rects and matrices.
 * Nothing is cached: size() and LocalToCanvas() recurse up through parentRect() on every call, so
 * a change higher up shows at once. The recursion ends at an object with a Canvas, whose size
 * comes from the canvas and whose pivot counts as its bottom-left corner.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

Vector2 RectTransform::anchoredPosition() const { return transform().localPosition().xy(); }

// Keeps z, since only x and y carry the layout offset.
void RectTransform::SetAnchoredPosition(Vector2 p) {
  Vector3 lp = transform().localPosition();
  transform().SetLocalPosition({p.x, p.y, lp.z});
}

Canvas* RectTransform::canvas() const {
  for (Transform* t = &transform(); t; t = t->parent())
    if (Canvas* c = t->gameObject().GetComponent<Canvas>()) return c;
  return nullptr;
}

RectTransform* RectTransform::parentRect() const {
  if (gameObject().GetComponent<Canvas>()) return nullptr;
  Transform* p = transform().parent();
  return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

Vector2 RectTransform::SizeIn(Vector2 parentSize) const { return Mul(parentSize, anchorMax - anchorMin) + sizeDelta; }

Vector2 RectTransform::size() const {
  if (Canvas* c = gameObject().GetComponent<Canvas>()) return c->size();
  RectTransform* p = parentRect();
  return SizeIn(p ? p->size() : Vector2{});
}

// Inverse of SizeIn(): 300 wide under a 400-wide parent with anchors 0 to 1 stores -100. A later
// parent resize therefore changes the size again.
void RectTransform::SetSize(Vector2 s) {
  RectTransform* p = parentRect();
  Vector2 parent = p ? p->size() : Vector2{};
  sizeDelta = s - Mul(parent, anchorMax - anchorMin);
}

Rect RectTransform::rect() const {
  Vector2 s = size();
  Vector2 piv = gameObject().GetComponent<Canvas>() ? Vector2{0, 0} : pivot;
  return {-Mul(s, piv), Mul(s, Vector2{1, 1} - piv)};
}

// The reference point is the pivot's fraction of the anchor span, measured from the parent's own
// pivot. With a 400-wide centred parent, anchors 0.25 to 0.75 and pivot 0.5, it is -200 + 400 *
// 0.5 = 0.
Affine2D RectTransform::LocalMatrix(Vector2 parentSize, Vector2 parentPivot) const {
  Vector2 parentMin = -Mul(parentSize, parentPivot);
  Vector2 reference = parentMin + Mul(parentSize, anchorMin + Mul(anchorMax - anchorMin, pivot));
  const Transform& t = transform();
  Vector3 s = t.localScale();
  return Affine2D::TRS(reference + anchoredPosition(), t.localRotation(), {s.x, s.y});
}

Affine2D RectTransform::LocalToCanvas() const {
  if (gameObject().GetComponent<Canvas>()) return {};
  RectTransform* p = parentRect();
  if (!p) return LocalMatrix({}, {});
  Vector2 ppivot = p->gameObject().GetComponent<Canvas>() ? Vector2{0, 0} : p->pivot;
  return p->LocalToCanvas() * LocalMatrix(p->size(), ppivot);
}

Vector2 RectTransform::ScreenToLocal(Vector2 screen) const {
  Canvas* c = canvas();
  Vector2 canvasPoint = c ? c->ScreenToCanvas(screen) : screen;
  return uigeom::Inverse(LocalToCanvas()).Apply(canvasPoint);
}

}  // namespace engine
