#pragma once
#include <cstddef>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Subsystem.h"

namespace engine {

class App;
class Collider2D;
class GameObject;
class Rigidbody2D;
struct PhysicsInternal;

// Layer masks for line casts: bit n stands for layer n.
namespace layers {
inline constexpr int kIgnoreRaycast = 2;
inline constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycast);
inline constexpr int kAllLayers = ~0;
}  // namespace layers

// The first collider along a line cast. Tests false when nothing was hit.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  GameObject* gameObject = nullptr;  // the collider's own object
  Rigidbody2D* rigidbody = nullptr;  // the body it belongs to, if any
  Vector2 point;
  Vector2 normal;
  float fraction = 0;  // 0 at the start of the segment, 1 at its end
  float distance = 0;
  explicit operator bool() const { return collider != nullptr; }
};

// The 2D physics world, plugged into the App's fixed step:
//   app.AddSubsystem<engine::Physics2D>();   // before building scenes
// Each fixed step (0.02 s of game time) it picks up new and changed colliders, moves bodies to
// transforms written directly since the last step, steps Box2D, writes the bodies back to their
// transforms and then delivers contact callbacks (see Collider2D.h for the rules). Without this
// subsystem, bodies and colliders do nothing.
class Physics2D : public Subsystem {
 public:
  Physics2D();
  ~Physics2D() override;
  Physics2D(const Physics2D&) = delete;
  Physics2D& operator=(const Physics2D&) = delete;

  static Physics2D* Of(App& app);

  Vector2 gravity() const;
  void SetGravity(Vector2 g);

  // Layer collision matrix; every pair of layers collides until told otherwise.
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;

  // First collider crossed by the segment, trigger areas included, on a layer in layerMask.
  // A collider the segment starts inside is hit at fraction 0. A zero-length cast hits nothing.
  RaycastHit2D Linecast(Vector2 start, Vector2 end, int layerMask = layers::kDefaultRaycastLayers);
  // Same, for code that only has the App; hits nothing when no physics world is present.
  static RaycastHit2D Linecast(App& app, Vector2 start, Vector2 end, int layerMask = layers::kDefaultRaycastLayers);

  // Overlapping pairs currently tracked (trigger and solid), for diagnostics and tests.
  size_t contactCount() const;
  // Contacts Box2D holds, touching or not: every pair of overlapping bounds the filters let by,
  // counting those of group triggers on dynamic bodies, which are paired outside Box2D.
  size_t boxContactCount() const;
  size_t bodyCount() const;

  void OnPhysics(App& app, float step) override;

 private:
  friend struct PhysicsInternal;
  std::unique_ptr<PhysicsInternal> impl_;
};

}  // namespace engine
