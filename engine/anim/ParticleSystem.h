#pragma once
#include <cstdint>
#include <vector>

#include "engine/anim/Easing.h"
#include "engine/core/Random.h"
#include "engine/render/Renderer.h"

namespace engine {

struct Affine2D;

enum class EmitShape { Point, Circle, Cone, Box };
enum class SimulationSpace { Local, World };
enum class ParticleLook { Circle, Square, Spark, Ring };

struct FloatRange {
  float min = 1, max = 1;
};

struct ParticleBurst {
  float time = 0;  // seconds into the cycle
  int count = 10;
  int cycles = 1;
  float interval = 0.1f;
};

struct GradientKey {
  float time;  // 0..1 of a particle's life
  Color color;
};

// Everything an effect is authored with.
struct ParticleSettings {
  float duration = 1;
  bool looping = true;
  float startDelay = 0;
  FloatRange lifetime{1, 1};
  FloatRange speed{2, 2};
  FloatRange size{0.2f, 0.2f};
  FloatRange rotation{0, 0};         // degrees
  FloatRange angularVelocity{0, 0};  // degrees per second
  Color startColor = Color::White();
  Color startColorAlt = Color::White();  // each particle picks between the two
  Vector2 gravity{0, 0};                 // units per second squared, in world space
  float drag = 0;                        // per second
  int maxParticles = 100;
  float rateOverTime = 10;  // particles per second while emitting
  std::vector<ParticleBurst> bursts;
  EmitShape shape = EmitShape::Point;
  float radius = 0.5f;  // circle, and the base of a cone
  float angle = 25;     // cone half-angle, degrees
  Vector2 boxSize{1, 1};
  float direction = 90;   // cone and box emit along this angle (90: up)
  bool fromEdge = false;  // circle: start on the rim
  SimulationSpace space = SimulationSpace::Local;
  std::vector<GradientKey> colorOverLifetime;  // multiplies the start colour; empty: none
  float sizeStart = 1, sizeEnd = 1;            // size over lifetime, as multipliers
  Ease sizeEase = Ease::Linear;
  ParticleLook look = ParticleLook::Circle;
  float sparkLength = 0.05f;  // sparks stretch along their velocity for this many seconds
  bool playOnAwake = true;    // plays each time the object is switched on
  bool unscaledTime = false;
  float lowQualityFactor = 0.5f;  // share of particles emitted at quality level 0
};

// A particle effect drawn in its object's space. Particles live in a fixed pool sized by
// maxParticles: emitting and dying never allocate.
class ParticleSystem : public Renderer {
 public:
  ParticleSystem() { sortingLayer = kLayerEffects; }

  // Takes new settings and starts afresh (playing at once when it plays on activation).
  void Configure(const ParticleSettings& s);
  const ParticleSettings& settings() const { return settings_; }

  void Play();
  void Stop(bool clear = false);  // stops emitting; live particles finish unless cleared
  void Clear();
  void Restart() {
    Stop(true);
    Play();
  }
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  int particleCount() const { return static_cast<int>(alive_); }
  // Position of a live particle, in its simulation space.
  Vector2 ParticlePosition(int i) const { return pool_[static_cast<size_t>(i)].position; }
  Vector2 ParticleVelocity(int i) const { return pool_[static_cast<size_t>(i)].velocity; }
  float QualityFactor() const;

  void Simulate(float dt);
  void Draw(DrawList& list) override;
  bool WorldBounds(Vector2& min, Vector2& max) const override;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnLateUpdate() override;

 private:
  struct Particle {
    Vector2 position, velocity;
    float age, life, size, rotation, spin;
    Color color;
  };
  void Spawn(const Affine2D& world);
  void RunEmission(float dt);
  void Age(float dt);
  Color ColorAt(const Particle& p, float f) const;

  ParticleSettings settings_;
  std::vector<Particle> pool_;
  size_t alive_ = 0;
  std::vector<int> burstsFired_;
  double time_ = 0;
  double emitCarry_ = 0;
  bool playing_ = false;
  bool emitting_ = false;
  Random random_;
};

}  // namespace engine
