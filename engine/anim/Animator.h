#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace engine {

class SkeletonAnimation;
struct SkeletonClip;

struct AnimatorParameterValue {
  std::string name;
  ParameterKind kind;
  float f = 0;
  int i = 0;
  bool b = false;  // bools and triggers
};

struct AnimatorClipInfo {
  std::string clip;
  float weight = 1;
};

struct AnimatorStateInfo {
  std::string name;
  std::string clip;
  float normalizedTime = 0;  // counts past 1 as the state keeps playing
  float length = 0;
  bool loop = false;
};

// An animation controller at work on one object: parameter values, the state of each layer,
// transitions, and animation events sent to the object's components. With a SkeletonAnimation
// on the same object, the states' clips name its animations and the animator poses it.
class Animator : public Component {
 public:
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }

  // Parameters, in declaration order with their kinds.
  const std::vector<AnimatorParameterValue>& parameters() const { return params_; }
  void SetBool(std::string_view name, bool value);
  void SetFloat(std::string_view name, float value);
  void SetInteger(std::string_view name, int value);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetBool(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  bool IsTriggerSet(std::string_view name) const;

  // Jumps to the state at once, skipping transitions. Without a time, a state already playing
  // goes on; with one, it starts over at that normalized time.
  bool Play(std::string_view state, int layer = 0, std::optional<float> normalizedTime = std::nullopt);
  std::vector<AnimatorClipInfo> CurrentClips(int layer) const;
  std::vector<AnimatorClipInfo> NextClips(int layer) const;
  AnimatorStateInfo CurrentState(int layer) const;
  bool IsInTransition(int layer) const;
  int layerCount() const { return static_cast<int>(layers_.size()); }
  int LayerIndex(std::string_view name) const;
  void SetLayerWeight(int layer, float weight);

  // Drives this figure (found on the same object on the first update when not set).
  void BindSkeleton(SkeletonAnimation* skeleton);

  float speed = 1;
  bool unscaledTime = false;

  // Advances every layer, fires transitions, poses the skeleton, then sends the events passed.
  void Update(float dt);
  void OnEnable() override;
  void OnDestroy() override;

 private:
  struct Clip {
    float length = 1;
    const std::vector<AnimationEvent>* events = nullptr;
    const SkeletonClip* pose = nullptr;
  };
  struct Condition {
    int param;
    ConditionMode mode;
    float threshold;
  };
  struct Transition {
    int to;
    std::vector<Condition> conditions;
    std::optional<float> exitTime;
    float duration, offset;
    bool toSelf;
  };
  struct State {
    const AnimatorState* data;
    Clip clip;
    int speedParam = -1;
    std::vector<Transition> out;
  };
  struct Playing {
    int state = -1;
    double time = 0, previousTime = 0;  // seconds, unwrapped
    bool fresh = true;
  };
  struct Layer {
    std::vector<State> states;
    std::vector<Transition> any;
    int defaultState = 0;
    float weight = 1;
    Playing current, next;
    bool blending = false;
    float blendTime = 0, blendDuration = 0;
  };

  void Compile();
  void ResolveClips();
  int Param(std::string_view name, ParameterKind kind, bool warn = true) const;
  bool Holds(const Condition& c) const;
  bool Fires(const Layer& l, const Transition& t) const;
  void Enter(Layer& l, Playing& p, int state, float normalized);
  void Start(Layer& l, const Transition& t);
  void Advance(Layer& l, Playing& p, float dt);
  void StepLayer(Layer& l, float dt);
  void Pose();
  void SendEvents();
  float StateSpeed(const Layer& l, const Playing& p) const;

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<AnimatorParameterValue> params_;
  std::vector<Layer> layers_;
  Ref<SkeletonAnimation> skeleton_;
  bool skeletonSearched_ = false;
  const void* resolvedFor_ = nullptr;  // skeleton data the clips were looked up in
  bool registered_ = false;
  std::vector<const AnimationEvent*> pending_;
  mutable std::unordered_set<std::string> warned_;
};

}  // namespace engine
