#pragma once
#include "engine/anim/ParticleSystem.h"
#include "engine/ui/Graphic.h"

namespace inkblade {

// A particle effect laid out in the HUD (fireworks, confetti, coin and upgrade bursts): the
// engine's particle simulation in canvas units, drawn by the canvas at its place in the UI, on
// real time so it keeps playing over a paused game. Plays from the start each time its object
// is switched on.
class UiParticleEffect : public engine::Graphic {
 public:
  UiParticleEffect() { raycastTarget = false; }

  void Configure(const engine::ParticleSettings& settings) { system_.Configure(settings); }
  void Play() { system_.Play(); }
  void Stop(bool clear = false) { system_.Stop(clear); }
  void Restart() { system_.Restart(); }
  bool isPlaying() const { return system_.isPlaying(); }
  int particleCount() const { return system_.particleCount(); }

  void OnEnable() override;
  void OnDisable() override { system_.Stop(true); }
  void OnUpdate() override;
  void DrawGraphic(engine::DrawList& list, const engine::Rect& rect) override;

 private:
  // Not attached to any object: the canvas draws it, so the world pass never sees it.
  engine::ParticleSystem system_;
};

// The HUD's effects, sized for a 1920x1080 canvas.
engine::ParticleSettings FireworkBurst(engine::Color a, engine::Color b, float delay);
engine::ParticleSettings ConfettiRain(float width);
engine::ParticleSettings CoinShower();
engine::ParticleSettings UpgradeSparkle();

}  // namespace inkblade
