#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

// Placement of a scene object: local position, scale and rotation about z, under an optional
// parent. World values are derived through the parent chain on demand.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p);
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s);
  float localRotation() const { return localRotation_; }  // degrees about z
  void SetLocalRotation(float degrees);

  Vector3 position() const;
  void SetPosition(Vector3 world);
  float rotation() const;  // world degrees about z
  void SetRotation(float worldDegrees);
  Vector3 lossyScale() const;

  // Drawing between physics steps. The physics world records, after a step moves a body, how
  // far back the body stood one step earlier (world units); drawPosition(alpha) draws it that
  // much (1 - alpha) of the way back, alpha being the share of a step game time has run past the
  // step. Small moves written by game code since (a walk of a frame) keep the lag, so a hero
  // running by hand still rises and falls smoothly; a move of kTeleport or more (a respawn, a
  // placement) drops it. Game logic keeps position().
  static constexpr float kTeleport = 1.0f;
  void SetStepLag(Vector3 previousMinusCurrent);
  Vector3 drawPosition(float alpha) const;

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  void Translate(Vector3 delta) { SetPosition(position() + delta); }

  Transform* parent() const { return parent_; }
  // Keeps the world placement by default, as re-parenting in an editor does.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
  const std::vector<Transform*>& children() const { return children_; }
  Transform* Find(std::string_view childName) const;  // direct child by name
  Transform* root();
  bool IsChildOf(const Transform& other) const;  // true for itself too

  // Bumped on every change of this transform or one of its ancestors; lets systems that cache
  // world placement (physics, rendering) notice direct writes cheaply.
  unsigned version() const;

 private:
  friend class GameObject;
  friend class App;
  void Touch() { ++version_; }
  void DetachFromParent();

  GameObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_{};
  Vector3 localScale_{1, 1, 1};
  float localRotation_ = 0;
  unsigned version_ = 0;
  Vector3 stepLag_{};
  Vector3 stepLocal_{};  // where the step left this transform
  bool hasStepLag_ = false;
};

}  // namespace engine
