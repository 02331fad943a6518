/*
 * Describes four short effects and one music loop as recipes, returned by value. An effect chains
 * layers that set their own length and envelope, and a closing Peak call applies to the whole
 * sound. The music adds one track per instrument, with its notes in strings of 16 steps to a bar.
 */
#include "engine/audio/ExampleSounds.h"

#include "engine/audio/SynthKit.h"

namespace engine {

SoundRecipe PunchHitRecipe() {
  return Sound("punch")
      .Add(Tone(Wave::Sine, 180).Sweep(55, 0.08f).Len(0.05f).Env(0.001f, 0.08f, 0.0f, 0.06f).Drive(2.5f))  // body
      .Add(Noise().Len(0.03f).Env(0.0005f, 0.04f, 0.0f, 0.03f).LowPass(3000, 600).Gain(0.8f))              // smack
      .Add(Noise(2200).Len(0.012f).Env(0.0005f, 0.012f, 0.0f, 0.01f).Crush(6).Gain(0.3f))                  // grit
      .Peak(0.9f);
}

SoundRecipe SwordSwishRecipe() {
  return Sound("swish")
      .Add(Noise().Len(0.12f).Env(0.04f, 0.06f, 0.5f, 0.08f).BandPass(700, 4200, 2.5f))  // air rising
      .Add(Noise().Len(0.08f).At(0.03f).Env(0.03f, 0.05f, 0.3f, 0.06f).HighPass(5000).Gain(0.35f))
      .Peak(0.75f);
}

// The second note is placed at 0.07, which is the first one's length of 0.06 plus its last
// envelope value of 0.01. The sparkle starts with it at 2638, twice 1319 and so an octave higher.
SoundRecipe CoinPickupRecipe() {
  return Sound("coin")
      .Add(Tone(Wave::Square, 988).Duty(0.25f).Len(0.06f).Env(0.001f, 0.03f, 0.8f, 0.01f).Gain(0.6f))            // B5
      .Add(Tone(Wave::Square, 1319).Duty(0.25f).At(0.07f).Len(0.05f).Env(0.001f, 0.1f, 0.5f, 0.25f).Gain(0.6f))  // E6
      .Add(Tone(Wave::Sine, 2638).At(0.07f).Len(0.02f).Env(0.001f, 0.1f, 0.0f, 0.15f).Gain(0.2f))  // sparkle
      .WithEcho(0.09f, 0.3f, 0.25f)
      .Peak(0.7f);
}

// Both layers sweep to three times their starting pitch over the same 0.14, so the triangle stays
// an octave below the square.
SoundRecipe JumpRecipe() {
  return Sound("jump")
      .Add(Tone(Wave::Square, 220)
               .Duty(0.4f)
               .Sweep(660, 0.14f)
               .Len(0.12f)
               .Env(0.002f, 0.05f, 0.7f, 0.08f)
               .LowPass(3000)
               .Gain(0.7f))
      .Add(Tone(Wave::Triangle, 110).Sweep(330, 0.14f).Len(0.1f).Env(0.002f, 0.05f, 0.6f, 0.06f).Gain(0.5f))
      .Peak(0.7f);
}

MusicRecipe MenuLoopRecipe() {
  MusicRecipe m;
  m.name = "menu_loop";
  m.bpm = 112;
  // Pad, bass, lead and bell spell out all eight bars, so changing a chord or the bar count means
  // editing each of them; the drum tracks are written as a single bar.
  m.bars = 8;
  // Am - F - C - G, two bars each.
  m.Track(SoftPad(),
          "A3+C4+E4 - - - - - - - - - - - - - - - | - - - - - - - - - - - - - - - . "
          "F3+A3+C4 - - - - - - - - - - - - - - - | - - - - - - - - - - - - - - - . "
          "C3+E3+G3 - - - - - - - - - - - - - - - | - - - - - - - - - - - - - - - . "
          "G3+B3+D4 - - - - - - - - - - - - - - - | - - - - - - - - - - - - - - - .",
          0.5f, -0.3f);
  m.Track(PluckBass(),
          "A1 . A2 . . A1 . A2 A1 . A2 . . A2 G2 . | A1 . A2 . . A1 . A2 A1 . A2 . E2 . G2 . "
          "F1 . F2 . . F1 . F2 F1 . F2 . . F2 E2 . | F1 . F2 . . F1 . F2 F1 . F2 . C2 . E2 . "
          "C2 . C3 . . C2 . C3 C2 . C3 . . C3 B2 . | C2 . C3 . . C2 . C3 C2 . C3 . G2 . B2 . "
          "G1 . G2 . . G1 . G2 G1 . G2 . . G2 F#2 . | G1 . G2 . . G1 . G2 G1 . G2 . D2 . F#2 .",
          0.8f);
  // The lead rests in odd bars and plays in even ones. Its echo starts with 60 / 112 * 0.75, about
  // 0.402, three quarters of a beat in seconds; the tempo is written out, so a new bpm must be
  // entered here and in the bell track too.
  m.Track(SquareLead(),
          ". . . . . . . . . . . . . . . . | E5 - . C5 D5 - E5 . A4 - - - . . . . "
          ". . . . . . . . . . . . . . . . | F5 - . E5 C5 - A4 . C5 - - - . . . . "
          ". . . . . . . . . . . . . . . . | G5 - . E5 D5 - C5 . E5 - - - . . . . "
          ". . . . . . . . . . . . . . . . | D5 - . B4 G4 - B4 . D5 - - - - - . .",
          0.5f, 0.25f, Echo{60.0f / 112 * 0.75f, 0.35f, 0.35f});
  m.Track(KickDrum(), "X . . . x . . . X . . . x . . x", 0.9f);
  m.Track(SnareDrum(), ". . . . X . . . . . . . X . . .", 0.6f, 0.1f);
  m.Track(HiHat(), "x . x . x . x . x . x . x . x X", 0.5f, -0.2f);
  // Sounds in bars 5 and 7, where the lead rests.
  m.Track(Bell(),
          ". . . . . . . . . . . . . . . . | . . . . . . . . . . . . . . . . "
          ". . . . . . . . . . . . . . . . | . . . . . . . . . . . . . . . . "
          "E6 . . . . . . . C6 . . . . . . . | . . . . . . . . . . . . . . . . "
          "D6 . . . . . . . B5 . . . . . . . | . . . . . . . . . . . . . . . .",
          0.3f, 0.5f, Echo{60.0f / 112 * 0.5f, 0.4f, 0.4f});
  return m;
}

// Effects only: the menu loop is a MusicRecipe, a different type.
std::vector<SoundRecipe> ExampleSoundRecipes() {
  return {PunchHitRecipe(), SwordSwishRecipe(), CoinPickupRecipe(), JumpRecipe()};
}

}  // namespace engine
