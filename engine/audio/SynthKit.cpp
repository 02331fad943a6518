/*
 * Builds each instrument as a local stack of layers and returns it by value, so a caller can
 * change its copy freely. The drums switch pitch scaling off and carry their own gate times; bass,
 * lead and pad use Len(0), which makes the note's length the gate.
 */
#include "engine/audio/SynthKit.h"

namespace engine {

Instrument KickDrum() {
  Instrument i;
  i.pitched = false;
  i.Add(Tone(Wave::Sine, 160).Sweep(45, 0.09f).Len(0.12f).Env(0.001f, 0.12f, 0.0f, 0.08f).Gain(1.0f));
  i.Add(Noise().Len(0.01f).Env(0.0005f, 0.01f, 0.0f, 0.005f).LowPass(2500).Gain(0.3f));  // beater click
  return i;
}

Instrument SnareDrum() {
  Instrument i;
  i.pitched = false;
  i.Add(Noise().Len(0.06f).Env(0.001f, 0.1f, 0.1f, 0.1f).BandPass(3500, 0, 0.8f).Gain(0.9f));
  i.Add(Tone(Wave::Triangle, 220).Sweep(160, 0.05f).Len(0.05f).Env(0.001f, 0.06f, 0.0f, 0.03f).Gain(0.5f));
  return i;
}

Instrument HiHat(bool open) {
  Instrument i;
  i.pitched = false;
  float len = open ? 0.12f : 0.02f;
  i.Add(Noise().Len(len).Env(0.0005f, len, 0.0f, open ? 0.12f : 0.03f).HighPass(7000, 0, 0.9f).Gain(0.45f));
  return i;
}

Instrument PluckBass() {
  Instrument i;
  // The cutoffs are plain Hz and do not follow the note, so high notes lose more of their
  // harmonics than low ones.
  i.Add(Tone(Wave::Saw, 440).Len(0).Env(0.003f, 0.15f, 0.5f, 0.06f).LowPass(1400, 350, 1.2f).Gain(0.8f));
  i.Add(Tone(Wave::Sine, 220).Len(0).Env(0.003f, 0.2f, 0.7f, 0.06f).Gain(0.6f));  // sub octave
  return i;
}

Instrument SquareLead() {
  Instrument i;
  i.Add(Tone(Wave::Square, 440)
            .Duty(0.3f)
            .Len(0)
            .Env(0.005f, 0.1f, 0.6f, 0.12f)
            .Vibrato(5.5f, 0.12f)
            .LowPass(4500, 0, 0.9f)
            .Gain(0.45f));
  return i;
}

Instrument SoftPad() {
  Instrument i;
  // A gate shorter than the 0.25 s attack closes early, and the release falls from the level
  // reached.
  i.Add(Tone(Wave::Saw, 440).Detune(9).Len(0).Env(0.25f, 0.4f, 0.7f, 0.5f).LowPass(1200, 0, 0.7f).Gain(0.35f));
  i.Add(Tone(Wave::Triangle, 880).Len(0).Env(0.3f, 0.3f, 0.6f, 0.5f).Gain(0.12f));
  return i;
}

// The fixed 0.02 s gate closes early in the decay, at a level of about 0.93 for the first layer,
// so the ring is mostly release and ignores the note's length.
Instrument Bell() {
  Instrument i;
  i.Add(Tone(Wave::Sine, 440).Len(0.02f).Env(0.001f, 0.5f, 0.0f, 0.3f).Gain(0.6f));
  i.Add(Tone(Wave::Sine, 440 * 2.76f).Len(0.02f).Env(0.001f, 0.2f, 0.0f, 0.1f).Gain(0.25f));  // inharmonic partial
  i.Add(Tone(Wave::Triangle, 880).Len(0.02f).Env(0.001f, 0.3f, 0.0f, 0.2f).Gain(0.2f));
  return i;
}

}  // namespace engine
