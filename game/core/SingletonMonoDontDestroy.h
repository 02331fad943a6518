#pragma once
#include <mutex>
#include <string>

#include "engine/core/App.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace inkblade {

// One instance per process, loaded from the template "Managers/" + TypeName() when none exists,
// and kept across scene loads. Once an instance is destroyed the game is taken to be quitting
// and Instance() answers none from then on. No game class uses it today.
template <class T>
class SingletonMonoDontDestroy : public engine::Component {
 public:
  static T* Instance() {
    if (applicationIsQuitting) return nullptr;
    std::lock_guard lock(_lock);
    if (!_instance) {
      engine::App& app = engine::App::Current();
      auto existing = app.FindObjectsOfType<T>();
      if (!existing.empty()) {
        _instance = existing.front();
        return _instance.Get();
      }
      engine::TemplatePtr t = app.resources().Load("Managers/" + std::string(T::TypeName()));
      if (!t) return nullptr;
      engine::GameObject* obj = app.Instantiate(*t);
      _instance = obj->GetComponent<T>();
      obj->name = "(singleton) " + std::string(T::TypeName());
      app.DontDestroyOnLoad(*obj);
    }
    return _instance.Get();
  }
  virtual std::string GetClassName() const { return className; }
  static void ResetForTests() {
    applicationIsQuitting = false;
    _instance.Reset();
  }

  std::string className;

 protected:
  void OnDestroy() override { applicationIsQuitting = true; }

  static inline engine::Ref<T> _instance;
  static inline std::recursive_mutex _lock;
  static inline bool applicationIsQuitting = false;
};

}  // namespace inkblade
