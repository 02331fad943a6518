#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class App;
class Scene;

// An object's name, a string to read. Assigning a new one keeps the App's lookup by name up to
// date, so it is only ever changed whole, by assignment.
class ObjectName : public std::string {
 public:
  ObjectName(const ObjectName&) = delete;
  ObjectName& operator=(std::string s);
  ObjectName& operator=(const ObjectName& s) { return *this = std::string(s); }
  ObjectName& operator=(const char* s) { return *this = std::string(s); }
  ObjectName& operator=(std::string_view s) { return *this = std::string(s); }
  ObjectName& operator+=(std::string_view) = delete;
  void append(std::string_view) = delete;
  void clear() = delete;

 private:
  friend class GameObject;
  ObjectName(GameObject& owner, std::string s) : std::string(std::move(s)), owner_(owner) {}
  GameObject& owner_;
};

// A scene object: name, tag, layer, active flag, a transform and its components.
// Made by App::CreateObject or by instantiating a template; owned by its scene.
class GameObject : public Object {
 public:
  GameObject(App& app, Scene& scene, std::string name);
  ~GameObject() override;

  ObjectName name;
  std::string tag = "Untagged";
  int layer = 0;  // 0-31

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  App& app() const { return app_; }
  Scene& scene() const { return *scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }
  bool destroyRequested() const { return destroyRequested_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    raw->physicsHooks_ = PhysicsHooksOf<T>();
    physicsHooks_ |= raw->physicsHooks_;
    Attach(std::move(c), FrameHooksOf<T>());
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* c : transform_.children())
      if (T* t = c->gameObject().template GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* c : transform_.children()) c->gameObject().GetComponentsInChildren(out, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() {
    for (Transform* t = &transform_; t; t = t->parent())
      if (T* c = t->gameObject().template GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Every contact callback any of its components has overridden (physics_hooks bits; kept
  // after the component goes, which costs only a needless look).
  unsigned physicsHooks() const { return physicsHooks_; }

 private:
  friend class App;
  friend class Transform;
  friend class Scene;
  friend class ObjectName;
  void Attach(std::unique_ptr<Component> c, std::uint8_t frameHooks);
  void OnParentChanged(bool wasActiveInHierarchy);
  void RefreshHierarchyActive();

  App& app_;
  Scene* scene_;
  Transform transform_{*this};
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyRequested_ = false;
  bool dead_ = false;             // torn down, waiting to be freed with its batch
  std::uint64_t sceneOrder_ = 0;  // rises along its scene's object list
  std::size_t nameSlot_ = 0;      // place among the App's objects of the same name
  unsigned physicsHooks_ = 0;     // the contact callbacks some component of it has
};

}  // namespace engine
