/*
 * Runs the fixed physics step and answers line casts and layer settings over the Box2D world held
 * in PhysicsInternal. OnPhysics brings bodies and colliders up to date, steps Box2D while contact
 * reports are only recorded, then settles the pairs and calls components. Line casts flush pending
 * work first and search both fixtures and seekers, because a seeker has no fixture for Box2D to
 * find.
 */
#include "engine/physics/Physics2D.h"

#include <cmath>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsInternal.h"

namespace engine {

PhysicsInternal::PhysicsInternal() : world(b2Vec2(0, -9.81f)) {
  for (auto& m : layerMasks) m = ~0u;
  world.SetContactListener(this);
  world.SetContactFilter(this);
  pairs.reserve(256);
  pairIndex.reserve(512);
  recorded.reserve(128);
  queue.reserve(128);
  seekers.reserve(64);
  seekerKeys.reserve(256);
  seekerTouching.reserve(256);
  seekerGroups.reserve(4);
}

PhysicsInternal::~PhysicsInternal() {
  // Components outliving the world must not reach into it.
  for (Rigidbody2D* rb : bodies) {
    // The world member frees its Box2D bodies right after this destructor body runs, so the
    // pointers are only cleared here, not destroyed.
    rb->body_ = nullptr;
    rb->world_ = nullptr;
    rb->attached_.clear();
  }
  for (Collider2D* c : colliders) {
    c->fixture_ = nullptr;
    c->seeker_ = -1;
    c->ownBody_ = nullptr;
    c->attached_ = nullptr;
    // With this null, a collider's later OnDisable or destructor skips RemoveCollider.
    c->world_ = nullptr;
    c->pending_ = false;
  }
}

Physics2D::Physics2D() : impl_(std::make_unique<PhysicsInternal>()) {}
Physics2D::~Physics2D() = default;

Physics2D* Physics2D::Of(App& app) { return app.GetSubsystem<Physics2D>(); }

Vector2 Physics2D::gravity() const { return FromB2(impl_->world.GetGravity()); }
void Physics2D::SetGravity(Vector2 g) {
  impl_->world.SetGravity(ToB2(g));
  // Box2D does not apply gravity to sleeping bodies, so resting ones would ignore the new value.
  for (Rigidbody2D* rb : impl_->bodies) rb->WakeUp();
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) return;
  auto& m = impl_->layerMasks;
  if (ignore) {
    // Both rows change together, keeping the matrix symmetric: ignoring 3 and 5 clears bit 5 of
    // m[3] and bit 3 of m[5].
    m[a] &= ~(1u << b);
    m[b] &= ~(1u << a);
  } else {
    m[a] |= 1u << b;
    m[b] |= 1u << a;
  }
  impl_->RefilterAll();
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return !impl_->LayersCollide(a, b);
}

size_t Physics2D::contactCount() const { return impl_->pairs.size(); }
size_t Physics2D::boxContactCount() const {
  return static_cast<size_t>(impl_->world.GetContactCount()) + impl_->SeekerContactCount();
}
size_t Physics2D::bodyCount() const { return impl_->bodies.size(); }

void Physics2D::OnPhysics(App&, float step) {
  PhysicsInternal& w = *impl_;
  w.FlushPending();
  w.SyncBodiesFromTransforms();
  w.SyncColliders();  // may end contacts of colliders that switched trigger and solid
  w.FlushPending();
  w.PrepareBodiesForStep(step);
  // Must rise before the overlap tests: ManualOverlaps stamps pairs with it, and SweepStale takes
  // an older stamp as no longer overlapping there.
  ++w.stepCount;
  w.TestSeekers();  // where Box2D tests its sensor contacts: before it moves anything
  w.inStep = true;
  w.world.Step(step, 8, 3);
  w.inStep = false;
  w.FinishBodiesAfterStep(step);
  // Pairs also tested by hand are left undecided here, so ManualOverlaps has to stamp them before
  // SweepStale ends the rest. Handlers run last, once the pairs are settled.
  w.ProcessRecorded();
  w.ManualOverlaps();
  w.SweepStale();
  w.Deliver();
}

RaycastHit2D Physics2D::Linecast(Vector2 start, Vector2 end, int layerMask) {
  return impl_->Linecast(start, end, layerMask);
}

RaycastHit2D Physics2D::Linecast(App& app, Vector2 start, Vector2 end, int layerMask) {
  Physics2D* p = Of(app);
  return p ? p->Linecast(start, end, layerMask) : RaycastHit2D{};
}

namespace {

bool InMask(const Collider2D& c, int mask) { return (static_cast<unsigned>(mask) >> (c.gameObject().layer & 31)) & 1u; }

RaycastHit2D MakeHit(Collider2D& c, Vector2 point, Vector2 normal, float fraction, float length) {
  RaycastHit2D hit;
  hit.collider = &c;
  hit.gameObject = &c.gameObject();
  hit.rigidbody = c.attachedRigidbody();
  hit.point = point;
  hit.normal = normal;
  hit.fraction = fraction;
  hit.distance = fraction * length;
  return hit;
}

}  // namespace

// Each fixture and seeker carries its own copy of the layer mask, so a matrix change needs every
// filter rebuilt.
void PhysicsInternal::RefilterAll() {
  for (Collider2D* c : colliders) SeeFilter(*c);
}

RaycastHit2D PhysicsInternal::Linecast(Vector2 start, Vector2 end, int mask) {
  FlushPending();
  Vector2 d = end - start;
  float length = d.Magnitude();
  // Written as a negation so that a NaN length is refused too, and d / length below never divides
  // by zero.
  if (!(length > 1e-6f)) return {};

  // Box2D's ray cast skips shapes the segment starts in; those are the closest hit.
  struct Inside : b2QueryCallback {
    b2Vec2 p;
    int mask;
    Collider2D* found = nullptr;
    bool ReportFixture(b2Fixture* f) override {
      Collider2D* c = ColliderOf(f);
      if (!InMask(*c, mask) || !f->TestPoint(p)) return true;
      found = c;
      return false;
    }
  } inside;
  inside.p = ToB2(start);
  inside.mask = mask;
  b2AABB box;
  box.lowerBound = inside.p - b2Vec2(1e-4f, 1e-4f);
  box.upperBound = inside.p + b2Vec2(1e-4f, 1e-4f);
  world.QueryAABB(&inside, box);
  if (!inside.found) inside.found = SeekerAt(inside.p, mask);
  // No edge was crossed, so the normal points back along the segment: a cast from (0, 0) to (4, 0)
  // gives (-1, 0).
  if (inside.found) return MakeHit(*inside.found, start, -(d / length), 0, length);

  // Fixtures come in any order: clip to each hit so the last one kept is the closest.
  struct Ray : b2RayCastCallback {
    int mask;
    Collider2D* best = nullptr;
    b2Vec2 point, normal;
    float fraction = 1;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fr) override {
      Collider2D* c = ColliderOf(f);
      // Returning -1 tells Box2D to carry on as though this fixture were not there.
      if (!InMask(*c, mask)) return -1;
      if (!best || fr < fraction) {
        best = c;
        point = p;
        normal = n;
        fraction = fr;
      }
      return fr;
    }
  } ray;
  ray.mask = mask;
  world.RayCast(&ray, ToB2(start), ToB2(end));
  RaySeekers(ToB2(start), ToB2(end), mask, ray.best, ray.point, ray.normal, ray.fraction);
  if (!ray.best) return {};
  return MakeHit(*ray.best, FromB2(ray.point), FromB2(ray.normal), ray.fraction, length);
}

}  // namespace engine
