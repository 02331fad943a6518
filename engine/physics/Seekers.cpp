// Seekers: triggers in a negative contact group on dynamic bodies, kept in a tree of their own.
// A crowd's attack ranges and pick-up circles never meet one another, yet in Box2D's broad
// phase every one of them is paired with every neighbour it overlaps, and the pairs are only
// thrown away by the filter. Here only colliders on a layer some seeker looks for query the
// seekers' tree, so the cost follows what can meet, not how tightly the crowd is packed.
// They are tested where Box2D tests its sensor contacts: at the start of the step, with the
// poses the step starts from, a pair of sleeping bodies keeping its state.
#include <algorithm>
#include <type_traits>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsInternal.h"

namespace engine {
namespace {

uint32_t MeetsOf(const b2Filter& f) { return f.categoryBits | (static_cast<uint32_t>(f.maskBits) << 16); }
int LayerOf(const b2Filter& f) { return f.groupIndex & 31; }
int GroupOf(const b2Filter& f) { return f.groupIndex >> 5; }
bool Active(const b2Body& b) { return b.IsAwake() && b.GetType() != b2_staticBody; }
bool InLayerMask(const Collider2D& c, int mask) {
  return (static_cast<unsigned>(mask) >> (c.gameObject().layer & 31)) & 1u;
}

// Queries a tree of seekers, calling f(seeker collider) for each proxy overlapping a box.
template <class F>
struct TreeQuery {
  const b2DynamicTree* tree;
  F* f;
  bool QueryCallback(int32 proxy) {
    (*f)(*static_cast<Collider2D*>(tree->GetUserData(proxy)));
    return true;
  }
};

template <class F>
void QueryTree(const b2DynamicTree& tree, const b2AABB& box, F&& f) {
  TreeQuery<std::remove_reference_t<F>> q{&tree, &f};
  tree.Query(&q, box);
}

}  // namespace

b2AABB Seeker::Bounds() const {
  b2AABB out;
  shape().ComputeAABB(&out, body->GetTransform(), 0);
  return out;
}

bool PhysicsInternal::WantsSeeker(const Collider2D& c, const Rigidbody2D* rb) {
  return c.isTrigger && c.contactGroup < 0 && c.contactGroup >= kMinContactGroup && rb && rb->body_ &&
         rb->body_->GetType() == b2_dynamicBody;
}

void PhysicsInternal::AttachSeeker(Collider2D& c, Rigidbody2D& rb) {
  Seeker s;
  s.collider = &c;
  s.body = rb.body_;
  s.isBox = c.shape_ == Collider2D::Shape::Box;
  UpdateShape(c, s.shape());
  s.filter = FilterOf(c);
  s.proxy = seekerTree.CreateProxy(s.Bounds(), &c);
  c.seeker_ = static_cast<int>(seekers.size());
  seekers.push_back(s);
  // A new fixture would make Box2D look for new pairs at the start of the next step; keep that.
  rb.body_->SetTransform(rb.body_->GetPosition(), rb.body_->GetAngle());
}

void PhysicsInternal::DetachSeeker(Collider2D& c) {
  const size_t slot = static_cast<size_t>(c.seeker_);
  seekerTree.DestroyProxy(seekers[slot].proxy);
  seekers[slot] = seekers.back();
  seekers[slot].collider->seeker_ = static_cast<int>(slot);
  seekers.pop_back();
  c.seeker_ = -1;
}

// A body's type or a collider's group changed: move the shape between Box2D and the seekers'
// tree without ending its pairs, as Box2D keeps them across a type change (see ChangeBodyType).
void PhysicsInternal::RehomeIfNeeded(Collider2D& c) {
  if (!Live(c) || c.ownBody_ || !c.attached_) return;
  const bool want = WantsSeeker(c, c.attached_);
  if (want == (c.seeker_ >= 0)) return;
  Rigidbody2D& rb = *c.attached_;
  if (want) {
    rb.body_->DestroyFixture(c.fixture_);
    c.fixture_ = nullptr;
    AttachSeeker(c, rb);
    for (const ContactPair& p : pairs)
      if ((p.a == &c || p.b == &c) && p.boxTouching) seekerKeys.push_back(p.key);
  } else {
    DetachSeeker(c);
    c.fixture_ = MakeFixture(c, *rb.body_);
    // Box2D begins them again if they still touch; the rest end after the next step.
    for (ContactPair& p : pairs) {
      if (p.a != &c && p.b != &c) continue;
      p.boxTouching = false;
      if (!p.revalidate) {
        p.revalidate = true;
        revalidateKeys.push_back(p.key);
      }
    }
  }
  ApplyMass(rb);
}

void PhysicsInternal::MoveSeekerProxies() {
  for (Seeker& s : seekers) {
    if (!s.body->IsEnabled()) continue;
    s.bounds = s.Bounds();
    seekerTree.MoveProxy(s.proxy, s.bounds, b2Vec2_zero);
  }
}

// Calls f(seeker, other collider, its filter, shape, body, bounds) for every pair whose bounds overlap
// and that could meet: colliders on a layer some seeker looks for against the seekers' tree,
// and seekers against seekers of other groups when any could meet those.
template <class F>
void PhysicsInternal::ForEachSeekerCandidate(F&& f) {
  if (seekers.empty()) return;
  uint32_t wanted = 0;
  auto& groups = seekerGroups;
  groups.clear();
  for (const Seeker& s : seekers) {
    wanted |= MeetsOf(s.filter);
    const int group = GroupOf(s.filter);
    auto g = std::find_if(groups.begin(), groups.end(), [&](const auto& e) { return e.first == group; });
    if (g == groups.end()) g = groups.insert(g, {group, 0u});
    g->second |= 1u << LayerOf(s.filter);
  }
  for (Collider2D* c : colliders) {
    b2Fixture* fix = c->fixture_;
    if (!fix || !((wanted >> (c->seenLayer_ & 31)) & 1u) || !fix->GetBody()->IsEnabled()) continue;
    QueryTree(seekerTree, fix->GetAABB(0), [&](Collider2D& seeker) {
      Seeker& s = SeekerOf(seeker);
      if (s.body->IsEnabled() && s.body != fix->GetBody())
        f(s, *c, fix->GetFilterData(), *fix->GetShape(), *fix->GetBody(), fix->GetAABB(0));
    });
  }
  if (groups.size() < 2) return;
  for (Seeker& s : seekers) {
    uint32_t others = 0;
    for (auto& [group, layers] : groups) others |= group == GroupOf(s.filter) ? 0u : layers;
    if (!(MeetsOf(s.filter) & others) || !s.body->IsEnabled()) continue;
    // Both sides of a pair that can meet get here: take it from the one with the lower id.
    QueryTree(seekerTree, s.Bounds(), [&](Collider2D& other) {
      Seeker& o = SeekerOf(other);
      if (other.id_ > s.collider->id_ && o.body->IsEnabled() && o.body != s.body)
        f(s, other, o.filter, o.shape(), *o.body, o.Bounds());
    });
  }
}

void PhysicsInternal::TestSeekers() {
  MoveSeekerProxies();
  std::vector<uint64_t>& touching = seekerTouching;
  touching.clear();
  ForEachSeekerCandidate([&](Seeker& s, Collider2D& other, const b2Filter& filter, const b2Shape& shape, b2Body& body,
                             const b2AABB& bounds) {
    if (!Meet(s.filter, filter)) return;
    const bool active = Active(*s.body) || Active(body);
    if (active && !b2TestOverlap(s.bounds, bounds)) return;  // apart: not touching, nothing to look up
    const uint64_t key = Key(*s.collider, other);
    const ContactPair* p = Find(key);
    const bool was = p && p->boxTouching;
    const bool now =
        active ? b2TestOverlap(&shape, 0, &s.shape(), 0, body.GetTransform(), s.body->GetTransform()) : was;
    if (!now) return;
    touching.push_back(key);
    if (was) return;
    ContactEvent e;
    e.begin = true;
    e.pair.a = &other;
    e.pair.b = s.collider;
    e.pair.key = key;
    e.pair.trigger = true;
    recorded.push_back(e);
  });
  std::sort(touching.begin(), touching.end());
  for (uint64_t key : seekerKeys) {
    const ContactPair* p = Find(key);
    if (!p || !p->boxTouching || std::binary_search(touching.begin(), touching.end(), key)) continue;
    ContactEvent e;
    e.pair = *p;
    recorded.push_back(e);
  }
  std::swap(seekerKeys, touching);
}

size_t PhysicsInternal::SeekerContactCount() {
  MoveSeekerProxies();
  size_t n = 0;
  ForEachSeekerCandidate([&](Seeker& s, Collider2D&, const b2Filter& filter, const b2Shape&, b2Body&, const b2AABB&) {
    n += Meet(s.filter, filter);
  });
  return n;
}

void PhysicsInternal::WakeSeekersIn(const b2AABB& box) {
  // A body switched off has no place in the broad phase, so nothing there wakes it.
  QueryTree(seekerTree, box, [&](Collider2D& c) {
    if (b2Body* b = SeekerOf(c).body; b->IsEnabled()) b->SetAwake(true);
  });
}

float PhysicsInternal::SeekerArea(const Rigidbody2D& rb, float& inertia) const {
  float area = 0;
  for (const Collider2D* c : rb.attached_) {
    if (c->seeker_ < 0) continue;
    b2MassData md;
    seekers[static_cast<size_t>(c->seeker_)].shape().ComputeMass(&md, 1.0f);
    area += md.mass;
    inertia += md.I;
  }
  return area;
}

Collider2D* PhysicsInternal::SeekerAt(b2Vec2 p, int mask) {
  Collider2D* found = nullptr;
  const b2AABB box{p - b2Vec2(1e-4f, 1e-4f), p + b2Vec2(1e-4f, 1e-4f)};
  QueryTree(seekerTree, box, [&](Collider2D& c) {
    const Seeker& s = SeekerOf(c);
    if (!found && InLayerMask(c, mask) && s.body->IsEnabled() && s.shape().TestPoint(s.body->GetTransform(), p))
      found = &c;
  });
  return found;
}

void PhysicsInternal::RaySeekers(b2Vec2 from, b2Vec2 to, int mask, Collider2D*& best, b2Vec2& point, b2Vec2& normal,
                                 float& fraction) {
  struct Ray {
    PhysicsInternal* w;
    int mask;
    Collider2D** best;
    b2Vec2 *point, *normal;
    float* fraction;
    float RayCastCallback(const b2RayCastInput& in, int32 proxy) {
      auto& c = *static_cast<Collider2D*>(w->seekerTree.GetUserData(proxy));
      const Seeker& s = w->SeekerOf(c);
      b2RayCastOutput out;
      if (!InLayerMask(c, mask) || !s.body->IsEnabled() || !s.shape().RayCast(&out, in, s.body->GetTransform(), 0))
        return in.maxFraction;
      if (!*best || out.fraction < *fraction) {
        *best = &c;
        *point = in.p1 + out.fraction * (in.p2 - in.p1);
        *normal = out.normal;
        *fraction = out.fraction;
      }
      return out.fraction;
    }
  } ray{this, mask, &best, &point, &normal, &fraction};
  b2RayCastInput in{from, to, best ? fraction : 1.0f};
  seekerTree.RayCast(&ray, in);
}

}  // namespace engine
