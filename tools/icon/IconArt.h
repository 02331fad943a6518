#pragma once
#include "engine/render/DrawList.h"

namespace inkblade_icon {

// The icon spans -kHalfExtent..kHalfExtent on both axes, y up.
inline constexpr float kHalfExtent = 5.0f;

// The hero, sword raised, on a tile of sky and grass. Small sizes get bolder lines
// and lose the fine touches, which would only blur at a handful of pixels.
void DrawIcon(engine::DrawList& list, int pixels);

}  // namespace inkblade_icon
