#include "game/sound/SoundSet.h"

#include <cmath>

#include "game/sound/SoundBank.h"

namespace inkblade {

float FamilyRmsDb(SoundFamily family) {
  switch (family) {
    case SoundFamily::Ui:
      return -21;
    case SoundFamily::Stinger:
      return -18;
    case SoundFamily::Pickup:
      return -20;
    case SoundFamily::Attack:
      return -19;
    case SoundFamily::Impact:
      return -16;
    case SoundFamily::Move:
      return -24;
    case SoundFamily::Hero:
      return -18;
    case SoundFamily::Enemy:
      return -19;
    case SoundFamily::Boss:
      return -16;
  }
  return -20;
}

engine::ClipPtr Level(const engine::ClipPtr& clip, SoundFamily family) {
  if (!clip || clip->empty()) return clip;
  float rms = engine::Rms(clip->samples);
  float peak = engine::Peak(clip->samples);
  // Near silence would make the division below blow up.
  if (rms <= 1e-6f) return clip;
  float k = std::pow(10.0f, FamilyRmsDb(family) / 20.0f) / rms;
  // Peak wins over loudness. An Impact clip with RMS 0.05 and peak 0.5 wants 0.158 / 0.05 = 3.2,
  // which would peak at 1.6; k drops to 0.85 / 0.5 = 1.7 and the RMS ends at 0.085.
  if (peak * k > kEffectPeak) k = kEffectPeak / peak;
  // Scales a copy, leaving the caller's clip as it was.
  std::vector<float> samples = clip->samples;
  for (float& s : samples) s *= k;
  return engine::MakeClip(clip->name, std::move(samples), clip->channels, clip->sampleRate);
}

std::shared_ptr<SoundBank> MakeGameSoundBank() {
  auto bank = std::make_shared<SoundBank>();
  auto addMusic = [&](engine::MusicRecipe m) {
    // The name and the frame count are taken here, before the recipe is moved into the render
    // function.
    std::string name = m.name;
    // Half a minute of stereo is megabytes: where nothing is mixed, its length is enough.
    auto standIn = [frames = engine::MusicFrames(m), name] {
      auto c = std::make_shared<engine::AudioClip>();
      c->name = name;
      c->channels = 2;
      c->lengthOnlyFrames = frames;
      return engine::ClipPtr(c);
    };
    bank->Add(
        std::move(name), [m = std::move(m)] { return engine::RenderMusic(m); }, std::move(standIn));
  };
  // The background worker goes in this order: the menu's music and clicks are wanted first.
  std::vector<engine::MusicRecipe> music = MusicPieces();
  addMusic(music.front());
  for (auto* group : {&UiEffects, &HeroEffects, &EnemyEffects})
    for (EffectDef& e : (*group)()) {
      std::string name = e.recipe.name;
      bank->Add(std::move(name), [e = std::move(e)] { return Level(engine::RenderSound(e.recipe), e.family); });
    }
  for (LoopDef& l : LoopEffects()) {
    std::string name = l.recipe.name;
    bank->Add(std::move(name), [l = std::move(l)] { return Level(engine::RenderMusic(l.recipe), l.family); });
  }
  // Starts at 1 because the menu piece is already queued.
  for (size_t i = 1; i < music.size(); ++i) addMusic(std::move(music[i]));
  return bank;
}

}  // namespace inkblade
