/*
 * Simulates and draws a particle effect. Each late update passes a time step to Simulate, which
 * emits through RunEmission and Spawn, then moves and retires particles in Age; Draw turns the
 * survivors into shapes. Live particles fill pool_ from 0 up to alive_, and the slots beyond are
 * free. emitting_ means new particles are still due, while playing_ stays true until the last live
 * one has gone.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/render/DrawList.h"

namespace engine {
namespace {

Affine2D WorldOf(const Transform& t) {
  Vector3 s = t.lossyScale();
  return Affine2D::TRS(t.position().xy(), t.rotation(), {s.x, s.y});
}

// Undoes m, so that Inverse(m) maps m's output back to its input. With scale 2 and tx 6, 2 becomes
// 10; the inverse has scale 0.5 and tx -3, and takes 10 back to 2. An object scaled to nothing has
// no inverse and gets a default transform instead of a division by nearly zero.
Affine2D Inverse(const Affine2D& m) {
  float det = m.a * m.d - m.b * m.c;
  if (std::fabs(det) < 1e-12f) return {};
  float ia = m.d / det, ib = -m.b / det, ic = -m.c / det, id = m.a / det;
  return {ia, ib, ic, id, -(ia * m.tx + ic * m.ty), -(ib * m.tx + id * m.ty)};
}

// Leaves out the translation, as velocities and gravity are directions and must not shift with the
// object's position.
Vector2 Linear(const Affine2D& m, Vector2 v) { return {m.a * v.x + m.c * v.y, m.b * v.x + m.d * v.y}; }

Vector2 Direction(float degrees) {
  float r = degrees * math::Deg2Rad;
  return {std::cos(r), std::sin(r)};
}

Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

constexpr Vector2 kHexagon[6] = {{1, 0}, {0.5f, 0.866f}, {-0.5f, 0.866f}, {-1, 0}, {-0.5f, -0.866f}, {0.5f, -0.866f}};

}  // namespace

void ParticleSystem::Configure(const ParticleSettings& s) {
  settings_ = s;
  // At least one slot is kept, so an empty pool_ elsewhere means that Configure has not run yet.
  // burstsFired_ is sized with the bursts below because RunEmission indexes both together.
  settings_.maxParticles = std::max(1, s.maxParticles);
  pool_.assign(static_cast<size_t>(settings_.maxParticles), Particle{});
  alive_ = 0;
  burstsFired_.assign(settings_.bursts.size(), 0);
  playing_ = emitting_ = false;
  if (settings_.playOnAwake && created() && isActiveAndEnabled()) Play();
}

void ParticleSystem::OnCreate() {
  random_.Seed(app().random().NextU64());
  if (pool_.empty()) Configure(settings_);
}

void ParticleSystem::OnEnable() {
  if (settings_.playOnAwake) Restart();
}

void ParticleSystem::OnDisable() { Stop(true); }

void ParticleSystem::OnLateUpdate() {
  const Time& t = app().time();
  Simulate(settings_.unscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

float ParticleSystem::QualityFactor() const {
  // Before creation there is no app to ask, so the effect runs at full rate.
  const Platform* p = created() ? app().GetSubsystem<Platform>() : nullptr;
  return p && p->qualityLevel() <= Platform::kLowQuality ? settings_.lowQualityFactor : 1.0f;
}

void ParticleSystem::Play() {
  // Does nothing while already emitting. After a Stop that left particles alive, playing_ is true
  // but emitting_ is not, so this starts the clock again and keeps those particles.
  if (playing_ && emitting_) return;
  if (pool_.empty()) Configure(settings_);
  playing_ = true;
  emitting_ = true;
  time_ = 0;
  emitCarry_ = 0;
  std::fill(burstsFired_.begin(), burstsFired_.end(), 0);
}

void ParticleSystem::Stop(bool clear) {
  emitting_ = false;
  playing_ = clear ? false : alive_ > 0;
  if (clear) Clear();
}

void ParticleSystem::Clear() { alive_ = 0; }

// Particles beyond the pool's size are dropped: with 98 of 100 alive, Emit(10) adds 2. Only
// playing_ is set, so a lone Emit shows its particles without starting the timed emission.
void ParticleSystem::Emit(int count) {
  const Affine2D world = created() ? WorldOf(transform()) : Affine2D{};
  for (int i = 0; i < count && alive_ < pool_.size(); ++i) Spawn(world);
  if (count > 0 && alive_ > 0) playing_ = true;
}

void ParticleSystem::Spawn(const Affine2D& world) {
  const ParticleSettings& s = settings_;
  Vector2 pos{}, dir{};
  switch (s.shape) {
    case EmitShape::Point:
      dir = Direction(random_.Range(0.0f, 360.0f));
      break;
    case EmitShape::Circle: {
      dir = Direction(random_.Range(0.0f, 360.0f));
      // The square root spreads particles evenly over the area: a draw of 0.25 gives half the
      // radius, and the inner half of a disc holds a quarter of its area.
      float r = s.fromEdge ? s.radius : s.radius * std::sqrt(random_.Value());
      pos = dir * r;
      break;
    }
    case EmitShape::Cone: {
      dir = Direction(s.direction + random_.Range(-s.angle, s.angle));
      Vector2 across = Direction(s.direction + 90);
      pos = across * random_.Range(-s.radius, s.radius);
      break;
    }
    case EmitShape::Box: {
      Vector2 local{random_.Range(-0.5f, 0.5f) * s.boxSize.x, random_.Range(-0.5f, 0.5f) * s.boxSize.y};
      // At the default direction of 90 the box is not turned; boxSize.y always lies along the
      // direction of travel.
      Affine2D turn = Affine2D::Rotate(s.direction - 90);
      pos = turn.Apply(local);
      dir = Direction(s.direction);
      break;
    }
  }
  Particle& p = pool_[alive_++];
  p.velocity = dir * random_.Range(s.speed.min, s.speed.max);
  p.position = pos;
  // World particles take the object's transform once, at birth, and no longer follow it; local
  // ones stay in the object's space and move with it.
  if (s.space == SimulationSpace::World) {
    p.position = world.Apply(pos);
    p.velocity = Linear(world, p.velocity);
  }
  p.age = 0;
  // The floor keeps life above zero, since Draw divides age by it.
  p.life = std::max(0.01f, random_.Range(s.lifetime.min, s.lifetime.max));
  p.size = random_.Range(s.size.min, s.size.max);
  p.rotation = random_.Range(s.rotation.min, s.rotation.max);
  p.spin = random_.Range(s.angularVelocity.min, s.angularVelocity.max);
  p.color = Color::Lerp(s.startColor, s.startColorAlt, random_.Value());
}

void ParticleSystem::RunEmission(float dt) {
  const ParticleSettings& s = settings_;
  time_ += dt;
  double t = time_ - s.startDelay;
  if (t < 0) return;
  float q = QualityFactor();
  // The fraction of a particle left over is carried to the next step. At 10 per second and 60
  // steps per second each step adds about 0.167, so one particle appears about every sixth step.
  emitCarry_ += s.rateOverTime * q * dt;
  int n = static_cast<int>(emitCarry_);
  emitCarry_ -= n;
  Emit(n);
  for (size_t b = 0; b < s.bursts.size(); ++b) {
    const ParticleBurst& burst = s.bursts[b];
    // A loop, so a long step catches up: with time 0, interval 0.1 and 3 cycles, a first step
    // reaching t = 0.25 fires the bursts due at 0, 0.1 and 0.2.
    while (burstsFired_[b] < burst.cycles && t >= burst.time + burstsFired_[b] * burst.interval) {
      ++burstsFired_[b];
      // At reduced quality a burst still gives at least one particle, where a count of 1 at factor
      // 0.25 would round to none.
      Emit(burst.count > 0 ? std::max(1, static_cast<int>(std::lround(burst.count * q))) : 0);
    }
  }
  if (t >= s.duration) {
    if (s.looping) {
      // Subtracting keeps the overshoot, so t = 1.02 with a duration of 1 goes on from 0.02. time_
      // still includes startDelay, so the delay is not repeated on each loop.
      time_ -= s.duration;
      std::fill(burstsFired_.begin(), burstsFired_.end(), 0);
    } else {
      emitting_ = false;
    }
  }
}

void ParticleSystem::Age(float dt) {
  const ParticleSettings& s = settings_;
  Vector2 gravity = s.gravity;
  if (s.space == SimulationSpace::Local && created()) {
    // Gravity pulls down in the world, whatever way the effect is turned.
    gravity = Linear(Inverse(WorldOf(transform())), gravity);
  }
  // With drag of 0 or more this stays above 0 and at most 1, so a long step slows a particle but
  // cannot reverse it, as 1 - drag * dt could. Drag 2 over 0.5 s halves the velocity.
  float damp = 1.0f / (1.0f + s.drag * dt);
  for (size_t i = 0; i < alive_;) {
    Particle& p = pool_[i];
    p.age += dt;
    if (p.age >= p.life) {
      p = pool_[--alive_];  // swap the last one in; order does not matter
      // The index stays put because the particle just swapped in has not been aged yet.
      continue;
    }
    p.velocity = (p.velocity + gravity * dt) * damp;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
    ++i;
  }
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  // Emission runs before ageing, so new particles already move by dt in the step that creates
  // them.
  if (playing_ && emitting_) RunEmission(dt);
  Age(dt);
  if (playing_ && !emitting_ && alive_ == 0) playing_ = false;
}

// Expects keys in rising time order and holds the end colours outside their range. With keys at
// 0.2 and 0.6, f = 0.3 gives k = 0.1 / 0.4 = 0.25, a quarter of the way to the second.
Color ParticleSystem::ColorAt(const Particle& p, float f) const {
  const auto& keys = settings_.colorOverLifetime;
  if (keys.empty()) return p.color;
  if (f <= keys.front().time) return Mul(p.color, keys.front().color);
  for (size_t i = 0; i + 1 < keys.size(); ++i)
    if (f < keys[i + 1].time) {
      float span = keys[i + 1].time - keys[i].time;
      float k = span > 0 ? (f - keys[i].time) / span : 1.0f;
      return Mul(p.color, Color::Lerp(keys[i].color, keys[i + 1].color, k));
    }
  return Mul(p.color, keys.back().color);
}

bool ParticleSystem::WorldBounds(Vector2& min, Vector2& max) const {
  min = {1e30f, 1e30f};  // none alive: a box nothing meets
  max = {-1e30f, -1e30f};
  const ParticleSettings& s = settings_;
  // Eased sizes may overshoot their ends a little; sparks trail behind along their velocity.
  const float grow = 1.5f * std::max({std::fabs(s.sizeStart), std::fabs(s.sizeEnd), 1.0f});
  const float trail = s.look == ParticleLook::Spark ? s.sparkLength : 0;
  for (size_t i = 0; i < alive_; ++i) {
    const Particle& p = pool_[i];
    const float r = p.size * grow + p.velocity.Magnitude() * trail;
    min = {std::min(min.x, p.position.x - r), std::min(min.y, p.position.y - r)};
    max = {std::max(max.x, p.position.x + r), std::max(max.y, p.position.y + r)};
  }
  // World particles already have world positions; the box of local ones still has to go through
  // the object's transform.
  if (alive_ == 0 || (s.space == SimulationSpace::World && created())) return true;
  const Vector2 lo = min, hi = max;
  LocalToWorldBounds(lo, hi, min, max);
  return true;
}

void ParticleSystem::Draw(DrawList& list) {
  if (alive_ == 0) return;
  const ParticleSettings& s = settings_;
  bool world = s.space == SimulationSpace::World && created();
  // Drawing happens in the object's space, so its transform is cancelled here for particles that
  // hold world positions.
  if (world) list.PushTransform(Inverse(WorldOf(transform())));
  list.PushTint(color);
  // Specks a few pixels across look the same as hexagons and cost half the triangles.
  const float pixels = list.pixelsPerUnit() * list.transform().UniformScale();
  for (size_t i = 0; i < alive_; ++i) {
    const Particle& p = pool_[i];
    float f = p.age / p.life;
    Color c = ColorAt(p, f);
    if (c.a <= 0.004f) continue;
    float size = p.size * math::Lerp(s.sizeStart, s.sizeEnd, Evaluate(s.sizeEase, f));
    if (size <= 0) continue;
    switch (s.look) {
      case ParticleLook::Circle:
        // The test is on the radius in pixels: size 0.2 at 25 pixels per unit gives 2.5 and draws
        // a hexagon.
        if (size * 0.5f * pixels < 3) {
          float r = size * 0.5f;
          Vector2 h[6];
          for (int k = 0; k < 6; ++k) h[k] = p.position + kHexagon[k] * r;
          list.FillConvex(h, c);
        } else {
          list.FillCircle(p.position, size * 0.5f, c);
        }
        break;
      case ParticleLook::Ring:
        list.StrokeCircle(p.position, size * 0.5f, size * 0.15f, c);
        break;
      case ParticleLook::Square: {
        Affine2D m = Affine2D::TRS(p.position, p.rotation, {size, size});
        Vector2 q[4] = {m.Apply({-0.5f, -0.5f}), m.Apply({0.5f, -0.5f}), m.Apply({0.5f, 0.5f}), m.Apply({-0.5f, 0.5f})};
        list.FillConvex(q, c);
        break;
      }
      case ParticleLook::Spark: {
        // The tail lies where the particle was sparkLength seconds ago at its present velocity:
        // speed 4 and 0.05 s give a streak 0.2 units long.
        Vector2 tail = p.position - p.velocity * s.sparkLength;
        list.StrokeLineTapered(tail, p.position, size * 0.2f, size, c);
        break;
      }
    }
  }
  list.PopTint();
  if (world) list.PopTransform();
}

}  // namespace engine
