// Frame cost of the engine core: component hooks, routines, the event bus and destruction.
// Prints one line per case: median microseconds per frame over the timed frames.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/core/App.h"
#include "game/core/EventDispatcher.h"
#include "game/core/Extension.h"

namespace {

// Does next to no work per hook, so the timings show mainly what the engine spends on calling it.
struct Walker : engine::Component {
  float x = 0;
  void OnUpdate() override { x += app().time().deltaTime; }
  void OnPhysicsStep() override { x *= 0.999f; }
};

// Never finishes. At 1/60 s a frame, a 0.1 s wait spans about six frames, so in most frames the
// routine is only waiting.
engine::Routine Loop() {
  for (;;) co_await engine::WaitSeconds{0.1f};
}

// Each case gets a fresh App, and setup runs before the timing starts. The fixed step makes 600
// frames ten simulated seconds, however long they really take.
template <class Setup>
double MedianFrameMicros(Setup setup, int frames = 600) {
  engine::App app;
  setup(app);
  std::vector<double> samples;
  for (int i = 0; i < frames; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    app.RunFrame(1.0f / 60);
    samples.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
  // Only the middle sample has to land in its place, so a full sort is not needed. A few slow
  // frames, such as the first ones, hardly move the median.
  std::nth_element(samples.begin(), samples.begin() + frames / 2, samples.end());
  return samples[frames / 2];
}

}  // namespace

int main() {
  for (int n : {100, 1000, 5000}) {
    double us = MedianFrameMicros([n](engine::App& app) {
      for (int i = 0; i < n; ++i) app.CreateObject("w")->AddComponent<Walker>();
    });
    std::printf("components=%d frame_us=%.1f\n", n, us);
  }
  for (int n : {100, 1000}) {
    // The same objects as in the case above plus one routine each, so the difference at equal n is
    // the cost of the routines.
    double us = MedianFrameMicros([n](engine::App& app) {
      for (int i = 0; i < n; ++i) app.CreateObject("r")->AddComponent<Walker>()->StartRoutine("loop", Loop());
    });
    std::printf("routines=%d frame_us=%.1f\n", n, us);
  }
  {
    // With 50 posts a frame and 200 listeners, this comes to 10000 listener calls a frame when
    // each post reaches them all.
    double us = MedianFrameMicros([](engine::App& app) {
      auto* poster = app.CreateObject("poster")->AddComponent<Walker>();
      for (int i = 0; i < 200; ++i) {
        auto* l = app.CreateObject("l")->AddComponent<Walker>();
        inkblade::EventDispatcherExtension::RegisterListener<inkblade::EventID::EnemyDie>(*l, [l] { l->x += 1; });
      }
      struct Poster : engine::Component {
        Walker* w = nullptr;
        void OnUpdate() override {
          for (int i = 0; i < 50; ++i) inkblade::EventDispatcherExtension::PostEvent<inkblade::EventID::EnemyDie>(*w);
        }
      };
      // The pointer is set during setup, before the first frame runs OnUpdate, which uses it
      // unchecked.
      app.CreateObject("p")->AddComponent<Poster>()->w = poster;
    });
    std::printf("posts_per_frame=50 listeners=200 frame_us=%.1f\n", us);
  }
  {
    double us = MedianFrameMicros([](engine::App& app) {
      struct Spawner : engine::Component {
        void OnUpdate() override {
          for (int i = 0; i < 20; ++i) {
            auto* o = app().CreateObject("coin");
            o->AddComponent<Walker>();
            // Half a second is about 30 frames, so with 20 new coins a frame some 600 are alive at
            // once. That level is reached early in the 600 frames, so the median shows creation
            // and destruction in balance.
            app().Destroy(o, 0.5f);
          }
        }
      };
      app.CreateObject("s")->AddComponent<Spawner>();
    });
    std::printf("spawn_destroy_per_frame=20 frame_us=%.1f\n", us);
  }
  return 0;
}
