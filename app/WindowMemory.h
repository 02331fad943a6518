#pragma once
#include <optional>
#include <string>

namespace app {

// How the window was left, kept beside the preferences so the next run opens the same way.
struct WindowState {
  int width = 0, height = 0;  // points, windowed
  bool fullscreen = false;
};

// None when the file is missing or not one we wrote.
std::optional<WindowState> ReadWindowState(const std::string& path);
bool WriteWindowState(const std::string& path, const WindowState& state);

}  // namespace app
