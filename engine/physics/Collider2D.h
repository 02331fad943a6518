#pragma once
#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;
class b2Fixture;

namespace engine {

class GameObject;
class Physics2D;
class Rigidbody2D;
struct PhysicsInternal;

// What each side of a solid contact is told. `normal` points from the other collider towards
// this one (a body standing on the floor gets (0, 1)); relativeVelocity is the other body's
// velocity minus this one's at the moment the contact began.
struct Collision2D {
  Collider2D* collider = nullptr;       // the other collider
  GameObject* gameObject = nullptr;     // its object
  Rigidbody2D* rigidbody = nullptr;     // its body, if any
  Collider2D* otherCollider = nullptr;  // this side's collider
  Vector2 normal;
  std::array<Vector2, 2> points{};
  int pointCount = 0;  // 0 on end callbacks
  Vector2 relativeVelocity;
};

// A box or circle collider. It belongs to the body on its own object or, failing that, to the
// nearest ancestor's body (moving with it, following its local offset, rotation and mirrored
// scale); with no body above it is static.
//
// Contacts. A trigger area meets any other collider; two solid colliders collide. A pair meets
// only when at least one side has a Rigidbody2D (of any type; kinematic and static bodies
// included) and the layer matrix lets their objects' layers collide: two colliders without a
// body never meet. Callbacks run after the physics step, never inside Box2D:
//   OnTriggerBegin / OnTriggerKeep / OnTriggerEnd (other collider) for pairs with a trigger,
//   keep on every physics step while overlapping, starting with the step of the begin;
//   OnCollisionBegin / OnCollisionEnd (Collision2D) for solid pairs.
// Who is called: every component of the collider's OWN object (enabled or not, this collider
// included), for both sides of the pair. Components of the body's object are not called for
// colliders on child objects: a child sensor carries its own component (a ground sensor that
// counts ground contacts, an attack range that lists enemies) and sees only its own contacts.
// Disabling the collider, switching its object or an ancestor off, or destroying it ends its
// overlaps at once, with end callbacks to both sides; switching it on again begins them at the
// next step. Changes to the fields below take effect at the next step; switching isTrigger
// ends the pair's old kind of contact and begins the new one there.
class Collider2D : public Component {
 public:
  ~Collider2D() override;

  bool isTrigger = false;
  Vector2 offset{};
  // Finer filtering than the layer matrix, which still applies. A pair meets only if each
  // side's contactLayers holds the other's layer, and never when both share a negative
  // contactGroup (Box2D's collision groups; -1 to -1023, anything else is no group). A trigger area that looks for one
  // thing skips the rest this way, and Box2D never makes a contact for what it skips. A change ends pairs it refuses at
  // the next step; pairs it lets meet begin a step later, as after a layer change. A trigger in a
  // negative group on a dynamic body is never in Box2D's broad phase at all: only colliders on the
  // layers it meets are tested against it, so a crowd of them costs what can meet, not how many
  // (pairs a filter change lets it meet begin at the next step already).
  int contactLayers = ~0;
  int contactGroup = 0;

  Rigidbody2D* attachedRigidbody() const { return attached_; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  enum class Shape { Box, Circle };
  explicit Collider2D(Shape shape) : shape_(shape) {}

 private:
  friend struct PhysicsInternal;
  Shape shape_;

  // Bookkeeping of the physics world.
  Physics2D* world_ = nullptr;
  Rigidbody2D* attached_ = nullptr;
  b2Body* ownBody_ = nullptr;  // static body of a collider with no Rigidbody2D above it
  b2Fixture* fixture_ = nullptr;
  int seeker_ = -1;  // slot in the world's seeker list instead of a fixture (PhysicsInternal.h)
  unsigned id_ = 0;  // fresh for every fixture, so stale contact records never match
  bool pending_ = false;
  unsigned seenVersion_ = 0;
  unsigned seenEpoch_ = 0;
  Vector2 seenOffset_{};
  Vector2 seenSize_{};
  bool seenTrigger_ = false;
  int seenLayer_ = 0;
  int seenLayers_ = ~0;
  int seenGroup_ = 0;
  size_t slot_ = 0;  // index in the world's collider list
};

class BoxCollider2D : public Collider2D {
 public:
  BoxCollider2D() : Collider2D(Shape::Box) {}
  Vector2 size{1, 1};
};

class CircleCollider2D : public Collider2D {
 public:
  CircleCollider2D() : Collider2D(Shape::Circle) {}
  float radius = 0.5f;
};

}  // namespace engine
