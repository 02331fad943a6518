#pragma once
#include "engine/core/Math.h"
#include "game/level/LevelLook.h"

namespace engine {
class GameObject;
}

namespace inkblade {

// One backdrop layer. It follows the camera at its recipe's `factor` (1: fixed on screen, 0:
// part of the world), so nearer layers slide past faster; its shapes repeat forever, drawn only
// in view. `baseY` is the layer's world height when the camera is at its reference height;
// `color` is the silhouette, `accent` the caps, highlights and glows.
class ParallaxLayer : public LevelRenderer {
 public:
  static constexpr float kReferenceCameraY = 3;  // where the layers sit as authored

  BackdropLayer recipe;
  int seed = 1;

  void Draw(engine::DrawList& list) override;

  // The ridge height at layer position u (repeats with the layer's pattern).
  float RidgeAt(float u) const;

 private:
  struct View {
    float cx, cy, halfWidth, halfHeight;
    engine::Vector2 shift;   // how far the layer has slid with the camera
    engine::Vector2 origin;  // this object's world position
  };
  View ReadView();
  // Sun, ridges and repeated shapes are kept tessellated in the layer's own space over a
  // stretch wider than the view, and moved with the camera when copied.
  void DrawCached(engine::DrawList& list, const View& v);
  void DrawSun(engine::DrawList& list, const View& v);
  void DrawRidge(engine::DrawList& list, const View& v, bool caps);
  void DrawRepeated(engine::DrawList& list, const View& v, float drift);
  void DrawMotes(engine::DrawList& list, const View& v);

  float cachedFrom_ = 0, cachedTo_ = -1, cachedBottom_ = 0;  // layer space
};

// Adds a theme's backdrop layers, and its ambient motes, under `root`; `rich` adds the extra
// layers of high quality.
void AddBackdrop(engine::GameObject& root, const ThemeLook& look, bool rich);

}  // namespace inkblade
