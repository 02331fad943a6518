/*
 * Builds controller data, either through chained calls in code or from JSON text. FromJson parses
 * the text and hands the root to readers for parameters, clips and layers, which use the same
 * building methods as code does. Each reader carries a path such as layers[0].states[2] to put in
 * front of its error messages. Errors travel as exceptions inside and end as an empty optional at
 * FromJson. References between names are not checked here; Animator does that when it compiles the
 * controller.
 */
#include "engine/anim/AnimatorController.h"

#include <nlohmann/json.hpp>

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
// The reference points into the layers vector, so adding another layer may invalidate it; finish
// one layer before starting the next.
AnimatorLayer& AnimatorController::Layer(std::string name, float weight) {
  layers.push_back({std::move(name), weight, {}, {}, {}});
  return layers.back();
}
// The same limit holds here: the returned reference may dangle after the next Clip call.
AnimationClipData& AnimatorController::Clip(std::string name, float length) {
  clips.push_back({std::move(name), length, {}});
  return clips.back();
}
// With duplicate names the first entry wins. The pointer holds only while the clips vector is
// unchanged.
const AnimationClipData* AnimatorController::FindClip(std::string_view name) const {
  for (auto& c : clips)
    if (c.name == name) return &c;
  return nullptr;
}

namespace {

using nlohmann::json;

// Thrown by the readers and caught in FromJson, so it never reaches a caller.
struct JsonError {
  std::string message;
};

ParameterKind ParseKind(const std::string& s, const std::string& where) {
  if (s == "bool") return ParameterKind::Bool;
  if (s == "float") return ParameterKind::Float;
  if (s == "int") return ParameterKind::Int;
  if (s == "trigger") return ParameterKind::Trigger;
  // The third parameter with type "double" reports: parameters[2].type: unknown parameter type
  // 'double'.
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

// A key that isn't required may be absent and gives an empty string, but if present it must be a
// string; null is an error here, whereas Num takes null as absent.
std::string Str(const json& j, const char* key, const std::string& where, bool required = true) {
  // Tested first because operator[] on a const json needs the key to exist. An entry that is no
  // object contains nothing and is reported as missing its key.
  if (!j.contains(key)) {
    if (required) throw JsonError{where + "." + key + ": missing"};
    return {};
  }
  if (!j[key].is_string()) throw JsonError{where + "." + key + ": expected a string"};
  return j[key].get<std::string>();
}

float Num(const json& j, const char* key, float fallback, const std::string& where) {
  if (!j.contains(key) || j[key].is_null()) return fallback;
  if (!j[key].is_number()) throw JsonError{where + "." + key + ": expected a number"};
  return j[key].get<float>();
}

void ReadParameters(const json& root, AnimatorController& c) {
  if (!root.contains("parameters")) return;
  int i = 0;
  for (auto& p : root["parameters"]) {
    std::string where = "parameters[" + std::to_string(i++) + "]";
    AnimatorParameter param{Str(p, "name", where), ParseKind(Str(p, "type", where), where)};
    if (p.contains("default")) {
      const json& d = p["default"];
      // A number fills both numeric defaults and the parameter's kind decides which one counts:
      // 2.7 is stored as 2.7 and as 2.
      if (d.is_boolean())
        param.defaultBool = d.get<bool>();
      else if (d.is_number()) {
        param.defaultFloat = d.get<float>();
        param.defaultInt = d.get<int>();
      } else
        throw JsonError{where + ".default: expected a bool or a number"};
    }
    c.parameters.push_back(std::move(param));
  }
}

void ReadClips(const json& root, AnimatorController& c) {
  if (!root.contains("clips")) return;
  int i = 0;
  for (auto& cj : root["clips"]) {
    std::string where = "clips[" + std::to_string(i++) + "]";
    auto& clip = c.Clip(Str(cj, "name", where), Num(cj, "length", 1, where));
    int k = 0;
    for (auto& e : cj.value("events", json::array())) {
      std::string ew = where + ".events[" + std::to_string(k++) + "]";
      AnimationEvent ev;
      ev.name = Str(e, "function", ew);
      ev.time = Num(e, "time", 0, ew);
      ev.floatParameter = Num(e, "float", 0, ew);
      // Num returns a float, and the cast drops the fraction: 2.9 becomes 2.
      ev.intParameter = static_cast<int>(Num(e, "int", 0, ew));
      ev.stringParameter = Str(e, "string", ew, false);
      clip.events.push_back(std::move(ev));
    }
  }
}

void ReadTransition(const json& t, AnimatorLayer& layer, const std::string& where) {
  auto& tr = layer.Transition(Str(t, "from", where), Str(t, "to", where));
  int k = 0;
  for (auto& cj : t.value("conditions", json::array())) {
    std::string cw = where + ".conditions[" + std::to_string(k++) + "]";
    // A condition without a mode tests that its parameter is true.
    std::string mode = cj.contains("mode") ? Str(cj, "mode", cw) : "if";
    tr.When(Str(cj, "parameter", cw), ParseMode(mode, cw), Num(cj, "threshold", 0, cw));
  }
  // Missing and null both leave the optional empty, meaning no exit time. An explicit 0 is kept as
  // an exit time.
  if (t.contains("exitTime") && !t["exitTime"].is_null()) tr.ExitTime(Num(t, "exitTime", 1, where));
  tr.duration = Num(t, "duration", 0, where);
  tr.offset = Num(t, "offset", 0, where);
  tr.canTransitionToSelf = t.value("canTransitionToSelf", false);
}

void ReadLayers(const json& root, AnimatorController& c) {
  // Layers are the one required section; parameters and clips may be left out.
  if (!root.contains("layers")) throw JsonError{"layers: missing"};
  int i = 0;
  for (auto& lj : root["layers"]) {
    std::string where = "layers[" + std::to_string(i++) + "]";
    auto& layer = c.Layer(Str(lj, "name", where), Num(lj, "weight", 1, where));
    layer.defaultState = Str(lj, "defaultState", where, false);
    int k = 0;
    for (auto& s : lj.value("states", json::array())) {
      std::string sw = where + ".states[" + std::to_string(k++) + "]";
      layer.State(Str(s, "name", sw), Str(s, "clip", sw, false), s.value("loop", true), Num(s, "speed", 1, sw));
      // State returns the layer, not the new state, so the extra field is set through back().
      layer.states.back().speedParameter = Str(s, "speedParameter", sw, false);
    }
    // Restarted so that transition paths count from 0 again.
    k = 0;
    for (auto& t : lj.value("transitions", json::array()))
      ReadTransition(t, layer, where + ".transitions[" + std::to_string(k++) + "]");
  }
}

}  // namespace

std::optional<AnimatorController> AnimatorController::FromJson(std::string_view text, std::string* error) {
  try {
    json root = json::parse(text);
    // Filled as a local, so a failure halfway returns nothing rather than a partial controller.
    AnimatorController c;
    ReadParameters(root, c);
    ReadClips(root, c);
    ReadLayers(root, c);
    return c;
  } catch (const JsonError& e) {
    if (error) *error = e.message;
  } catch (const json::exception& e) {
    // Syntax errors and the library's own type errors, such as a "loop" that is no bool, arrive
    // here.
    if (error) *error = e.what();
  }
  return std::nullopt;
}

}  // namespace engine
