/*
 * Keeps the window's size and fullscreen state in a small JSON file between runs. Reading yields a
 * state only when both sizes are whole numbers within limits.
 */
#include "app/WindowMemory.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace app {

std::optional<WindowState> ReadWindowState(const std::string& path) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  // Exceptions are off: broken JSON gives a discarded value, which then fails the object test
  // below.
  const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (!j.is_object() || !j.contains("width") || !j.contains("height") || !j["width"].is_number_integer() ||
      !j["height"].is_number_integer())
    return std::nullopt;
  WindowState s;
  s.width = j["width"].get<int>();
  s.height = j["height"].get<int>();
  s.fullscreen = j.value("fullscreen", false);
  // A hand-edited or damaged file opens the default window, never a zero or giant one.
  if (s.width < 320 || s.height < 180 || s.width > 16384 || s.height > 16384) return std::nullopt;
  return s;
}

bool WriteWindowState(const std::string& path, const WindowState& state) {
  std::ofstream out(path, std::ios::trunc);
  out << nlohmann::json{{"width", state.width}, {"height", state.height}, {"fullscreen", state.fullscreen}}.dump()
      << "\n";
  // A file that could not be opened leaves the stream failed through the write, so it is reported
  // here.
  return static_cast<bool>(out);
}

}  // namespace app
