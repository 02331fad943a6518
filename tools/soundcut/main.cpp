// inkblade-soundcut: cuts sample ranges out of a WAV file or one of the game's synthesised clips
// and writes each as a WAV file. Also lists, measures and exports the game's clips.
#include <CLI/CLI.hpp>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>

#include "SoundCut.h"
#include "engine/audio/AudioClip.h"
#include "game/sound/SoundBank.h"
#include "game/sound/SoundSet.h"

namespace {

using soundcut::CutError;
using soundcut::Pcm;

// Amplitude ratio to decibels, with 1.0 as the 0 dB reference: 0.5 gives about -6.02 and 0.1 gives
// -20. A silent clip measures 0, whose logarithm is minus infinity, so zero and below report -200
// and the table column stays numeric.
float Db(float v) { return v > 0 ? 20.0f * std::log10(v) : -200.0f; }

// Leaves floatFormat at the default of Pcm; callers that care about the output sample format set
// it afterwards.
Pcm FromClip(const engine::AudioClip& clip) {
  Pcm pcm;
  pcm.sampleRate = clip.sampleRate;
  pcm.channels = clip.channels;
  pcm.samples = clip.samples;
  return pcm;
}

// Turns a null result from the bank into a CutError, so callers can use the returned Pcm without a
// check of their own.
Pcm LoadClip(inkblade::SoundBank& bank, const std::string& name) {
  engine::ClipPtr clip = bank.Get(name);
  if (!clip) throw CutError("no clip named '" + name + "' (--list shows them)");
  return FromClip(*clip);
}

// One line per clip: the figures the sound set is held to, and what rendering it cost.
void Report(inkblade::SoundBank& bank, const std::vector<std::string>& names) {
  std::printf("%-20s %3s %8s %10s %10s %9s\n", "clip", "ch", "seconds", "peak dBFS", "RMS dBFS", "render ms");
  double totalMs = 0;
  for (const std::string& n : names) {
    // The timed span holds just the Get call, so the cost of measuring peak and RMS below is not
    // counted. A steady clock keeps the difference valid if the system time is adjusted meanwhile.
    auto t0 = std::chrono::steady_clock::now();
    engine::ClipPtr c = bank.Get(n);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    // Must come before the clip is dereferenced for its figures. An unknown name ends the report
    // here, after the header and any earlier rows are already printed.
    if (!c) throw CutError("no clip named '" + n + "' (--list shows them)");
    totalMs += ms;
    std::printf("%-20s %3d %8.3f %10.2f %10.2f %9.1f\n", n.c_str(), c->channels, c->length(),
                Db(engine::Peak(c->samples)), Db(engine::Rms(c->samples)), ms);
  }
  std::printf("%zu clips rendered in %.0f ms\n", names.size(), totalMs);
}

// The modes are tested in a fixed order and the first match returns: list, report, export, then
// cutting. With both --list and --report given, for instance, only the names are printed. Bad
// input leaves by CutError, which main turns into an exit code.
int Run(int argc, char** argv) {
  CLI::App cli{"Cuts sample ranges out of a WAV file or one of the game's synthesised clips; one WAV per range."};
  std::string in, clip, out, exportDir;
  std::vector<std::string> ranges;
  bool samples = false, asFloat = false, list = false, report = false;
  auto* inOpt = cli.add_option("--in", in, "WAV file to cut from");
  auto* clipOpt = cli.add_option("--clip", clip, "a synthesised clip of the game, by name (see --list)");
  // Giving both sources is a parse error, so the later choice between them needs to test only one.
  inOpt->excludes(clipOpt);
  cli.add_option("--range", ranges, "START:END to cut, repeatable; without one the whole clip is written");
  cli.add_flag("--samples", samples, "ranges count samples (frames) instead of seconds");
  cli.add_option("--out", out, "output WAV; with several ranges NAME_1.wav, NAME_2.wav, ...");
  cli.add_flag("--float", asFloat, "write 32-bit float samples instead of 16-bit PCM");
  cli.add_flag("--list", list, "print the names of the game's clips");
  cli.add_flag("--report", report, "print duration, peak and RMS of the game's clips (or of --clip)");
  cli.add_option("--export-all", exportDir, "write every game clip whole into this folder as NAME.wav");
  // On a parse error or --help this macro prints the message and returns the exit code from Run,
  // so nothing below executes.
  CLI11_PARSE(cli, argc, argv);

  auto bank = inkblade::MakeGameSoundBank();
  if (list) {
    for (const std::string& n : bank->Names()) std::cout << n << "\n";
    return 0;
  }
  if (report) {
    // --clip narrows the report to a single row; without it the whole bank is measured.
    Report(*bank, clip.empty() ? bank->Names() : std::vector<std::string>{clip});
    return 0;
  }
  if (!exportDir.empty()) {
    for (const std::string& n : bank->Names()) {
      Pcm pcm = LoadClip(*bank, n);
      pcm.floatFormat = asFloat;
      soundcut::WriteWav(exportDir + "/" + n + ".wav", pcm);
    }
    std::cout << "wrote " << bank->Names().size() << " clips to " << exportDir << "\n";
    return 0;
  }
  // These checks wait until here because the modes above need neither a source nor --out.
  if (in.empty() && clip.empty()) throw CutError("give --in FILE.wav or --clip NAME");
  if (out.empty()) throw CutError("give --out FILE.wav");
  Pcm source = in.empty() ? LoadClip(*bank, clip) : soundcut::ReadWav(in);
  // Only ever switches float on: without --float the source keeps the format it arrived with,
  // whereas the export loop assigns the flag either way.
  if (asFloat) source.floatFormat = true;
  if (ranges.empty()) {
    soundcut::WriteWav(out, source);
    std::cout << out << ": " << source.frames() << " samples\n";
    return 0;
  }
  // Every range is checked before anything is written, so a bad one leaves no partial output.
  std::vector<soundcut::FrameSpan> spans;
  // --samples applies to all ranges of a run, so seconds and sample counts can't be mixed. The
  // source's rate and length are passed along, which is why it has to be loaded first.
  for (const std::string& text : ranges)
    spans.push_back(soundcut::ToFrames(soundcut::ParseRange(text),
                                       samples ? soundcut::Unit::Samples : soundcut::Unit::Seconds, source.sampleRate,
                                       source.frames()));
  for (size_t i = 0; i < spans.size(); ++i) {
    // The index counts from zero, while the numbered names promised by --out start at _1. The
    // total is passed too, since numbering depends on there being several ranges.
    std::string path = soundcut::OutputPath(out, i, spans.size());
    soundcut::WriteWav(path, soundcut::Cut(source, spans[i]));
    std::cout << path << ": samples " << spans[i].first << " to " << spans[i].last << "\n";
  }
  return 0;
}

}  // namespace

// Errors go to stderr, keeping stdout for lists, reports and progress lines. Command line mistakes
// don't reach this handler, as the parse macro in Run has already dealt with them.
int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const CutError& e) {
    std::cerr << "inkblade-soundcut: " << e.what() << "\n";
    return 1;
  }
}
