#pragma once

namespace engine {

// Frame timing. Absolute clocks are doubles so long sessions do not drift.
struct Time {
  double time = 0;          // game seconds since start, scaled by timeScale
  double unscaledTime = 0;  // real seconds since start
  double fixedTime = 0;     // game time of the last physics step
  float deltaTime = 0;      // game seconds of this frame (the fixed step inside physics steps)
  float unscaledDeltaTime = 0;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1;
  float maximumDeltaTime = 1.0f / 3.0f;  // a long stall never runs more physics than this
  float fixedAlpha = 0;                  // share of a physics step run past the last one (0..1)
  long frameCount = 0;                   // number of the running frame; the first frame is 1
  bool inFixedStep = false;
};

}  // namespace engine
