#pragma once
// Mix stages shared by the effect and music renderers (not part of the public recipe API).
#include <vector>

#include "engine/audio/Synth.h"

namespace engine {

// Feedback echo over `buf`; with `wrap` the buffer is a loop and late repeats land at its start.
void ApplyEcho(std::vector<float>& buf, const Echo& echo, int sampleRate, bool wrap);
// Scales `buf` so its loudest sample is `peak` (nothing for silence or peak ≤ 0).
void Normalize(std::vector<float>& buf, float peak);

}  // namespace engine
