// The enemies' calls and deaths, the bosses, and the two looping effects.
#include "engine/audio/SynthKit.h"
#include "game/sound/SoundSet.h"

namespace inkblade {

using engine::Noise;
using engine::Sound;
using engine::SoundRecipe;
using engine::Tone;
using engine::Wave;

namespace {

// A throaty moan: a buzzy saw through a wobbling formant filter.
SoundRecipe Groan(const char* name, float hz, float toHz, float len, float formant, std::uint32_t seed) {
  // The voice and the breath are both derived from formant: at 700 the saw's band moves from 700
  // to 490 Hz, and the noise sits higher, at 1050. toHz may lie above hz, as in "zombie_call_2",
  // which rises from 95 to 120.
  return Sound(name)
      .Add(Tone(Wave::Saw, hz)
               .Sweep(toHz)
               .Detune(25)
               .Len(len)
               .Env(0.08f, 0.2f, 0.8f, 0.2f)
               .Vibrato(4.5f, 0.5f)
               .BandPass(formant, formant * 0.7f, 3.0f)
               .Drive(1.5f))
      .Add(Noise().Len(len).Env(0.1f, 0.2f, 0.5f, 0.2f).BandPass(formant * 1.5f, 0, 2.0f).Gain(0.25f))
      .Seed(seed);
}

// A squeal: a fast rising then falling tone.
SoundRecipe Squeal(const char* name, float hz, float len, std::uint32_t seed) {
  // The climb takes the first 30% of the length, so a longer squeal also rises more slowly. "pig"
  // goes from 700 to 1120 Hz in 0.075 s.
  return Sound(name)
      .Add(Tone(Wave::Square, hz)
               .Duty(0.3f)
               .Sweep(hz * 1.6f, len * 0.3f)
               .Len(len)
               .Env(0.01f, 0.05f, 0.8f, 0.05f)
               .Vibrato(18, 0.8f)
               .LowPass(4000)
               .Gain(0.6f))
      .Add(Noise().Len(len).Env(0.01f, 0.05f, 0.4f, 0.05f).BandPass(2500, 0, 2.0f).Gain(0.2f))
      .Seed(seed);
}

// A big creature's end: a downward roar and a heavy body fall.
SoundRecipe BigDeath(const char* name, float hz, float len, std::uint32_t seed) {
  // The last two layers are the body hitting the ground. They start at 80% of the length, under
  // the end of the roar, so the fall moves along when len changes. Its pitch is fixed at 80 down
  // to 35 Hz, whatever hz the roar has.
  return Sound(name)
      .Add(Tone(Wave::Saw, hz)
               .Sweep(hz * 0.3f, len)
               .Detune(30)
               .Len(len)
               .Env(0.02f, 0.3f, 0.7f, 0.3f)
               .LowPass(2000, 300)
               .Drive(2.0f))
      .Add(Noise(200).Len(len).Env(0.02f, 0.3f, 0.5f, 0.3f).LowPass(1200, 200).Gain(0.4f))
      .Add(Tone(Wave::Sine, 80).Sweep(35, 0.3f).At(len * 0.8f).Len(0.15f).Env(0.0005f, 0.3f, 0.0f, 0.2f).Drive(2.5f))
      .Add(Noise().At(len * 0.8f).Len(0.06f).Env(0.0005f, 0.1f, 0.0f, 0.1f).LowPass(1500, 300).Gain(0.6f))
      .Seed(seed);
}

}  // namespace

std::vector<EffectDef> EnemyEffects() {
  using F = SoundFamily;
  // Each entry pairs a recipe with its family. The names must match the strings in AssignClips. A
  // helper returns a whole recipe, so an entry can go on adding layers to it, as "pig" and
  // "golem_call" do.
  std::vector<EffectDef> out;
  // A second, higher squeal starts at 0.3 s, just after the first one's 0.25 s, which makes the
  // call a double one.
  out.push_back({Squeal("pig", 700, 0.25f, 41)
                     .Add(Tone(Wave::Square, 900)
                              .Duty(0.3f)
                              .At(0.3f)
                              .Sweep(1300, 0.08f)
                              .Len(0.15f)
                              .Env(0.01f, 0.05f, 0.7f, 0.05f)
                              .Vibrato(18, 0.8f)
                              .LowPass(4000)
                              .Gain(0.5f)),
                 F::Enemy});
  // The pop is placed at 0.3 s, the length of the squeal, so it lands as the tone lets go. The
  // drop to 300 Hz is timed at 0.35 s and is still under way at that moment.
  out.push_back({Sound("pig_die")  // a squeal that drops and a pop
                     .Add(Tone(Wave::Square, 1200)
                              .Duty(0.3f)
                              .Sweep(300, 0.35f)
                              .Len(0.3f)
                              .Env(0.005f, 0.1f, 0.7f, 0.1f)
                              .Vibrato(20, 1.0f)
                              .LowPass(3500)
                              .Gain(0.6f))
                     .Add(Noise().At(0.3f).Len(0.03f).Env(0.0005f, 0.04f, 0.0f, 0.05f).LowPass(2500).Gain(0.6f)),
                 F::Enemy});
  // The clicks come from a 40 Hz square with a narrow 10% pulse. The high-pass at 1500 removes its
  // low hum and leaves the sharp edges, for about 14 cycles in 0.35 s.
  out.push_back(
      {Sound("spider")  // chittering: fast clicks through a band
           .Add(Noise(3000).Len(0.35f).Env(0.01f, 0.1f, 0.8f, 0.05f).BandPass(3500, 0, 4.0f).Crush(4, 3))
           .Add(Tone(Wave::Square, 40).Duty(0.1f).Len(0.35f).Env(0.01f, 0.1f, 0.9f, 0.05f).HighPass(1500).Gain(0.5f)),
       F::Enemy});
  // The crackle enters at 0.05 s, while the 0.12 s squelch still sounds, so the two run into each
  // other.
  out.push_back({Sound("spider_die")  // a squelch and a dry crackle
                     .Add(Noise().Len(0.12f).Env(0.001f, 0.1f, 0.3f, 0.1f).BandPass(800, 200, 3.0f))
                     .Add(Noise(2500)
                              .At(0.05f)
                              .Len(0.2f)
                              .Env(0.01f, 0.1f, 0.5f, 0.1f)
                              .BandPass(3000, 1500, 3.0f)
                              .Crush(4, 4)
                              .Gain(0.5f)),
                 F::Enemy});
  // The groans share one recipe shape; different seeds keep their noise from being the same.
  out.push_back({Groan("zombie_call_1", 110, 90, 0.7f, 700, 51), F::Enemy});
  out.push_back({Groan("zombie_call_2", 95, 120, 0.8f, 550, 52), F::Enemy});
  // The stone layer repeats the groan's 0.9 s, so the two lengths have to be changed together.
  out.push_back({Groan("golem_call", 60, 45, 0.9f, 350, 53)  // deeper, with grinding stone
                     .Add(Noise(150).Len(0.9f).Env(0.1f, 0.3f, 0.6f, 0.2f).LowPass(600).Gain(0.5f)),
                 F::Enemy});
  // The thump at 0.55 s comes just before the 0.6 s moan ends, so the body drops on its last
  // breath.
  out.push_back(
      {Groan("zombie_die", 120, 50, 0.6f, 600, 54)
           .Add(Tone(Wave::Sine, 90).Sweep(40, 0.2f).At(0.55f).Len(0.1f).Env(0.0005f, 0.2f, 0.0f, 0.1f).Drive(2.0f)),
       F::Enemy});
  // The slow 0.2 s attack makes the hiss swell, while the high-pass climbing from 2500 to 6000 Hz
  // thins and brightens it; together they give the rise without a pitched tone.
  out.push_back(
      {Sound("creeper")  // a rising fuse hiss
           .Add(Noise().Len(0.6f).Env(0.2f, 0.1f, 0.9f, 0.1f).HighPass(2500, 6000).Gain(0.8f))
           .Add(Noise(4000).Len(0.6f).Env(0.1f, 0.1f, 0.7f, 0.1f).BandPass(5000, 0, 3.0f).Crush(5, 2).Gain(0.3f)),
       F::Enemy});
  // The spit and its falling blip start at once. The whoosh follows 0.03 s later and outlasts
  // them, ending its length at 0.23 s.
  out.push_back({Sound("shot_fire_acid")  // a wet spit with a fiery whoosh
                     .Add(Noise().Len(0.18f).Env(0.005f, 0.08f, 0.4f, 0.1f).BandPass(1800, 600, 2.0f))
                     .Add(Tone(Wave::Sine, 500).Sweep(180, 0.12f).Len(0.08f).Env(0.001f, 0.08f, 0.0f, 0.05f).Gain(0.6f))
                     .Add(Noise(1200).Len(0.2f).At(0.03f).Env(0.02f, 0.1f, 0.3f, 0.1f).LowPass(2500).Gain(0.3f)),
                 F::Enemy});

  out.push_back({BigDeath("boss_die", 160, 1.0f, 61), F::Boss});
  // The rumble has the saw's length, attack and release, so roar and shake swell and fade as one.
  out.push_back({Sound("titan_roar")  // a huge roar with a ground shake
                     .Add(Tone(Wave::Saw, 70)
                              .Sweep(55, 1.0f)
                              .Detune(35)
                              .Len(0.9f)
                              .Env(0.1f, 0.3f, 0.8f, 0.3f)
                              .Vibrato(6, 0.6f)
                              .BandPass(500, 300, 1.5f)
                              .Drive(3.0f))
                     .Add(Noise(300).Len(0.9f).Env(0.1f, 0.3f, 0.7f, 0.3f).LowPass(800).Gain(0.5f))
                     .Seed(62),
                 F::Boss});
  // The crack and thump start together and have run their 0.06 and 0.08 s when the wobble enters
  // at 0.12 s. The dizziness is in the wide, slow vibrato, five swings a second.
  out.push_back(
      {Sound("titan_break")  // armour cracking, then dizzy wobble
           .Add(Noise().Len(0.06f).Env(0.0003f, 0.1f, 0.0f, 0.1f).BandPass(2500, 600, 1.2f).Gain(0.5f))
           .Add(Tone(Wave::Sine, 120).Sweep(40, 0.15f).Len(0.08f).Env(0.0005f, 0.15f, 0.0f, 0.1f).Drive(3).Gain(0.6f))
           .Add(Tone(Wave::Triangle, 900).At(0.12f).Len(0.5f).Vibrato(5, 3.0f).Env(0.02f, 0.2f, 0.6f, 0.2f).Gain(0.6f))
           .Seed(63),
       F::Boss});
  // Lower and longer than "boss_die": the roar sinks from 90 to 27 Hz, and the body falls at 1.12
  // s instead of 0.8.
  out.push_back({BigDeath("titan_die", 90, 1.4f, 64), F::Boss});
  return out;
}

std::vector<LoopDef> LoopEffects() {
  std::vector<LoopDef> out;
  // Footsteps at running pace: two steps in 0.6 s, a soft thump and a scuff each.
  engine::Instrument step;
  // Unpitched like a drum: the pattern says when it strikes, and the layers' own frequencies set
  // the sound.
  step.pitched = false;
  step.Add(Tone(Wave::Sine, 120).Sweep(60, 0.05f).Len(0.03f).Env(0.001f, 0.05f, 0.0f, 0.04f).Gain(0.8f));
  step.Add(Noise().Len(0.03f).Env(0.002f, 0.04f, 0.0f, 0.04f).BandPass(2200, 900, 1.5f).Gain(0.45f));
  engine::MusicRecipe run;
  run.name = "run_loop";
  run.bpm = 100;  // a beat of 0.6 s, two eighths
  run.bars = 1;
  run.beatsPerBar = 1;
  run.stepsPerBeat = 2;
  // The pattern needs one mark for each step of the loop: 1 bar * 1 beat * 2 steps = 2. The steps
  // are 0.3 s apart, and the same gap separates the last one from the loop's restart.
  run.Track(step, "X x", 1.0f, 0.0f);
  out.push_back({run, SoundFamily::Move});

  // The titan's charge: heavy stomps over a rumble held through the loop.
  engine::Instrument stomp;
  stomp.pitched = false;
  // Starts lower than the footstep's thump and sinks further, to 35 Hz, with drive added to give
  // it weight.
  stomp.Add(Tone(Wave::Sine, 90).Sweep(35, 0.12f).Len(0.1f).Env(0.0005f, 0.15f, 0.0f, 0.1f).Drive(2.5f));
  stomp.Add(Noise().Len(0.05f).Env(0.0005f, 0.08f, 0.0f, 0.08f).LowPass(1200, 200).Gain(0.6f));
  engine::Instrument rumble;
  rumble.pitched = false;
  // The zero length leaves the duration to the pattern, where the dashes hold the note.
  rumble.Add(Noise(120).Len(0).Env(0.05f, 0.1f, 0.8f, 0.05f).LowPass(400, 0, 1.0f).Gain(0.5f));
  engine::MusicRecipe charge;
  charge.name = "titan_charge_loop";
  charge.bpm = 150;  // four stomps in 1.6 s
  charge.bars = 1;
  charge.stepsPerBeat = 1;
  // A step is a whole beat here, 60 / 150 = 0.4 s, so four marks fill the 1.6 s. The rumble below
  // must span the same four steps, or it would break off before the loop comes round.
  charge.Track(stomp, "X x X x", 1.0f);
  charge.Track(rumble, "x - - -", 0.6f);
  out.push_back({charge, SoundFamily::Boss});
  return out;
}

}  // namespace inkblade
