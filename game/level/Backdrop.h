#pragma once
#include "engine/core/Math.h"
#include "game/level/LevelLook.h"

namespace engine {
class GameObject;
}

namespace inkblade {

enum class BackdropKind { Sky, Sun, Ridge, Trees, Pines, Clouds, Stalactites, Crystals, Glow, Motes };

// One backdrop layer. It follows the camera at `factor` (1: fixed on screen, 0: part of the
// world), so nearer layers slide past faster; its shapes repeat forever, drawn only in view.
class ParallaxLayer : public LevelRenderer {
 public:
  static constexpr float kReferenceCameraY = 3;  // where the layers sit as authored

  BackdropKind kind = BackdropKind::Ridge;
  float factor = 0.5f;
  float baseY = 2;      // world height of the layer when the camera is at its reference height
  float amplitude = 2;  // ridges: height of the peaks; motes: how many
  float spacing = 6;    // trees, clouds, spikes: distance between them
  int seed = 1;
  engine::Color color = engine::Color::Black();
  engine::Color accent = engine::Color::White();  // caps, highlights, glows
  bool capped = false;  // ridges: snow or light on the peaks
  bool jagged = false;  // ridges: sharp spires instead of rolling hills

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
  void DrawRidge(engine::DrawList& list, const View& v);
  void DrawRepeated(engine::DrawList& list, const View& v);
  void DrawMotes(engine::DrawList& list, const View& v);
};

// Adds a theme's backdrop layers under `root`; `rich` adds the extra layers of high quality.
void AddBackdrop(engine::GameObject& root, LevelTheme theme, bool rich);

}  // namespace inkblade
