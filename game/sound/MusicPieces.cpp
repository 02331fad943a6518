// The three pieces: one palette (plucked bass, soft pad, square lead, bell, the kit) in minor
// keys, calm for the menu, driving for the levels, heavy and fast for the bosses. Each is a
// seamless loop of just over 30 s.
#include <string>

#include "engine/audio/SynthKit.h"
#include "game/sound/SoundSet.h"

namespace inkblade {

using engine::Echo;
using engine::Instrument;
using engine::MusicRecipe;

namespace {

// Every copy ends in a space, so patterns can be joined with + and their steps stay apart; n = 0
// gives an empty string. Held relies on this: the notes take one step and 16 * bars - 1 dashes
// follow, so two bars are 1 + 31 = 32 steps.
std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s + " ";
  return out;
}
// A chord (or note) held for `bars` bars of 16 steps.
std::string Held(const std::string& notes, int bars = 1) { return notes + " " + Repeat("-", 16 * bars - 1); }
// A bar of eighth-note bass: root low and high, leaving room for the kick.
std::string OctaveBass(const std::string& low, const std::string& high) {
  // Eight notes with a rest after each make the 16 steps of a bar.
  return low + " . " + high + " . " + low + " . " + high + " . " + low + " . " + high + " . " + low + " . " + high +
         " . ";
}
std::string DrivingBass(const std::string& n) { return Repeat(n + " .", 8); }

Instrument GrittyBass() {
  // Works on its own copy of the plucked bass, so the menu and level tracks keep the plain one.
  // The first layer must exist.
  Instrument i = engine::PluckBass();
  i.layers[0].Drive(2.0f).LowPass(1800, 500, 1.4f);
  return i;
}

MusicRecipe Menu() {
  MusicRecipe m;
  m.name = clip::kMenuMusic;
  m.bpm = 90;  // 12 bars: 32 s
  m.bars = 12;
  m.peak = 0.6f;
  // Four chords of one bar each, so three rounds fill the 12 bars. The bass below follows the same
  // roots, A, F, C and G; reorder one and the other has to follow.
  const std::string chords = Held("A3+C4+E4") + Held("F3+A3+C4") + Held("C3+E3+G3") + Held("G3+B3+D4");
  m.Track(engine::SoftPad(), Repeat(chords, 3), 0.5f, -0.3f);
  m.Track(engine::PluckBass(),
          Repeat(OctaveBass("A1", "A2") + OctaveBass("F1", "F2") + OctaveBass("C2", "C3") + OctaveBass("G1", "G2"), 3),
          0.7f);
  const std::string rest = Repeat(".", 16);
  const std::string melodyA =
      "E5 - . C5 D5 - E5 . A4 - - - . . . . F5 - . E5 C5 - A4 . C5 - - - . . . . "
      "G5 - . E5 D5 - C5 . E5 - - - . . . . D5 - . B4 G4 - B4 . D5 - - - - - . . ";
  const std::string melodyB =
      "A5 - - - G5 - E5 - C5 - - - . . . . A5 - - - F5 - C5 - A4 - - - . . . . "
      "G5 - E5 - G5 - A5 - G5 - E5 - D5 - . . B4 - - - D5 - - - E5 - - - - - . . ";
  // Four bars of rest and four of each melody add up to the 12. The echo's first value is three
  // quarters of a beat, 60 / 90 * 0.75 = 0.5 s or three steps, so it has to change with bpm.
  m.Track(engine::SquareLead(), Repeat(rest, 4) + melodyA + melodyB, 0.45f, 0.25f,
          Echo{60.0f / 90 * 0.75f, 0.35f, 0.3f});
  m.Track(engine::KickDrum(), Repeat("X . . . . . . . x . . . . . . .", 12), 0.8f);
  m.Track(engine::HiHat(), Repeat(". . x . . . x . . . x . . . x x", 12), 0.35f, -0.2f);
  // A four-bar pattern with notes in its first and third bars only, played three times.
  m.Track(engine::Bell(),
          Repeat("E6 . . . . . . . . . . . C6 . . . " + rest + "G6 . . . . . . . E6 . . . . . . . " + rest, 3), 0.25f,
          0.5f, Echo{60.0f / 90 * 0.5f, 0.4f, 0.4f});
  return m;
}

MusicRecipe Level() {
  MusicRecipe m;
  m.name = clip::kLevelMusic;
  m.bpm = 124;  // 16 bars: 31 s
  m.bars = 16;
  m.peak = 0.6f;
  // The fourth chord is A major: its C# pulls back to the D minor that opens the next round and
  // the loop itself.
  const std::string chords = Held("D3+F3+A3") + Held("A#2+D3+F3") + Held("C3+E3+G3") + Held("A2+C#3+E3");
  m.Track(engine::SoftPad(), Repeat(chords, 4), 0.35f, -0.3f);
  m.Track(engine::PluckBass(),
          Repeat(DrivingBass("D2") + DrivingBass("A#1") + DrivingBass("C2") + DrivingBass("A1"), 4), 0.8f);
  const std::string lead =
      "D5 . F5 . A5 - G5 . F5 - E5 . D5 - . . D5 . F5 . A#5 - A5 . G5 - F5 . D5 - . . "
      "E5 . G5 . C6 - A#5 . A5 - G5 . E5 - . . C#5 . E5 . A5 - - - G5 - E5 - C#5 - . . "
      "A5 - - - F5 - - - D5 - F5 - A5 - D6 - A#5 - - - F5 - - - D5 - - - A#4 - . . "
      "C6 - - - G5 - - - E5 - G5 - C6 - E6 - C#6 - - - A5 - - - E5 - C#5 - A4 - . . ";
  // 16 * 4 steps, which is four bars.
  const std::string rest8 = Repeat(".", 16 * 4);
  // Four bars of rest, eight of lead and four of rest make 16, so the loop begins and ends on the
  // backing alone.
  m.Track(engine::SquareLead(), rest8 + lead + rest8, 0.45f, 0.2f, Echo{60.0f / 124 * 0.75f, 0.3f, 0.25f});
  m.Track(engine::KickDrum(), Repeat("X . . . x . . . X . . . x . x .", 16), 0.9f);
  m.Track(engine::SnareDrum(), Repeat(". . . . X . . . . . . . X . . x", 16), 0.55f, 0.1f);
  m.Track(engine::HiHat(), Repeat("x . x x x . x x x . x x x . X .", 16), 0.4f, -0.2f);
  // Silent for eight bars, then eight bars of bell: it joins halfway through the lead and carries
  // on over the four bars where the lead has stopped.
  m.Track(engine::Bell(), rest8 + rest8 + Repeat("D6 . . . . . . . A5 . . . . . . . ", 8), 0.2f, 0.5f,
          Echo{60.0f / 124 * 0.5f, 0.35f, 0.35f});
  return m;
}

MusicRecipe Boss() {
  MusicRecipe m;
  m.name = clip::kBossMusic;
  m.bpm = 140;  // 18 bars: 30.9 s
  m.bars = 18;
  m.peak = 0.6f;
  const std::string riff = "E1 E1 E2 E1 . E1 F2 . E1 E1 E2 E1 . G2 F2 E2 ";
  const std::string riffUp = "G1 G1 G2 G1 . G1 A#2 . F1 F1 F2 F1 . A2 G2 F2 ";
  // Four rounds of four bars leave two of the 18 over, filled with the plain riff. The pad does
  // the same with a last two-bar E minor chord, so the end runs into the E minor of the opening.
  m.Track(GrittyBass(), Repeat(riff + riff + riff + riffUp, 4) + riff + riff, 0.8f);
  m.Track(engine::SoftPad(), Repeat(Held("E3+G3+B3", 2) + Held("F3+A3+C4", 2), 4) + Held("E3+G3+B3", 2), 0.3f, -0.35f);
  const std::string stab = "E5! . . E5 . . F5! . . . E5 . D5 . . . ";
  const std::string climb = "G5 - - - F5 - - - E5 - - - D5 - F5 - E5 - - - - - - - B4 - - - - - . . ";
  // Two bars of rest, then four rounds of stab, stab and the two-bar climb: 2 + 4 * 4 = 18. The
  // offset puts the stabs over the pad's F chord and the climb over its E minor.
  m.Track(engine::SquareLead(), Repeat(Repeat(".", 16), 2) + Repeat(stab + stab + climb, 4), 0.4f, 0.25f,
          Echo{60.0f / 140 * 0.5f, 0.3f, 0.25f});
  m.Track(engine::KickDrum(), Repeat("X . x . X . . x X . x . X . x x", 18), 1.0f);
  m.Track(engine::SnareDrum(), Repeat(". . . . X . . . . . . . X . x X", 18), 0.6f, 0.1f);
  m.Track(engine::HiHat(true), Repeat("x . x . x . x . x . x . x . x .", 18), 0.3f, -0.25f);
  return m;
}

}  // namespace

// The order counts: MakeGameSoundBank queues the first piece ahead of the effects and the others
// after them.
std::vector<MusicRecipe> MusicPieces() { return {Menu(), Level(), Boss()}; }

}  // namespace inkblade
