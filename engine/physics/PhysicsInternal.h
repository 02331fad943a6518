#pragma once
// Private to engine/physics sources: the only header here that includes Box2D.
#include <box2d/box2d.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

// One overlapping pair, tracked from the first step it touches until it ends.
struct ContactPair {
  uint64_t key = 0;
  Collider2D* a = nullptr;
  Collider2D* b = nullptr;
  bool trigger = false;
  uint8_t told = 0;          // sides that got the begin (1: a, 2: b); only they get the end
  bool boxTouching = false;  // Box2D reports it touching
  bool manualListed = false;
  bool revalidate = false;   // a body changed type: keep only if seen again this step
  uint32_t manualStamp = 0;  // step of our own overlap test that last saw it
};

// A contact change waiting to be delivered after the step.
struct ContactEvent {
  ContactPair pair;  // a copy: ended pairs are gone from the table
  bool begin = false;
  Vector2 normal;  // from a to b
  std::array<Vector2, 2> points{};
  int pointCount = 0;
  Vector2 relVelocity;  // b's velocity minus a's
};

// A trigger in a negative contact group on a dynamic body: it never meets the rest of its
// group, and a crowd of them (attack ranges, pick-up circles) would fill Box2D's broad phase
// with pairs it only throws away. It lives in a tree of its own instead of as a fixture, and
// only colliders on the layers seekers look for are tested against that tree, before each
// step, as Box2D tests its sensor contacts (Seekers.cpp).
struct Seeker {
  Collider2D* collider = nullptr;
  b2Body* body = nullptr;  // the attached body's
  bool isBox = true;
  b2PolygonShape box;
  b2CircleShape circle;
  b2Filter filter;
  int proxy = -1;
  b2AABB bounds{};  // as of the last test
  b2Shape& shape() { return isBox ? static_cast<b2Shape&>(box) : static_cast<b2Shape&>(circle); }
  const b2Shape& shape() const {
    return isBox ? static_cast<const b2Shape&>(box) : static_cast<const b2Shape&>(circle);
  }
  b2AABB Bounds() const;
};

struct PhysicsInternal : b2ContactListener, b2ContactFilter {
  PhysicsInternal();
  ~PhysicsInternal() override;

  b2World world;
  std::vector<Rigidbody2D*> bodies;
  std::vector<Collider2D*> colliders;
  std::vector<Collider2D*> pending;
  uint32_t layerMasks[32];
  unsigned nextId = 0;
  uint32_t stepCount = 0;
  bool inStep = false;

  std::vector<ContactPair> pairs;
  std::unordered_map<uint64_t, uint32_t> pairIndex;
  std::vector<ContactEvent> recorded;  // filled by Box2D's callbacks during Step
  std::vector<ContactEvent> queue;     // to deliver after the step
  std::vector<uint64_t> manualKeys;
  std::vector<uint64_t> revalidateKeys;
  std::vector<uint64_t> keepKeys;
  std::vector<Seeker> seekers;
  b2DynamicTree seekerTree;
  std::vector<uint64_t> seekerKeys;                    // pairs with a seeker that touched at the last test
  std::vector<uint64_t> seekerTouching;                // the test's working lists, kept
  std::vector<std::pair<int, uint32_t>> seekerGroups;  // to spare allocations every step

  static PhysicsInternal& Of(Physics2D& p) { return *p.impl_; }
  static Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

  // Box2D callbacks: record only.
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  bool LayersCollide(int a, int b) const { return (layerMasks[a & 31] >> (b & 31)) & 1u; }
  static constexpr int kMinContactGroup = -1023;  // the groups that fit in a fixture's filter
  static bool Meet(const b2Filter& a, const b2Filter& b);
  static bool Meet(const b2Fixture& a, const b2Fixture& b) { return Meet(a.GetFilterData(), b.GetFilterData()); }
  void SeeFilter(Collider2D& c);  // takes up the collider's layer and contact filter
  b2Filter FilterOf(const Collider2D& c) const;

  // Bodies (Bodies.cpp).
  void AddBody(Rigidbody2D& rb);
  void RemoveBody(Rigidbody2D& rb);
  void ApplyBodySettings(Rigidbody2D& rb);
  void ApplyMass(Rigidbody2D& rb);
  void ChangeBodyType(Rigidbody2D& rb);
  void SetSimulated(Rigidbody2D& rb, bool on);
  static b2BodyType B2Type(const Rigidbody2D& rb);
  void SyncBodiesFromTransforms();
  void PrepareBodiesForStep(float step);
  void FinishBodiesAfterStep(float step);

  // Colliders (Bodies.cpp).
  void AddCollider(Collider2D& c);
  void RemoveCollider(Collider2D& c);
  void Attach(Collider2D& c);
  void Detach(Collider2D& c, bool toPending, std::vector<ContactPair>& ended);
  void FlushPending();
  void SyncColliders();
  void UpdateShape(Collider2D& c, b2Shape& shape) const;
  b2Fixture* MakeFixture(Collider2D& c, b2Body& body);
  static unsigned RelativeVersion(const Collider2D& c);
  void WakeOverlapping(Collider2D& c);
  static Rigidbody2D* FindBody(const Collider2D& c);

  // Contacts (Contacts.cpp).
  static uint64_t Key(const Collider2D& a, const Collider2D& b);
  ContactPair* Find(uint64_t key);
  ContactPair& Insert(Collider2D& a, Collider2D& b, bool trigger);
  void Erase(uint64_t key);
  void ProcessRecorded();
  void ManualOverlaps();
  void SweepStale();
  void Deliver();
  void TakePairsOf(const Collider2D& c, std::vector<ContactPair>& out);
  void EndNow(ContactPair& p);
  void SendEnds(const std::vector<ContactPair>& ended);
  void RevalidatePairsOf(const Rigidbody2D& rb);
  void SendBegin(const ContactEvent& e);
  void SendEnd(const ContactPair& p);
  void SendKeep(const ContactPair& p);

  // Seekers (Seekers.cpp).
  static bool Live(const Collider2D& c) { return c.fixture_ || c.seeker_ >= 0; }
  static bool WantsSeeker(const Collider2D& c, const Rigidbody2D* rb);
  void AttachSeeker(Collider2D& c, Rigidbody2D& rb);
  void DetachSeeker(Collider2D& c);
  void RehomeIfNeeded(Collider2D& c);
  Seeker& SeekerOf(const Collider2D& c) { return seekers[static_cast<size_t>(c.seeker_)]; }
  b2Body* BodyOf(const Collider2D& c) { return c.fixture_ ? c.fixture_->GetBody() : SeekerOf(c).body; }
  b2AABB BoundsOf(const Collider2D& c) { return c.fixture_ ? c.fixture_->GetAABB(0) : SeekerOf(c).Bounds(); }
  void MoveSeekerProxies();
  template <class F>
  void ForEachSeekerCandidate(F&& f);
  void TestSeekers();
  size_t SeekerContactCount();
  void WakeSeekersIn(const b2AABB& box);
  float SeekerArea(const Rigidbody2D& rb, float& inertia) const;
  Collider2D* SeekerAt(b2Vec2 p, int mask);
  // Clips a line cast's best hit so far (best, point, normal, fraction) to the seekers it crosses.
  void RaySeekers(b2Vec2 from, b2Vec2 to, int mask, Collider2D*& best, b2Vec2& point, b2Vec2& normal, float& fraction);

  RaycastHit2D Linecast(Vector2 start, Vector2 end, int mask);
  void RefilterAll();

  template <class T>
  static void SwapRemove(std::vector<T*>& list, T* item) {
    size_t slot = item->slot_;
    if (slot < list.size() && list[slot] == item) {
      list[slot] = list.back();
      list[slot]->slot_ = slot;
      list.pop_back();
    }
  }
};

}  // namespace engine
