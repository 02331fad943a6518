#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class DrawList;

// Sorting layers, back to front. World renderers draw in (layer, order) order; the UI after.
enum SortingLayer : int {
  kLayerBackground = 0,
  kLayerDefault = 1,
  kLayerCharacters = 2,
  kLayerEffects = 3,
  kLayerForeground = 4
};

// A component that draws itself into a DrawList in its object's space: the render system
// pushes the object's world transform before calling Draw.
class Renderer : public Component {
 public:
  int sortingLayer = kLayerDefault;
  int sortingOrder = 0;
  Color color = Color::White();  // tint applied to everything this renderer draws
  float flash = 0;               // 0..1: everything this renderer draws blended toward white
  virtual void Draw(DrawList& list) = 0;

  // A world-space box holding everything Draw makes this frame (fringes aside: the render
  // system adds a margin), so one out of view can be skipped. False: not known, always drawn.
  virtual bool WorldBounds(Vector2& min, Vector2& max) const {
    (void)min;
    (void)max;
    return false;
  }

 protected:
  // The world box of a local box under this object's world transform.
  void LocalToWorldBounds(Vector2 localMin, Vector2 localMax, Vector2& min, Vector2& max) const;
};

}  // namespace engine

namespace engine {

// Draws above the world in screen space (a UI canvas). The DrawList's target space is window
// pixels, origin bottom-left, y up. Higher sortingOrder draws later (on top).
class ScreenRenderer : public Component {
 public:
  int sortingOrder = 0;
  virtual void DrawScreen(DrawList& list, int pixelWidth, int pixelHeight) = 0;
};

}  // namespace engine
