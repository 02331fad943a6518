// Bodies and colliders: creating their Box2D counterparts, attaching colliders to the nearest
// body above them, and keeping Box2D in step with transforms written by game code.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsInternal.h"

namespace engine {
namespace {

// Smallest half-extent or radius handed to Box2D, so a size or scale of zero still makes a shape
// with some area.
constexpr float kMinExtent = 0.0005f;

Vector2 Rotate(Vector2 v, float radians) {
  float c = std::cos(radians), s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// The transform whose frame the shape is expressed in: the body's when there is one, otherwise the
// collider's own.
Transform& FrameOf(const Collider2D& c, Rigidbody2D* rb) { return rb ? rb->transform() : c.transform(); }

// Packs a circle's radius into x so that one Vector2 comparison detects a resize of either shape.
// box must match the real type of c, because the casts are unchecked.
Vector2 GeometryOf(const Collider2D& c, bool box) {
  if (box) return static_cast<const BoxCollider2D&>(c).size;
  return {static_cast<const CircleCollider2D&>(c).radius, 0};
}

}  // namespace

b2BodyType PhysicsInternal::B2Type(const Rigidbody2D& rb) {
  switch (rb.type_) {
    case RigidbodyType2D::Dynamic:
      return b2_dynamicBody;
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
  }
  return b2_dynamicBody;
}

// ---- bodies ----

void PhysicsInternal::AddBody(Rigidbody2D& rb) {
  Transform& t = rb.transform();
  Vector3 p = t.position();
  b2BodyDef def;
  def.type = B2Type(rb);
  def.position = ToB2(p.xy());
  def.angle = t.rotation() * math::Deg2Rad;
  def.linearVelocity = ToB2(rb.velocity_);
  def.angularVelocity = rb.angularVelocity_ * math::Deg2Rad;
  def.enabled = rb.simulated_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
  rb.body_ = world.CreateBody(&def);
  // The index that the push_back below is about to fill, so it has to be read first.
  rb.slot_ = bodies.size();
  bodies.push_back(&rb);
  // Records the placement just given to Box2D, so the next SyncBodiesFromTransforms does not take
  // it for a write by game code.
  rb.seenVersion_ = t.version();
  rb.lastPos_ = p.xy();
  rb.lastAngle_ = def.angle;
  rb.scale_ = t.lossyScale();
  ApplyBodySettings(rb);

  // Colliders below that were static or belonged to a body further up now belong here.
  std::vector<Collider2D*> below;
  rb.gameObject().GetComponentsInChildren(below);
  // FindBody accepts only components whose body_ is set, so this search has to come after
  // CreateBody. Matching colliders are queued here and get their new home in FlushPending.
  std::vector<ContactPair> ended;
  for (Collider2D* c : below)
    if (c->world_ && Live(*c) && c->attached_ != &rb && FindBody(*c) == &rb) Detach(*c, true, ended);
  SendEnds(ended);
}

void PhysicsInternal::RemoveBody(Rigidbody2D& rb) {
  std::vector<ContactPair> ended;
  // A copy, because Detach erases from rb.attached_. Detaching comes before DestroyBody since it
  // still uses the body; colliders that remain in the world are queued to find another body or
  // become static.
  auto attached = rb.attached_;
  for (Collider2D* c : attached) Detach(*c, c->world_ != nullptr, ended);
  // Saved in the component, so that a later AddBody starts with the speed the body had.
  rb.velocity_ = FromB2(rb.body_->GetLinearVelocity());
  rb.angularVelocity_ = rb.body_->GetAngularVelocity() * math::Rad2Deg;
  world.DestroyBody(rb.body_);
  rb.body_ = nullptr;
  rb.hasMoveTarget_ = false;
  SwapRemove(bodies, &rb);
  SendEnds(ended);
}

void PhysicsInternal::ApplyBodySettings(Rigidbody2D& rb) {
  b2Body* b = rb.body_;
  b->SetGravityScale(rb.gravityScale_);
  // Negative damping would make a body gain speed, so it is held at 0 or above.
  b->SetLinearDamping(std::max(0.0f, rb.drag_));
  b->SetAngularDamping(std::max(0.0f, rb.angularDrag_));
  b->SetFixedRotation((rb.constraints_ & RigidbodyConstraints2D::FreezeRotation) != 0);
  // Has to come last: SetFixedRotation makes Box2D recompute the mass from the fixtures, whose
  // density is 0.
  ApplyMass(rb);
}

// Box2D derives mass from fixture densities; our bodies carry the mass they are given, so
// impulses change velocity by impulse / mass whatever the collider sizes.
void PhysicsInternal::ApplyMass(Rigidbody2D& rb) {
  b2Body* b = rb.body_;
  if (b->GetType() != b2_dynamicBody) return;
  // Colliders held as seekers have no fixture on the body, so their area and inertia are added
  // separately.
  float inertia = 0, area = SeekerArea(rb, inertia);
  for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
    b2MassData md;
    f->GetShape()->ComputeMass(&md, 1.0f);
    area += md.mass;
    inertia += md.I;
  }
  b2MassData md;
  md.mass = rb.mass_;
  md.center.SetZero();
  // Spreads the given mass evenly over the total area. A centred 1 by 1 box has area 1 and inertia
  // 1/6, so a mass of 3 gives 0.5. A body without any area gets a tenth of its mass, so it can
  // still be turned.
  md.I = area > 0 ? rb.mass_ * inertia / area : rb.mass_ * 0.1f;
  b->SetMassData(&md);
}

void PhysicsInternal::ChangeBodyType(Rigidbody2D& rb) {
  b2Body* b = rb.body_;
  b2BodyType t = B2Type(rb);
  if (b->GetType() == t) return;
  // Box2D drops the body's contacts on a type change. Keep our pairs and check them again
  // after the next step, so a sensor resting on the ground does not end and begin again.
  RevalidatePairsOf(rb);
  b->SetType(t);
  for (Collider2D* c : rb.attached_) RehomeIfNeeded(*c);
  if (t != b2_dynamicBody) {
    // Otherwise a body turned kinematic would keep drifting at its last speed.
    b->SetLinearVelocity(b2Vec2_zero);
    b->SetAngularVelocity(0);
  }
  // Skipped when simulation is off, since the toggle would leave the body enabled.
  if (rb.simulated_) {
    // Re-adding the proxies makes Box2D look for this body's contacts at the start of the
    // next step instead of one step late.
    b->SetEnabled(false);
    b->SetEnabled(true);
  }
  // SetType also makes Box2D recompute the mass, so ours is put back.
  ApplyBodySettings(rb);
  b->SetAwake(true);
  for (Collider2D* c : rb.attached_) WakeOverlapping(*c);
}

void PhysicsInternal::SetSimulated(Rigidbody2D& rb, bool on) {
  b2Body* b = rb.body_;
  if (b->IsEnabled() == on) return;
  std::vector<ContactPair> ended;
  // The pairs are taken before disabling, which destroys the body's contacts. Their ends are sent
  // once the new state is in place.
  if (!on)
    for (Collider2D* c : rb.attached_) TakePairsOf(*c, ended);
  b->SetEnabled(on);
  if (on) b->SetAwake(true);
  SendEnds(ended);
}

void PhysicsInternal::SyncBodiesFromTransforms() {
  for (Rigidbody2D* rb : bodies) {
    Transform& t = rb->transform();
    unsigned v = t.version();
    if (v == rb->seenVersion_) continue;
    rb->seenVersion_ = v;
    Vector2 p = t.position().xy();
    float a = t.rotation() * math::Deg2Rad;
    // The version also rises for changes that leave the body where it is, such as a new scale.
    // Comparing the placement avoids a needless SetTransform and wake-up then.
    if (p != rb->lastPos_ || a != rb->lastAngle_) {
      rb->body_->SetTransform(ToB2(p), a);
      rb->lastPos_ = p;
      rb->lastAngle_ = a;
      // Waking a static body has no effect, so its neighbours are woken instead; a sleeping box
      // would otherwise hang in the air when its floor moves away.
      if (rb->body_->GetType() == b2_staticBody) {
        for (Collider2D* c : rb->attached_) WakeOverlapping(*c);
      } else {
        rb->body_->SetAwake(true);
      }
    }
    Vector3 s = t.lossyScale();
    if (s != rb->scale_) {
      rb->scale_ = s;
      // RelativeVersion leaves out the body's own chain, so this counter is how SyncColliders
      // learns that the shapes need the new scale.
      ++rb->shapeEpoch_;
    }
  }
}

void PhysicsInternal::PrepareBodiesForStep(float step) {
  using namespace RigidbodyConstraints2D;
  for (Rigidbody2D* rb : bodies) {
    if (!rb->simulated_) continue;
    b2Body* b = rb->body_;
    if (rb->hasMoveTarget_ && b->GetType() != b2_staticBody) {
      rb->preStepVelocity_ = FromB2(b->GetLinearVelocity());
      // The velocity that covers the distance in exactly one step, so the body pushes what it
      // meets instead of jumping past it. A target 0.1 away with a step of 0.02 needs a speed of
      // 5. The step must not be zero.
      b->SetLinearVelocity(ToB2((rb->moveTarget_ - FromB2(b->GetPosition())) / step));
      b->SetAwake(true);
    }
    // Runs after the move target, so a frozen axis wins over it. The position is kept because
    // contacts can still push the body during the step.
    if (rb->constraints_ & FreezePosition) {
      b2Vec2 v = b->GetLinearVelocity();
      if (rb->constraints_ & FreezePositionX) v.x = 0;
      if (rb->constraints_ & FreezePositionY) v.y = 0;
      b->SetLinearVelocity(v);
      rb->preStepPos_ = FromB2(b->GetPosition());
    }
  }
}

void PhysicsInternal::FinishBodiesAfterStep(float step) {
  using namespace RigidbodyConstraints2D;
  (void)step;
  for (Rigidbody2D* rb : bodies) {
    if (!rb->simulated_) continue;
    b2Body* b = rb->body_;
    if (rb->hasMoveTarget_) {
      // A target lasts one step; the velocity from before it returns, so the body does not coast
      // on.
      rb->hasMoveTarget_ = false;
      b->SetLinearVelocity(ToB2(rb->preStepVelocity_));
    }
    if (rb->constraints_ & FreezePosition) {
      b2Vec2 p = b->GetPosition(), v = b->GetLinearVelocity();
      if (rb->constraints_ & FreezePositionX) {
        p.x = rb->preStepPos_.x;
        v.x = 0;
      }
      if (rb->constraints_ & FreezePositionY) {
        p.y = rb->preStepPos_.y;
        v.y = 0;
      }
      if (p != b->GetPosition()) b->SetTransform(p, b->GetAngle());
      b->SetLinearVelocity(v);
    }
    if (b->GetType() == b2_staticBody) continue;
    Vector2 p = FromB2(b->GetPosition());
    float a = b->GetAngle();
    Transform& t = rb->transform();
    // Exact comparison works here because a body that did not move keeps the very same floats.
    if (p == rb->lastPos_ && a == rb->lastAngle_) {
      t.SetStepLag({});  // at rest: nothing to draw between
      continue;
    }
    // Physics is flat, so the z set by game code is kept.
    t.SetPosition({p.x, p.y, t.position().z});
    // Writing an unchanged angle back through degrees could shift it by a rounding error.
    if (a != rb->lastAngle_) t.SetRotation(a * math::Rad2Deg);
    // Comes after SetPosition, because SetStepLag also records the local position, and before
    // lastPos_ is overwritten. Moving from x = 2.0 to 2.3 gives a lag of -0.3.
    t.SetStepLag({rb->lastPos_.x - p.x, rb->lastPos_.y - p.y, 0});
    rb->lastPos_ = p;
    rb->lastAngle_ = a;
    // Taken after the writes above, so they do not come back as game changes in the next sync.
    rb->seenVersion_ = t.version();
  }
}

// ---- colliders ----

Rigidbody2D* PhysicsInternal::FindBody(const Collider2D& c) {
  // Starts at the collider's own object and goes up, so the nearest body wins. Components without
  // a Box2D body yet are passed over.
  for (Transform* t = &c.transform(); t; t = t->parent())
    for (auto& comp : t->gameObject().components())
      if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()); rb && rb->body_) return rb;
  return nullptr;
}

void PhysicsInternal::AddCollider(Collider2D& c) {
  c.slot_ = colliders.size();
  colliders.push_back(&c);
  // Only queued here; the shape is made in FlushPending, so a body added before then can still
  // claim the collider.
  c.pending_ = true;
  pending.push_back(&c);
}

void PhysicsInternal::RemoveCollider(Collider2D& c) {
  std::vector<ContactPair> ended;
  Detach(c, false, ended);
  if (c.pending_) {
    // pending holds bare pointers, so a removed collider must not stay in it.
    std::erase(pending, &c);
    c.pending_ = false;
  }
  SwapRemove(colliders, &c);
  c.world_ = nullptr;
  SendEnds(ended);  // last: handlers may switch this collider on again
}

// Undoes Attach for whichever home the collider has: a seeker, its own static body or a fixture on
// a Rigidbody2D. Ended pairs are only appended to ended; the caller sends them once its own
// changes are done.
void PhysicsInternal::Detach(Collider2D& c, bool toPending, std::vector<ContactPair>& ended) {
  if (Live(c)) {
    TakePairsOf(c, ended);
    // Tested first, because a seeker has attached_ set too but no fixture to destroy.
    if (c.seeker_ >= 0) {
      DetachSeeker(c);
      Rigidbody2D* rb = c.attached_;
      std::erase(rb->attached_, &c);
      ApplyMass(*rb);
      rb->body_->SetAwake(true);
    } else if (c.ownBody_) {
      // Destroying the body also destroys its fixture.
      world.DestroyBody(c.ownBody_);
      c.ownBody_ = nullptr;
    } else if (Rigidbody2D* rb = c.attached_) {
      rb->body_->DestroyFixture(c.fixture_);
      std::erase(rb->attached_, &c);
      ApplyMass(*rb);
      rb->body_->SetAwake(true);
    }
    c.fixture_ = nullptr;
    c.attached_ = nullptr;
  }
  if (toPending && !c.pending_) {
    c.pending_ = true;
    pending.push_back(&c);
  }
}

void PhysicsInternal::FlushPending() {
  // Attach creates no callbacks, so the list cannot change under us.
  for (Collider2D* c : pending) {
    c->pending_ = false;
    // The collider may have been switched off or deactivated since it was queued; it then leaves
    // the list without being attached.
    if (c->world_ && !Live(*c) && c->gameObject().activeInHierarchy()) Attach(*c);
  }
  pending.clear();
}

unsigned PhysicsInternal::RelativeVersion(const Collider2D& c) {
  // The collider's own chain up to its body, not the body's motion.
  unsigned v = c.transform().version();
  // With 7 changes on the body's chain and 3 below it, 10 - 7 = 3; after the body moves, 11 - 8 is
  // still 3. Unsigned arithmetic keeps the difference right even when a counter wraps.
  return c.attached_ ? v - c.attached_->transform().version() : v;
}

void PhysicsInternal::Attach(Collider2D& c) {
  Rigidbody2D* rb = FindBody(c);
  c.id_ = ++nextId;
  // Skips 0 when the counter wraps around.
  if (c.id_ == 0) c.id_ = ++nextId;
  b2Body* body;
  if (rb) {
    body = rb->body_;
    // Set before the snapshot and the shape are made, since RelativeVersion and UpdateShape both
    // read attached_.
    c.attached_ = rb;
    rb->attached_.push_back(&c);
  } else {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = ToB2(c.transform().position().xy());
    def.angle = c.transform().rotation() * math::Deg2Rad;
    body = c.ownBody_ = world.CreateBody(&def);
  }
  bool box = c.shape_ == Collider2D::Shape::Box;
  // Snapshot of all that SyncColliders compares, so a fresh collider is not reshaped straight
  // away.
  c.seenVersion_ = RelativeVersion(c);
  c.seenEpoch_ = rb ? rb->shapeEpoch_ : 0;
  c.seenOffset_ = c.offset;
  c.seenSize_ = GeometryOf(c, box);
  c.seenTrigger_ = c.isTrigger;
  // Keeps the layer within 0 to 31: layer 33 counts as 1.
  c.seenLayer_ = c.gameObject().layer & 31;
  c.seenLayers_ = c.contactLayers;
  c.seenGroup_ = c.contactGroup;

  if (rb && WantsSeeker(c, rb))
    AttachSeeker(c, *rb);
  else
    c.fixture_ = MakeFixture(c, *body);
  if (rb) {
    ApplyMass(*rb);
    body->SetAwake(true);
  }
  WakeOverlapping(c);
}

b2Fixture* PhysicsInternal::MakeFixture(Collider2D& c, b2Body& body) {
  b2PolygonShape poly;
  b2CircleShape circle;
  // Both shapes can live on the stack, because CreateFixture copies the one it is given.
  b2Shape& shape = c.shape_ == Collider2D::Shape::Box ? static_cast<b2Shape&>(poly) : static_cast<b2Shape&>(circle);
  UpdateShape(c, shape);
  b2FixtureDef def;
  def.shape = &shape;
  def.isSensor = c.isTrigger;
  def.density = 0;  // mass comes from the Rigidbody2D
  def.friction = 0.4f;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
  def.filter = FilterOf(c);
  return body.CreateFixture(&def);
}

void PhysicsInternal::UpdateShape(Collider2D& c, b2Shape& shape) const {
  Transform& ct = c.transform();
  Transform& frame = FrameOf(c, c.attached_);
  Vector3 s = ct.lossyScale();
  float sx = std::fabs(s.x), sy = std::fabs(s.y);
  Vector2 center;
  float angle = 0;
  if (&frame == &ct) {
    // The body already carries the rotation and position, so only scale applies; a negative scale
    // mirrors the offset.
    center = {c.offset.x * s.x, c.offset.y * s.y};
  } else {
    // Through the whole chain, so a mirrored ancestor mirrors the offset too.
    Vector3 w = ct.TransformPoint(c.offset);
    // A second point one unit along the collider's x shows which way that axis points. With the
    // body at 90 degrees and the child turned 30 more, the axis points to 120 in the world and to
    // 30 once turned back into the body's frame.
    Vector3 wx = ct.TransformPoint(c.offset + Vector2{1, 0});
    float inv = -frame.rotation() * math::Deg2Rad;
    center = Rotate((w - frame.position()).xy(), inv);
    Vector2 axis = Rotate((wx - w).xy(), inv);
    angle = std::atan2(axis.y, axis.x);
  }
  if (c.shape_ == Collider2D::Shape::Box) {
    Vector2 size = static_cast<const BoxCollider2D&>(c).size;
    // SetAsBox takes half sizes: a size of 2 at scale 3 gives 3. Absolute values keep a mirrored
    // box valid.
    float hx = std::max(kMinExtent, std::fabs(size.x) * sx * 0.5f);
    float hy = std::max(kMinExtent, std::fabs(size.y) * sy * 0.5f);
    static_cast<b2PolygonShape&>(shape).SetAsBox(hx, hy, ToB2(center), angle);
  } else {
    auto& circle = static_cast<b2CircleShape&>(shape);
    circle.m_p = ToB2(center);
    // A circle cannot become an ellipse, so the larger scale counts: radius 0.5 at scale (1, 3)
    // gives 1.5.
    circle.m_radius =
        std::max(kMinExtent, std::fabs(static_cast<const CircleCollider2D&>(c).radius) * std::max(sx, sy));
  }
}

void PhysicsInternal::SyncColliders() {
  std::vector<ContactPair> ended;
  for (size_t i = 0; i < colliders.size(); ++i) {
    Collider2D& c = *colliders[i];
    if (!Live(c)) continue;
    if (c.isTrigger != c.seenTrigger_) {
      // A contact cannot change kind in place: end it now, the new one begins this step.
      Detach(c, true, ended);
      continue;
    }
    if ((c.gameObject().layer & 31) != c.seenLayer_ || c.contactLayers != c.seenLayers_ ||
        c.contactGroup != c.seenGroup_) {
      SeeFilter(c);
      RehomeIfNeeded(c);
    }
    Rigidbody2D* rb = c.attached_;
    bool box = c.shape_ == Collider2D::Shape::Box;
    unsigned v = RelativeVersion(c);
    unsigned epoch = rb ? rb->shapeEpoch_ : 0;
    Vector2 geometry = GeometryOf(c, box);
    // Motion of the body alone changes none of these, so a moving body's colliders normally stop
    // here.
    if (v == c.seenVersion_ && epoch == c.seenEpoch_ && c.offset == c.seenOffset_ && geometry == c.seenSize_) continue;
    c.seenVersion_ = v;
    c.seenEpoch_ = epoch;
    c.seenOffset_ = c.offset;
    c.seenSize_ = geometry;
    b2Body* body = BodyOf(c);
    // An attached collider leaves the body where Box2D has it; a static one moves its own body to
    // follow the transform.
    Vector2 pos = rb ? FromB2(body->GetPosition()) : c.transform().position().xy();
    float angle = rb ? body->GetAngle() : c.transform().rotation() * math::Deg2Rad;
    // Reshaping in place keeps the fixture's contacts; SetTransform refreshes its bounds.
    UpdateShape(c, c.fixture_ ? *c.fixture_->GetShape() : SeekerOf(c).shape());
    body->SetTransform(ToB2(pos), angle);
    if (rb) {
      // The new shape may have another area or centre, which changes the inertia.
      ApplyMass(*rb);
      body->SetAwake(true);
    }
    WakeOverlapping(c);
  }
  SendEnds(ended);
}

// Wakes whatever lies within the collider's bounding box, so sleeping neighbours react to a shape
// that appeared, moved or changed.
void PhysicsInternal::WakeOverlapping(Collider2D& c) {
  struct Waker : b2QueryCallback {
    bool ReportFixture(b2Fixture* f) override {
      if (f->GetBody()->GetType() != b2_staticBody) f->GetBody()->SetAwake(true);
      // Returning true continues the query to the next fixture.
      return true;
    }
  } waker;
  // A disabled body takes no part in collisions, so its neighbours can sleep on.
  if (!Live(c) || !BodyOf(c)->IsEnabled()) return;
  const b2AABB box = BoundsOf(c);
  world.QueryAABB(&waker, box);
  // Seekers have no fixture for QueryAABB to find, so they are searched separately.
  WakeSeekersIn(box);
}

}  // namespace engine
