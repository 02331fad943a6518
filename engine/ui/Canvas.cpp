/*
 * Lays a UI tree over the window, draws it and finds what lies under a point. Walk is the shared
 * traversal: it resolves child frames from the parent's size and pivot, culls what cannot show,
 * and calls enter before and leave after a node's children. Draw hangs its tint stack on that
 * pair, while Raycast uses enter alone. Both depend on the screen size, so SetScreenSize has to be
 * current before either runs.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Canvas::SetScreenSize(int width, int height) {
  // At least 1 pixel each way, so a minimised window gives neither a zero scale to divide by nor a
  // log2 of zero.
  screen_ = {static_cast<float>(std::max(1, width)), static_cast<float>(std::max(1, height))};
}

float Canvas::scaleFactor() const {
  float sx = screen_.x / referenceResolution.x, sy = screen_.y / referenceResolution.y;
  switch (scaleMode) {
    case CanvasScaleMode::Expand:
      return std::min(sx, sy);
    case CanvasScaleMode::Shrink:
      return std::max(sx, sy);
    case CanvasScaleMode::MatchWidthOrHeight:
      // Blending logarithms treats doubling and halving alike: sx = 1 and sy = 4 at 0.5 give 2^((0
      // + 2) / 2) = 2, where a plain average gives 2.5.
      return std::exp2(math::Lerp(std::log2(sx), std::log2(sy), math::Clamp01(matchWidthOrHeight)));
    case CanvasScaleMode::ConstantPixelSize:
      return constantScale > 0 ? constantScale : 1.0f;
  }
  return 1;
}

Vector2 Canvas::size() const { return screen_ / scaleFactor(); }

void Canvas::OnCreate() {
  if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

namespace {

struct WalkState {
  const std::function<bool(const UiNode&)>& enter;
  const std::function<void(const UiNode&)>& leave;
  std::vector<Rect> clips;  // canvas-space bounds of clipping ancestors
};

void WalkChildren(WalkState& st, const Transform& parent, Vector2 parentSize, Vector2 parentPivot,
                  const Affine2D& parentToCanvas) {
  for (Transform* child : parent.children()) {
    GameObject& obj = child->gameObject();
    if (!obj.activeInHierarchy()) continue;
    auto* rt = obj.GetComponent<RectTransform>();
    if (!rt) continue;
    Vector2 size = rt->SizeIn(parentSize);
    // Size 100 x 40 with pivot (0.5, 0.5) gives the local rect (-50, -20) to (50, 20).
    UiNode node{&obj, rt, parentToCanvas * rt->LocalMatrix(parentSize, parentPivot),
                Rect{-Mul(size, rt->pivot), Mul(size, Vector2{1, 1} - rt->pivot)}};
    // Scaled to nothing (a panel before its grow-in): neither drawn nor hit, nor its children.
    if (std::fabs(node.toCanvas.a * node.toCanvas.d - node.toCanvas.b * node.toCanvas.c) < 1e-9f) continue;
    if (!st.clips.empty() && !uigeom::TransformBounds(node.toCanvas, node.localRect).Overlaps(st.clips.back()))
      continue;
    bool descend = st.enter(node);
    if (descend) {
      bool clip = rt->clipChildren;
      if (clip) {
        Rect b = uigeom::TransformBounds(node.toCanvas, node.localRect);
        if (!st.clips.empty()) {
          const Rect& o = st.clips.back();
          // The overlap test above ensures that this intersection is not inverted.
          b = {{std::max(b.min.x, o.min.x), std::max(b.min.y, o.min.y)},
               {std::min(b.max.x, o.max.x), std::min(b.max.y, o.max.y)}};
        }
        st.clips.push_back(b);
      }
      WalkChildren(st, *child, size, rt->pivot, node.toCanvas);
      if (clip) st.clips.pop_back();
    }
    // Also runs when enter returned false, so stacks pushed in enter stay balanced.
    if (st.leave) st.leave(node);
  }
}

}  // namespace

void Canvas::Walk(const std::function<bool(const UiNode&)>& enter,
                  const std::function<void(const UiNode&)>& leave) const {
  WalkState st{enter, leave, {}};
  WalkChildren(st, transform(), size(), {0, 0}, Affine2D{});
}

void Canvas::DrawScreen(DrawList& list, int pixelWidth, int pixelHeight) {
  SetScreenSize(pixelWidth, pixelHeight);
  Draw(list);
}

void Canvas::Draw(DrawList& list) {
  float savedPpu = list.pixelsPerUnit();
  list.SetPixelsPerUnit(1);  // the target is window pixels
  float scale = scaleFactor();
  list.PushTransform(Affine2D::Scale({scale, scale}));
  // Tints pushed per node; popped in leave, so they cover the node's whole subtree.
  std::vector<int> pushed;
  Walk(
      [&](const UiNode& n) {
        int tints = 0;
        if (auto* g = n.object->GetComponent<CanvasGroup>(); g && g->alpha < 1) {
          list.PushTint({1, 1, 1, math::Clamp01(g->alpha)});
          ++tints;
        }
        if (auto* b = n.object->GetComponent<Button>(); b && b->transition != Button::Transition::None) {
          list.PushTint(b->CurrentTint());
          ++tints;
        }
        // Recorded even when 0, because leave pops one entry for every entered node.
        pushed.push_back(tints);
        list.PushTransform(n.toCanvas);
        for (auto& c : n.object->components())
          if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled()) g->DrawGraphic(list, n.localRect);
        // Popped before the children, whose toCanvas already includes this frame.
        list.PopTransform();
        return true;
      },
      [&](const UiNode&) {
        for (int i = 0; i < pushed.back(); ++i) list.PopTint();
        pushed.pop_back();
      });
  list.PopTransform();
  list.SetPixelsPerUnit(savedPpu);
}

GameObject* Canvas::Raycast(Vector2 screenPixels) const {
  Vector2 p = ScreenToCanvas(screenPixels);
  GameObject* best = nullptr;
  Walk([&](const UiNode& n) {
    // Ends the search for the group's own object as well as its children.
    if (auto* g = n.object->GetComponent<CanvasGroup>(); g && !g->blocksRaycasts) return false;
    bool inside = n.localRect.Contains(uigeom::Inverse(n.toCanvas).Apply(p));
    if (inside) {
      // Later nodes are drawn on top, so overwriting best leaves the topmost one.
      for (auto& c : n.object->components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled() && g->raycastTarget) best = n.object;
    }
    // Children may stick out of a parent that does not clip, so a miss ends the branch only for a
    // clipping one.
    return inside || !n.rect->clipChildren;
  });
  return best;
}

}  // namespace engine
