#pragma once
#include <cstddef>
#include <cstdint>

struct SDL_Surface;
struct SDL_Color;

namespace engine {

// Fills indexed, vertex-coloured triangles straight into a 32-bit xRGB surface, blending as
// SDL's "blend" mode does. SDL's software renderer gives every blended triangle a scratch
// surface the size of its bounding box and walks the whole box; this walks each row's span
// only. Vertices are in whole pixels; pixel centres are sampled, with a top-left rule so
// triangles sharing an edge cover each pixel once. False when the surface is not 32-bit xRGB.
bool FillTrianglesInto(SDL_Surface* surface, const float* xy, const SDL_Color* colors, const std::uint32_t* indices,
                       std::uint32_t count);

}  // namespace engine
