#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Subsystem.h"
#include "game/data/CSVReader.h"
#include "game/data/ThemeLook.h"

namespace engine {
class App;
}

namespace inkblade {

// The look of every theme, read once at start-up and owned by the App. The themes are the ones
// listed in looks/themes.json, each in its own looks/<name>.json; a level finds its look by
// name once, when it is built, and its pieces keep the look they were given.
class LevelLooks : public engine::Subsystem {
 public:
  static inline const std::string indexFile = "looks/themes.json";
  static std::string ThemeFile(const std::string& name) { return "looks/" + name + ".json"; }

  // None when no theme has that name.
  std::shared_ptr<const ThemeLook> Find(const std::string& name) const;
  const std::vector<std::string>& names() const { return names_; }
  void Add(ThemeLook look);

  static const LevelLooks* Of(const engine::App& app);  // none until looks were loaded

 private:
  std::vector<std::string> names_;
  std::vector<std::shared_ptr<const ThemeLook>> looks_;
};

// Reads the index and every theme file it lists into `out`. The error names the file (by its
// path under the assets folder, like the other data files) and the key.
std::optional<DataError> ReadLevelLooks(const engine::App& app, LevelLooks& out);

// Hands `looks` to the App, replacing any it had.
void InstallLevelLooks(engine::App& app, LevelLooks looks);

// Reads the looks and installs them; on an error nothing changes.
std::optional<DataError> LoadLevelLooks(engine::App& app);

}  // namespace inkblade
