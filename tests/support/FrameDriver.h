#pragma once
#include <cmath>

#include "engine/core/App.h"

namespace inkblade::test {

inline constexpr float kFrame = 1.0f / 60.0f;  // a frame of a 60 Hz display
inline constexpr float kDt = 0.02f;            // one physics step per frame keeps timings exact

// Drives an App frame by frame at a fixed delta.
struct FrameDriver {
  engine::App& app;
  float dt;

  // The whole frames nearest to `seconds` at this delta.
  void Run(float seconds) { Frames(static_cast<int>(std::lround(seconds / dt))); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app.RunFrame(dt);
  }
  // Whole frames until `seconds` of real time have passed, however the game's time is scaled.
  void RunReal(double seconds) {
    const double end = app.time().unscaledTime + seconds - 1e-6;
    while (app.time().unscaledTime < end) app.RunFrame(dt);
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
  // Runs until `done` holds (asked before each frame) or `seconds` of real time have passed.
  template <class F>
  bool RunRealUntil(F done, double seconds) {
    const double end = app.time().unscaledTime + seconds;
    while (!done()) {
      if (app.time().unscaledTime >= end) return false;
      app.RunFrame(dt);
    }
    return true;
  }
};

}  // namespace inkblade::test
