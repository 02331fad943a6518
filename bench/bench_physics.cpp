// A fight-like scene stepped through our physics layer and, with identical bodies, through a
// bare b2World: N walking enemies with attack sensors on a floor, 30 flying projectiles and
// the hero with its ground sensor, attack range and body collider. Prints the median cost of
// one step for each N. Then a crowd as a busy fight piles it up, every enemy within 7 units of
// the hero, with the enemies' attack sensors meeting everything or filtered to the hero as the
// game filters them (`crowd enemies=N open_us= filtered_us= ratio=`). Run from a Release build.
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/core/App.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;

namespace {

constexpr float kStep = 0.02f;
constexpr int kProjectiles = 30;
// At 0.02 s a step, the warm-up covers 1 s of simulated time and the measured part 8 s.
constexpr int kWarmup = 50;
constexpr int kMeasured = 400;

// These are layer indexes, not masks; a mask is built from them with a shift, as in the enemy
// sensor's contactLayers.
constexpr int kEnemyLayer = 8, kSensorLayer = 2, kHeroLayer = 10;

// Both scenes read their sizes and starting positions from here, which is what keeps their bodies
// identical. A change to the arrangement belongs here, not in one scene.
struct Layout {
  int enemies;
  bool crowd = false;     // all within 7 units of the hero, walking to and fro
  bool filtered = false;  // sensors meet only the hero's layer and its sensors, never each other
  // The arena grows with the line of enemies, 32.5 for 30 of them and 85 for 100, so density stays
  // about level. A crowd keeps a fixed 12, so more enemies mean more overlaps.
  float halfWidth() const { return crowd ? 12 : enemies * 0.75f + 10; }
  // A crowd is spread evenly from -7 up to just short of 7; otherwise enemies stand 1.5 apart from
  // 3 units inside the left edge. Height 0.8 is half the 1.6 body, so the feet start on the floor
  // at y 0.
  Vector2 enemyStart(int i) const {
    if (crowd) return {-7 + 14.0f * static_cast<float>(i) / static_cast<float>(enemies), 0.8f};
    return {-halfWidth() + 3 + i * 1.5f, 0.8f};
  }
  Vector2 projectileStart(int i) const {
    return {-halfWidth() + 2 + (i * 2.3f), 0.6f + 0.1f * static_cast<float>(i % 7)};
  }
};

// Walking: a direct position write every step, turning at the arena's edges.
struct Walker {
  float dir = 1;
  // Advances 2 units a second, 0.04 per step, and turns 2 units before the arena's edge. The
  // direction persists between calls, so each enemy needs a Walker of its own. The height is
  // passed through, leaving it to the physics.
  Vector2 Next(Vector2 p, float halfWidth) {
    if (p.x > halfWidth - 2) dir = -1;
    if (p.x < -halfWidth + 2) dir = 1;
    return {p.x + dir * 2 * kStep, p.y};
  }
};

// Gives the sensors a handler for continuing overlaps. The bare world has no contact listener to
// match it.
struct SensorCounter : Component {
  int keeps = 0;
  void OnTriggerKeep(Collider2D&) override { ++keeps; }
};

// Works on its own copy, so the caller's order survives the sort. For an even count it takes the
// upper middle value, index 200 of 400, without averaging. The input must not be empty. A few slow
// steps barely move the result.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Returns the wall time of one call in microseconds.
template <class F>
double TimeStep(F&& step) {
  auto t0 = std::chrono::steady_clock::now();
  step();
  auto t1 = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::micro>(t1 - t0).count();
}

// ---- through our layer ----

struct OurScene {
  App app;
  // Must stay declared after app, since members are initialised in declaration order and this one
  // is created inside app.
  Physics2D& physics = app.AddSubsystem<Physics2D>();
  std::vector<GameObject*> enemies, projectiles;
  std::vector<Walker> walkers;
  Layout layout;

  explicit OurScene(Layout l) : layout(l) {
    // Solid enemy bodies overlap heavily in a crowd; these two rules stop them from colliding with
    // one another and with the hero's solid collider, leaving the sensor overlaps as the main
    // load.
    if (l.filtered) {
      physics.IgnoreLayerCollision(kEnemyLayer, kEnemyLayer);
      physics.IgnoreLayerCollision(kEnemyLayer, kHeroLayer);
    }
    Static("Floor", {0, -0.5f}, {2 * l.halfWidth(), 1});
    Static("WallL", {-l.halfWidth(), 2}, {0.5f, 4});
    Static("WallR", {l.halfWidth(), 2}, {0.5f, 4});
    for (int i = 0; i < l.enemies; ++i) Enemy(l.enemyStart(i));
    for (int i = 0; i < kProjectiles; ++i) Projectile(l.projectileStart(i), i % 2 ? 6.0f : -6.0f);
    Hero({0, 0.8f});
    // Walkers pair with enemies by index, so this comes after the enemies exist.
    walkers.resize(enemies.size());
  }
  void Static(const char* name, Vector2 at, Vector2 size) {
    GameObject* o = app.CreateObject(name);
    o->transform().SetPosition(at);
    o->AddComponent<BoxCollider2D>()->size = size;
  }
  static BoxCollider2D* Box(GameObject* o, Vector2 size, Vector2 offset, bool trigger) {
    auto* b = o->AddComponent<BoxCollider2D>();
    b->size = size;
    b->offset = offset;
    b->isTrigger = trigger;
    return b;
  }
  void Enemy(Vector2 at) {
    GameObject* e = app.CreateObject("Enemy");
    e->transform().SetPosition(at);
    e->layer = kEnemyLayer;
    e->AddComponent<Rigidbody2D>()->SetConstraints(RigidbodyConstraints2D::FreezeRotation);
    Box(e, {0.8f, 1.6f}, {}, false);
    // The attack area is a child object 0.9 ahead of the enemy; the bare scene expresses the same
    // thing as a second fixture offset by 0.9 on one body.
    GameObject* sensor = app.CreateObject("Sensor", &e->transform());
    sensor->layer = kSensorLayer;
    sensor->transform().SetLocalPosition({0.9f, 0});
    BoxCollider2D* area = Box(sensor, {1.0f, 1.4f}, {}, true);
    if (layout.filtered) {
      // The mask is bits 10 and 2, 1024 + 4 = 1028: the hero's solid collider and the sensor
      // layer. Enemy sensors sit on that sensor layer too, so the mask alone would let them meet;
      // the shared negative group rules those pairs out.
      area->contactLayers = (1 << kHeroLayer) | (1 << kSensorLayer);
      area->contactGroup = -1;
    }
    sensor->AddComponent<SensorCounter>();
    enemies.push_back(e);
  }
  void Projectile(Vector2 at, float speed) {
    GameObject* p = app.CreateObject("Projectile");
    p->transform().SetPosition(at);
    auto* rb = p->AddComponent<Rigidbody2D>();
    // Kinematic, so gravity does not pull it down and it holds its speed across the arena.
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    rb->SetVelocity({speed, 0});
    Box(p, {0.4f, 0.1f}, {}, true);
    projectiles.push_back(p);
  }
  void Hero(Vector2 at) {
    GameObject* h = app.CreateObject("Hero");
    h->transform().SetPosition(at);
    h->layer = kHeroLayer;
    h->AddComponent<Rigidbody2D>()->SetConstraints(RigidbodyConstraints2D::FreezeRotation);
    auto child = [&](const char* name, Vector2 local, Vector2 size, bool trigger) {
      GameObject* c = app.CreateObject(name, &h->transform());
      // Triggers go on the sensor layer and the solid foot on the hero layer, which is why a
      // filtered enemy sensor must accept both.
      c->layer = trigger ? kSensorLayer : kHeroLayer;
      c->transform().SetLocalPosition(local);
      Box(c, size, {}, trigger);
      c->AddComponent<SensorCounter>();
    };
    // The one solid part: centred 0.4 below the hero's 0.8 and 0.8 high, it reaches from the floor
    // to y 0.8. The other three are triggers.
    child("Foot", {0, -0.4f}, {0.5f, 0.8f}, false);
    child("Body", {0, 0.2f}, {0.6f, 1.2f}, true);
    child("Ground", {0, -0.8f}, {0.4f, 0.2f}, true);
    child("Range", {0.9f, 0}, {1.2f, 1.4f}, true);
  }
  void Move() {
    float hw = layout.halfWidth();
    for (size_t i = 0; i < enemies.size(); ++i) {
      Transform& t = enemies[i]->transform();
      t.SetPosition(walkers[i].Next(t.position().xy(), hw));
    }
    for (GameObject* p : projectiles) {
      Transform& t = p->transform();
      // A projectile past the edge reappears on the opposite side, pulled in by two percent: with
      // a half-width of 32.5, one at 32.6 goes to about -31.9. Its velocity is unchanged, so it
      // flies on across the arena.
      if (std::abs(t.position().x) > hw) t.SetPosition({-t.position().x * 0.98f, t.position().y});
    }
  }
  // The transform writes happen before the clock starts; the timing covers the physics layer's
  // whole step.
  double Step() {
    Move();
    return TimeStep([&] { physics.OnPhysics(app, kStep); });
  }
};

// ---- the same bodies in a bare b2World ----

struct RawScene {
  b2World world{b2Vec2(0, -9.81f)};
  std::vector<b2Body*> enemies, projectiles;
  std::vector<Walker> walkers;
  Layout layout;

  explicit RawScene(Layout l) : layout(l) {
    Static({0, -0.5f}, {2 * l.halfWidth(), 1});
    Static({-l.halfWidth(), 2}, {0.5f, 4});
    Static({l.halfWidth(), 2}, {0.5f, 4});
    for (int i = 0; i < l.enemies; ++i) {
      // One body carries both the solid box and the attack sensor, with the sizes and offset
      // OurScene.Enemy uses. Any change there has to be repeated here for the ratio to mean
      // anything.
      b2Body* b = Body(b2_dynamicBody, l.enemyStart(i), true);
      Fixture(b, {0.8f, 1.6f}, {}, false);
      Fixture(b, {1.0f, 1.4f}, {0.9f, 0}, true);
      Mass(b);
      enemies.push_back(b);
    }
    for (int i = 0; i < kProjectiles; ++i) {
      b2Body* b = Body(b2_kinematicBody, l.projectileStart(i), false);
      b->SetLinearVelocity({i % 2 ? 6.0f : -6.0f, 0});
      Fixture(b, {0.4f, 0.1f}, {}, true);
      projectiles.push_back(b);
    }
    b2Body* h = Body(b2_dynamicBody, {0, 0.8f}, true);
    Fixture(h, {0.5f, 0.8f}, {0, -0.4f}, false);
    Fixture(h, {0.6f, 1.2f}, {0, 0.2f}, true);
    Fixture(h, {0.4f, 0.2f}, {0, -0.8f}, true);
    Fixture(h, {1.2f, 1.4f}, {0.9f, 0}, true);
    Mass(h);
    walkers.resize(enemies.size());
  }
  b2Body* Body(b2BodyType type, Vector2 at, bool fixedRotation) {
    b2BodyDef def;
    def.type = type;
    def.position = {at.x, at.y};
    def.fixedRotation = fixedRotation;
    return world.CreateBody(&def);
  }
  void Static(Vector2 at, Vector2 size) { Fixture(Body(b2_staticBody, at, false), size, {}, false); }
  static void Fixture(b2Body* b, Vector2 size, Vector2 offset, bool sensor) {
    b2PolygonShape box;
    // SetAsBox takes half extents, hence the halving. The shape may live on the stack because
    // CreateFixture clones it.
    box.SetAsBox(size.x / 2, size.y / 2, {offset.x, offset.y}, 0);
    b2FixtureDef def;
    def.shape = &box;
    def.isSensor = sensor;
    def.density = 0;
    def.friction = 0.4f;
    b->CreateFixture(&def);
  }
  // Fixtures have zero density and add no mass, so it is set by hand: 1, centred on the body's
  // origin, so the sensors ahead do not shift the balance. The inertia has no effect on these
  // bodies, whose rotation is fixed.
  static void Mass(b2Body* b) {
    b2MassData md{1, b2Vec2_zero, 0.1f};
    b->SetMassData(&md);
  }
  double Step() {
    float hw = layout.halfWidth();
    return TimeStep([&] {
      // The same direct moves our layer applies: teleport and wake.
      for (size_t i = 0; i < enemies.size(); ++i) {
        b2Vec2 p = enemies[i]->GetPosition();
        Vector2 n = walkers[i].Next({p.x, p.y}, hw);
        enemies[i]->SetTransform({n.x, n.y}, 0);
        // SetTransform does not wake a sleeping body, so without this an enemy at rest could be
        // skipped by the solver.
        enemies[i]->SetAwake(true);
      }
      for (b2Body* b : projectiles) {
        b2Vec2 p = b->GetPosition();
        if (std::abs(p.x) > hw) b->SetTransform({-p.x * 0.98f, p.y}, 0);
      }
      // 8 velocity and 3 position iterations.
      world.Step(kStep, 8, 3);
    });
  }
};

// Works for either scene, needing just a Step() that returns microseconds. Warm-up results are
// thrown away, so settling contacts and first allocations stay out of the median.
template <class Scene>
double Measure(Scene& scene) {
  for (int i = 0; i < kWarmup; ++i) scene.Step();
  std::vector<double> samples;
  samples.reserve(kMeasured);
  for (int i = 0; i < kMeasured; ++i) samples.push_back(scene.Step());
  return Median(samples);
}

}  // namespace

int main() {
  for (int n : {30, 100, 1000}) {
    Layout layout{n};
    // The inner blocks destroy one scene before the next is built, so two worlds do not compete
    // for memory and cache.
    double ours, raw;
    {
      OurScene scene(layout);
      ours = Measure(scene);
    }
    {
      RawScene scene(layout);
      raw = Measure(scene);
    }
    // A ratio of 1 would mean the layer costs the same as bare Box2D; 2 means twice as much.
    std::printf("enemies=%d ours_us=%.1f raw_us=%.1f ratio=%.2f\n", n, ours, raw, ours / raw);
  }
  for (int n : {30, 100, 200}) {  // an open crowd of 300 takes a minute
    double open, filtered;
    {
      OurScene scene(Layout{n, true, false});
      open = Measure(scene);
    }
    {
      OurScene scene(Layout{n, true, true});
      filtered = Measure(scene);
    }
    // Here the ratio is open over filtered, so it tells how many times cheaper filtering makes a
    // step: 900 against 300 us prints 3.00.
    std::printf("crowd enemies=%d open_us=%.1f filtered_us=%.1f ratio=%.2f\n", n, open, filtered, open / filtered);
  }
  return 0;
}
