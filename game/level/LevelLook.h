#pragma once
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/StaticMesh.h"
#include "game/data/ThemeLook.h"

namespace engine {
class Camera;
}

namespace inkblade {

// Base of the level's drawn pieces: knows the camera, and keeps static scenery tessellated
// between frames. The ground, cliffs, gates and door are given their theme's look when the
// level is built and draw nothing without one; backdrop layers carry their own recipe instead.
class LevelRenderer : public engine::Renderer {
 public:
  std::shared_ptr<const ThemeLook> look;

 protected:
  engine::Camera* FindCamera();
  // Scenery that does not move: tessellated once by `build` and handed to the list whole each
  // frame it is in view (the render system keeps it as textures). Rebuilt when the theme, the transform, the pixel
  // size, the feathering or `inputs` (whatever else the drawing reads) change. `offset` moves the kept mesh in target
  // space when copied.
  void DrawStatic(engine::DrawList& list, std::initializer_list<float> inputs,
                  const std::function<void(engine::DrawList&)>& build, engine::Vector2 offset = {});

 private:
  engine::Ref<engine::Camera> camera_;
  engine::StaticMesh mesh_;
  std::shared_ptr<const ThemeLook> meshLook_;  // held, so a new theme cannot reuse its address
  std::vector<float> meshInputs_;
};

// Ground or a platform: a body with layers of earth or rock and a lively top edge.
class GroundRenderer : public LevelRenderer {
 public:
  engine::Vector2 size{1, 1};
  bool platform = false;
  void Draw(engine::DrawList& list) override;

 private:
  void DrawSpan(engine::DrawList& list, float x0, float x1);
  void DrawTop(engine::DrawList& list, float x0, float x1, float top);
  void DrawBody(engine::DrawList& list, float x0, float x1, float top, float bottom);
};

// A stage wall drawn as a sturdy timber-and-iron gate in a stone frame.
class GateRenderer : public LevelRenderer {
 public:
  engine::Vector2 size{1.2f, 12};
  void Draw(engine::DrawList& list) override;

 private:
  void DrawGate(engine::DrawList& list);
};

// The rock face at either end of the level.
class CliffRenderer : public LevelRenderer {
 public:
  engine::Vector2 size{2, 30};
  bool faceRight = true;  // which side the level is on
  void Draw(engine::DrawList& list) override;

 private:
  void DrawCliff(engine::DrawList& list);
};

// The exit's stone arch and the glowing way out; LockRenderer is the boarded, padlocked cover.
class DoorRenderer : public LevelRenderer {
 public:
  void Draw(engine::DrawList& list) override;

 private:
  void DrawFrame(engine::DrawList& list);
};
class LockRenderer : public LevelRenderer {
 public:
  void Draw(engine::DrawList& list) override;

 private:
  void DrawLock(engine::DrawList& list);
};

// A pickup's icon on a soft halo: "Sword", "CrossBow" or "Healing".
class PickupRenderer : public engine::Renderer {
 public:
  std::string kind;
  void Draw(engine::DrawList& list) override;
};

// Moves its object up and down gently (pickups hovering).
class Bobbing : public engine::Component {
 public:
  float height = 0.15f;
  float period = 1.6f;
  void OnStart() override;
  void OnUpdate() override;

 private:
  engine::Vector3 rest_;
};

// A repeatable 0..1 value for integer `i` and `seed`: decorations stay put frame to frame.
float Hash01(int i, int seed);

}  // namespace inkblade
