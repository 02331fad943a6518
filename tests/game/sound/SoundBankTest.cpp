#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "SoundFixture.h"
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
