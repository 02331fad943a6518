#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

namespace inkblade::test {

// Screenshot tests write their pictures into INKBLADE_SCREENSHOT_DIR (made if missing), or
// into the working folder.
inline std::string ScreenshotDir() {
  const char* env = std::getenv("INKBLADE_SCREENSHOT_DIR");
  if (!env || !*env) return ".";
  std::error_code ec;
  std::filesystem::create_directories(env, ec);
  return env;
}

inline std::string ScreenshotPath(const std::string& name) { return ScreenshotDir() + "/" + name; }

// Pictures that only a person would look at are drawn only when the folder is named.
inline bool ScreenshotsAsked() {
  const char* env = std::getenv("INKBLADE_SCREENSHOT_DIR");
  return env && *env;
}

}  // namespace inkblade::test
