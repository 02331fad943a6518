#include "engine/render/PngFile.h"

#include <SDL.h>

#if defined(INKBLADE_NO_SDL_IMAGE)
#elif defined(INKBLADE_LAZY_SDL_IMAGE)
#include <dlfcn.h>
#else
#include <SDL_image.h>
#endif

namespace engine {

#if defined(INKBLADE_NO_SDL_IMAGE)
bool WritePng(SDL_Surface*, const std::string&, std::string& error) {
  error = "this build saves no pictures";
  return false;
}
#elif defined(INKBLADE_LAZY_SDL_IMAGE)
// SDL_image and the image codecs it pulls in (a dozen libraries) are loaded only when a picture
// is saved: a launch that takes no screenshot never pays the dynamic loader for them.
bool WritePng(SDL_Surface* surface, const std::string& path, std::string& error) {
  using SavePng = int (*)(SDL_Surface*, const char*);
  static SavePng save = [] {
    void* lib = dlopen(INKBLADE_LAZY_SDL_IMAGE, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    return lib ? reinterpret_cast<SavePng>(dlsym(lib, "IMG_SavePNG")) : nullptr;
  }();
  if (!save) {
    error = std::string("cannot load " INKBLADE_LAZY_SDL_IMAGE ": ") + dlerror();
    return false;
  }
  if (save(surface, path.c_str()) == 0) return true;
  error = SDL_GetError();  // IMG_GetError is SDL_GetError
  return false;
}
#else
bool WritePng(SDL_Surface* surface, const std::string& path, std::string& error) {
  if (IMG_SavePNG(surface, path.c_str()) == 0) return true;
  error = IMG_GetError();
  return false;
}
#endif

}  // namespace engine
