#pragma once
#include <functional>

#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Geometry.h"

namespace engine {

class GameObject;
class RectTransform;

// How the reference resolution maps onto the window.
//  Expand (default): the whole reference area always fits; the spare length of a wider or
//    taller window goes to the anchors. On 16:9 to 21:9 phones the canvas is 1080 units high and
//    1920 to 2520 wide; on a 4:3 tablet it is 1920 wide and 1440 high. Nothing laid out for
//    1920x1080 is ever cut off, and corner-anchored HUD buttons keep their size in units.
//  MatchWidthOrHeight: log-space blend of matching the width (0) and the height (1).
//  Shrink: the reference area always covers the window (parts may be cut).
//  ConstantPixelSize: one canvas unit = constantScale pixels.
enum class CanvasScaleMode : std::uint8_t { Expand, MatchWidthOrHeight, Shrink, ConstantPixelSize };

// One UI object met while walking a canvas: its frame (local -> canvas units) and local rect.
struct UiNode {
  GameObject* object;
  RectTransform* rect;
  Affine2D toCanvas;
  Rect localRect;
};

// A screen-space UI root. Its child objects with a RectTransform form the UI tree, drawn in
// hierarchy order (later siblings and children on top), above the world. Canvas units have their
// origin at the bottom-left of the window, y up.
class Canvas : public ScreenRenderer {
 public:
  Vector2 referenceResolution{1920, 1080};
  CanvasScaleMode scaleMode = CanvasScaleMode::Expand;
  float matchWidthOrHeight = 0.5f;
  float constantScale = 1;

  // The window size in pixels. Drawing keeps it current; tests and the input side may set it.
  void SetScreenSize(int width, int height);
  Vector2 screenSize() const { return screen_; }
  float scaleFactor() const;  // pixels per canvas unit
  Vector2 size() const;       // canvas units
  Vector2 ScreenToCanvas(Vector2 pixels) const { return pixels / scaleFactor(); }
  Vector2 CanvasToScreen(Vector2 units) const { return units * scaleFactor(); }

  void OnCreate() override;
  void DrawScreen(DrawList& list, int pixelWidth, int pixelHeight) override;
  void Draw(DrawList& list);  // in pixels, at the current screen size

  // Visits active UI objects in drawing order. `enter` returns false to skip the children;
  // `leave` runs after the children of every entered node. Subtrees wholly outside a clipping
  // ancestor are skipped.
  void Walk(const std::function<bool(const UiNode&)>& enter,
            const std::function<void(const UiNode&)>& leave = {}) const;

  // The topmost raycast target under a window point, or null. Honours clipping and CanvasGroups.
  GameObject* Raycast(Vector2 screenPixels) const;

 private:
  Vector2 screen_{1280, 720};
};

}  // namespace engine
