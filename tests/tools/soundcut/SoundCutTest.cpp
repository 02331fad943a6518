/*
 * Tests the audio cutter from two sides: the built command-line tool is run through the shell, and
 * the library's functions are called directly for range errors, file reading and output names.
 * Cuts of a recorded file are checked against a ramp whose sample values give their own position,
 * so a cut that is off by a single frame shows up as a wrong number. Tests that touch files work
 * in a ScratchDir of their own.
 */
#include <gtest/gtest.h>
#include <sndfile.h>

#include <fstream>

#include "SoundCut.h"
#include "support/GameBinary.h"
#include "support/ScratchDir.h"

namespace soundcut {
namespace {

using inkblade::test::ScratchDir;
using inkblade::test::Shell;

// 16-bit stereo where every sample says where it is: left = frame, right = -frame.
void WriteRamp(const std::string& path, int frames, int rate = 8000) {
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = 2;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  // ASSERT_NE needs a function that returns void, and a failure here leaves only this helper, not
  // the calling test.
  ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
  std::vector<short> s;
  for (int i = 0; i < frames; ++i) {
    // A short holds up to 32767, so the ramp is exact for at most 32768 frames; the tests here use
    // 8000 and 800.
    s.push_back(static_cast<short>(i));
    s.push_back(static_cast<short>(-i));
  }
  sf_writef_short(f, s.data(), frames);
  sf_close(f);
}

// Reads back as 16-bit integers so that ramp values compare exactly. A file that cannot be opened
// gives an empty vector and leaves info.frames at 0 for the caller to check.
std::vector<short> ReadShorts(const std::string& path, SF_INFO& info) {
  info = {};
  SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
  if (!f) return {};
  std::vector<short> s(static_cast<size_t>(info.frames * info.channels));
  sf_readf_short(f, s.data(), info.frames);
  sf_close(f);
  return s;
}

// Error output is merged into the returned text, so the tests can look for messages in it; the int
// is the exit code.
std::pair<std::string, int> Tool(const std::string& args) {
  return Shell(std::string("'") + SOUNDCUT_BINARY + "' " + args + " 2>&1");
}

TEST(SoundCut, CutsExactSampleRangesIntoOneFileEach) {
  ScratchDir dir("soundcut");
  const std::string in = (dir / "ramp.wav").string();
  WriteRamp(in, 8000);
  // 0.25 s at 8 kHz is frame 2000; sample ranges are taken as written.
  auto [out, code] = Tool("--in '" + in + "' --range 0.25:0.5 --range 0:1 --out '" + (dir / "cut.wav").string() + "'");
  ASSERT_EQ(code, 0) << out;
  auto [out2, code2] =
      Tool("--in '" + in + "' --samples --range 7990:8000 --out '" + (dir / "tail.wav").string() + "'");
  ASSERT_EQ(code2, 0) << out2;

  // The first frame expected in each file and the number of frames. For cut_1.wav, 0.25 s to 0.5 s
  // at 8000 Hz is frames 2000 to 4000, end excluded, which makes 2000.
  struct Expect {
    const char* file;
    int first, count;
  };
  for (const Expect& e :
       {Expect{"cut_1.wav", 2000, 2000}, Expect{"cut_2.wav", 0, 8000}, Expect{"tail.wav", 7990, 10}}) {
    SCOPED_TRACE(e.file);
    SF_INFO info;
    std::vector<short> s = ReadShorts((dir / e.file).string(), info);
    // Must stop the test on a mismatch, because the lines below index into the samples and an
    // unread file has none.
    ASSERT_EQ(info.frames, e.count);
    EXPECT_EQ(info.channels, 2);
    EXPECT_EQ(info.samplerate, 8000);
    EXPECT_EQ(s.front(), e.first);
    EXPECT_EQ(s[1], -e.first);
    // With two channels the last left sample is second from the end. For tail.wav it is 7990 + 10
    // - 1 = 7999.
    EXPECT_EQ(s[s.size() - 2], e.first + e.count - 1);
  }
}

// The clip is 8000 frames at 8000 Hz, exactly one second, so 1.01 s rounds to frame 8080 and is
// too late, while -0.1 s becomes -800.
TEST(SoundCut, RefusesRangesOutsideTheClipAndNamesTheProblem) {
  struct Case {
    const char* range;
    Unit unit;
    const char* says;
  } cases[] = {
      {"0:1.01", Unit::Seconds, "ends after the clip, which has 8000 samples"},
      {"-0.1:0.5", Unit::Seconds, "starts before the clip"},
      {"0.5:0.5", Unit::Seconds, "end must come after its start"},
      {"4000:100", Unit::Samples, "end must come after its start"},
      {"0:8001", Unit::Samples, "ends after the clip"},
      {"10.5:20", Unit::Samples, "whole numbers"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.range);
    try {
      ToFrames(ParseRange(c.range), c.unit, 8000, 8000);
      // Reached only when nothing was thrown, so a range that is wrongly accepted fails the test.
      ADD_FAILURE() << "accepted";
    } catch (const CutError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
  // The end is exclusive, so 8000 is allowed although the last frame is 7999.
  EXPECT_EQ(ToFrames(ParseRange("0:8000"), Unit::Samples, 8000, 8000).last, 8000u) << "the whole clip is in range";
  // "1:2:3" splits at its first colon, and the remaining "2:3" is not a number.
  for (const char* bad : {"12", "a:1", "1:", ":2", "1:2:3"}) EXPECT_THROW(ParseRange(bad), CutError) << bad;
}

TEST(SoundCut, ToolFailsCleanlyOnBadInputAndWritesNothing) {
  ScratchDir dir("soundcut");
  std::ofstream(dir / "text.wav") << "not audio at all";
  // 800 frames at 8000 Hz last 0.1 s, so in the two-range case below 0:0.05 fits and 0:2 does not.
  WriteRamp((dir / "ramp.wav").string(), 800);
  const std::string out = (dir / "o.wav").string();
  struct Case {
    std::string args;
    const char* says;
  } cases[] = {
      {"--in '" + (dir / "missing.wav").string() + "' --out '" + out + "'", "cannot read"},
      {"--in '" + (dir / "text.wav").string() + "' --out '" + out + "'", "cannot read"},
      {"--in '" + (dir / "ramp.wav").string() + "' --range 0:0.05 --range 0:2 --out '" + out + "'",
       "ends after the clip"},
      {"--clip no_such_clip --out '" + out + "'", "no clip named 'no_such_clip'"},
      {"--in '" + (dir / "ramp.wav").string() + "'", "give --out"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    auto [text, code] = Tool(c.args);
    EXPECT_EQ(code, 1) << text;
    EXPECT_NE(text.find(c.says), std::string::npos) << text;
    // With two ranges the first output would be o_1.wav. Its absence shows that a bad second range
    // also stops the good first one from being written.
    EXPECT_FALSE(std::filesystem::exists(dir / "o_1.wav") || std::filesystem::exists(out));
  }
}

// Both exports use --float, so no rounding to 16 bits comes between them and the samples can be
// compared for equality.
TEST(SoundCut, ExportsASynthesisedClipWholeAndCutsFromIt) {
  ScratchDir dir("soundcut");
  auto [text, code] = Tool("--clip coin --float --out '" + (dir / "coin.wav").string() + "'");
  ASSERT_EQ(code, 0) << text;
  Pcm whole = ReadWav((dir / "coin.wav").string());
  ASSERT_GT(whole.frames(), 1000u);
  EXPECT_TRUE(whole.floatFormat);
  auto [text2, code2] =
      Tool("--clip coin --float --samples --range 100:1100 --out '" + (dir / "part.wav").string() + "'");
  ASSERT_EQ(code2, 0) << text2;
  Pcm part = ReadWav((dir / "part.wav").string());
  ASSERT_EQ(part.frames(), 1000u);
  // The offset counts samples, which matches frame 100 when the clip has one channel.
  for (size_t i = 0; i < part.samples.size(); ++i) ASSERT_EQ(part.samples[i], whole.samples[100 + i]) << i;
}

// The index counts from 0 and the number in the name from 1. The last case has its only dot in a
// folder name, so the number goes at the very end.
TEST(SoundCut, OutputNamesNumberSeveralRanges) {
  EXPECT_EQ(OutputPath("a/b.wav", 0, 1), "a/b.wav");
  EXPECT_EQ(OutputPath("a/b.wav", 1, 3), "a/b_2.wav");
  EXPECT_EQ(OutputPath("x.y/out", 0, 2), "x.y/out_1");
}

}  // namespace
}  // namespace soundcut
