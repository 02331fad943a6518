#pragma once
#include <vector>

#include "engine/audio/Synth.h"

namespace engine {

// A handful of recipes showing how effects and loops are written; the game's own sound set
// lives with the game and follows the same pattern.
SoundRecipe PunchHitRecipe();
SoundRecipe SwordSwishRecipe();
SoundRecipe CoinPickupRecipe();
SoundRecipe JumpRecipe();
MusicRecipe MenuLoopRecipe();

std::vector<SoundRecipe> ExampleSoundRecipes();

}  // namespace engine
