#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace inkblade_icon {

// Straight (not premultiplied) RGBA, row 0 at the top.
struct Rgba {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;
};

// Empty (width 0) when the file cannot be read.
Rgba LoadPng(const std::string& path);
bool SavePng(const Rgba& image, const std::string& path);

// The engine draws on an opaque target, so the icon is drawn twice, over black and over white:
// where they differ the drawing let the background through, which gives each pixel's coverage.
// The pair is then averaged down by `factor` in each direction (premultiplied, so edges keep no
// dark or light fringe). Empty when the two differ in size or do not divide by `factor`.
Rgba MatteAndShrink(const Rgba& overBlack, const Rgba& overWhite, int factor);

}  // namespace inkblade_icon
