// What the game's own sound set costs at start-up. The main thread only builds the bank (the
// recipes); a worker renders the clips, the menu music first, while the loading screen fills
// for 1.2 s. Targets: the bank in under 5 ms, the menu music ready in under 600 ms, the whole
// set in under 2 s of the worker's time.
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "game/sound/SoundBank.h"
#include "game/sound/SoundSet.h"

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

}  // namespace

int main() {
  double bankMs = 1e9, menuMs = 1e9, allMs = 1e9, seconds = 0;
  size_t clips = 0;
  for (int run = 0; run < 3; ++run) {
    auto t0 = Clock::now();
    auto bank = inkblade::MakeGameSoundBank();
    auto t1 = Clock::now();
    bank->Get(inkblade::clip::kMenuMusic);
    auto t2 = Clock::now();
    seconds = 0;
    for (const auto& name : bank->Names()) seconds += bank->Get(name)->length();
    auto t3 = Clock::now();
    bankMs = std::min(bankMs, Ms(t0, t1));
    menuMs = std::min(menuMs, Ms(t1, t2));
    allMs = std::min(allMs, Ms(t1, t3));
    clips = bank->Names().size();
  }
  std::printf("sound set: bank %.2f ms, menu music %.0f ms, all %zu clips %.0f ms (best of 3) for %.1f s of audio\n",
              bankMs, menuMs, clips, allMs, seconds);
  bool ok = bankMs < 5 && menuMs < 600 && allMs < 2000;
  std::printf("targets (bank < 5 ms, menu < 600 ms, all < 2000 ms): %s\n", ok ? "met" : "MISSED");
  return ok ? 0 : 1;
}
