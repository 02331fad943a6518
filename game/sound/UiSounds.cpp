// Menu, panel and progress sounds: bright square-wave blips and short fanfares in A minor,
// the key of the menu music.
#include "game/sound/SoundSet.h"

namespace inkblade {

using engine::Noise;
using engine::NoteHz;
using engine::Sound;
using engine::SoundLayer;
using engine::Tone;
using engine::Wave;

namespace {

// One bright note of a fanfare or jingle.
SoundLayer Blip(const char* note, float at, float len, float gain = 0.6f, float duty = 0.25f) {
  // Gain only balances a layer against the others of its sound: Level later scales the whole mix
  // to the family's loudness.
  return Tone(Wave::Square, NoteHz(note))
      .Duty(duty)
      .At(at)
      .Len(len)
      .Env(0.002f, 0.06f, 0.6f, 0.08f)
      .LowPass(5000)
      .Gain(gain);
}
SoundLayer Mellow(const char* note, float at, float len, float gain = 0.5f) {
  // A triangle wave has much weaker overtones than Blip's square, so it needs no low-pass to sit
  // underneath.
  return Tone(Wave::Triangle, NoteHz(note)).At(at).Len(len).Env(0.004f, 0.1f, 0.7f, 0.25f).Gain(gain);
}

}  // namespace

// Each recipe's name becomes its key in the bank, where a repeated name would replace the earlier
// sound. The order of the list is also the order in which the background worker renders.
std::vector<EffectDef> UiEffects() {
  using F = SoundFamily;
  std::vector<EffectDef> out;
  out.push_back(
      {Sound("click")
           .Add(Tone(Wave::Square, 1800).Sweep(900, 0.02f).Duty(0.3f).Len(0.012f).Env(0.0005f, 0.02f, 0.0f, 0.015f))
           .Add(Noise().Len(0.006f).Env(0.0003f, 0.006f, 0.0f, 0.004f).HighPass(3000).Gain(0.4f)),
       F::Ui});
  // Each of the first three notes lasts 0.06 s and the next starts just as it ends. The shimmer is
  // placed at 0.18 s, together with the final A5; move one and the other has to move too.
  out.push_back({Sound("done_upgrade")  // rising arpeggio with a shimmer
                     .Add(Blip("A4", 0.00f, 0.06f))
                     .Add(Blip("C5", 0.06f, 0.06f))
                     .Add(Blip("E5", 0.12f, 0.06f))
                     .Add(Blip("A5", 0.18f, 0.20f, 0.7f))
                     .Add(Tone(Wave::Sine, NoteHz("E7")).At(0.18f).Len(0.02f).Env(0.001f, 0.3f, 0.0f, 0.2f).Gain(0.15f))
                     .WithEcho(0.08f, 0.3f, 0.25f),
                 F::Ui});
  // A duty of 0.5 in place of Blip's default 0.25 leaves only odd harmonics, for a hollower chime.
  // The sine enters with the second note, an octave above the first.
  out.push_back({Sound("coin_ui")  // a quick double chime, like coins counted in
                     .Add(Blip("E6", 0.0f, 0.04f, 0.5f, 0.5f))
                     .Add(Blip("B6", 0.05f, 0.08f, 0.5f, 0.5f))
                     .Add(Tone(Wave::Sine, NoteHz("E7")).At(0.05f).Len(0.02f).Env(0.001f, 0.2f, 0.0f, 0.15f).Gain(0.2f))
                     .WithEcho(0.06f, 0.35f, 0.3f),
                 F::Ui});
  // The notes enter 0.05 s apart, each shorter by the same amount, so all four end together: 0.15
  // + 0.35 = 0.5 s, like the first.
  out.push_back({Sound("win_ui")  // major triad chord swelling up
                     .Add(Mellow("C5", 0.0f, 0.5f))
                     .Add(Mellow("E5", 0.05f, 0.45f))
                     .Add(Mellow("G5", 0.10f, 0.40f))
                     .Add(Blip("C6", 0.15f, 0.35f, 0.35f, 0.5f))
                     .WithEcho(0.12f, 0.3f, 0.25f),
                 F::Ui});
  // Both notes start at once, and the thump under them falls an octave, from 120 to 60 Hz.
  out.push_back({Sound("lose_ui")  // a low minor dyad with a soft thump
                     .Add(Mellow("A3", 0.0f, 0.5f))
                     .Add(Mellow("C4", 0.0f, 0.5f, 0.4f))
                     .Add(Tone(Wave::Sine, 120).Sweep(60, 0.15f).Len(0.1f).Env(0.001f, 0.15f, 0.0f, 0.05f).Gain(0.6f)),
                 F::Ui});

  // Notes of 0.09 s start every 0.11 s, and the 0.02 s gaps keep them apart. At 0.33 s the long G5
  // is joined by C4 and E4, which complete a C major chord; the three share start and length.
  out.push_back({Sound("win")  // the exit fanfare: da-da-da DAAA
                     .Add(Blip("G4", 0.00f, 0.09f))
                     .Add(Blip("C5", 0.11f, 0.09f))
                     .Add(Blip("E5", 0.22f, 0.09f))
                     .Add(Blip("G5", 0.33f, 0.45f, 0.7f))
                     .Add(Mellow("C4", 0.33f, 0.45f, 0.5f))
                     .Add(Mellow("E4", 0.33f, 0.45f, 0.4f))
                     .WithEcho(0.15f, 0.3f, 0.2f),
                 F::Stinger});
  // Three notes a semitone apart, E4, D#4 and D4, with 0.04 s between them: the first ends at 0.22
  // s and the second starts at 0.26 s. The last slides down to A3 over its full 0.6 s. The
  // low-pass drops from note to note, 2200, 2000, then 1800 to 600, so the sound darkens as it
  // falls.
  out.push_back({Sound("lose")  // a falling, detuned "wah-wah"
                     .Add(Tone(Wave::Square, NoteHz("E4"))
                              .Duty(0.4f)
                              .Len(0.22f)
                              .Env(0.005f, 0.1f, 0.7f, 0.05f)
                              .LowPass(2200)
                              .Gain(0.6f))
                     .Add(Tone(Wave::Square, NoteHz("D#4"))
                              .Duty(0.4f)
                              .At(0.26f)
                              .Len(0.22f)
                              .Env(0.005f, 0.1f, 0.7f, 0.05f)
                              .LowPass(2000)
                              .Gain(0.6f))
                     .Add(Tone(Wave::Square, NoteHz("D4"))
                              .Duty(0.4f)
                              .At(0.52f)
                              .Len(0.6f)
                              .Sweep(NoteHz("A3"), 0.6f)
                              .Vibrato(6, 0.3f)
                              .Env(0.005f, 0.2f, 0.7f, 0.2f)
                              .LowPass(1800, 600)
                              .Gain(0.6f)),
                 F::Stinger});
  // The A4 doubles the second note an octave below, with the same start and length.
  out.push_back({Sound("done_stage")  // two-note "cleared" jingle
                     .Add(Blip("E5", 0.0f, 0.08f))
                     .Add(Blip("A5", 0.1f, 0.25f, 0.7f))
                     .Add(Mellow("A4", 0.1f, 0.25f, 0.4f))
                     .WithEcho(0.1f, 0.3f, 0.25f),
                 F::Stinger});
  // The grinding lasts 0.25 s, and both layers of the slam start at exactly that time. A longer
  // grind means moving both `At` values.
  out.push_back(
      {Sound("wall_close")  // stone slab grinding shut, then the slam
           .Add(Noise(300).Len(0.25f).Env(0.03f, 0.1f, 0.8f, 0.05f).LowPass(900, 400).Gain(0.5f))
           .Add(Tone(Wave::Sine, 90).Sweep(40, 0.2f).At(0.25f).Len(0.12f).Env(0.001f, 0.2f, 0.0f, 0.1f).Drive(2.0f))
           .Add(Noise().At(0.25f).Len(0.05f).Env(0.0005f, 0.08f, 0.0f, 0.08f).LowPass(1500, 300).Gain(0.8f)),
       F::Stinger});
  // A fourth up, from B5 to E6, with the sine an octave above the second note. It counts as a
  // pickup, so it is levelled 1 dB above the UI sounds such as coin_ui.
  out.push_back(
      {Sound("coin")  // classic two-step pickup
           .Add(Blip("B5", 0.0f, 0.05f))
           .Add(Blip("E6", 0.06f, 0.12f))
           .Add(Tone(Wave::Sine, NoteHz("E7")).At(0.06f).Len(0.02f).Env(0.001f, 0.1f, 0.0f, 0.12f).Gain(0.2f)),
       F::Pickup});
  // The noise rises for 0.15 s and the ring enters at 0.12 s, so the two overlap and no gap is
  // heard. The sine at 1.5 times A5 is a fifth higher, close to E6.
  out.push_back(
      {Sound("get_weapon")  // a metallic ring rising to a bright hit
           .Add(Noise().Len(0.15f).Env(0.01f, 0.05f, 0.5f, 0.05f).BandPass(1500, 6000, 3.0f).Gain(0.5f))
           .Add(Tone(Wave::Saw, NoteHz("A4"))
                    .At(0.12f)
                    .Len(0.04f)
                    .Env(0.001f, 0.3f, 0.0f, 0.3f)
                    .LowPass(6000)
                    .Gain(0.4f))
           .Add(Tone(Wave::Sine, NoteHz("A5") * 1.5f).At(0.12f).Len(0.02f).Env(0.001f, 0.4f, 0.0f, 0.3f).Gain(0.4f)),
       F::Pickup});
  // Notes of 0.1 s start every 0.08 s, so each runs 0.02 s into the next and the line sounds
  // smooth, unlike the separated notes of the win fanfare. The faint high-passed noise lies under
  // the whole rise and reaches into the last note.
  out.push_back({Sound("get_healing")  // soft rising bells
                     .Add(Mellow("C5", 0.0f, 0.1f))
                     .Add(Mellow("E5", 0.08f, 0.1f))
                     .Add(Mellow("G5", 0.16f, 0.1f))
                     .Add(Mellow("C6", 0.24f, 0.25f))
                     .Add(Noise().Len(0.4f).Env(0.1f, 0.1f, 0.4f, 0.2f).HighPass(6000).Gain(0.08f))
                     .WithEcho(0.09f, 0.35f, 0.3f),
                 F::Pickup});
  return out;
}

}  // namespace inkblade
