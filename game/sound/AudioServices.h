#pragma once
#include <memory>

namespace engine {
class App;
}

namespace inkblade {

class SoundBank;
class SoundManager;
class MusicManager;

// Gives the managers the game's clips from `bank`, by name.
void AssignClips(SoundManager& sounds, const std::shared_ptr<SoundBank>& bank);
void AssignClips(MusicManager& music, const std::shared_ptr<SoundBank>& bank);

// Creates the sound and music managers with their sources on objects that outlive scene loads,
// unless they exist already. With a sound card the clips render in the background from here
// on (the menu music first); otherwise each renders when first played.
void AddAudioServices(engine::App& app);

}  // namespace inkblade
