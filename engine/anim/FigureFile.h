#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/anim/SkeletonData.h"

namespace engine {

struct AnimatorController;

// What a figure file may hold: far above what any figure needs, low enough that a damaged or
// hostile file is refused at once. Sizes are figure units (a standing figure is about 2 tall).
struct FigureLimits {
  static constexpr int kVersion = 1;
  static constexpr std::size_t kBones = 256, kSlots = 512, kSkins = 1000, kAttachments = 64, kClips = 512, kKeys = 1024,
                               kEvents = 256, kPoints = 256, kMixes = 1024, kName = 100;
  static constexpr double kCoordinate = 100;  // any position, offset or size in a bone's space
  static constexpr double kAngle = 7200;      // degrees
  static constexpr double kScale = 100;
  static constexpr double kDuration = 600;  // seconds
  static constexpr double kWidth = 10;      // strokes and outlines
  static constexpr double kGrowth = 1000;   // a bone's world scale, its chain's scales multiplied
  static constexpr int kOutlineGroup = 1000;
};

// A figure file that cannot be used: "file:line:column: message" for a text that is not JSON,
// "file: key.path: message" for anything else.
struct FigureFileError {
  std::string file;
  int line = 0, column = 0;
  std::string message;
  std::string ToString() const;
};

// What every figure shares, from one style file: the palette of named colours, the named outline
// weights and the shading. A figure read with a style may name its colours and weights; a
// strict style accepts nothing else, so no figure can pick its own RGB or line weight.
struct FigureStyle {
  std::map<std::string, Color, std::less<>> palette;
  std::map<std::string, float, std::less<>> outlines;
  FigureShading shading;
  bool strict = true;
};

// Reads the style file: {"version": 1, "palette": {name: "#rrggbb"}, "outlines": {name: width},
// "shading": {"light": [x, y], "toward": name, "shade", "inset", "minSize"}}.
std::optional<FigureStyle> ReadFigureStyleJson(std::string_view text, const std::string& file,
                                               FigureFileError* error = nullptr);

// Reads and checks a figure file: bones, slots in draw order, skins of shapes, clips and mixes
// (the form is described in assets/figures/README.md). Every number is range-checked and every
// name a part refers to must exist, so the runtime never meets a bad value. None, with `error`
// set, when the file is bad; `file` only names it in the message.
// With a style, colours and outline weights may be its names and the figure takes its shading.
std::optional<SkeletonData> ReadFigureJson(std::string_view text, const std::string& file,
                                           FigureFileError* error = nullptr, const FigureStyle* style = nullptr);

// The figure in the file form ReadFigureJson reads back to equal data, laid out for people:
// short arrays and keys on one line, numbers as the shortest text that gives the same float.
std::string WriteFigureJson(const SkeletonData& data);

// Checks a controller on its own (states, transitions, conditions and parameters refer to each
// other; numbers are finite and in range) and, given the figure it drives, that every state's
// clip is one of the figure's. The fault as "key.path: message", none when it is sound.
std::optional<std::string> CheckController(const AnimatorController& controller, const SkeletonData* figure);

}  // namespace engine
