/*
 * Runs a game one frame at a time and carries out the creation, start, enabling and destruction of
 * its objects. Work requested mid-frame is mostly queued: starts, destroys and scene loads wait in
 * lists that RunFrame empties at fixed points, so hooks can request them while lists are being
 * walked. Components pass through Register, Create, SendEnable and RunStarts, and leave through
 * SendDisable, OnDestroy and Unregister, with flags on each component keeping a hook from firing
 * twice. Unregistered components leave null slots that CompactComponents removes at the end of a
 * normal frame. Routines live in their own slots and are swept the same way.
 */
#include "engine/core/App.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"

namespace engine {

// Held by unique_ptr, so a reference to a slot survives growth of routines_. ownerRaw is only
// compared by address, while owner tells whether the component still exists.
struct RoutineSlot {
  Ref<Component> owner;
  const Component* ownerRaw;
  std::string name;
  RoutineId id;
  Routine routine;
  bool running = false;
  bool stopped = false;
};

namespace {
App* g_current = nullptr;
// Absorbs rounding in summed times: an accumulator a hair below one step still runs that step, and
// a delayed destroy does not slip a frame.
constexpr double kStepSlack = 1e-6;
}  // namespace

// Remembers the App that was current, and the destructor puts it back, so nested Apps must be
// destroyed in reverse order of creation.
App::App() : persistent_(std::make_unique<Scene>("DontDestroyOnLoad")), activeScene_(std::make_unique<Scene>("")) {
  previousCurrent_ = g_current;
  g_current = this;
}

// Objects go first, while subsystems and Current() still work for their OnDestroy hooks.
// Preferences are flushed after those hooks, so values written there are included.
App::~App() {
  for (auto* scene : {activeScene_.get(), persistent_.get()})
    for (GameObject* root : scene->RootObjects()) Destroy(root);
  ProcessDestroys();
  routines_.clear();
  prefs_.Flush();
  while (!subsystems_.empty()) subsystems_.pop_back();  // reverse order of registration
  g_current = previousCurrent_;
}

size_t App::NextSubsystemId() {
  // One counter serves every App, so a subsystem type has the same id in each, and subsystemById_
  // may have null gaps.
  static size_t next = 0;
  return next++;
}

App& App::Current() {
  assert(g_current && "no App is running");
  return *g_current;
}
bool App::HasCurrent() { return g_current != nullptr; }

std::string App::AssetPath(std::string_view relative) const {
  std::string p = assetsDir_;
  if (!p.empty() && p.back() != '/') p += '/';
  return p.append(relative);
}

// ---- frame ----

// Components added meanwhile wait for the next pass, as they are not started yet anyway.
template <class F>
void App::ForEachWithHook(int hook, F&& f) {
  // The list can grow while f runs, hence the index instead of iterators and the count taken
  // beforehand. Removed components show up as null entries and are skipped.
  const std::vector<ComponentIndex::Entry>& list = hookLists_[hook];
  for (size_t i = 0, n = list.size(); i < n; ++i)
    if (Component* c = list[i].component; c && c->started_ && c->enableSent_) f(*c);
}

void App::RunFrame(float realDelta) {
  ++time_.frameCount;  // frame N runs with frameCount N, starting at 1
  time_.unscaledDeltaTime = realDelta;
  if (suspended_) return RunSuspendedFrame(realDelta);
  // The cap applies before scaling: a real 0.5 s with a maximum of 0.1 and a timeScale of 2 gives
  // 0.2 s of game time. unscaledTime still receives the full 0.5.
  float gameDelta = std::min(realDelta, time_.maximumDeltaTime) * time_.timeScale;
  time_.deltaTime = gameDelta;
  time_.time += gameDelta;
  time_.unscaledTime += realDelta;

  for (auto& s : subsystems_) s->OnInput(*this);
  RunStarts();

  fixedAccumulator_ += gameDelta;
  const float step = time_.fixedDeltaTime;
  // Physics catches up in whole steps: with a step of 0.02 and 0.05 accumulated, two steps run,
  // 0.01 carries over and fixedAlpha becomes 0.5. deltaTime reads as the step inside the hooks and
  // is restored afterwards.
  while (fixedAccumulator_ >= step - kStepSlack) {
    fixedAccumulator_ -= step;
    time_.fixedTime += step;
    time_.inFixedStep = true;
    time_.deltaTime = step;
    ForEachWithHook(0, [](Component& c) { c.OnPhysicsStep(); });
    for (auto& s : subsystems_) s->OnPhysics(*this, step);
    time_.inFixedStep = false;
    time_.deltaTime = gameDelta;
  }
  // kStepSlack can leave the accumulator slightly below zero, so the ratio is clamped.
  time_.fixedAlpha = static_cast<float>(std::clamp(fixedAccumulator_ / step, 0.0, 1.0));

  // A second pass, so components enabled during physics get OnStart before their first OnUpdate.
  RunStarts();
  ForEachWithHook(1, [](Component& c) { c.OnUpdate(); });
  RunDelayedDestroys();
  RunRoutines();
  for (auto& s : subsystems_) s->OnAnimation(*this, gameDelta);
  for (auto& s : subsystems_) s->OnTweens(*this);
  ForEachWithHook(2, [](Component& c) { c.OnLateUpdate(); });
  for (auto& s : subsystems_) s->OnCamera(*this);
  for (auto& s : subsystems_) s->OnRender(*this);

  // Destroyed objects stay in place through late update and rendering, and are removed here before
  // a new scene is built.
  ProcessDestroys();
  if (sceneLoadPending_) {
    // Cleared before loading, so a LoadScene call made by the builder stays pending for the next
    // frame.
    sceneLoadPending_ = false;
    DoSceneLoad(pendingScene_);
  }
  for (auto& s : subsystems_) s->OnEndOfFrame(*this);
  CompactComponents();
}

void App::RunSuspendedFrame(float realDelta) {
  // Game time and the fixed accumulator stand still, so no physics catch-up follows on resuming.
  // Queued destroys are still carried out, but delayed ones wait because they are due in game
  // time.
  time_.deltaTime = 0;
  time_.unscaledTime += realDelta;
  for (auto& s : subsystems_) s->OnInput(*this);
  for (auto& s : subsystems_) s->OnRender(*this);
  ProcessDestroys();
  for (auto& s : subsystems_) s->OnEndOfFrame(*this);
}

void App::RunStarts() {
  while (!pendingStart_.empty()) {
    // OnStart may enable further components, which land in the emptied list and start in the next
    // round. A component disabled before its turn is dropped here, and SendEnable queues it again
    // later; the started_ test absorbs duplicates.
    auto batch = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& ref : batch)
      if (Component* c = ref.Get(); c && !c->started_ && c->enableSent_) {
        c->started_ = true;
        c->OnStart();
      }
  }
}

// ---- scenes ----

void App::RegisterScene(std::string name, std::function<void(App&)> builder) {
  sceneBuilders_[std::move(name)] = std::move(builder);
}

bool App::HasScene(std::string_view name) const { return sceneBuilders_.count(std::string(name)) > 0; }

void App::LoadScene(std::string name) {
  // Only records the request; the last call in a frame wins.
  pendingScene_ = std::move(name);
  sceneLoadPending_ = true;
}

void App::LoadSceneNow(const std::string& name) {
  DoSceneLoad(name);
  RunStarts();
}

void App::DoSceneLoad(const std::string& name) {
  // An unknown name leaves the current scene untouched. Otherwise subsystems are told while the
  // old objects still exist, and the new scene is installed before the builder runs so that
  // CreateObject fills it.
  auto it = sceneBuilders_.find(name);
  if (it == sceneBuilders_.end()) {
    LogError("No scene named " + name);
    return;
  }
  for (auto& s : subsystems_) s->OnSceneUnloading(*this);
  for (GameObject* root : activeScene_->RootObjects()) Destroy(root);
  ProcessDestroys();
  activeScene_ = std::make_unique<Scene>(name);
  auto builder = it->second;  // a builder may register scenes; keep our own copy
  Construct([&] { builder(*this); });
}

void App::DontDestroyOnLoad(GameObject& obj) {
  GameObject& root = obj.transform().root()->gameObject();
  if (root.scene_ != persistent_.get()) MoveToScene(root, *persistent_);
}

void App::MoveToScene(GameObject& obj, Scene& to) {
  Scene& from = *obj.scene_;
  if (&from == &to) return;
  // Ownership moves but the object's address does not change. The fresh sceneOrder_ matches its
  // new place at the end of the list, which Find relies on, and children follow their parent.
  auto it = std::find_if(from.objects_.begin(), from.objects_.end(), [&](auto& p) { return p.get() == &obj; });
  if (it != from.objects_.end()) {
    to.objects_.push_back(std::move(*it));
    from.objects_.erase(it);
  }
  obj.scene_ = &to;
  obj.sceneOrder_ = nextSceneOrder_++;
  for (Transform* c : obj.transform().children()) MoveToScene(c->gameObject(), to);
}

// ---- objects ----

GameObject* App::CreateObject(std::string name, Transform* parent) {
  Scene& scene = parent ? parent->gameObject().scene() : *activeScene_;
  scene.objects_.push_back(std::make_unique<GameObject>(*this, scene, std::move(name)));
  GameObject* obj = scene.objects_.back().get();
  if (parent) {
    obj->transform().SetParent(parent, false);
  }
  return obj;
}

void App::Construct(const std::function<void()>& build) {
  // Nested calls only raise the depth; the outermost one runs the creation hooks. Components on
  // inactive objects are skipped, and Activate creates them once their object becomes active.
  ++constructionDepth_;
  try {
    build();
  } catch (...) {
    --constructionDepth_;
    throw;
  }
  if (--constructionDepth_ > 0) return;
  while (!pendingCreate_.empty()) {
    auto batch = std::move(pendingCreate_);
    pendingCreate_.clear();
    for (Component* c : batch)
      if (!c->created_ && c->gameObject().activeInHierarchy()) Create(*c);
  }
}

GameObject* App::Instantiate(const Template& t, Vector3 position, Transform* parent) {
  GameObject* root = nullptr;
  Construct([&] {
    // The object is named after the last part of the path: "enemies/Bat" gives "Bat". The position
    // is set inside the construction, so OnCreate already sees it.
    auto slash = t.path.find_last_of('/');
    root = CreateObject(slash == std::string::npos ? t.path : t.path.substr(slash + 1), parent);
    if (t.build) t.build(*root);
    root->transform().SetPosition(position);
  });
  return root;
}

GameObject* App::Instantiate(std::string_view path, Vector3 position, Transform* parent) {
  TemplatePtr t = resources_.Load(path);
  return t ? Instantiate(*t, position, parent) : nullptr;
}

void App::Destroy(GameObject* obj) {
  if (!obj || obj->destroyRequested_) return;
  obj->destroyRequested_ = true;
  pendingDestroy_.push_back(obj);
}

void App::Destroy(GameObject* obj, float delaySeconds) {
  if (!obj) return;
  if (delaySeconds <= 0) return Destroy(obj);
  // Due in game time, so timeScale stretches or shortens the delay.
  delayedDestroys_.push_back({obj, time_.time + delaySeconds});
}

void App::Destroy(Component* c) {
  if (!c || c->destroyRequested_) return;
  c->destroyRequested_ = true;
  pendingComponentDestroy_.push_back(c);
}

void App::RunDelayedDestroys() {
  // Destroy only queues, so delayedDestroys_ is not changed while it is being filtered.
  std::erase_if(delayedDestroys_, [&](DelayedDestroy& d) {
    if (!d.target) return true;
    if (time_.time + kStepSlack < d.at) return false;
    Destroy(d.target.Get());
    return true;
  });
}

void App::ProcessDestroys() {
  // OnDestroy hooks may queue more, hence the loop. Components go before objects, so one queued
  // along with its object is already gone when the object's turn comes. The dead_ test skips
  // objects destroyed as children of an earlier entry.
  while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
    std::vector<Ref<Component>> comps(pendingComponentDestroy_.begin(), pendingComponentDestroy_.end());
    std::vector<Ref<GameObject>> objs(pendingDestroy_.begin(), pendingDestroy_.end());
    pendingComponentDestroy_.clear();
    pendingDestroy_.clear();
    for (auto& c : comps)
      if (c) DestroyComponentNow(*c);
    for (auto& o : objs)
      if (o && !o->dead_) DestroyNow(*o);
    for (auto* scene : {activeScene_.get(), persistent_.get()})
      std::erase_if(scene->objects_, [](auto& p) { return p->dead_; });
  }
}

namespace {
void CollectSubtree(GameObject& obj, std::vector<GameObject*>& out) {
  out.push_back(&obj);
  for (Transform* c : obj.transform().children()) CollectSubtree(c->gameObject(), out);
}
}  // namespace

// Works in passes over the subtree, parents first: every OnDisable runs before the first
// OnDestroy, and components are unregistered only after all hooks. The memory is released later,
// when ProcessDestroys erases dead objects.
void App::DestroyNow(GameObject& root) {
  std::vector<GameObject*> subtree;
  CollectSubtree(root, subtree);
  for (GameObject* o : subtree) {
    o->destroyRequested_ = true;
    o->dead_ = true;
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      c.destroyRequested_ = true;
      SendDisable(c);
      StopRoutines(c, nullptr, 0);
    }
  }
  for (GameObject* o : subtree)
    for (size_t i = 0; i < o->components_.size(); ++i)
      if (o->components_[i]->created_) o->components_[i]->OnDestroy();
  for (GameObject* o : subtree)
    for (auto& c : o->components_) Unregister(*c);
  root.transform().DetachFromParent();
}

void App::DestroyComponentNow(Component& c) {
  GameObject& o = c.gameObject();
  if (o.dead_) return;
  SendDisable(c);
  StopRoutines(c, nullptr, 0);
  if (c.created_) c.OnDestroy();
  Unregister(c);
  // Frees the component, so this must come last.
  std::erase_if(o.components_, [&](auto& p) { return p.get() == &c; });
}

void App::CompactComponents() {
  if (!componentsDirty_) return;
  componentsDirty_ = false;
  std::erase(components_, nullptr);
  // Unregister finds a component by registryIndex_, so positions are renumbered after the gaps
  // close: in [A, null, B], B goes from 2 to 1.
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->registryIndex_ = i;
  index_.Compact();
  for (auto& list : hookLists_) std::erase_if(list, [](const ComponentIndex::Entry& e) { return !e.component; });
}

GameObject* App::Find(std::string_view name) const {
  auto it = byName_.find(name);
  if (it == byName_.end()) return nullptr;
  GameObject* best = nullptr;
  // The bucket has no order, so the lowest sceneOrder_ is searched for. A match in the active
  // scene replaces a persistent one whatever their order.
  for (GameObject* o : it->second) {
    if (!o->activeInHierarchy_ || o->dead_) continue;
    if (o->scene_ == activeScene_.get()) {
      if (!best || best->scene_ != o->scene_ || o->sceneOrder_ < best->sceneOrder_) best = o;
    } else if (o->scene_ == persistent_.get()) {
      if (!best || (best->scene_ == o->scene_ && o->sceneOrder_ < best->sceneOrder_)) best = o;
    }
  }
  return best;
}

void App::IndexName(GameObject& obj) {
  auto& list = byName_[obj.name];
  obj.nameSlot_ = list.size();
  list.push_back(&obj);
}

void App::UnindexName(GameObject& obj) {
  auto it = byName_.find(std::string_view(obj.name));
  if (it == byName_.end()) return;
  auto& list = it->second;
  // Fills the gap with the last entry instead of shifting: removing A from [A, B, C] leaves [C,
  // B], with C's nameSlot_ now 0. obj.name must still be the name it was indexed under.
  list[obj.nameSlot_] = list.back();
  list[obj.nameSlot_]->nameSlot_ = obj.nameSlot_;
  list.pop_back();
  if (list.empty()) byName_.erase(it);
}

GameObject* App::FindWithTag(std::string_view tag) const {
  for (auto* scene : {activeScene_.get(), persistent_.get()})
    for (auto& o : scene->objects_)
      if (o->activeInHierarchy_ && !o->dead_ && o->tag == tag) return o.get();
  return nullptr;
}

size_t App::objectCount() const { return activeScene_->objects_.size() + persistent_->objects_.size(); }

// ---- component lifecycle ----

void App::Register(Component& c) {
  c.registryIndex_ = components_.size();
  // Sequence numbers only rise, so appending keeps each hook list sorted for the binary search in
  // Unregister. Bit 0 of frameHooks_ means physics step, bit 1 update and bit 2 late update: a
  // value of 5 joins lists 0 and 2.
  c.registrySeq_ = nextComponentSeq_++;
  components_.push_back(&c);
  index_.Add(c);
  for (int hook = 0; hook < 3; ++hook)
    if (c.frameHooks_ & (1 << hook)) hookLists_[hook].push_back({c.registrySeq_, &c, nullptr});
}

// Its slots empty until the end of the frame, so lists being walked keep their positions.
void App::Unregister(Component& c) {
  components_[c.registryIndex_] = nullptr;
  componentsDirty_ = true;
  index_.Remove(c);
  for (int hook = 0; hook < 3; ++hook) {
    if (!(c.frameHooks_ & (1 << hook))) continue;
    auto& list = hookLists_[hook];
    auto it = std::lower_bound(list.begin(), list.end(), c.registrySeq_,
                               [](const ComponentIndex::Entry& e, std::uint64_t seq) { return e.seq < seq; });
    if (it != list.end() && it->component == &c) it->component = nullptr;
  }
}

void App::Create(Component& c) {
  // Set before the hook, so activation from inside OnCreate cannot create it again. The conditions
  // are tested afterwards because OnCreate may disable or destroy the component.
  c.created_ = true;
  c.OnCreate();
  if (c.enabled_ && c.gameObject().activeInHierarchy() && !c.destroyRequested_) SendEnable(c);
}

void App::SendEnable(Component& c) {
  if (c.enableSent_) return;
  c.enableSent_ = true;
  c.OnEnable();
  if (!c.started_) pendingStart_.push_back(&c);
}

void App::SendDisable(Component& c) {
  // Pairs with SendEnable: a component that never got OnEnable gets no OnDisable.
  if (!c.enableSent_) return;
  c.enableSent_ = false;
  c.OnDisable();
}

void App::Activate(GameObject& obj) {
  // A hook may deactivate the object again, which ends the loop. Disabled components still get
  // OnCreate, but OnEnable waits until they are enabled.
  for (size_t i = 0; i < obj.components_.size() && obj.activeInHierarchy_; ++i) {
    Component& c = *obj.components_[i];
    if (c.destroyRequested_) continue;
    if (!c.created_) {
      if (constructionDepth_ > 0)
        pendingCreate_.push_back(&c);
      else
        Create(c);
    } else if (c.enabled_) {
      SendEnable(c);
    }
  }
}

void App::Deactivate(GameObject& obj) {
  for (size_t i = 0; i < obj.components_.size() && !obj.activeInHierarchy_; ++i) {
    Component& c = *obj.components_[i];
    SendDisable(c);
    StopRoutines(c, nullptr, 0);
  }
}

void App::SetApplicationPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  for (size_t i = 0, n = components_.size(); i < n; ++i)
    if (Component* c = components_[i]; c && c->enableSent_) c->OnApplicationPause(paused);
}

// ---- routines ----

RoutineId App::StartRoutine(Component& owner, std::string name, Routine routine) {
  // Returns 0 when nothing was started. Otherwise the routine runs at once up to its first
  // suspension; one that finishes there still returns its id, and its slot is swept by
  // RunRoutines.
  if (!owner.gameObject().activeInHierarchy() || owner.destroyRequested_) {
    LogWarn("Routine " + name + " not started: " + owner.gameObject().name + " is inactive");
    return 0;
  }
  if (!routine.Valid()) return 0;
  auto slot =
      std::make_unique<RoutineSlot>(RoutineSlot{&owner, &owner, std::move(name), nextRoutineId_++, std::move(routine)});
  RoutineSlot& s = *slot;
  routines_.push_back(std::move(slot));
  s.running = true;
  try {
    s.routine.Begin(*this);
  } catch (const std::exception& e) {
    LogError("Routine " + s.name + " of " + owner.gameObject().name + " failed: " + e.what());
    s.stopped = true;
  }
  s.running = false;
  if (s.stopped || s.routine.Done()) {
    s.stopped = true;
    s.routine.Reset();
  }
  return s.id;
}

void App::StopRoutines(const Component& owner, const std::string* name, RoutineId id) {
  // A null name or an id of 0 matches any routine of the owner. Slots are only marked, since
  // RunRoutines may be walking the list.
  for (auto& slot : routines_) {
    RoutineSlot& s = *slot;
    if (s.stopped || s.ownerRaw != &owner) continue;
    if (name && s.name != *name) continue;
    if (id && s.id != id) continue;
    s.stopped = true;
    if (!s.running) s.routine.Reset();  // a running routine is freed once it suspends
  }
}

bool App::IsRoutineRunning(const Component& owner, const std::string& name) const {
  return std::any_of(routines_.begin(), routines_.end(),
                     [&](auto& s) { return !s->stopped && s->ownerRaw == &owner && s->name == name; });
}

void App::RunRoutines() {
  // Routines started during the pass wait for the next one. An exception ends only the routine
  // that threw it.
  for (size_t i = 0, n = routines_.size(); i < n; ++i) {
    RoutineSlot& s = *routines_[i];
    if (s.stopped) continue;
    if (!s.owner) {
      s.stopped = true;
      s.routine.Reset();
      continue;
    }
    s.running = true;
    bool done = false;
    try {
      done = s.routine.Step(*this);
    } catch (const std::exception& e) {
      LogError("Routine " + s.name + " failed: " + e.what());
      done = true;
    }
    s.running = false;
    if (done || s.stopped) {
      s.stopped = true;
      s.routine.Reset();
    }
  }
  std::erase_if(routines_, [](auto& s) { return s->stopped; });
}

}  // namespace engine
