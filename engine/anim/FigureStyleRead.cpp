// Reading the style every figure shares: palette, outline weights, shading.
#include <nlohmann/json.hpp>

#include "engine/anim/FigureFile.h"
#include "engine/anim/FigureJsonNode.h"

namespace engine {

using figure_json::Json;
using figure_json::Node;
using L = FigureLimits;

namespace {

constexpr std::size_t kColours = 256, kWeights = 16;

// Fills the style in an order that matters: the palette goes in first because the shading colour
// may name one of its entries. The first Fault abandons the read, and ReadDocument then returns
// nullopt, so a half-filled style never reaches the caller.
void ReadStyle(const Node& root, FigureStyle& style) {
  if (!root.json().is_object()) root.Fail("a style file must hold a JSON object");
  root.OnlyKeys({"version", "palette", "outlines", "shading"});
  if (root.At("version").Int(0, 1000000) != L::kVersion)
    root.At("version").Fail("this game reads style files of version " + std::to_string(L::kVersion));
  const Node palette = root.At("palette");
  if (palette.ObjectSize(kColours) == 0) palette.Fail("needs at least one colour");
  for (auto& [name, value] : palette.json().items()) {
    // Node::Rgb takes any text starting with '#' as hex, so a colour with such a name could never
    // be looked up.
    if (name.empty() || name.size() > L::kName || name[0] == '#')
      palette.Member(name).Fail("a colour needs a name of 1 to 100 characters, not starting with '#'");
    style.palette[name] = palette.Member(name).Colour();  // read before any name is known: hex only
  }
  const Node outlines = root.At("outlines");
  if (outlines.ObjectSize(kWeights) == 0) outlines.Fail("needs at least one weight");
  for (auto& [name, value] : outlines.json().items()) style.outlines[name] = outlines.Member(name).Positive(L::kWidth);

  // The node is rebuilt with the style attached, which its children inherit; nodes reached from
  // root have none and would refuse a palette name for "toward".
  const Node shading = Node(root.At("shading").json(), "shading", &style);
  shading.OnlyKeys({"light", "toward", "shade", "inset", "minSize"});
  FigureShading& s = style.shading;
  s.on = true;
  s.light = shading.At("light").Pair(-100, 100);
  // Tested before normalizing, which would divide by a length near zero. [0.05, 0.05] has length
  // 0.07 and is refused.
  if (s.light.Magnitude() < 0.1f) shading.At("light").Fail("needs a direction, not [0, 0]");
  s.light = s.light.Normalized();
  s.toward = shading.At("toward").Colour();
  s.shade = shading.At("shade").Float(0, 1);
  s.inset = shading.At("inset").Float(0.5, 1);
  s.minSize = shading.At("minSize").Float(0, L::kCoordinate);
}

}  // namespace

std::optional<FigureStyle> ReadFigureStyleJson(std::string_view text, const std::string& file, FigureFileError* error) {
  return figure_json::ReadDocument<FigureStyle>(
      text, file, error, [&](const figure_json::Json& doc, FigureStyle& value) { ReadStyle(Node(doc, ""), value); });
}

}  // namespace engine
