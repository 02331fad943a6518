#pragma once
#include <cmath>

#include "engine/core/App.h"

namespace testing_support {

// Drives an App frame by frame at a fixed delta, for fixtures that step whole fights.
struct FrameDriver {
  engine::App& app;
  float dt;

  void Run(float seconds) { Frames(static_cast<int>(std::lround(seconds / dt))); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app.RunFrame(dt);
  }
  // Runs until `done` holds or the time is up; returns the game time it held at, or -1.
  template <class F>
  double RunUntil(F done, float limit) {
    for (int i = 0; i < static_cast<int>(limit / dt); ++i) {
      app.RunFrame(dt);
      if (done()) return app.time().time;
    }
    return -1;
  }
};

}  // namespace testing_support
