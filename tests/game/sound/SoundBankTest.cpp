#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "SoundFixture.h"
#include "engine/audio/FakeAudioBackend.h"
#include "game/sound/SoundBank.h"

namespace inkblade::test {
namespace {

TEST(SoundBank, RendersEachClipOnceWhoeverAsksFirst) {
  SoundBank bank;
  std::atomic<int> renders{0};
  bank.Add("slow", [&] {
    ++renders;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return SilentClip("slow", 0.1f);
  });
  bank.Add("quick", [&] {
    ++renders;
    return SilentClip("quick", 0.1f);
  });
  bank.RenderInBackground();
  std::this_thread::sleep_for(std::chrono::milliseconds(5));  // the worker is inside "slow" now
  engine::ClipPtr a = bank.Get("slow");                       // waits for it rather than rendering again
  engine::ClipPtr b = bank.Get("slow");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_EQ(bank.Get("quick")->name, "quick");
  EXPECT_EQ(renders.load(), 2);
  EXPECT_EQ(bank.renderedCount(), 2);
  EXPECT_EQ(bank.Get("missing"), nullptr);
}

TEST(SoundBank, LazyWithoutTheWorkerAndStopsPromptlyWhenDropped) {
  std::atomic<int> renders{0};
  {
    SoundBank bank;
    for (int i = 0; i < 50; ++i)
      bank.Add(std::to_string(i), [&] {
        ++renders;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return SilentClip("c", 0.1f);
      });
    EXPECT_EQ(bank.renderedCount(), 0) << "nothing is rendered before it is asked for";
    bank.Get("3");
    EXPECT_EQ(renders.load(), 1);
    bank.RenderInBackground();
  }  // dropped at once: the worker ends after its current clip
  EXPECT_LT(renders.load(), 50);
}

// Without threads (the browser build) the bank is filled one clip a frame: in the order added,
// skipping what was already asked for, each rendered once.
TEST(SoundBank, RenderNextFillsTheBankInOrderSkippingClipsAlreadyRendered) {
  SoundBank bank;
  std::vector<std::string> rendered;
  for (const char* name : {"a", "b", "c"})
    bank.Add(name, [&rendered, name] {
      rendered.push_back(name);
      return SilentClip(name, 0.1f);
    });
  bank.Get("b");
  EXPECT_TRUE(bank.RenderNext());
  EXPECT_EQ(bank.renderedCount(), 2);
  EXPECT_TRUE(bank.RenderNext());
  EXPECT_FALSE(bank.RenderNext()) << "all three are in";
  EXPECT_EQ(rendered, (std::vector<std::string>{"b", "a", "c"}));
  bank.Get("a");
  EXPECT_EQ(rendered.size(), 3u) << "a clip rendered ahead is not rendered again when played";
  EXPECT_FALSE(SoundBank{}.RenderNext());
}

// For the virtual mixer a clip keeps only its length: it holds no samples, yet still plays and
// ends on time there.
TEST(SoundBank, LengthsOnlyClipsPlayAndEndOnTimeWithoutTheirSamples) {
  SoundBank bank;
  bank.Add("stereo", [] {
    auto c = std::make_shared<engine::AudioClip>();
    c->name = "stereo";
    c->channels = 2;
    c->samples.assign(2 * 44100 / 2, 0.25f);  // half a second
    return engine::ClipPtr(c);
  });
  bank.KeepLengthsOnly();
  engine::ClipPtr c = bank.Get("stereo");
  ASSERT_NE(c, nullptr);
  EXPECT_FALSE(c->holdsSamples());
  EXPECT_FALSE(c->empty());
  EXPECT_EQ(c->channels, 2);
  EXPECT_EQ(c->frames(), 22050u);
  EXPECT_FLOAT_EQ(c->length(), 0.5f);

  engine::FakeAudioBackend fake;
  const engine::VoiceId voice = fake.Start(c, 1.0f, false);
  EXPECT_NE(voice, 0u) << "the virtual mixer plays it";
  fake.Update(0.4f);
  EXPECT_TRUE(fake.IsActive(voice));
  fake.Update(0.2f);
  EXPECT_FALSE(fake.IsActive(voice)) << "and it ends at its length";
}

TEST(SoundClip, ResolvesFromItsBankOrHoldsItsOwnClip) {
  auto bank = std::make_shared<SoundBank>();
  bank->Add("a", [] { return SilentClip("a", 0.1f); });
  EXPECT_EQ(SoundClip(bank, "a").Get()->name, "a");
  EXPECT_EQ(SoundClip(bank, "b").Get(), nullptr);
  EXPECT_EQ(SoundClip(SilentClip("own", 0.1f)).Get()->name, "own");
  EXPECT_TRUE(SoundClip().empty());
  EXPECT_EQ(SoundClip().Get(), nullptr);
}

}  // namespace
}  // namespace inkblade::test
