#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentIndex.h"
#include "engine/core/GameObject.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Time.h"

namespace engine {

struct RoutineSlot;

// The engine context: scenes and their objects, the frame order, time, routines, templates,
// preferences, random numbers and the plugged-in subsystems. One per running game.
class App {
 public:
  App();
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // The context of the running game, for the few static services that need it.
  static App& Current();
  static bool HasCurrent();

  // Runs exactly one frame of the given real duration (seconds).
  void RunFrame(float realDelta);

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  Preferences& prefs() { return prefs_; }
  Resources& resources() { return resources_; }

  void SetAssetsDir(std::string dir) { assetsDir_ = std::move(dir); }
  const std::string& assetsDir() const { return assetsDir_; }
  std::string AssetPath(std::string_view relative) const;

  // Scenes: builders by name; loads happen at the end of the frame.
  void RegisterScene(std::string name, std::function<void(App&)> builder);
  bool HasScene(std::string_view name) const;
  void LoadScene(std::string name);
  void ReloadActiveScene() { LoadScene(activeScene_->name()); }
  void LoadSceneNow(const std::string& name);  // outside a frame: tests and start-up
  Scene& activeScene() { return *activeScene_; }
  Scene& persistentScene() { return *persistent_; }
  void DontDestroyOnLoad(GameObject& root);

  // Objects. New objects go to the parent's scene, else the active scene.
  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  GameObject* Instantiate(const Template& t, Vector3 position, Transform* parent = nullptr);
  GameObject* Instantiate(const Template& t) { return Instantiate(t, {}, nullptr); }
  GameObject* Instantiate(std::string_view path, Vector3 position, Transform* parent = nullptr);
  void Destroy(GameObject* obj);
  void Destroy(GameObject* obj, float delaySeconds);  // game seconds
  void Destroy(Component* c);
  // Active objects only: the first of that name in the active scene's list, else the persistent one's.
  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  // Both walk only the components of type T, in creation order, as a scan of all would find them.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const ComponentIndex::Entry& e : Members<T>())
      if (Component* c = e.component;
          c && !c->destroyRequested_ && (includeInactive || c->gameObject().activeInHierarchy()))
        return static_cast<T*>(e.cast);
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> out;
    for (const ComponentIndex::Entry& e : Members<T>())
      if (Component* c = e.component; c && !c->destroyRequested_ && c->gameObject().activeInHierarchy())
        out.push_back(static_cast<T*>(e.cast));
    return out;
  }

  // Runs `build` as one construction: creation hooks of everything made inside run afterwards,
  // in creation order. Scene builders and instantiation use it.
  void Construct(const std::function<void()>& build);

  // Subsystems, owned by the App, called in the frame order.
  template <class T, class... Args>
  T& AddSubsystem(Args&&... args) {
    auto s = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *s;
    const size_t id = SubsystemId<T>();
    if (id >= subsystemById_.size()) subsystemById_.resize(id + 1);
    subsystemById_[id] = s.get();
    subsystems_.push_back(std::move(s));
    return ref;
  }
  template <class T>
  T* GetSubsystem() const {
    const size_t id = SubsystemId<T>();  // asked for every frame: no hashing of type names
    return id < subsystemById_.size() ? static_cast<T*>(subsystemById_[id]) : nullptr;
  }

  void SetApplicationPaused(bool paused);
  bool applicationPaused() const { return paused_; }
  // While suspended (a full-screen advert covers the game, as another app would on a phone)
  // a frame runs only the subsystems' input, render and end-of-frame hooks: game time, physics,
  // components, routines, tweens and scene loads wait. Real time still passes.
  void SetSuspended(bool suspended) { suspended_ = suspended; }
  bool suspended() const { return suspended_; }
  void Quit(int exitCode = 0) {
    quit_ = true;
    exitCode_ = exitCode;
  }
  bool quitRequested() const { return quit_; }
  int exitCode() const { return exitCode_; }

  // Routines (used by Component).
  RoutineId StartRoutine(Component& owner, std::string name, Routine routine);
  void StopRoutines(const Component& owner, const std::string* name, RoutineId id);
  bool IsRoutineRunning(const Component& owner, const std::string& name) const;

  size_t objectCount() const;

 private:
  friend class GameObject;
  friend class Component;
  friend class ObjectName;
  void IndexName(GameObject& obj);
  void UnindexName(GameObject& obj);
  void Register(Component& c);
  void Activate(GameObject& obj);    // object became active in hierarchy
  void Deactivate(GameObject& obj);  // object stopped being active in hierarchy
  void Create(Component& c);         // OnCreate then OnEnable
  void SendEnable(Component& c);
  void SendDisable(Component& c);
  void RunStarts();
  void RunSuspendedFrame(float realDelta);
  void RunRoutines();
  void RunDelayedDestroys();
  void ProcessDestroys();
  void DestroyNow(GameObject& obj);
  void DestroyComponentNow(Component& c);
  void CompactComponents();
  void DoSceneLoad(const std::string& name);
  void MoveToScene(GameObject& obj, Scene& to);
  template <class T>
  static size_t SubsystemId() {
    static const size_t id = NextSubsystemId();
    return id;
  }
  static size_t NextSubsystemId();
  template <class T>
  const std::vector<ComponentIndex::Entry>& Members() const {
    return index_.Members(ComponentIndex::IdOf<T>(), &ComponentIndex::CastTo<T>, components_);
  }
  template <class F>
  void ForEachWithHook(int hook, F&& f);
  void Unregister(Component& c);

  Time time_;
  Random random_;
  Preferences prefs_;
  Resources resources_;
  std::string assetsDir_ = "assets";
  std::unordered_map<std::string, std::function<void(App&)>> sceneBuilders_;
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  // Every object by name, in no order: Find picks by scene and sceneOrder_.
  // Declared before the scenes, so it outlives their objects.
  std::unordered_map<std::string, std::vector<GameObject*>, NameHash, std::equal_to<>> byName_;
  std::uint64_t nextSceneOrder_ = 1;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> activeScene_;
  std::string pendingScene_;
  bool sceneLoadPending_ = false;

  std::vector<Component*> components_;  // every live component, in creation order
  std::uint64_t nextComponentSeq_ = 1;
  mutable ComponentIndex index_;  // components_ by looked-up type
  // Per frame hook (PhysicsStep, Update, LateUpdate), the components overriding it, in creation order.
  std::vector<ComponentIndex::Entry> hookLists_[3];
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Component*> pendingCreate_;
  int constructionDepth_ = 0;
  std::vector<GameObject*> pendingDestroy_;
  std::vector<Component*> pendingComponentDestroy_;
  struct DelayedDestroy {
    Ref<GameObject> target;
    double at;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<std::unique_ptr<RoutineSlot>> routines_;
  RoutineId nextRoutineId_ = 1;
  bool componentsDirty_ = false;

  std::vector<std::unique_ptr<Subsystem>> subsystems_;
  std::vector<Subsystem*> subsystemById_;  // by SubsystemId
  double fixedAccumulator_ = 0;
  bool paused_ = false;
  bool suspended_ = false;
  bool quit_ = false;
  int exitCode_ = 0;
  App* previousCurrent_ = nullptr;
};

}  // namespace engine
