#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

// Orthographic camera: orthographicSize is half the view height in world units. The render
// system keeps pixelWidth/pixelHeight in step with the window.
class Camera : public Component {
 public:
  float orthographicSize = 5;
  Color backgroundColor = Color::Rgb(0x1d2433);
  int pixelWidth = 1280;
  int pixelHeight = 720;

  float aspect() const {
    return pixelHeight > 0 ? static_cast<float>(pixelWidth) / static_cast<float>(pixelHeight) : 1.0f;
  }
  float halfWidth() const { return orthographicSize * aspect(); }
  float pixelsPerUnit() const { return orthographicSize > 0 ? pixelHeight / (2 * orthographicSize) : 1.0f; }
  Vector2 center() const { return transform().position().xy(); }

  // Screen pixels have y going down from the top-left corner.
  Vector2 WorldToScreen(Vector2 w) const {
    Vector2 c = center();
    float ppu = pixelsPerUnit();
    return {(w.x - c.x) * ppu + pixelWidth * 0.5f, pixelHeight * 0.5f - (w.y - c.y) * ppu};
  }
  Vector2 ScreenToWorld(Vector2 s) const {
    Vector2 c = center();
    float ppu = pixelsPerUnit();
    return {(s.x - pixelWidth * 0.5f) / ppu + c.x, (pixelHeight * 0.5f - s.y) / ppu + c.y};
  }
  // Normalised viewport: (0,0) bottom-left, (1,1) top-right.
  Vector2 ViewportToWorld(Vector2 v) const {
    Vector2 c = center();
    return {c.x + (v.x - 0.5f) * 2 * halfWidth(), c.y + (v.y - 0.5f) * 2 * orthographicSize};
  }
  Vector2 WorldToViewport(Vector2 w) const {
    Vector2 c = center();
    return {(w.x - c.x) / (2 * halfWidth()) + 0.5f, (w.y - c.y) / (2 * orthographicSize) + 0.5f};
  }
};

}  // namespace engine
