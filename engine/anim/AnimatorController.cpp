#include "engine/anim/AnimatorController.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/anim/FigureFile.h"
#include "engine/anim/SkeletonData.h"

namespace engine {

AnimatorController& AnimatorController::Bool(std::string name, bool value) {
  AnimatorParameter p{std::move(name), ParameterKind::Bool};
  p.defaultBool = value;
  parameters.push_back(std::move(p));
  return *this;
}
AnimatorController& AnimatorController::Float(std::string name, float value) {
  AnimatorParameter p{std::move(name), ParameterKind::Float};
  p.defaultFloat = value;
  parameters.push_back(std::move(p));
  return *this;
}
AnimatorController& AnimatorController::Int(std::string name, int value) {
  AnimatorParameter p{std::move(name), ParameterKind::Int};
  p.defaultInt = value;
  parameters.push_back(std::move(p));
  return *this;
}
AnimatorController& AnimatorController::Trigger(std::string name) {
  parameters.push_back({std::move(name), ParameterKind::Trigger});
  return *this;
}
AnimatorLayer& AnimatorController::Layer(std::string name, float weight) {
  layers.push_back({std::move(name), weight, {}, {}, {}});
  return layers.back();
}
AnimationClipData& AnimatorController::Clip(std::string name, float length) {
  clips.push_back({std::move(name), length, {}});
  return clips.back();
}
const AnimationClipData* AnimatorController::FindClip(std::string_view name) const {
  for (auto& c : clips)
    if (c.name == name) return &c;
  return nullptr;
}

namespace {

using nlohmann::json;

struct JsonError {
  std::string message;
};

ParameterKind ParseKind(const std::string& s, const std::string& where) {
  if (s == "bool") return ParameterKind::Bool;
  if (s == "float") return ParameterKind::Float;
  if (s == "int") return ParameterKind::Int;
  if (s == "trigger") return ParameterKind::Trigger;
  throw JsonError{where + ".type: unknown parameter type '" + s + "'"};
}

ConditionMode ParseMode(const std::string& s, const std::string& where) {
  static const std::pair<const char*, ConditionMode> modes[] = {
      {"if", ConditionMode::If},     {"ifNot", ConditionMode::IfNot},   {"greater", ConditionMode::Greater},
      {"less", ConditionMode::Less}, {"equals", ConditionMode::Equals}, {"notEqual", ConditionMode::NotEqual}};
  for (auto& [name, mode] : modes)
    if (s == name) return mode;
  throw JsonError{where + ".mode: unknown condition mode '" + s + "'"};
}

std::string Str(const json& j, const char* key, const std::string& where, bool required = true) {
  if (!j.contains(key)) {
    if (required) throw JsonError{where + "." + key + ": missing"};
    return {};
  }
  if (!j[key].is_string()) throw JsonError{where + "." + key + ": expected a string"};
  return j[key].get<std::string>();
}

constexpr int kVersion = 1;

// Every number a controller holds is a time, a speed, a weight or a threshold: far inside this.
constexpr double kLargest = 1e6;

float Num(const json& j, const char* key, float fallback, const std::string& where) {
  if (!j.contains(key) || j[key].is_null()) return fallback;
  if (!j[key].is_number()) throw JsonError{where + "." + key + ": expected a number"};
  // Checked before narrowing: beyond float range a number would become infinity.
  const double v = j[key].get<double>();
  if (!(std::fabs(v) <= kLargest)) throw JsonError{where + "." + key + ": must be from -1000000 to 1000000"};
  return static_cast<float>(v);
}

// A misspelt key is a fault, not a default: "exitTme" would leave a transition without its exit.
void OnlyKeys(const json& j, std::initializer_list<const char*> keys, const std::string& where) {
  if (!j.is_object()) throw JsonError{where + ": expected an object"};
  for (auto& [key, value] : j.items()) {
    bool known = false;
    for (const char* k : keys) known = known || key == k;
    if (!known) throw JsonError{(where.empty() ? "" : where + ".") + key + ": unknown key"};
  }
}

bool Flag(const json& j, const char* key, bool fallback, const std::string& where) {
  if (!j.contains(key)) return fallback;
  if (!j[key].is_boolean()) throw JsonError{where + "." + key + ": expected true or false"};
  return j[key].get<bool>();
}

const json& List(const json& j, const char* key, const std::string& where) {
  static const json empty = json::array();
  if (!j.contains(key)) return empty;
  if (!j[key].is_array()) throw JsonError{(where.empty() ? "" : where + ".") + key + ": expected an array"};
  return j[key];
}

void ReadParameters(const json& root, AnimatorController& c) {
  int i = 0;
  for (auto& p : List(root, "parameters", "")) {
    std::string where = "parameters[" + std::to_string(i++) + "]";
    OnlyKeys(p, {"name", "type", "default"}, where);
    AnimatorParameter param{Str(p, "name", where), ParseKind(Str(p, "type", where), where)};
    if (p.contains("default")) {
      const json& d = p["default"];
      if (d.is_boolean())
        param.defaultBool = d.get<bool>();
      else if (d.is_number()) {
        param.defaultFloat = Num(p, "default", 0, where);
        param.defaultInt = static_cast<int>(param.defaultFloat);
      } else
        throw JsonError{where + ".default: expected a bool or a number"};
    }
    c.parameters.push_back(std::move(param));
  }
}

void ReadClips(const json& root, AnimatorController& c) {
  int i = 0;
  for (auto& cj : List(root, "clips", "")) {
    std::string where = "clips[" + std::to_string(i++) + "]";
    OnlyKeys(cj, {"name", "length", "events"}, where);
    auto& clip = c.Clip(Str(cj, "name", where), Num(cj, "length", 1, where));
    int k = 0;
    for (auto& e : List(cj, "events", where)) {
      std::string ew = where + ".events[" + std::to_string(k++) + "]";
      OnlyKeys(e, {"time", "function", "float", "int", "string"}, ew);
      AnimationEvent ev;
      ev.name = Str(e, "function", ew);
      ev.time = Num(e, "time", 0, ew);
      ev.floatParameter = Num(e, "float", 0, ew);
      ev.intParameter = static_cast<int>(Num(e, "int", 0, ew));
      ev.stringParameter = Str(e, "string", ew, false);
      clip.events.push_back(std::move(ev));
    }
  }
}

void ReadTransition(const json& t, AnimatorLayer& layer, const std::string& where) {
  OnlyKeys(t, {"from", "to", "conditions", "exitTime", "duration", "offset", "canTransitionToSelf"}, where);
  auto& tr = layer.Transition(Str(t, "from", where), Str(t, "to", where));
  int k = 0;
  for (auto& cj : List(t, "conditions", where)) {
    std::string cw = where + ".conditions[" + std::to_string(k++) + "]";
    OnlyKeys(cj, {"parameter", "mode", "threshold"}, cw);
    std::string mode = cj.contains("mode") ? Str(cj, "mode", cw) : "if";
    tr.When(Str(cj, "parameter", cw), ParseMode(mode, cw), Num(cj, "threshold", 0, cw));
  }
  if (t.contains("exitTime") && !t["exitTime"].is_null()) tr.ExitTime(Num(t, "exitTime", 1, where));
  tr.duration = Num(t, "duration", 0, where);
  tr.offset = Num(t, "offset", 0, where);
  tr.canTransitionToSelf = Flag(t, "canTransitionToSelf", false, where);
}

void ReadLayers(const json& root, AnimatorController& c) {
  if (!root.contains("layers")) throw JsonError{"layers: missing"};
  int i = 0;
  for (auto& lj : List(root, "layers", "")) {
    std::string where = "layers[" + std::to_string(i++) + "]";
    OnlyKeys(lj, {"name", "weight", "defaultState", "states", "transitions"}, where);
    auto& layer = c.Layer(Str(lj, "name", where), Num(lj, "weight", 1, where));
    layer.defaultState = Str(lj, "defaultState", where, false);
    int k = 0;
    for (auto& s : List(lj, "states", where)) {
      std::string sw = where + ".states[" + std::to_string(k++) + "]";
      OnlyKeys(s, {"name", "clip", "speed", "loop", "speedParameter"}, sw);
      layer.State(Str(s, "name", sw), Str(s, "clip", sw, false), Flag(s, "loop", true, sw), Num(s, "speed", 1, sw));
      layer.states.back().speedParameter = Str(s, "speedParameter", sw, false);
    }
    k = 0;
    for (auto& t : List(lj, "transitions", where))
      ReadTransition(t, layer, where + ".transitions[" + std::to_string(k++) + "]");
  }
}

}  // namespace

// ---- checks ----

namespace {

struct Fault {
  std::string message;
};

void Require(bool ok, const std::string& where, const std::string& why) {
  if (!ok) throw Fault{where + ": " + why};
}

const AnimatorParameter* FindParameter(const AnimatorController& c, std::string_view name) {
  for (const AnimatorParameter& p : c.parameters)
    if (p.name == name) return &p;
  return nullptr;
}

bool HasState(const AnimatorLayer& l, std::string_view name) {
  for (const AnimatorState& s : l.states)
    if (s.name == name) return true;
  return false;
}

void CheckCondition(const AnimatorController& c, const AnimatorCondition& cond, const std::string& where) {
  const AnimatorParameter* p = FindParameter(c, cond.parameter);
  Require(p != nullptr, where + ".parameter", "no parameter '" + cond.parameter + "'");
  const bool flag = p->kind == ParameterKind::Bool || p->kind == ParameterKind::Trigger;
  const bool test = cond.mode == ConditionMode::If || cond.mode == ConditionMode::IfNot;
  // An "if" on a number or a "greater" on a bool reads a value the parameter never holds.
  Require(flag == test, where + ".mode",
          test ? "'" + cond.parameter + "' is a number: compare it with greater, less, equals or notEqual"
               : "'" + cond.parameter + "' is a bool or trigger: test it with if or ifNot");
  Require(std::isfinite(cond.threshold), where + ".threshold", "must be a finite number");
}

void CheckTransition(const AnimatorController& c, const AnimatorLayer& l, const AnimatorTransition& t,
                     const std::string& where) {
  Require(t.from == kAnyState || HasState(l, t.from), where + ".from", "no state '" + t.from + "' in this layer");
  Require(HasState(l, t.to), where + ".to", "no state '" + t.to + "' in this layer");
  Require(!t.conditions.empty() || t.exitTime, where, "a transition needs conditions or an exit time");
  for (size_t k = 0; k < t.conditions.size(); ++k)
    CheckCondition(c, t.conditions[k], where + ".conditions[" + std::to_string(k) + "]");
  Require(!t.exitTime || (*t.exitTime >= 0 && *t.exitTime <= 1000), where + ".exitTime", "must be from 0 to 1000");
  Require(t.duration >= 0 && t.duration <= 60, where + ".duration", "must be from 0 to 60 seconds");
  Require(t.offset >= 0 && t.offset <= 1, where + ".offset", "must be from 0 to 1");
}

void CheckState(const AnimatorController& c, const AnimatorState& s, const SkeletonData* figure,
                const std::string& where) {
  Require(!s.name.empty(), where + ".name", "must not be empty");
  Require(s.speed >= -100 && s.speed <= 100, where + ".speed", "must be from -100 to 100");
  if (!s.speedParameter.empty()) {
    const AnimatorParameter* p = FindParameter(c, s.speedParameter);
    Require(p && p->kind == ParameterKind::Float, where + ".speedParameter",
            "no float parameter '" + s.speedParameter + "'");
  }
  if (figure && !s.clip.empty())
    Require(figure->FindClip(s.clip) || c.FindClip(s.clip), where + ".clip", "the figure has no clip '" + s.clip + "'");
}

void CheckLayer(const AnimatorController& c, const AnimatorLayer& l, const SkeletonData* figure,
                const std::string& where) {
  Require(l.weight >= 0 && l.weight <= 1, where + ".weight", "must be from 0 to 1");
  Require(!l.states.empty(), where + ".states", "a layer needs at least one state");
  for (size_t k = 0; k < l.states.size(); ++k) {
    const std::string sw = where + ".states[" + std::to_string(k) + "]";
    CheckState(c, l.states[k], figure, sw);
    for (size_t m = 0; m < k; ++m)
      Require(l.states[m].name != l.states[k].name, sw + ".name", "'" + l.states[k].name + "' is already a state");
  }
  Require(l.defaultState.empty() || HasState(l, l.defaultState), where + ".defaultState",
          "no state '" + l.defaultState + "'");
  for (size_t k = 0; k < l.transitions.size(); ++k)
    CheckTransition(c, l, l.transitions[k], where + ".transitions[" + std::to_string(k) + "]");
}

void CheckClips(const AnimatorController& c) {
  for (size_t i = 0; i < c.clips.size(); ++i) {
    const AnimationClipData& clip = c.clips[i];
    const std::string where = "clips[" + std::to_string(i) + "]";
    Require(clip.length > 0 && clip.length <= FigureLimits::kDuration, where + ".length",
            "must be above 0 and at most 600");
    for (size_t k = 0; k < clip.events.size(); ++k)
      Require(clip.events[k].time >= 0 && clip.events[k].time <= clip.length,
              where + ".events[" + std::to_string(k) + "].time", "must be inside the clip");
  }
}

}  // namespace

std::optional<std::string> CheckController(const AnimatorController& c, const SkeletonData* figure) {
  try {
    for (size_t i = 0; i < c.parameters.size(); ++i) {
      const std::string where = "parameters[" + std::to_string(i) + "].name";
      Require(!c.parameters[i].name.empty(), where, "must not be empty");
      for (size_t k = 0; k < i; ++k)
        Require(c.parameters[k].name != c.parameters[i].name, where,
                "'" + c.parameters[i].name + "' is already a parameter");
    }
    CheckClips(c);
    Require(!c.layers.empty(), "layers", "a controller needs at least one layer");
    for (size_t i = 0; i < c.layers.size(); ++i)
      CheckLayer(c, c.layers[i], figure, "layers[" + std::to_string(i) + "]");
  } catch (const Fault& f) {
    return f.message;
  }
  return std::nullopt;
}

std::optional<AnimatorController> AnimatorController::FromJson(std::string_view text, std::string* error) {
  try {
    json root = json::parse(text);
    OnlyKeys(root, {"version", "parameters", "clips", "layers"}, "");
    // Files written before the version field are the first version.
    if (root.contains("version") && !(root["version"].is_number_integer() && root["version"].get<double>() == kVersion))
      throw JsonError{"version: this game reads controllers of version " + std::to_string(kVersion) + ", not " +
                      root["version"].dump()};
    AnimatorController c;
    ReadParameters(root, c);
    ReadClips(root, c);
    ReadLayers(root, c);
    return c;
  } catch (const JsonError& e) {
    if (error) *error = e.message;
  } catch (const json::exception& e) {
    if (error) *error = e.what();
  }
  return std::nullopt;
}

}  // namespace engine
