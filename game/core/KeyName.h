#pragma once
#include <string>

namespace inkblade {

// Names of the scene objects that code finds by name rather than by reference.
struct KeyName {
  static inline const std::string Player = "Player";           // the hero's root
  static inline const std::string MainCamera = "Main Camera";  // the camera that renders the world
};

}  // namespace inkblade
