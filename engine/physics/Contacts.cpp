// Contact bookkeeping: Box2D's begin/end reports (recorded during the step), our own overlap
// test for pairs Box2D never pairs (no dynamic body on either side), and delivery to
// components once the world is unlocked.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsInternal.h"

namespace engine {
namespace {

namespace hooks = physics_hooks;

// Only components whose class overrides the callback are called: the others' is empty.
template <class F>
void ForEachReceiver(Collider2D& self, unsigned hook, F&& f) {
  GameObject& owner = self.gameObject();
  if (!(owner.physicsHooks() & hook)) return;
  // Re-read the size each time: a handler may add components to its own object.
  const auto& comps = owner.components();
  for (size_t i = 0; i < comps.size(); ++i)
    if (Component* c = comps[i].get(); c->created() && (c->physicsHooks() & hook)) f(*c);
}

bool ListensToKeep(const Collider2D& c) { return c.gameObject().physicsHooks() & hooks::kTriggerKeep; }

Collision2D MakeCollision(Collider2D& self, Collider2D& other) {
  Collision2D col;
  col.collider = &other;
  col.gameObject = &other.gameObject();
  col.rigidbody = other.attachedRigidbody();
  col.otherCollider = &self;
  return col;
}

}  // namespace

uint64_t PhysicsInternal::Key(const Collider2D& a, const Collider2D& b) {
  uint64_t lo = std::min(a.id_, b.id_), hi = std::max(a.id_, b.id_);
  return (hi << 32) | lo;
}

ContactPair* PhysicsInternal::Find(uint64_t key) {
  auto it = pairIndex.find(key);
  return it == pairIndex.end() ? nullptr : &pairs[it->second];
}

ContactPair& PhysicsInternal::Insert(Collider2D& a, Collider2D& b, bool trigger) {
  ContactPair p;
  p.key = Key(a, b);
  p.a = &a;
  p.b = &b;
  p.trigger = trigger;
  pairIndex.emplace(p.key, static_cast<uint32_t>(pairs.size()));
  pairs.push_back(p);
  return pairs.back();
}

void PhysicsInternal::Erase(uint64_t key) {
  auto it = pairIndex.find(key);
  if (it == pairIndex.end()) return;
  uint32_t idx = it->second;
  pairIndex.erase(it);
  if (idx + 1 != pairs.size()) {
    pairs[idx] = pairs.back();
    pairIndex[pairs[idx].key] = idx;
  }
  pairs.pop_back();
}

// ---- Box2D callbacks: record, never touch the world ----

void PhysicsInternal::SeeFilter(Collider2D& c) {
  c.seenLayer_ = c.gameObject().layer & 31;
  c.seenLayers_ = c.contactLayers;
  c.seenGroup_ = c.contactGroup;
  if (c.fixture_) c.fixture_->SetFilterData(FilterOf(c));  // refilters its contacts too
  if (c.seeker_ >= 0) SeekerOf(c).filter = FilterOf(c);
}

// Box2D's filter fields are ours, since our filter replaces its own: category and mask bits
// hold the 32 layers the collider meets, groupIndex its layer and group. The test then never
// leaves the fixtures Box2D is already reading.
b2Filter PhysicsInternal::FilterOf(const Collider2D& c) const {
  uint32_t meets = layerMasks[c.seenLayer_] & static_cast<uint32_t>(c.contactLayers);
  int group = c.contactGroup < 0 && c.contactGroup >= kMinContactGroup ? -c.contactGroup : 0;
  b2Filter f;
  f.categoryBits = static_cast<uint16_t>(meets & 0xffffu);
  f.maskBits = static_cast<uint16_t>(meets >> 16);
  f.groupIndex = static_cast<int16_t>(c.seenLayer_ | (group << 5));
  return f;
}

bool PhysicsInternal::Meet(const b2Filter& fa, const b2Filter& fb) {
  int groupA = fa.groupIndex >> 5, groupB = fb.groupIndex >> 5;
  if (groupA != 0 && groupA == groupB) return false;
  uint32_t meetsA = fa.categoryBits | (static_cast<uint32_t>(fa.maskBits) << 16);
  uint32_t meetsB = fb.categoryBits | (static_cast<uint32_t>(fb.maskBits) << 16);
  return ((meetsA >> (fb.groupIndex & 31)) & 1u) && ((meetsB >> (fa.groupIndex & 31)) & 1u);
}

// Box2D asks before it makes a contact: a pair filtered out here never costs one.
bool PhysicsInternal::ShouldCollide(b2Fixture* a, b2Fixture* b) { return Meet(*a, *b); }

void PhysicsInternal::BeginContact(b2Contact* contact) {
  if (!inStep) return;  // outside the step we end pairs ourselves
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  ContactEvent e;
  e.begin = true;
  e.pair.a = ColliderOf(fa);
  e.pair.b = ColliderOf(fb);
  e.pair.key = Key(*e.pair.a, *e.pair.b);
  e.pair.trigger = fa->IsSensor() || fb->IsSensor();
  if (!e.pair.trigger) {
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    e.normal = FromB2(wm.normal);
    e.pointCount = std::min(2, contact->GetManifold()->pointCount);
    for (int i = 0; i < e.pointCount; ++i) e.points[static_cast<size_t>(i)] = FromB2(wm.points[i]);
    b2Vec2 at = e.pointCount > 0 ? wm.points[0] : fa->GetBody()->GetPosition();
    e.relVelocity =
        FromB2(fb->GetBody()->GetLinearVelocityFromWorldPoint(at) - fa->GetBody()->GetLinearVelocityFromWorldPoint(at));
  }
  recorded.push_back(e);
}

void PhysicsInternal::EndContact(b2Contact* contact) {
  if (!inStep) return;
  ContactEvent e;
  e.pair.a = ColliderOf(contact->GetFixtureA());
  e.pair.b = ColliderOf(contact->GetFixtureB());
  e.pair.key = Key(*e.pair.a, *e.pair.b);
  recorded.push_back(e);
}

// ---- after the step ----

void PhysicsInternal::EndNow(ContactPair& p) {
  ContactEvent e;
  e.pair = p;
  queue.push_back(e);
  Erase(p.key);
}

void PhysicsInternal::ProcessRecorded() {
  for (ContactEvent& e : recorded) {
    ContactPair* p = Find(e.pair.key);
    if (e.begin) {
      if (!p) {
        p = &Insert(*e.pair.a, *e.pair.b, e.pair.trigger);
        queue.push_back(e);
      }
      p->boxTouching = true;
    } else if (p) {
      p->boxTouching = false;
      // Pairs we also test ourselves, or whose body changed type, are settled by SweepStale.
      if (!p->manualListed && !p->revalidate) EndNow(*p);
    }
  }
  recorded.clear();
}

void PhysicsInternal::ManualOverlaps() {
  struct Query : b2QueryCallback {
    PhysicsInternal* w;
    Collider2D* self;
    b2Fixture* fixture;
    bool ReportFixture(b2Fixture* g) override {
      b2Body* other = g->GetBody();
      if (other == fixture->GetBody() || other->GetType() == b2_dynamicBody) return true;
      if (!fixture->IsSensor() && !g->IsSensor()) return true;
      Collider2D* c = ColliderOf(g);
      // Both sides run this query when both have bodies: test each pair once.
      if (c->attached_ && c->id_ < self->id_) return true;
      if (!Meet(*fixture, *g)) return true;
      if (!b2TestOverlap(fixture->GetShape(), 0, g->GetShape(), 0, fixture->GetBody()->GetTransform(),
                         other->GetTransform()))
        return true;
      uint64_t key = Key(*self, *c);
      ContactPair* p = w->Find(key);
      if (!p) {
        p = &w->Insert(*self, *c, true);
        ContactEvent e;
        e.begin = true;
        e.pair = *p;
        w->queue.push_back(e);
      }
      p->manualStamp = w->stepCount;
      if (!p->manualListed) {
        p->manualListed = true;
        w->manualKeys.push_back(key);
      }
      return true;
    }
  } q;
  q.w = this;
  for (Rigidbody2D* rb : bodies) {
    if (!rb->simulated_ || rb->body_->GetType() == b2_dynamicBody) continue;
    for (Collider2D* c : rb->attached_) {
      q.self = c;
      q.fixture = c->fixture_;
      world.QueryAABB(&q, c->fixture_->GetAABB(0));
    }
  }
}

void PhysicsInternal::SweepStale() {
  size_t keep = 0;
  for (uint64_t key : manualKeys) {
    ContactPair* p = Find(key);
    if (!p) continue;
    if (p->manualStamp == stepCount) {
      manualKeys[keep++] = key;
      continue;
    }
    p->manualListed = false;
    if (!p->boxTouching && !p->revalidate) EndNow(*p);
  }
  manualKeys.resize(keep);
  for (uint64_t key : revalidateKeys) {
    ContactPair* p = Find(key);
    if (!p) continue;
    p->revalidate = false;
    if (!p->boxTouching && p->manualStamp != stepCount) EndNow(*p);
  }
  revalidateKeys.clear();
}

void PhysicsInternal::RevalidatePairsOf(const Rigidbody2D& rb) {
  for (ContactPair& p : pairs) {
    if (p.a->attached_ != &rb && p.b->attached_ != &rb) continue;
    p.boxTouching = false;
    if (!p.revalidate) {
      p.revalidate = true;
      revalidateKeys.push_back(p.key);
    }
  }
}

void PhysicsInternal::TakePairsOf(const Collider2D& c, std::vector<ContactPair>& out) {
  // Downwards, so the pair swapped into a freed slot has already been looked at.
  for (size_t i = pairs.size(); i-- > 0;) {
    if (i >= pairs.size()) continue;
    ContactPair p = pairs[i];
    if (p.a != &c && p.b != &c) continue;
    out.push_back(p);
    Erase(p.key);
  }
}

// ---- delivery ----

void PhysicsInternal::Deliver() {
  for (size_t i = 0; i < queue.size(); ++i) {
    ContactEvent e = queue[i];
    if (!e.begin) {
      SendEnd(e.pair);
      continue;
    }
    ContactPair* p = Find(e.pair.key);
    if (!p || p->told) continue;  // ended by a handler before its begin came up
    p->told = 1;
    SendBegin(e);
  }
  queue.clear();

  // Keeps only for pairs where a side listens: most overlaps have nobody to tell.
  keepKeys.clear();
  for (const ContactPair& p : pairs)
    if (p.trigger && p.told == 3 && (ListensToKeep(*p.a) || ListensToKeep(*p.b))) keepKeys.push_back(p.key);
  for (uint64_t key : keepKeys)
    if (ContactPair* p = Find(key); p && p->told == 3) SendKeep(*p);
}

void PhysicsInternal::SendBegin(const ContactEvent& e) {
  Collider2D& a = *e.pair.a;
  Collider2D& b = *e.pair.b;
  // b is told only if a's handlers left the pair alive; an end then goes to a alone.
  auto tellB = [&] {
    ContactPair* p = Find(e.pair.key);
    if (p) p->told |= 2;
    return p != nullptr;
  };
  if (e.pair.trigger) {
    ForEachReceiver(a, hooks::kTriggerBegin, [&](Component& c) { c.OnTriggerBegin(b); });
    if (tellB()) ForEachReceiver(b, hooks::kTriggerBegin, [&](Component& c) { c.OnTriggerBegin(a); });
    return;
  }
  Collision2D ca = MakeCollision(a, b), cb = MakeCollision(b, a);
  ca.pointCount = cb.pointCount = e.pointCount;
  ca.points = cb.points = e.points;
  ca.normal = -e.normal;  // Box2D's normal points from a to b
  cb.normal = e.normal;
  ca.relativeVelocity = e.relVelocity;
  cb.relativeVelocity = -e.relVelocity;
  ForEachReceiver(a, hooks::kCollisionBegin, [&](Component& c) { c.OnCollisionBegin(ca); });
  if (tellB()) ForEachReceiver(b, hooks::kCollisionBegin, [&](Component& c) { c.OnCollisionBegin(cb); });
}

void PhysicsInternal::SendEnd(const ContactPair& p) {
  Collider2D& a = *p.a;
  Collider2D& b = *p.b;
  bool toA = p.told & 1, toB = p.told & 2;
  if (p.trigger) {
    if (toA) ForEachReceiver(a, hooks::kTriggerEnd, [&](Component& c) { c.OnTriggerEnd(b); });
    if (toB) ForEachReceiver(b, hooks::kTriggerEnd, [&](Component& c) { c.OnTriggerEnd(a); });
    return;
  }
  Collision2D ca = MakeCollision(a, b), cb = MakeCollision(b, a);
  if (toA) ForEachReceiver(a, hooks::kCollisionEnd, [&](Component& c) { c.OnCollisionEnd(ca); });
  if (toB) ForEachReceiver(b, hooks::kCollisionEnd, [&](Component& c) { c.OnCollisionEnd(cb); });
}

void PhysicsInternal::SendEnds(const std::vector<ContactPair>& ended) {
  for (const ContactPair& p : ended) SendEnd(p);
}

void PhysicsInternal::SendKeep(const ContactPair& p) {
  Collider2D& a = *p.a;
  Collider2D& b = *p.b;
  uint64_t key = p.key;  // p lives in the table, which handlers may reshuffle
  ForEachReceiver(a, hooks::kTriggerKeep, [&](Component& c) { c.OnTriggerKeep(b); });
  if (Find(key)) ForEachReceiver(b, hooks::kTriggerKeep, [&](Component& c) { c.OnTriggerKeep(a); });
}

}  // namespace engine
