#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationEvents.h"

namespace engine {

// An animation controller as the game authors it: parameters, layers of states, transitions
// and the clips' lengths and events. Plain data, written in code or loaded from JSON.

enum class ParameterKind { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  ParameterKind kind = ParameterKind::Bool;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  std::string parameter;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;
};

inline constexpr std::string_view kAnyState = "Any State";

struct AnimatorTransition {
  std::string from;  // a state name, or kAnyState
  std::string to;
  std::vector<AnimatorCondition> conditions;
  std::optional<float> exitTime;     // normalized time of the source state
  float duration = 0;                // blend, in seconds
  float offset = 0;                  // normalized start time in the destination
  bool canTransitionToSelf = false;  // any-state transitions only

  AnimatorTransition& When(std::string parameter, ConditionMode mode = ConditionMode::If, float threshold = 0) {
    conditions.push_back({std::move(parameter), mode, threshold});
    return *this;
  }
  AnimatorTransition& ExitTime(float normalized) {
    exitTime = normalized;
    return *this;
  }
  AnimatorTransition& Blend(float seconds) {
    duration = seconds;
    return *this;
  }
  AnimatorTransition& Offset(float normalized) {
    offset = normalized;
    return *this;
  }
  AnimatorTransition& ToSelf(bool on = true) {
    canTransitionToSelf = on;
    return *this;
  }
};

struct AnimatorState {
  std::string name;
  std::string clip;  // empty: a state that poses nothing (an idle upper layer)
  float speed = 1;
  bool loop = true;
  std::string speedParameter;  // optional float parameter multiplying the speed
};

struct AnimatorLayer {
  std::string name;
  float weight = 1;
  std::string defaultState;  // first state when empty
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;

  AnimatorLayer& State(std::string stateName, std::string clip, bool loop = true, float speed = 1) {
    states.push_back({std::move(stateName), std::move(clip), speed, loop, {}});
    return *this;
  }
  AnimatorTransition& Transition(std::string from, std::string to) {
    transitions.push_back({std::move(from), std::move(to), {}, std::nullopt, 0, 0, false});
    return transitions.back();
  }
  AnimatorTransition& FromAny(std::string to) { return Transition(std::string(kAnyState), std::move(to)); }
};

// Length and events of a clip the controller knows by name. Clips not listed take their length
// and events from the skeleton the animator drives.
struct AnimationClipData {
  std::string name;
  float length = 1;
  std::vector<AnimationEvent> events;
};

struct AnimatorController {
  std::vector<AnimatorParameter> parameters;  // declaration order is kept
  std::vector<AnimatorLayer> layers;
  std::vector<AnimationClipData> clips;

  AnimatorController& Bool(std::string name, bool value = false);
  AnimatorController& Float(std::string name, float value = 0);
  AnimatorController& Int(std::string name, int value = 0);
  AnimatorController& Trigger(std::string name);
  AnimatorLayer& Layer(std::string name, float weight = 1);
  AnimationClipData& Clip(std::string name, float length);

  const AnimationClipData* FindClip(std::string_view name) const;

  // JSON form: {"parameters":[{"name","type":"bool|float|int|trigger","default"}],
  //  "clips":[{"name","length","events":[{"time","function","float","int","string"}]}],
  //  "layers":[{"name","weight","defaultState","states":[{"name","clip","speed","loop","speedParameter"}],
  //   "transitions":[{"from","to","conditions":[{"parameter","mode","threshold"}],"exitTime","duration",
  //   "offset","canTransitionToSelf"}]}]}
  // Errors name the offending key; nothing is thrown.
  static std::optional<AnimatorController> FromJson(std::string_view text, std::string* error = nullptr);
};

}  // namespace engine
