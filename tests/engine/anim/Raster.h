#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class DrawList;
}

namespace engine::testing {

// RGBA pixels, row 0 at the top.
struct Image {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
  Color At(int x, int y) const;
};

// Draws a list whose target space is pixels (y down) with SDL's software renderer, drawing at
// `supersample` times the size and averaging down so edges come out smooth. Text is skipped.
Image Rasterize(const DrawList& list, int width, int height, Color background, int supersample = 2);
bool SavePng(const Image& image, const std::string& path);

}  // namespace engine::testing
