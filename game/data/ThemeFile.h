#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "game/data/CSVReader.h"
#include "game/data/ThemeLook.h"

namespace inkblade {

// What a theme file may hold: wide enough for any look worth drawing, tight enough that a
// damaged file cannot make a frame draw millions of shapes.
struct ThemeLimits {
  static constexpr int kVersion = 1;                   // the newest theme file this game reads
  static constexpr std::uintmax_t kBytes = 256 << 10;  // a theme file, or the index
  static constexpr std::size_t kLayers = 32, kPetals = 8, kBursts = 8, kThemes = 256;
  static constexpr int kBladesPerCell = 12, kStrata = 10, kStoneLayers = 8, kMotes = 400;
  static constexpr int kPlanks = 12, kGrainLines = 20, kTeeth = 16, kGlowRings = 12;
  static constexpr int kBurstCount = 500, kBurstCycles = 20, kParticles = 1000, kSeed = 1000000;
  static constexpr double kHeight = 100;                         // |y| of a backdrop layer
  static constexpr double kX = 1000;                             // |x| of the sun
  static constexpr double kMinSpacing = 0.5, kMaxSpacing = 100;  // backdrop shapes
  static constexpr double kMinCell = 0.1;                        // ground decorations
};

// Reads one theme file's text into `out` (its name is the caller's). The error names `file`
// and the key path of the fault, or the line and column of a JSON syntax error.
std::optional<DataError> ParseThemeLook(const std::string& text, const std::string& file, ThemeLook& out);

}  // namespace inkblade
