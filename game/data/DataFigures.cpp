/*
 * Lists what the game's code expects of each figure kind, then loads the figure files and holds
 * them to it. LoadStyle has to run before LoadFigure, which reads skeletons against the stored
 * style. LoadFigure parses the skeleton, then the controller if the kind has one, and passes both
 * to CheckKind before storing them by name. The lookup functions at the end reach the loaded data
 * through GameData and have fallbacks for when it is not there yet.
 */
#include "game/data/DataFigures.h"

#include <algorithm>
#include <cassert>

#include "engine/anim/FigureFile.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/App.h"
#include "engine/core/JsonChecks.h"
#include "game/core/KeyBoolTrigger.h"
#include "game/data/DataFile.h"
#include "game/data/DataSkins.h"
#include "game/data/GameData.h"

namespace inkblade {

namespace {

using engine::ParameterKind;
using KB = KeyBoolTrigger;

// A spinning coin, no controller: the figure plays its one clip from the start.
FigureKind Coin() {
  FigureKind k;
  k.name = KeyFigure::coin;
  // Makes LoadFigure skip the controller file, so the asset's controller stays null and CheckKind
  // stops after the skeleton checks.
  k.controlled = false;
  k.clips = {"Spin"};
  return k;
}

FigureKind Hero() {
  FigureKind k;
  k.name = KeyFigure::hero;
  k.events = {"EndAttackTurn", "EndAnimation", "IdleShown"};
  k.states = {"1_/idle active"};
  k.parameters = {{KB::die, ParameterKind::Bool},
                  {KB::arrowup, ParameterKind::Trigger},
                  {KB::arrowstraight, ParameterKind::Trigger},
                  {KB::run, ParameterKind::Bool},
                  {KB::dash, ParameterKind::Trigger},
                  {KB::endDash, ParameterKind::Trigger},
                  {KB::stun, ParameterKind::Trigger},
                  {KB::hurt, ParameterKind::Trigger},
                  {KB::combo1, ParameterKind::Trigger},
                  {KB::combo2, ParameterKind::Trigger},
                  {KB::combo3, ParameterKind::Trigger},
                  {KB::jump, ParameterKind::Trigger},
                  {KB::fall, ParameterKind::Trigger},
                  {KB::win, ParameterKind::Trigger},
                  {KB::firstAnim, ParameterKind::Trigger},
                  {KB::sword1, ParameterKind::Trigger},
                  {KB::sword2, ParameterKind::Trigger},
                  {KB::sword3, ParameterKind::Trigger},
                  {KB::onGround, ParameterKind::Bool}};
  // "1_/idle active" is listed as a state and as a clip because the two are looked up in different
  // files: states in the controller, clips in the skeleton.
  k.clips = {"1_/idle active", "1_/skin free"};
  k.wearsSkins = true;
  return k;
}

// Every enemy's hook answers "SendDamage" and plays its states on layer 1, with the walk cycle
// paced by "MoveSpeed"; `events` and `states` are the kind's own on top.
FigureKind Enemy(const std::string& name, std::vector<std::string> events, std::vector<std::string> states) {
  FigureKind k;
  k.name = name;
  k.events = {"SendDamage"};
  k.events.insert(k.events.end(), events.begin(), events.end());
  k.stateLayer = 1;
  k.states = {"Idle", "Walk", "Attack", "Stun", "Dead"};
  k.states.insert(k.states.end(), states.begin(), states.end());
  k.parameters = {{"MoveSpeed", ParameterKind::Float}};
  return k;
}

// The archer walks a "Run" cycle, and its hook also says whether it walks ("MoveAmount").
FigureKind Skeleton() {
  FigureKind k = Enemy(KeyFigure::skeleton, {}, {});
  // Assigned rather than appended: a leftover "Walk" from Enemy() would make CheckKind refuse a
  // controller that has "Run" instead.
  k.states = {"Idle", "Run", "Attack", "Stun", "Dead"};
  k.parameters.emplace_back("MoveAmount", ParameterKind::Float);
  return k;
}

// The ghost floats in its "Idle" on the base layer and plays the rest over it; it has no walk
// cycle to pace.
FigureKind Ghost() {
  // Starts from an empty kind, not from Enemy(), whose "MoveSpeed" parameter CheckKind would then
  // demand of the ghost's controller.
  FigureKind k;
  k.name = KeyFigure::ghost;
  k.events = {"SendDamage"};
  k.stateLayer = 1;
  k.states = {"Attack", "Hit", "Dead"};
  k.baseStates = {"Idle"};
  return k;
}

// The spider stands or runs on layer 0 ("MoveAmount" picks, "MoveSpeed" paces the run) and
// plays its actions over that on layer 1.
FigureKind Spider() {
  FigureKind k = Enemy(KeyFigure::spider, {}, {});
  k.states = {"Attack", "Spider_Attack_Shot", "Stun", "Dead"};
  k.parameters.push_back({"MoveAmount", ParameterKind::Float});
  return k;
}

// The titan runs or stands by "MoveAmount" and holds its "Stun" while "IsStunning" is set.
FigureKind Titan() {
  FigureKind k = Enemy(KeyFigure::titan, {}, {});
  k.states = {"Idle", "Run", "Attack", "Hit", "Stun", "Dead"};
  k.parameters.push_back({"MoveAmount", ParameterKind::Float});
  k.parameters.push_back({"IsStunning", ParameterKind::Bool});
  return k;
}

}  // namespace

// The list is built on the first call and lives until the program ends, so callers may keep
// references into it.
const std::vector<FigureKind>& FigureKinds() {
  static const std::vector<FigureKind> kinds = {
      Hero(),
      Coin(),
      Enemy(KeyFigure::zombie, {}, {}),
      // One hook for both piglets: it answers the roll's and the slide's events alike.
      Enemy(KeyFigure::piglet, {"PigRoll", "PigSlide", "PigSlideEnd", "Idle", "Run"}, {"Pigroll"}),
      Enemy(KeyFigure::pigletSlide, {"PigRoll", "PigSlide", "PigSlideEnd", "Idle", "Run"}, {"PigSlide", "PigSlideEnd"}),
      Enemy(KeyFigure::golem, {"ActiveWarning", "DisableWarning"}, {}),
      Enemy(KeyFigure::enderman, {"LazerStart", "LazerEnd"}, {"EndermanLaser", "EndermanLaserEnd"}),
      Enemy(KeyFigure::pigman, {}, {}),
      Enemy(KeyFigure::creeper, {}, {}),
      Skeleton(),
      Ghost(),
      Spider(),
      Titan(),
  };
  return kinds;
}

namespace {

// These checks run on parsed data, where positions are gone. Line and column 0 make ToString print
// just the file and the message, so the message itself has to name the key.
DataError Fault(const std::string& file, std::string message) { return DataError{file, 0, 0, std::move(message)}; }

// The contract between the kind's code and its files.
std::optional<DataError> CheckKind(const FigureKind& kind, const FigureAsset& f, const std::string& figureFile,
                                   const std::string& controllerFile, const DataSkins& skins) {
  // Needs a loaded skeleton; the controller may be null. The first mismatch ends the check.
  const engine::SkeletonData& d = *f.skeleton;
  for (size_t i = 0; i < d.clips.size(); ++i)
    for (size_t k = 0; k < d.clips[i].events.size(); ++k) {
      // Checked from the file to the code: an event no hook answers is refused, while a listed
      // event that no clip calls is fine. That lets both piglets share one event list.
      const std::string& e = d.clips[i].events[k].name;
      if (std::find(kind.events.begin(), kind.events.end(), e) == kind.events.end())
        return Fault(figureFile, "clips." + d.clips[i].name + ".events[" + std::to_string(k) +
                                     "].name: no hook of the " + kind.name + " answers '" + e + "'");
    }
  // Here the direction is reversed: the clips the code plays must exist, and extra clips in the
  // figure are ignored.
  for (const std::string& clip : kind.clips)
    if (!d.FindClip(clip)) return Fault(figureFile, "clips: the game plays '" + clip + "', which the figure lacks");
  // An empty skin list passes unnoticed, so the skins have to be loaded before a figure that wears
  // them.
  if (kind.wearsSkins)
    for (const std::string& skin : skins.valuesSkins)
      if (!d.FindSkin(skin))
        return Fault(figureFile, "skins: the skin list names '" + skin + "', which the figure lacks");
  if (!f.controller) return std::nullopt;
  const engine::AnimatorController& c = *f.controller;
  for (const auto& wanted : kind.parameters) {
    // Found by name alone, with the type compared afterwards, so a trigger declared as a bool is
    // refused like a missing parameter.
    auto p = std::find_if(c.parameters.begin(), c.parameters.end(), [&](auto& q) { return q.name == wanted.first; });
    if (p == c.parameters.end() || p->kind != wanted.second)
      return Fault(controllerFile, "parameters: the game sets '" + wanted.first +
                                       "', which the controller does not declare with that type");
  }
  // One loop covers both state lists. For the ghost it looks for "Attack", "Hit" and "Dead" on
  // layer 1, then for "Idle" on layer 0.
  for (const auto& [index, states] : {std::pair{kind.stateLayer, &kind.states}, std::pair{0, &kind.baseStates}}) {
    // Comes before the layer check, so a kind that names no states for a layer does not require
    // that layer to exist.
    if (states->empty()) continue;
    // Layers count from 0, so states on layer 1 need a controller with at least two layers.
    if (static_cast<size_t>(index) >= c.layers.size())
      return Fault(controllerFile,
                   "layers: the game plays states on layer " + std::to_string(index) + ", which is missing");
    const engine::AnimatorLayer& layer = c.layers[static_cast<size_t>(index)];
    for (const std::string& state : *states)
      if (std::none_of(layer.states.begin(), layer.states.end(), [&](auto& s) { return s.name == state; }))
        return Fault(controllerFile, "layers[" + std::to_string(index) + "].states: the game plays '" + state +
                                         "', which the layer lacks");
  }
  return std::nullopt;
}

}  // namespace

std::optional<DataError> DataFigures::LoadStyle(const engine::App& app) {
  std::optional<DataError> error;
  const std::string file = app.AssetPath(styleFile);
  std::optional<std::string> text = ReadDataFile(file, kFileBytes, error);
  if (!text) return error;
  engine::FigureFileError styleError;
  std::optional<engine::FigureStyle> style = engine::ReadFigureStyleJson(*text, file, &styleError);
  if (!style) return DataError{file, styleError.line, styleError.column, styleError.message};
  // Replaced only after a successful read; a failed load leaves the previous style in place.
  style_ = std::move(*style);
  return std::nullopt;
}

std::optional<DataError> DataFigures::LoadFigure(const engine::App& app, const FigureKind& kind,
                                                 const DataSkins& skins) {
  std::optional<DataError> error;
  const std::string figureFile = app.AssetPath(FigureFile(kind.name));
  std::optional<std::string> text = ReadDataFile(figureFile, kFileBytes, error);
  if (!text) return error;
  engine::FigureFileError figureError;
  // The skeleton is read against style_ as it stands at this moment. Loading another style later
  // does not read the figures again.
  std::optional<engine::SkeletonData> skeleton = engine::ReadFigureJson(*text, figureFile, &figureError, &style_);
  if (!skeleton) return DataError{figureFile, figureError.line, figureError.column, figureError.message};
  // Kept in a local until all checks have passed, so a refused file never reaches figures_ and an
  // earlier figure of that name stays.
  FigureAsset asset{std::make_shared<const engine::SkeletonData>(std::move(*skeleton)), nullptr};

  const std::string controllerFile = app.AssetPath(ControllerFile(kind.name));
  if (kind.controlled) {
    // The text variable is reused: the skeleton has been parsed from it by now.
    text = ReadDataFile(controllerFile, kFileBytes, error);
    if (!text) return error;
    // Run ahead of FromJson because it yields a line and column, where FromJson reports a bare
    // message. The error comes back without a file name, which is filled in here.
    if (std::optional<DataError> syntax = FindJsonSyntaxError(*text)) {
      syntax->file = controllerFile;
      return syntax;
    }
    // Repeated keys are looked for in the raw text, before it becomes a controller in which a
    // repeat could no longer be pointed at.
    if (std::optional<std::string> twice = engine::FindDuplicateJsonKey(*text)) return Fault(controllerFile, *twice);
    std::string message;
    std::optional<engine::AnimatorController> controller = engine::AnimatorController::FromJson(*text, &message);
    if (!controller) return Fault(controllerFile, message);
    // Checks the controller against the skeleton just read, so the skeleton has to be parsed
    // first. CheckKind below compares both with what the code expects.
    if (std::optional<std::string> bad = engine::CheckController(*controller, asset.skeleton.get()))
      return Fault(controllerFile, *bad);
    asset.controller = std::make_shared<const engine::AnimatorController>(std::move(*controller));
  }
  if (auto bad = CheckKind(kind, asset, figureFile, controllerFile, skins)) return bad;
  // Loading a kind again overwrites its entry. Whoever still shares the old skeleton or controller
  // keeps it alive through the shared pointers.
  figures_[kind.name] = std::move(asset);
  return std::nullopt;
}

// The pointer leads into the map and survives the loading of other kinds, since map entries do not
// move. It must not outlive this DataFigures.
const FigureAsset* DataFigures::Find(std::string_view kind) const {
  auto it = figures_.find(kind);
  return it == figures_.end() ? nullptr : &it->second;
}

// Null means either that there is no game data yet or that the kind is unknown; the caller cannot
// tell which.
const FigureAsset* FindFigure(const engine::App& app, std::string_view kind) {
  const GameData* data = GameData::Find(app);
  return data ? data->dataFigures.Find(kind) : nullptr;
}

}  // namespace inkblade

namespace inkblade {

engine::Color StyleColour(const engine::App& app, std::string_view name) {
  const GameData* data = GameData::Find(app);
  // Missing game data returns the fallback without an assert, unlike an unknown name below.
  if (!data) return engine::Color::Rgb(0xff00ff);
  const auto& palette = data->dataFigures.style().palette;
  auto it = palette.find(name);
  // Stops builds with asserts on at a misspelt name; with NDEBUG set, the next line returns
  // magenta instead.
  assert(it != palette.end() && "a colour the shared palette lacks");
  return it == palette.end() ? engine::Color::Rgb(0xff00ff) : it->second;
}

// Follows StyleColour: 0 without game data, an assert for an unknown name, and 0 again where
// asserts are off.
float StyleOutline(const engine::App& app, std::string_view name) {
  const GameData* data = GameData::Find(app);
  if (!data) return 0;
  const auto& weights = data->dataFigures.style().outlines;
  auto it = weights.find(name);
  assert(it != weights.end() && "an outline weight the shared style lacks");
  return it == weights.end() ? 0 : it->second;
}

}  // namespace inkblade
