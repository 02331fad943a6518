// The hero's sounds: swishes and punches that rise in weight along the combo, impacts, moves.
#include "game/sound/SoundSet.h"

namespace inkblade {

using engine::Noise;
using engine::NoteHz;
using engine::Sound;
using engine::SoundRecipe;
using engine::Tone;
using engine::Wave;

namespace {

// A blade through the air; later combo steps are longer and lower, the last one rings.
SoundRecipe Swish(const char* name, float len, float lowHz, float highHz, bool ring, std::uint32_t seed) {
  // Built up in steps rather than as one chain, because the ring is optional.
  SoundRecipe r = Sound(name);
  // The attack and decay are shares of the length, so a longer swing also swells more slowly: 0.12
  // s gives an attack of 0.042 s, and 0.20 s gives 0.07.
  r.Add(Noise().Len(len).Env(len * 0.35f, len * 0.5f, 0.4f, 0.06f).BandPass(lowHz, highHz, 2.5f));
  // The airy hiss stays inside the swish: it starts at 25% of the length and ends at 85%.
  r.Add(Noise().At(len * 0.25f).Len(len * 0.6f).Env(0.02f, 0.05f, 0.3f, 0.05f).HighPass(5500).Gain(0.3f));
  // The ring is struck halfway through, at 0.1 s for "sword_3". The strike is just 0.02 s; the
  // long decay and release carry it on past the swish.
  if (ring)
    r.Add(Tone(Wave::Sine, 2400).At(len * 0.5f).Len(0.02f).Env(0.001f, 0.25f, 0.0f, 0.2f).Vibrato(9, 0.1f).Gain(0.15f));
  return r.Seed(seed);
}

// A fist landing: a pitched thump and a slap; the body drops lower on each combo step.
SoundRecipe Punch(const char* name, float bodyHz, float slapLen, std::uint32_t seed) {
  // The body falls to 30% of its pitch in 0.08 s, for example from 200 to 60 Hz. slapLen is both
  // the slap's length and its decay, so a larger value stretches the fade as well and does not
  // leave a flat stretch of noise.
  return Sound(name)
      .Add(Tone(Wave::Sine, bodyHz).Sweep(bodyHz * 0.3f, 0.08f).Len(0.05f).Env(0.001f, 0.08f, 0.0f, 0.06f).Drive(2.5f))
      .Add(Noise().Len(slapLen).Env(0.0005f, slapLen, 0.0f, 0.03f).LowPass(3500, 700).Gain(0.8f))
      .Add(Noise().At(0.005f).Len(0.06f).Env(0.01f, 0.05f, 0.2f, 0.03f).BandPass(900, 2500, 2.0f).Gain(0.3f))
      .Seed(seed);
}

// Something solid struck: thud, crack and a crunchy tail, in four colours.
SoundRecipe Impact(const char* name, float thudHz, float crackHz, int bits, std::uint32_t seed) {
  // crackHz sets two layers: at 2500 the crack's band falls to 1000 Hz, and the tail's noise runs
  // at 1250. The tail enters 0.01 s later, while the crack still sounds. Fewer bits make the tail
  // coarser, so 5 is rougher than 7.
  return Sound(name)
      .Add(Tone(Wave::Sine, thudHz).Sweep(thudHz * 0.35f, 0.1f).Len(0.06f).Env(0.0005f, 0.1f, 0.0f, 0.06f).Drive(3.0f))
      .Add(Noise().Len(0.025f).Env(0.0003f, 0.03f, 0.0f, 0.04f).BandPass(crackHz, crackHz * 0.4f, 1.2f).Gain(0.9f))
      .Add(Noise(crackHz * 0.5f)
               .Len(0.03f)
               .At(0.01f)
               .Env(0.001f, 0.04f, 0.0f, 0.05f)
               .Crush(bits, 2)
               .LowPass(4000)
               .Gain(0.35f))
      .Seed(seed);
}

}  // namespace

std::vector<EffectDef> HeroEffects() {
  using F = SoundFamily;
  // The names here must match the strings in AssignClips, which groups the sword, punch and hit
  // sounds into lists in this same numbered order.
  std::vector<EffectDef> out;
  // Over the three swings the length grows from 0.12 to 0.20 s and the band moves down, from
  // 800-4500 to 450-3200 Hz. The third alone passes true for the ring.
  out.push_back({Swish("sword_1", 0.12f, 800, 4500, false, 11), F::Attack});
  out.push_back({Swish("sword_2", 0.15f, 600, 3800, false, 12), F::Attack});
  out.push_back({Swish("sword_3", 0.20f, 450, 3200, true, 13), F::Attack});
  // The weight comes from both arguments: the body drops from 200 through 170 to 130 Hz while the
  // slap grows from 0.025 to 0.045 s.
  out.push_back({Punch("punch_1", 200, 0.025f, 21), F::Attack});
  out.push_back({Punch("punch_2", 170, 0.03f, 22), F::Attack});
  out.push_back({Punch("punch_3", 130, 0.045f, 23), F::Attack});
  // These are variations and not a build-up: the thud goes 160, 140, 190, 120 Hz, so no hit sounds
  // like the next step of another.
  out.push_back({Impact("hit_1", 160, 2500, 6, 31), F::Impact});
  out.push_back({Impact("hit_2", 140, 3200, 5, 32), F::Impact});
  out.push_back({Impact("hit_3", 190, 2000, 7, 33), F::Impact});
  out.push_back({Impact("hit_4", 120, 2800, 5, 34), F::Impact});

  // The rise to 620 Hz is timed at 0.12 s but the note is held for 0.1, so the pitch is still
  // climbing as it lets go, which gives the spring.
  out.push_back({Sound("jump")  // a springy upward blip with a puff of air
                     .Add(Tone(Wave::Square, 220)
                              .Duty(0.4f)
                              .Sweep(620, 0.12f)
                              .Len(0.1f)
                              .Env(0.002f, 0.05f, 0.6f, 0.06f)
                              .LowPass(2800)
                              .Gain(0.6f))
                     .Add(Noise().Len(0.06f).Env(0.005f, 0.05f, 0.2f, 0.04f).BandPass(1200, 3000).Gain(0.4f)),
                 F::Move});
  // Noise and tone fall together: the band drops from 5000 to 700 Hz, and the quiet saw below it
  // from 300 to 90.
  out.push_back(
      {Sound("dash")  // a fast whoosh sweeping down
           .Add(Noise().Len(0.2f).Env(0.02f, 0.1f, 0.5f, 0.1f).BandPass(5000, 700, 1.8f))
           .Add(Tone(Wave::Saw, 300).Sweep(90, 0.2f).Len(0.15f).Env(0.01f, 0.1f, 0.3f, 0.05f).LowPass(900).Gain(0.25f)),
       F::Move});
  // Thud and grit have the same 0.04 s length, so they are heard as a single contact.
  out.push_back(
      {Sound("land")  // feet meeting the ground: low thud and grit
           .Add(Tone(Wave::Sine, 110).Sweep(50, 0.06f).Len(0.04f).Env(0.0005f, 0.06f, 0.0f, 0.04f).Drive(1.5f))
           .Add(Noise().Len(0.04f).Env(0.001f, 0.05f, 0.0f, 0.04f).LowPass(1800, 500).Gain(0.6f)),
       F::Move});
  // The tone falls two octaves, from 440 to 110 Hz, while its low-pass closes from 2500 to 400, so
  // it grows duller as it sinks. The thump and the noise burst have no start time of their own and
  // land with the tone's first moment.
  out.push_back({Sound("hero_die")  // a hit, then a long falling tone fading out
                     .Add(Tone(Wave::Square, NoteHz("A4"))
                              .Duty(0.3f)
                              .Sweep(NoteHz("A2"), 0.9f)
                              .Len(0.8f)
                              .Env(0.005f, 0.3f, 0.6f, 0.3f)
                              .Vibrato(7, 0.4f)
                              .LowPass(2500, 400)
                              .Gain(0.6f))
                     .Add(Tone(Wave::Sine, 150).Sweep(40, 0.2f).Len(0.1f).Env(0.0005f, 0.2f, 0.0f, 0.1f).Drive(2))
                     .Add(Noise().Len(0.05f).Env(0.0005f, 0.06f, 0.0f, 0.05f).LowPass(3000).Gain(0.5f)),
                 F::Hero});
  // The sweep reaches A5 at 0.6 s, just when the two square notes start on A5 and the E6 a fifth
  // above, so the glide seems to arrive in the chord. Changing its time means moving both of their
  // starts. The noise lasts 0.7 s to cover the join.
  out.push_back({Sound("hero_revive")  // a rising shimmer ending on a bright chord
                     .Add(Tone(Wave::Triangle, NoteHz("A3"))
                              .Sweep(NoteHz("A5"), 0.6f)
                              .Len(0.6f)
                              .Env(0.05f, 0.2f, 0.7f, 0.1f)
                              .Vibrato(8, 0.2f)
                              .Gain(0.5f))
                     .Add(Noise().Len(0.7f).Env(0.3f, 0.2f, 0.5f, 0.2f).HighPass(5000, 9000).Gain(0.12f))
                     .Add(Tone(Wave::Square, NoteHz("A5"))
                              .Duty(0.25f)
                              .At(0.6f)
                              .Len(0.3f)
                              .Env(0.002f, 0.2f, 0.5f, 0.3f)
                              .LowPass(5000)
                              .Gain(0.35f))
                     .Add(Tone(Wave::Square, NoteHz("E6"))
                              .Duty(0.25f)
                              .At(0.6f)
                              .Len(0.3f)
                              .Env(0.002f, 0.2f, 0.5f, 0.3f)
                              .LowPass(5000)
                              .Gain(0.25f))
                     .WithEcho(0.11f, 0.3f, 0.25f),
                 F::Hero});
  return out;
}

}  // namespace inkblade
