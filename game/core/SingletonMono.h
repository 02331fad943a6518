#pragma once
#include <mutex>

#include "engine/core/App.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace inkblade {

// One instance per scene, made on demand. T names itself with a static TypeName().
template <class T>
class SingletonMono : public engine::Component {
 public:
  static T* Instance() {
    std::lock_guard lock(syncRoot);
    if (!instance) {
      engine::App& app = engine::App::Current();
      if (T* existing = app.FindObjectOfType<T>()) {
        instance = existing;
      } else {
        engine::GameObject* obj = app.CreateObject(T::TypeName());
        T* made = obj->AddComponent<T>();
        if (!instance) instance = made;  // made inside a construction: creation comes later
      }
    }
    return instance.Get();
  }
  static bool IsNull() { return !instance; }

 protected:
  void OnCreate() override {
    if (instance && instance.Get() != static_cast<T*>(this)) {
      app().Destroy(&gameObject());
      return;
    }
    instance = static_cast<T*>(this);
  }

  static inline std::recursive_mutex syncRoot;  // look-up and creation happen as one step
  static inline engine::Ref<T> instance;
};

}  // namespace inkblade
