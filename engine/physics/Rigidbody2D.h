#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;

namespace engine {

class Collider2D;
class Physics2D;
struct PhysicsInternal;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

namespace RigidbodyConstraints2D {
inline constexpr unsigned None = 0;
inline constexpr unsigned FreezePositionX = 1;
inline constexpr unsigned FreezePositionY = 2;
inline constexpr unsigned FreezeRotation = 4;
inline constexpr unsigned FreezePosition = FreezePositionX | FreezePositionY;
inline constexpr unsigned FreezeAll = FreezePosition | FreezeRotation;
}  // namespace RigidbodyConstraints2D

// A 2D physics body on its object. Colliders on the object and on descendants without a body
// of their own move with it. The body follows direct writes to its transform (teleported,
// and woken, before the next step) and writes its own motion back after each step.
// Kinematic bodies move only by velocity and MovePosition; static ones do not move at all.
class Rigidbody2D : public Component {
 public:
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return type_; }
  // Switching to kinematic or static stops the body where it is; overlaps carry over
  // without an end and a new begin as long as the pair still meets.
  void SetBodyType(RigidbodyType2D type);

  Vector2 velocity() const;
  void SetVelocity(Vector2 v);
  float angularVelocity() const;  // degrees per second
  void SetAngularVelocity(float degreesPerSecond);
  Vector2 position() const;  // the body's position (the transform's after each step)

  // Force acts over the next step; an impulse changes velocity by impulse / mass at once.
  // Only dynamic bodies respond.
  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
  // Moves the body to `target` during the next step, through anything on the way, without
  // leaving it that velocity afterwards.
  void MovePosition(Vector2 target);

  float mass() const { return mass_; }
  void SetMass(float kg);
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float s);
  float drag() const { return drag_; }  // linear damping
  void SetDrag(float d);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float d);
  unsigned constraints() const { return constraints_; }  // RigidbodyConstraints2D bits
  void SetConstraints(unsigned c);
  // A body that is not simulated takes no part in physics: its contacts end and it neither
  // moves nor is met until simulated again.
  bool simulated() const { return simulated_; }
  void SetSimulated(bool on);

  bool IsAwake() const;
  void WakeUp();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend struct PhysicsInternal;
  RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
  Vector2 velocity_{};  // kept while no Box2D body exists
  float angularVelocity_ = 0;
  float mass_ = 1;
  float gravityScale_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  unsigned constraints_ = RigidbodyConstraints2D::None;
  bool simulated_ = true;

  // Bookkeeping of the physics world.
  Physics2D* world_ = nullptr;
  b2Body* body_ = nullptr;
  std::vector<Collider2D*> attached_;
  unsigned seenVersion_ = 0;  // transform version after our last sync
  Vector2 lastPos_{};
  float lastAngle_ = 0;  // radians
  Vector3 scale_{1, 1, 1};
  unsigned shapeEpoch_ = 0;  // bumped when the object's scale changes
  Vector2 moveTarget_{};
  bool hasMoveTarget_ = false;
  Vector2 preStepVelocity_{};
  Vector2 preStepPos_{};
  size_t slot_ = 0;  // index in the world's body list
};

}  // namespace engine
