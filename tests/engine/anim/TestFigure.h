#pragma once
#include <memory>

#include "engine/anim/SkeletonData.h"

namespace engine::anim_test {

// A stick figure (head, torso, two-segment arms and legs, feet, a headband) with skins
// "default", "ninja" and "gold" and the clips "idle", "run", "punch" (event "Hit" at the blow,
// "EndAnimation" at the end) and "skin free". About 1.9 units tall, feet at the origin.
std::shared_ptr<SkeletonData> MakeStickFigure();

}  // namespace engine::anim_test
