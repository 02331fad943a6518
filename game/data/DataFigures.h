#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/FigureFile.h"
#include "game/data/CSVReader.h"

namespace engine {
class App;
struct SkeletonData;
}  // namespace engine

namespace inkblade {

class DataSkins;

// The figure kinds, each the name of its files under assets/figures.
struct KeyFigure {
  static inline const std::string hero = "hero";
  static inline const std::string coin = "coin";
  static inline const std::string zombie = "zombie";
  static inline const std::string piglet = "piglet";
  static inline const std::string pigletSlide = "piglet_slide";
  static inline const std::string golem = "golem";
  static inline const std::string enderman = "enderman";
  static inline const std::string pigman = "pigman";
  static inline const std::string creeper = "creeper";
  static inline const std::string skeleton = "skeleton";
  static inline const std::string ghost = "ghost";
  static inline const std::string spider = "spider";  // all three sizes
  static inline const std::string titan = "titan";
};

// One kind's figure as read from the assets folder: the skeleton every instance shares, and the
// controller that drives it (none for a figure that only ever plays one clip).
struct FigureAsset {
  std::shared_ptr<const engine::SkeletonData> skeleton;
  std::shared_ptr<const engine::AnimatorController> controller;
};

// What the game's code expects of a kind's figure, checked when it loads: a file that drops a
// state the code plays, or whose clip calls an event no hook answers, is refused at start-up
// instead of doing nothing in play.
struct FigureKind {
  std::string name;                 // figures/<name>.json and figures/<name>.controller.json
  bool controlled = true;           // false: no controller file
  std::vector<std::string> events;  // the clip events the kind's hooks answer
  int stateLayer = 0;               // the controller layer the code plays `states` on
  std::vector<std::string> states;
  std::vector<std::string> baseStates;  // played on layer 0 under `states` (the ghost's "Idle")
  std::vector<std::pair<std::string, engine::ParameterKind>> parameters;  // set by the code
  std::vector<std::string> clips;  // played on the figure directly (a menu portrait, the coin)
  bool wearsSkins = false;         // every skin of the skin list must be in the figure
};

// Every kind the game builds a figure for.
const std::vector<FigureKind>& FigureKinds();

class DataFigures {
 public:
  static constexpr std::uintmax_t kFileBytes = 1 << 20;
  static inline const std::string folder = "figures/";

  // The palette, outline weights and shading every figure, the hero's and every enemy's, is
  // drawn with; shapes the code builds (a falling star, a glow) take their colours from it too.
  static inline const std::string styleFile = folder + "style.json";

  static std::string FigureFile(const std::string& kind) { return folder + kind + ".json"; }
  static std::string ControllerFile(const std::string& kind) { return folder + kind + ".controller.json"; }

  // Reads the style; every figure is read against it, and may use nothing else.
  std::optional<DataError> LoadStyle(const engine::App& app);
  const engine::FigureStyle& style() const { return style_; }

  // Reads and checks one kind's files under the app's assets folder; the error names the file
  // (by its full path) and the key.
  std::optional<DataError> LoadFigure(const engine::App& app, const FigureKind& kind, const DataSkins& skins);
  const FigureAsset* Find(std::string_view kind) const;
  std::size_t Count() const { return figures_.size(); }

 private:
  std::map<std::string, FigureAsset, std::less<>> figures_;
  engine::FigureStyle style_;
};

// The loaded figure of a kind; none before the game data is loaded.
const FigureAsset* FindFigure(const engine::App& app, std::string_view kind);

// A colour of the shared palette by name; magenta, loud on screen, for a name it lacks or before
// the game data is loaded (a test of the code's names against the palette catches that).
engine::Color StyleColour(const engine::App& app, std::string_view name);
// The style's outline weight of that name, 0 if it has none.
float StyleOutline(const engine::App& app, std::string_view name);

}  // namespace inkblade
