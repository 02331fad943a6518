/*
 * Reads the theme index, then each theme file it names, and keeps the results as shared read-only
 * looks found by name. ReadLevelLooks does all the reading and checking without touching the App;
 * InstallLevelLooks then puts the finished set in place. Names and looks sit in two vectors that
 * must stay in step, which Add sees to.
 */
#include "game/data/LevelLooks.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/App.h"
#include "engine/core/Files.h"
#include "game/data/DataFile.h"
#include "game/data/JsonReader.h"
#include "game/data/ThemeFile.h"

namespace inkblade {

std::shared_ptr<const ThemeLook> LevelLooks::Find(const std::string& name) const {
  for (size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == name) return looks_[i];
  return nullptr;
}

void LevelLooks::Add(ThemeLook look) {
  // The name is copied first because the next line moves the look away.
  names_.push_back(look.name);
  looks_.push_back(std::make_shared<const ThemeLook>(std::move(look)));
}

const LevelLooks* LevelLooks::Of(const engine::App& app) { return app.GetSubsystem<LevelLooks>(); }

namespace {

// Theme names become file names, so they are kept to what every file system takes alike.
bool PlainName(const std::string& name) {
  // Without capitals, two names cannot differ by case alone and meet in one file where the file
  // system ignores case. Dots and slashes are refused too, so a name stays a single path part.
  return !name.empty() && name.size() <= 40 && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

// The theme names the index lists, in its order.
std::vector<std::string> ReadIndex(const JsonReader& root) {
  if (!root.json().is_object()) root.Fail("the index must be a JSON object");
  root.OnlyKeys({"version", "themes"});
  if (root.At("version").Int(1, 1000000) > ThemeLimits::kVersion)
    root.At("version").Fail("is newer than this game reads (version " + std::to_string(ThemeLimits::kVersion) + ")");
  JsonReader themes = root.At("themes");
  const size_t n = themes.ArraySize(ThemeLimits::kThemes);
  if (n == 0) themes.Fail("needs at least one theme");
  std::vector<std::string> names;
  for (size_t i = 0; i < n; ++i) {
    const std::string name = themes.Index(i).String();
    if (!PlainName(name)) themes.Index(i).Fail("a theme name is 1 to 40 of a-z, 0-9, _ and -");
    if (std::find(names.begin(), names.end(), name) != names.end()) themes.Index(i).Fail("lists '" + name + "' twice");
    names.push_back(name);
  }
  return names;
}

std::optional<std::string> ReadText(const std::string& path, std::optional<DataError>& error) {
  return ReadDataFile(path, ThemeLimits::kBytes, error);
}

}  // namespace

std::optional<DataError> ReadLevelLooks(const engine::App& app, LevelLooks& out) {
  const std::string indexPath = app.AssetPath(LevelLooks::indexFile);
  std::optional<DataError> error;
  std::optional<std::string> text = ReadText(indexPath, error);
  if (!text) return error;
  // The false turns exceptions off: bad syntax gives a discarded value, tested below.
  nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
  if (doc.is_discarded()) {
    error = FindJsonSyntaxError(*text);
    if (!error) error = DataError{{}, 0, 0, "not valid JSON"};
    error->file = indexPath;
    return error;
  }
  std::vector<std::string> names;
  try {
    names = ReadIndex(JsonReader(doc, ""));
    // All files are looked for before any is read, so a missing one is reported at its index
    // entry. ReadIndex keeps the order, so names[i] and themes[i] are the same theme.
    for (size_t i = 0; i < names.size(); ++i)
      if (!engine::IsFile(app.AssetPath(LevelLooks::ThemeFile(names[i]))))
        JsonReader(doc["themes"][i], "themes[" + std::to_string(i) + "]")
            .Fail("there is no theme file " + LevelLooks::ThemeFile(names[i]));
  } catch (const JsonKeyError& e) {
    return DataError{indexPath, 0, 0, e.what()};
  }
  LevelLooks looks;
  for (const std::string& name : names) {
    const std::string path = app.AssetPath(LevelLooks::ThemeFile(name));
    text = ReadText(path, error);
    if (!text) return error;
    ThemeLook look;
    if ((error = ParseThemeLook(*text, path, look))) return error;
    // Set after parsing, because ParseThemeLook overwrites the whole look and the name comes from
    // the index.
    look.name = name;
    looks.Add(std::move(look));
  }
  // Reached only when every theme was read, so a failure leaves out untouched.
  out = std::move(looks);
  return std::nullopt;
}

void InstallLevelLooks(engine::App& app, LevelLooks looks) {
  // Replacing the set drops only its own share of each look; whoever still holds a look from Find
  // keeps it alive.
  if (LevelLooks* existing = app.GetSubsystem<LevelLooks>())
    *existing = std::move(looks);
  else
    app.AddSubsystem<LevelLooks>(std::move(looks));
}

std::optional<DataError> LoadLevelLooks(engine::App& app) {
  LevelLooks looks;
  if (auto error = ReadLevelLooks(app, looks)) return error;
  InstallLevelLooks(app, std::move(looks));
  return std::nullopt;
}

}  // namespace inkblade
