/*
 * Turns the command line into a filled RunOptions in two passes. CLI11 first writes each option
 * that was given straight into the bound field, refusing values that fail their check. What was
 * left open is then derived: the window size from its text, the adverts' seed from the run's, and
 * the two folders from the environment and the executable's place. Options that were not given
 * keep the struct's initial values, so those values are the defaults.
 */
#include "app/RunOptions.h"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "engine/core/Log.h"
#include "game/scenes/GameScenes.h"

namespace app {

// An empty variable counts as unset. With neither variable to go by, the folder is relative, so it
// depends on where the game was started.
std::string DefaultDataDir() {
#if defined(__EMSCRIPTEN__)
  return "/data";  // the page keeps this folder in the browser's storage (app/web/pre.js)
#else
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/inkblade";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/inkblade";
  return ".inkblade";
#endif
}

namespace {
#if defined(__EMSCRIPTEN__)
std::string DefaultAssetsDir(const char*) { return "/assets"; }  // packed into the page's data file
#else
// The running executable: argv[0] has no folder when the game was found on PATH, as an
// installed one is, so the kernel's link comes first.
std::filesystem::path ExecutablePath(const char* argv0) {
  namespace fs = std::filesystem;
  // The error_code overload reports a missing link by ec instead of throwing, which lets argv[0]
  // take over.
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && exe.is_absolute()) return exe;
  return fs::weakly_canonical(fs::path(argv0), ec);
}

std::string DefaultAssetsDir(const char* argv0) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path exe = ExecutablePath(argv0);
  // The installed layout is tried first: /usr/bin/game gives /usr/bin/../share/inkblade/assets,
  // normalized to /usr/share/inkblade/assets. With ec passed, a candidate that cannot be examined
  // counts as no folder and the search goes on.
  for (fs::path candidate : {exe.parent_path() / "../share/inkblade/assets", exe.parent_path() / "assets"})
    if (fs::is_directory(candidate, ec)) return candidate.lexically_normal().string();
  return INKBLADE_SOURCE_ASSETS;
}
#endif

// The simulated advert networks stand in for the real ones on a phone; these make them fail,
// dawdle or fill on demand for tests and demos.
void AddAdvertOptions(CLI::App& cli, RunOptions& out) {
  cli.add_option("--ad-config", out.adConfig, "Settings of the simulated advert networks (JSON)")
      ->check(CLI::ExistingFile);
  cli.add_option("--ad-fill", out.ads.fillRate, "Chance that an advert load finds an advert, 0 to 1")
      ->check(CLI::Range(0.0, 1.0));
  cli.add_option("--ad-latency", out.ads.loadLatencySeconds, "Real seconds an advert load takes")
      ->check(CLI::Range(0.0, 600.0));
  cli.add_option("--ad-display-failure", out.ads.displayFailureRate,
                 "Chance that showing a loaded advert fails, 0 to 1")
      ->check(CLI::Range(0.0, 1.0));
  cli.add_option("--ad-seed", out.ads.seed, "Seed of the advert networks' draws (default: --seed, else the file's)");
}

}  // namespace

std::optional<int> ParseRunOptions(int argc, char** argv, RunOptions& out) {
  CLI::App cli{"Inkblade: a side-scrolling stick-figure action game"};
  cli.set_version_flag("--version", std::string("inkblade ") + INKBLADE_VERSION);
  cli.add_flag("--headless", out.headless, "No window and no audio device; fixed 1/60 s frames, as fast as possible");
  cli.add_option("--data-dir", out.dataDir, "Folder of the saved preferences (default: XDG data folder)");
  cli.add_option("--assets", out.assetsDir, "Folder of the authored game data")->check(CLI::ExistingDirectory);
  cli.add_option("--seed", out.seed, "Seed of every random draw, for repeatable runs");
  cli.add_option("--frames", out.frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
  cli.add_option("--seconds", out.seconds, "Stop after S seconds of the run's clock")->check(CLI::NonNegativeNumber);
  // Not checked here: SetUp refuses an unknown name once the scenes are registered.
  cli.add_option("--scene", out.scene,
                 "First scene to open: " + inkblade::SceneNames() + " (default: " + inkblade::kFirstScene + ")");
  cli.add_option("--log-level", out.logLevel, "trace, debug, info, warn, error or off")
      ->check(CLI::IsMember({"trace", "debug", "info", "warn", "error", "off"}));
  cli.add_flag("--bot", out.bot, "Let the autoplayer play, through the same buttons a player uses");
  cli.add_flag("--offline", out.offline, "Report no network connection");
  cli.add_option("--summary", out.summary, "Write a JSON summary of the run to this file at exit");
  cli.add_option("--screenshot", out.screenshot, "Write the run's last frame to this PNG file");
  cli.add_option("--renderer", out.renderer,
                 "A window's renderer: gl, software (less memory, slower busy frames) or auto (software for the "
                 "loading card, gl from the next scene on)")
      ->check(CLI::IsMember({"auto", "gl", "software"}));
  // Zero is refused because the field uses it for "not given". The upper limit waits for
  // ChooseLevel, which knows how many levels there are.
  cli.add_option("--level", out.level,
                 "Choose level N as the level map does: it is saved as the current level, the next fight plays it "
                 "and winning it moves on to N+1")
      ->check(CLI::PositiveNumber);
  std::string window;
  // The check only judges the text, where an empty string means accepted; its numbers are dropped
  // and the text is read again after parsing.
  cli.add_option("--window", window, "Window size in points, as WIDTHxHEIGHT (default: as the window was left)")
      ->check([](const std::string& text) {
        int w = 0, h = 0;
        return ParseWindowSize(text, w, h) ? std::string{} : "expected WIDTHxHEIGHT, at least 320x180";
      });
  AddAdvertOptions(cli, out);
  // Help and version requests derive from ParseError, so their handlers must come first or they
  // would end as bad options with code 2.
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return cli.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return cli.exit(e);
  } catch (const CLI::ParseError& e) {
    std::cerr << "inkblade: " << e.what() << "\nRun 'inkblade --help' for the options.\n";
    return 2;
  }
  if (!window.empty()) ParseWindowSize(window, out.windowWidth, out.windowHeight);
  // Counted rather than compared with 0, since --seed 0 is a valid request for a repeatable run.
  out.seedGiven = cli.count("--seed") > 0;
  // --ad-seed wins. With --seed 7 alone the adverts draw from 7 too; with neither, the seed stays
  // unset and the settings file's applies.
  if (!out.ads.seed && out.seedGiven) out.ads.seed = out.seed;
  if (out.dataDir.empty()) out.dataDir = DefaultDataDir();
  if (out.assetsDir.empty()) out.assetsDir = DefaultAssetsDir(argv[0]);
  return std::nullopt;
}

// The outputs are written only on success, so a refused text leaves the caller's values alone.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
  const size_t x = text.find_first_of("xX");
  // Both sides need at least one character, which also keeps std::stoi from an empty string:
  // "x600" and "800x" fail here.
  if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
  auto number = [](const std::string& digits, int& out) {
    // Five digits at most keep the value within int. The digit test refuses signs and spaces, and
    // a second separator as well: "800x600x2" leaves "600x2".
    if (digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos) return false;
    out = std::stoi(digits);
    return true;
  };
  int w = 0, h = 0;
  if (!number(text.substr(0, x), w) || !number(text.substr(x + 1), h) || w < 320 || h < 180) return false;
  width = w;
  height = h;
  return true;
}

}  // namespace app
