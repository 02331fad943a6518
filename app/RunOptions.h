#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "sdk/SimulationConfig.h"

namespace app {

// What the command line asks of this run.
struct RunOptions {
  bool headless = false;
  std::string dataDir;
  std::string assetsDir;
  std::uint64_t seed = 0;
  bool seedGiven = false;
  std::optional<long> frames;
  std::optional<double> seconds;
  std::string scene;
  std::string logLevel = "info";
  bool offline = false;           // report no network connection
  bool bot = false;               // the autoplayer plays
  std::string summary;            // JSON account of the run, written at exit
  std::string screenshot;         // PNG of the run's last frame
  int level = 0;                  // saved as the current level before the run starts; 0: left alone
  std::string renderer = "auto";  // a window's renderer: auto, gl or software
  std::string adConfig;           // the simulated advert networks' settings (default: in the assets)
  sdk::SimulationOverrides ads;   // --ad-fill and friends, over the file's values
  int windowWidth = 0;            // --window WxH; 0: the size the window had last time
  int windowHeight = 0;
};

// "1600x900" as a width and a height of at least 320x180 points; false for anything else.
bool ParseWindowSize(const std::string& text, int& width, int& height);

// Parses argv. Returns an exit code when the run should end at once (0 for --help and
// --version, 2 for a bad option, with the message printed), or nothing to go on.
std::optional<int> ParseRunOptions(int argc, char** argv, RunOptions& out);

// $XDG_DATA_HOME/inkblade, else ~/.local/share/inkblade.
std::string DefaultDataDir();

}  // namespace app
