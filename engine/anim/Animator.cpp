/*
 * Turns an authored controller into index-based tables and plays them. Compile resolves names of
 * states, parameters and clips once; after that Update steps each layer, poses the bound skeleton
 * and sends the animation events passed on the way. Stepping only queues events in pending_, and
 * parameters set from outside are read when transitions are tested. States and events are raw
 * pointers into controller or skeleton data, so the tables live only as long as controller_ holds
 * that data.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

// Starts from scratch even for the same controller: parameters return to their defaults and each
// layer to its default state. The skeleton binding stays.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  Compile();
}

// The flag prevents a second entry in the Animation list, which would advance this animator twice
// per frame. If the subsystem is absent the flag stays false, so the next enable tries again.
void Animator::OnEnable() {
  if (registered_) return;
  if (auto* a = app().GetSubsystem<Animation>()) {
    a->Add(*this);
    registered_ = true;
  }
}

void Animator::OnDestroy() {
  if (SkeletonAnimation* sk = skeleton_.Get()) sk->SetDrivenByAnimator(false);  // its tracks take over again
}

// ---- set-up ----

void Animator::Compile() {
  params_.clear();
  layers_.clear();
  // Queued events may point into the clips of the previous controller, so they are dropped unsent.
  pending_.clear();
  if (!controller_) return;
  for (auto& p : controller_->parameters)
    params_.push_back({p.name, p.kind, p.defaultFloat, p.defaultInt, p.defaultBool});
  for (auto& ld : controller_->layers) {
    Layer l;
    l.weight = ld.weight;
    for (auto& s : ld.states) {
      // Points into the controller's own state list, which stays put because controller_ shares
      // ownership of a const object.
      State st{&s, {}, -1, {}};
      if (!s.speedParameter.empty()) st.speedParam = Param(s.speedParameter, ParameterKind::Float);
      l.states.push_back(std::move(st));
    }
    auto find = [&](std::string_view name) {
      for (size_t i = 0; i < ld.states.size(); ++i)
        if (ld.states[i].name == name) return static_cast<int>(i);
      return -1;
    };
    // An unknown default name gives -1, which max turns into 0, the first state.
    if (!ld.defaultState.empty()) l.defaultState = std::max(0, find(ld.defaultState));
    for (auto& td : ld.transitions) {
      int to = find(td.to);
      bool any = td.from == kAnyState;
      int from = any ? -1 : find(td.from);
      // A transition that can't be resolved is logged and left out; the rest of the layer still
      // works.
      if (to < 0 || (!any && from < 0)) {
        LogError("animator: transition " + td.from + " -> " + td.to + " names an unknown state");
        continue;
      }
      // With nothing to wait for, such a transition would fire on the first test of its source
      // state.
      if (td.conditions.empty() && !td.exitTime) {
        LogError("animator: transition " + td.from + " -> " + td.to + " has neither conditions nor exit time");
        continue;
      }
      Transition t{to, {}, td.exitTime, td.duration, td.offset, td.canTransitionToSelf};
      bool ok = true;
      for (auto& c : td.conditions) {
        // Conditions keep an index into params_, so that vector must not be reordered or shortened
        // until the next Compile.
        int p = -1;
        for (size_t i = 0; i < params_.size(); ++i)
          if (params_[i].name == c.parameter) p = static_cast<int>(i);
        if (p < 0) {
          LogError("animator: transition " + td.from + " -> " + td.to + " uses unknown parameter " + c.parameter);
          ok = false;
          break;
        }
        t.conditions.push_back({p, c.mode, c.threshold});
      }
      if (!ok) continue;
      (any ? l.any : l.states[static_cast<size_t>(from)].out).push_back(std::move(t));
    }
    layers_.push_back(std::move(l));
  }
  ResolveClips();
  for (auto& l : layers_)
    if (!l.states.empty()) Enter(l, l.current, l.defaultState, 0);
}

// Fills each state's clip from two sources. The pose can only come from the skeleton data, while
// length and events come from the controller's entry if it has one, else from the skeleton clip.
// If the controller lists 0.5 s and the skeleton 0.8 s, the state is timed at 0.5 s. Runs again
// whenever the skeleton or its data changes.
void Animator::ResolveClips() {
  SkeletonAnimation* bound = skeleton_.Get();
  // Only compared by address in Update to notice new data, never dereferenced.
  resolvedFor_ = bound && bound->hasData() ? &bound->skeleton().data() : nullptr;
  for (auto& l : layers_)
    for (auto& s : l.states) {
      // Back to the defaults, so a state without a clip keeps length 1 and its normalized time
      // equals its seconds.
      s.clip = Clip{};
      const std::string& name = s.data->clip;
      if (name.empty()) continue;
      const SkeletonClip* pose = nullptr;
      if (SkeletonAnimation* sk = skeleton_.Get(); sk && sk->hasData()) pose = sk->skeleton().data().FindClip(name);
      s.clip.pose = pose;
      if (const AnimationClipData* c = controller_->FindClip(name)) {
        s.clip.length = c->length;
        s.clip.events = &c->events;
      } else if (pose) {
        s.clip.length = pose->duration;
        s.clip.events = &pose->events;
      }
      // Fires and CurrentState divide by the length, so it must end up above zero.
      if (s.clip.length <= 0) s.clip.length = 1;  // a still pose: time it like a one-second clip
    }
}

// The old figure is released before the new one is claimed; the other way round, binding the same
// figure twice would leave it marked as not driven. Passing null is remembered too and stops
// Update from searching.
void Animator::BindSkeleton(SkeletonAnimation* skeleton) {
  if (SkeletonAnimation* old = skeleton_.Get()) old->SetDrivenByAnimator(false);
  skeleton_ = skeleton;
  skeletonSearched_ = true;
  if (skeleton) skeleton->SetDrivenByAnimator(true);
  if (controller_) ResolveClips();
}

// ---- parameters ----

int Animator::Param(std::string_view name, ParameterKind kind, bool warn) const {
  // Name and kind must both match: SetBool doesn't find a trigger, though both keep their value in
  // b.
  for (size_t i = 0; i < params_.size(); ++i)
    if (params_[i].name == name && params_[i].kind == kind) return static_cast<int>(i);
  // insert reports true only for a new entry, so a call made every frame warns once per name.
  if (warn && warned_.insert(std::string(name)).second)
    LogWarn("animator on " + gameObject().name + ": no parameter '" + std::string(name) + "' of that kind");
  return -1;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (int i = Param(name, ParameterKind::Bool); i >= 0) params_[static_cast<size_t>(i)].b = value;
}
void Animator::SetFloat(std::string_view name, float value) {
  if (int i = Param(name, ParameterKind::Float); i >= 0) params_[static_cast<size_t>(i)].f = value;
}
void Animator::SetInteger(std::string_view name, int value) {
  if (int i = Param(name, ParameterKind::Int); i >= 0) params_[static_cast<size_t>(i)].i = value;
}
// Stays set over any number of updates until a transition that tests it starts, ResetTrigger
// clears it or the controller is set again.
void Animator::SetTrigger(std::string_view name) {
  if (int i = Param(name, ParameterKind::Trigger); i >= 0) params_[static_cast<size_t>(i)].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
  if (int i = Param(name, ParameterKind::Trigger); i >= 0) params_[static_cast<size_t>(i)].b = false;
}
bool Animator::GetBool(std::string_view name) const {
  int i = Param(name, ParameterKind::Bool);
  return i >= 0 && params_[static_cast<size_t>(i)].b;
}
float Animator::GetFloat(std::string_view name) const {
  int i = Param(name, ParameterKind::Float);
  return i >= 0 ? params_[static_cast<size_t>(i)].f : 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
  int i = Param(name, ParameterKind::Int);
  return i >= 0 ? params_[static_cast<size_t>(i)].i : 0;
}
bool Animator::IsTriggerSet(std::string_view name) const {
  int i = Param(name, ParameterKind::Trigger);
  return i >= 0 && params_[static_cast<size_t>(i)].b;
}

// ---- states ----

int Animator::LayerIndex(std::string_view name) const {
  // Compile makes one runtime layer per authored layer in the same order, so this index also fits
  // layers_.
  if (!controller_) return -1;
  for (size_t i = 0; i < controller_->layers.size(); ++i)
    if (controller_->layers[i].name == name) return static_cast<int>(i);
  return -1;
}

void Animator::SetLayerWeight(int layer, float weight) {
  if (layer >= 0 && layer < layerCount()) layers_[static_cast<size_t>(layer)].weight = weight;
}

// Converts normalized time to seconds: 0.25 in a 2 s clip starts at 0.5. The fresh flag marks the
// first step after entry, where Fires also accepts an exit time that the start point has already
// passed.
void Animator::Enter(Layer& l, Playing& p, int state, float normalized) {
  p.state = state;
  p.time = normalized * l.states[static_cast<size_t>(state)].clip.length;
  p.previousTime = p.time;
  p.fresh = true;
}

bool Animator::Play(std::string_view state, int layer, std::optional<float> normalizedTime) {
  if (layer < 0 || layer >= layerCount()) {
    LogWarn("animator on " + gameObject().name + ": no layer " + std::to_string(layer));
    return false;
  }
  Layer& l = layers_[static_cast<size_t>(layer)];
  for (size_t i = 0; i < l.states.size(); ++i) {
    if (l.states[i].data->name != state) continue;
    // During a blend this is false even for the current state, so Play then cancels the blend and
    // starts the state over.
    bool same = l.current.state == static_cast<int>(i) && !l.blending;
    l.blending = false;
    if (!same || normalizedTime) Enter(l, l.current, static_cast<int>(i), normalizedTime.value_or(0));
    return true;
  }
  LogWarn("animator on " + gameObject().name + ": no state '" + std::string(state) + "'");
  return false;
}

std::vector<AnimatorClipInfo> Animator::CurrentClips(int layer) const {
  std::vector<AnimatorClipInfo> out;
  if (layer < 0 || layer >= layerCount()) return out;
  const Layer& l = layers_[static_cast<size_t>(layer)];
  if (l.current.state < 0) return out;
  const auto& s = l.states[static_cast<size_t>(l.current.state)];
  // The weight covers the blend only, not the layer: 0.1 s into a 0.4 s blend gives 0.75 here and
  // 0.25 in NextClips.
  float w = l.blending && l.blendDuration > 0 ? 1 - l.blendTime / l.blendDuration : 1.0f;
  if (!s.data->clip.empty()) out.push_back({s.data->clip, w});
  return out;
}

std::vector<AnimatorClipInfo> Animator::NextClips(int layer) const {
  std::vector<AnimatorClipInfo> out;
  if (layer < 0 || layer >= layerCount()) return out;
  const Layer& l = layers_[static_cast<size_t>(layer)];
  if (!l.blending) return out;
  const auto& s = l.states[static_cast<size_t>(l.next.state)];
  if (!s.data->clip.empty()) out.push_back({s.data->clip, l.blendDuration > 0 ? l.blendTime / l.blendDuration : 1});
  return out;
}

AnimatorStateInfo Animator::CurrentState(int layer) const {
  if (layer < 0 || layer >= layerCount()) return {};
  const Layer& l = layers_[static_cast<size_t>(layer)];
  if (l.current.state < 0) return {};
  const auto& s = l.states[static_cast<size_t>(l.current.state)];
  // Time is not wrapped, so 3 s into a 2 s clip reads 1.5.
  return {s.data->name, s.data->clip, static_cast<float>(l.current.time / s.clip.length), s.clip.length, s.data->loop};
}

bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && layer < layerCount() && layers_[static_cast<size_t>(layer)].blending;
}

// ---- update ----

bool Animator::Holds(const Condition& c) const {
  const auto& p = params_[static_cast<size_t>(c.param)];
  // Bools and triggers count as 1 or 0 in the numeric modes; If and IfNot read b alone.
  float v = p.kind == ParameterKind::Float
                ? p.f
                : (p.kind == ParameterKind::Int ? static_cast<float>(p.i) : (p.b ? 1.0f : 0.0f));
  switch (c.mode) {
    case ConditionMode::If:
      return p.b;
    case ConditionMode::IfNot:
      return !p.b;
    case ConditionMode::Greater:
      return v > c.threshold;
    case ConditionMode::Less:
      return v < c.threshold;
    case ConditionMode::Equals:
      return v == c.threshold;
    case ConditionMode::NotEqual:
      return v != c.threshold;
  }
  return false;
}

bool Animator::Fires(const Layer& l, const Transition& t) const {
  if (t.exitTime) {
    const Playing& p = l.current;
    const State& s = l.states[static_cast<size_t>(p.state)];
    double len = s.clip.length;
    // The slack lets a time that rounding left a hair short still count as reached.
    double now = (p.time + kTimeSlack) / len, before = (p.previousTime + kTimeSlack) / len, e = *t.exitTime;
    // Fires on the step that crosses the exit point. With exit time 0.75, going from 1.70 to 1.80
    // loops moves the floor from 0 to 1. If the conditions fail on that step, the next chance is
    // one loop later. Exit times of 1 and up, or states that don't loop, take the other branch and
    // stay ready once the time is reached.
    if (s.data->loop && e < 1) {
      // A looping state leaves at the exit time of whichever loop it is in.
      if (!(std::floor(now - e) > std::floor(before - e) || (p.fresh && now >= e))) return false;
    } else if (now < e) {
      return false;
    }
  }
  for (auto& c : t.conditions)
    if (!Holds(c)) return false;
  return true;
}

void Animator::Start(Layer& l, const Transition& t) {
  for (auto& c : t.conditions)  // the transition uses up the triggers it tested
    if (params_[static_cast<size_t>(c.param)].kind == ParameterKind::Trigger)
      params_[static_cast<size_t>(c.param)].b = false;
  // Without a blend the target replaces the current state at once and next is not used.
  if (t.duration <= 0) {
    l.blending = false;
    Enter(l, l.current, t.to, t.offset);
    return;
  }
  Enter(l, l.next, t.to, t.offset);
  l.blending = true;
  l.blendTime = 0;
  l.blendDuration = t.duration;
}

float Animator::StateSpeed(const Layer& l, const Playing& p) const {
  const State& s = l.states[static_cast<size_t>(p.state)];
  float k = s.data->speed * speed;
  // An index of -1, for no parameter or an unknown one, leaves the speed as it is.
  if (s.speedParam >= 0) k *= params_[static_cast<size_t>(s.speedParam)].f;
  return k;
}

void Animator::Advance(Layer& l, Playing& p, float dt) {
  const State& s = l.states[static_cast<size_t>(p.state)];
  p.previousTime = p.time;
  p.time += dt * StateSpeed(l, p);
  if (s.clip.events)
    CollectEvents(*s.clip.events, s.clip.length, s.data->loop, p.previousTime, p.time, p.fresh, pending_);
}

// While a blend runs, both states advance and no transition is tested, so triggers set meanwhile
// wait for its end. Blend time counts plain dt, without the state speeds.
void Animator::StepLayer(Layer& l, float dt) {
  if (l.current.state < 0) return;
  Advance(l, l.current, dt);
  if (l.blending) {
    Advance(l, l.next, dt);
    l.next.fresh = false;
    l.blendTime += dt;
    if (l.blendTime + kTimeSlack >= l.blendDuration) {
      // Copies the time as well, so the target plays on from where the blend brought it.
      l.current = l.next;
      l.blending = false;
    }
    l.current.fresh = false;
    return;
  }
  const Transition* chosen = nullptr;
  // Any-state transitions go before the state's own, and in each list the first that fires wins.
  for (auto& t : l.any) {
    // Otherwise a condition that stays true would restart the state on every update.
    if (t.to == l.current.state && !t.toSelf) continue;
    if (Fires(l, t)) {
      chosen = &t;
      break;
    }
  }
  if (!chosen)
    for (auto& t : l.states[static_cast<size_t>(l.current.state)].out)
      if (Fires(l, t)) {
        chosen = &t;
        break;
      }
  // Cleared before Start, because an immediate transition enters its target in the same slot and
  // sets the flag anew.
  l.current.fresh = false;
  if (chosen) Start(l, *chosen);
}

void Animator::Pose() {
  SkeletonAnimation* sk = skeleton_.Get();
  if (!sk || !sk->hasData()) return;
  Skeleton& skel = sk->skeleton();
  // Layers add to the setup pose, so no bone keeps its pose from the last frame.
  skel.SetBonesToSetupPose();
  for (auto& l : layers_) {
    // A layer of zero weight is not posed, but StepLayer still advances it and queues its events.
    if (l.current.state < 0 || l.weight <= 0) continue;
    const State& cur = l.states[static_cast<size_t>(l.current.state)];
    if (cur.clip.pose) cur.clip.pose->Apply(skel, l.current.time, cur.data->loop, l.weight);
    if (!l.blending) continue;
    const State& nx = l.states[static_cast<size_t>(l.next.state)];
    // The current clip keeps the full layer weight and the next is laid over it: layer weight 0.5,
    // 0.1 s into a 0.4 s blend, applies it at 0.125.
    float k = l.blendDuration > 0 ? std::min(1.0f, l.blendTime / l.blendDuration) : 1.0f;
    // Blending out to an empty state lets the lower layers show through again.
    if (nx.clip.pose) nx.clip.pose->Apply(skel, l.next.time, nx.data->loop, l.weight * k);
  }
  skel.UpdateWorldTransform();
}

void Animator::SendEvents() {
  if (pending_.empty()) return;
  // Taken into a local first, since a callback that sets a controller clears pending_ during the
  // loop.
  auto events = std::move(pending_);
  pending_.clear();
  // Events point into clip data; keep it alive even if a callback swaps the controller.
  auto keepController = controller_;
  std::shared_ptr<const SkeletonData> keepSkeleton;
  if (SkeletonAnimation* sk = skeleton_.Get(); sk && sk->hasData()) keepSkeleton = sk->skeleton().sharedData();
  // A callback may destroy this animator, so the handle is tested before members are touched
  // again.
  Ref<Animator> self(this);
  for (const AnimationEvent* e : events) {
    if (!self || gameObject().destroyRequested()) break;
    if (SendAnimationEvent(gameObject(), *e) == 0 && warned_.insert("event:" + e->name).second)
      LogWarn("animation event '" + e->name + "' on " + gameObject().name + " has no receiver");
  }
}

void Animator::Update(float dt) {
  if (!controller_) return;
  if (!skeletonSearched_) BindSkeleton(gameObject().GetComponent<SkeletonAnimation>());
  // The figure may get (or change) its data after the animator first looked.
  if (SkeletonAnimation* sk = skeleton_.Get(); sk && sk->hasData() && &sk->skeleton().data() != resolvedFor_)
    ResolveClips();
  // Events go last because their callbacks may call Play or SetController, which must not change
  // layers_ while it is being walked.
  for (auto& l : layers_) StepLayer(l, dt);
  Pose();
  SendEvents();
}

}  // namespace engine
