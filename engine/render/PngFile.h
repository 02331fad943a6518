#pragma once
// Internal to the render system.
#include <string>

struct SDL_Surface;

namespace engine {

// Writes the surface as PNG through SDL_image. False with the reason in `error` on failure.
bool WritePng(SDL_Surface* surface, const std::string& path, std::string& error);

}  // namespace engine
