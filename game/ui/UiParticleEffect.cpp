/*
 * Runs an engine particle system from the component's enable, update and draw calls, and builds
 * the settings of four effects. The builders only fill in a value and return it; it takes effect
 * once passed to Configure. OnUpdate then advances the simulation and DrawGraphic draws it.
 */
#include "game/ui/UiParticleEffect.h"

#include "engine/core/App.h"
#include "engine/ui/Palette.h"

namespace inkblade {

namespace P = engine::ui::Palette;
using engine::Color;

void UiParticleEffect::OnEnable() {
  // With playOnAwake off, enabling starts nothing and the effect waits for Play or Restart.
  if (system_.settings().playOnAwake) system_.Restart();
}

void UiParticleEffect::OnUpdate() { system_.Simulate(app().time().unscaledDeltaTime); }

void UiParticleEffect::DrawGraphic(engine::DrawList& list, const engine::Rect&) {
  // The push needs its matching pop, or this graphic's colour would carry on into whatever the
  // list draws next.
  list.PushTint(color);
  system_.Draw(list);
  list.PopTint();
}

engine::ParticleSettings FireworkBurst(Color a, Color b, float delay) {
  engine::ParticleSettings s;
  s.duration = 1.6f;
  s.looping = true;
  s.startDelay = delay;
  s.lifetime = {0.8f, 1.3f};
  s.speed = {260, 520};
  s.size = {10, 18};
  s.startColor = a;
  s.startColorAlt = b;
  s.gravity = {0, -420};
  s.drag = 1.2f;
  s.maxParticles = 90;
  s.rateOverTime = 0;
  // The only source of sparks, as the rate is 0. They live at most 1.3 s of the 1.6 s loop, so one
  // burst is gone before the next.
  s.bursts = {{0, 60, 1, 0}};
  s.shape = engine::EmitShape::Point;
  s.look = engine::ParticleLook::Spark;
  s.sparkLength = 0.06f;
  s.colorOverLifetime = {{0, Color::White()}, {0.7f, Color::White()}, {1, Color::Rgb(0xffffff, 0)}};
  s.sizeStart = 1;
  s.sizeEnd = 0.4f;
  return s;
}

engine::ParticleSettings ConfettiRain(float width) {
  engine::ParticleSettings s;
  s.duration = 1;
  s.looping = true;
  s.lifetime = {2.4f, 3.4f};
  s.speed = {120, 260};
  s.size = {16, 26};
  s.rotation = {0, 360};
  s.angularVelocity = {-360, 360};
  s.startColor = P::Gold;
  s.startColorAlt = P::Red;
  s.gravity = {0, -160};
  s.drag = 0.6f;
  s.maxParticles = 160;
  // At the middle lifetime of 2.9 s, 55 * 2.9 keeps about 160 pieces alive, right at the cap.
  s.rateOverTime = 55;
  s.shape = engine::EmitShape::Box;
  s.boxSize = {width, 10};
  s.direction = -90;
  s.look = engine::ParticleLook::Square;
  s.colorOverLifetime = {{0, Color::White()}, {0.85f, Color::White()}, {1, Color::Rgb(0xffffff, 0)}};
  return s;
}

engine::ParticleSettings CoinShower() {
  engine::ParticleSettings s;
  s.duration = 3;
  s.looping = false;
  s.lifetime = {0.7f, 1.1f};
  s.speed = {380, 700};
  s.size = {26, 38};
  s.startColor = P::Gold;
  s.startColorAlt = Color::Rgb(0xffe48a);
  s.gravity = {0, -1300};
  s.maxParticles = 40;
  s.rateOverTime = 0;
  // 24 + 12 = 36 coins fit under the cap of 40.
  s.bursts = {{0, 24, 1, 0}, {0.25f, 12, 1, 0}};
  s.shape = engine::EmitShape::Cone;
  s.direction = 90;
  s.angle = 40;
  s.radius = 30;
  s.colorOverLifetime = {{0, Color::White()}, {0.8f, Color::White()}, {1, Color::Rgb(0xffffff, 0)}};
  return s;
}

engine::ParticleSettings UpgradeSparkle() {
  engine::ParticleSettings s;
  s.duration = 1.2f;
  s.looping = false;
  s.lifetime = {0.7f, 1.2f};
  s.speed = {90, 260};
  s.size = {12, 22};
  s.startColor = P::Green;
  s.startColorAlt = P::Gold;
  s.gravity = {0, 260};
  s.maxParticles = 80;
  s.rateOverTime = 40;
  // 30 at once plus 40 * 1.2 = 48 over the run makes 78, just within the cap of 80.
  s.bursts = {{0, 30, 1, 0}};
  s.shape = engine::EmitShape::Circle;
  s.radius = 110;
  s.fromEdge = true;
  s.look = engine::ParticleLook::Spark;
  s.sparkLength = 0.08f;
  s.colorOverLifetime = {{0, Color::White()}, {1, Color::Rgb(0xffffff, 0)}};
  return s;
}

}  // namespace inkblade
