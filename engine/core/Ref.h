#pragma once
#include <cassert>
#include <cstddef>
#include <memory>

namespace engine {

// Base of everything a handle can point at. The life token dies with the object, which is how
// every Ref learns that its target is gone without the object knowing who refers to it.
class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  const std::shared_ptr<char>& LifeToken() const { return life_; }

 private:
  std::shared_ptr<char> life_ = std::make_shared<char>(0);
};

// Weak handle to an Object. Tests false once the target has been destroyed (at the end of the
// frame in which destruction was asked for).
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT
  Ref(T* p) : ptr_(p) {   // NOLINT: handles are made implicitly from pointers
    if (p) life_ = static_cast<const Object*>(p)->LifeToken();
  }
  template <class U>
  Ref(const Ref<U>& o) : ptr_(o.Get()) {  // NOLINT: upcast
    if (ptr_) life_ = static_cast<const Object*>(ptr_)->LifeToken();
  }

  explicit operator bool() const { return ptr_ && !life_.expired(); }
  T* Get() const { return *this ? ptr_ : nullptr; }
  T* operator->() const {
    assert(*this && "call through a dead handle");
    return ptr_;
  }
  T& operator*() const {
    assert(*this && "call through a dead handle");
    return *ptr_;
  }
  // Dead handles compare equal to null, as a destroyed object does in the game's logic.
  template <class U>
  bool operator==(const Ref<U>& o) const {
    return Get() == o.Get();
  }
  bool operator==(const T* p) const { return Get() == p; }
  bool operator==(std::nullptr_t) const { return !*this; }
  void Reset() {
    ptr_ = nullptr;
    life_.reset();
  }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<char> life_;
};

}  // namespace engine
