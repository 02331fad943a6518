#pragma once
#include <memory>

namespace engine {
struct SkeletonData;
struct AnimatorController;
}  // namespace engine

namespace inkblade {

// The hero's stick figure: bones, slots, one skin per name of the skin list and every clip the
// controller plays. Immutable once built; every hero made from one template shares it.
std::shared_ptr<const engine::SkeletonData> MakeHeroSkeleton();

// The hero's animation controller: the parameters of KeyBoolTrigger, the base layer whose idle
// clip is "1_/idle active", and the transitions between the clips of MakeHeroSkeleton.
std::shared_ptr<const engine::AnimatorController> MakeHeroController();

namespace hero {
// Figure measures shared by the skins and the clips (units; the hero stands about 1.8 tall).
inline constexpr float kHipHeight = 0.92f;
inline constexpr float kTorso = 0.5f;
inline constexpr float kShoulder = 0.44f;  // along the torso
inline constexpr float kUpperArm = 0.3f, kLowerArm = 0.28f;
inline constexpr float kThigh = 0.44f, kShin = 0.44f;
inline constexpr float kAnkle = 0.045f;  // ankle height above the sole
}  // namespace hero

namespace hero_detail {
struct SkeletonBuild;
void AddHeroClips(engine::SkeletonData& data);
}  // namespace hero_detail

}  // namespace inkblade
