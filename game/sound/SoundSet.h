#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Synth.h"

namespace inkblade {

class SoundBank;

// Effects of one family are levelled to one loudness (RMS), so a punch never drowns another
// punch and the UI sits under the fighting.
enum class SoundFamily { Ui, Stinger, Pickup, Attack, Impact, Move, Hero, Enemy, Boss };

struct EffectDef {
  engine::SoundRecipe recipe;
  SoundFamily family;
};
// Looping effects are written as one-bar music so their tails wrap round without a click.
struct LoopDef {
  engine::MusicRecipe recipe;
  SoundFamily family;
};

std::vector<EffectDef> UiEffects();
std::vector<EffectDef> HeroEffects();
std::vector<EffectDef> EnemyEffects();
std::vector<LoopDef> LoopEffects();
std::vector<engine::MusicRecipe> MusicPieces();  // menu, level, boss

inline constexpr float kEffectPeak = 0.85f;  // -1.4 dBFS: below -1 dBFS with room to spare
float FamilyRmsDb(SoundFamily family);
// Scales `clip` to its family's RMS, then down again if that would push its peak over kEffectPeak.
engine::ClipPtr Level(const engine::ClipPtr& clip, SoundFamily family);

// Every clip of the game by name, rendered on first use (or ahead of it in the background).
std::shared_ptr<SoundBank> MakeGameSoundBank();

// Clip names the managers use.
namespace clip {
inline constexpr const char* kMenuMusic = "music_menu";
inline constexpr const char* kLevelMusic = "music_level";
inline constexpr const char* kBossMusic = "music_boss";
}  // namespace clip

}  // namespace inkblade
