/*
 * Computes world placement on demand from values stored relative to the parent: readers walk up
 * parent_, and world setters convert into the parent's frame and then go through the local
 * setters. Those setters bump a counter on the transform itself, and version() sums the counters
 * up the chain, so a change in an ancestor shows in its descendants without visiting them.
 * Re-parenting updates both ends of the link, parent_ and the parent's children_, and can
 * recompute the local values so the object stays where it was.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {
namespace {

Vector3 Rotate(Vector3 v, float degrees) {
  if (degrees == 0) return v;
  float r = degrees * math::Deg2Rad, c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// A zero scale cannot be undone, so that axis becomes 0 instead of infinity or NaN.
Vector3 SafeDivide(Vector3 v, Vector3 s) {
  auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
  return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}

}  // namespace

void Transform::SetLocalPosition(Vector3 p) {
  localPosition_ = p;
  Touch();
}
void Transform::SetLocalScale(Vector3 s) {
  localScale_ = s;
  Touch();
}
void Transform::SetLocalRotation(float degrees) {
  localRotation_ = degrees;
  Touch();
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  // Scale, then rotate, then move. With scale 2, rotation 90 and position (5, 0), the point (1, 0)
  // becomes (2, 0), then (0, 2), then (5, 2).
  Vector3 p = Rotate(Vector3::Scale(local, localScale_), localRotation_) + localPosition_;
  return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
  // The steps of TransformPoint undone in reverse order, after the ancestors' steps have been
  // undone.
  return SafeDivide(Rotate(inParent - localPosition_, -localRotation_), localScale_);
}

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vector3 world) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

float Transform::rotation() const { return localRotation_ + (parent_ ? parent_->rotation() : 0.0f); }

void Transform::SetRotation(float worldDegrees) {
  SetLocalRotation(worldDegrees - (parent_ ? parent_->rotation() : 0.0f));
}

Vector3 Transform::lossyScale() const {
  return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::SetStepLag(Vector3 previousMinusCurrent) {
  stepLag_ = previousMinusCurrent;
  // drawPosition compares against this to tell a small later write from a teleport.
  stepLocal_ = localPosition_;
  hasStepLag_ = previousMinusCurrent != Vector3{};
}

Vector3 Transform::drawPosition(float alpha) const {
  Vector3 p = position();
  const float back = 1 - std::clamp(alpha, 0.0f, 1.0f);
  // Lags of ancestors add up, because a child is carried along by a parent that moved. With alpha
  // 0.25, a lag of -0.2 shifts the result by -0.15.
  for (const Transform* t = this; t; t = t->parent_) {
    if (!t->hasStepLag_) continue;
    const Vector3 moved = t->localPosition_ - t->stepLocal_;
    if (std::fabs(moved.x) < kTeleport && std::fabs(moved.y) < kTeleport) p = p + t->stepLag_ * back;
  }
  return p;
}

unsigned Transform::version() const {
  unsigned v = version_;
  for (Transform* p = parent_; p; p = p->parent_) v += p->version_;
  return v;
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
  // World values and the active state have to be read before the link changes, since they depend
  // on the old parent.
  Vector3 worldPos = position();
  float worldRot = rotation();
  Vector3 worldScale = lossyScale();
  bool wasActive = owner_.activeInHierarchy();
  DetachFromParent();
  parent_ = newParent;
  if (newParent) newParent->children_.push_back(this);
  if (worldPositionStays) {
    // A world scale of 2 under a parent scaled by 4 becomes a local scale of 0.5.
    localScale_ = newParent ? SafeDivide(worldScale, newParent->lossyScale()) : worldScale;
    SetRotation(worldRot);
    SetPosition(worldPos);
  }
  Touch();
  owner_.OnParentChanged(wasActive);
}

Transform* Transform::Find(std::string_view childName) const {
  for (Transform* c : children_)
    if (c->gameObject().name == childName) return c;
  return nullptr;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

}  // namespace engine
