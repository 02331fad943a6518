/*
 * Keeps a body's settings in fields that exist with or without a Box2D body, and passes each
 * change on to that body while there is one. OnEnable finds the world and has it add the body;
 * OnDisable and the destructor take it out again. Setters therefore store first and stop there
 * when body_ is null, while the velocity and position getters prefer the live body's state.
 * Changes that also touch colliders, mass or contacts go through PhysicsInternal.
 */
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsInternal.h"

namespace engine {

Rigidbody2D::~Rigidbody2D() {
  // After OnDisable world_ is null, so this removes only a body that is destroyed while still
  // enabled.
  if (world_ && body_) PhysicsInternal::Of(*world_).RemoveBody(*this);
}

void Rigidbody2D::OnEnable() {
  world_ = Physics2D::Of(app());
  if (world_ && !body_) PhysicsInternal::Of(*world_).AddBody(*this);
}

void Rigidbody2D::OnDisable() {
  if (world_ && body_) PhysicsInternal::Of(*world_).RemoveBody(*this);
  world_ = nullptr;
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (type == type_) return;
  type_ = type;
  // Both stored velocities are cleared before the world switches the type, so no old motion is
  // left in them.
  if (type != RigidbodyType2D::Dynamic) {
    velocity_ = {};
    angularVelocity_ = 0;
  }
  if (body_) PhysicsInternal::Of(*world_).ChangeBodyType(*this);
}

Vector2 Rigidbody2D::velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::SetVelocity(Vector2 v) {
  if (type_ == RigidbodyType2D::Static) return;
  velocity_ = v;
  if (!body_) return;
  body_->SetLinearVelocity(ToB2(v));
  // A zero velocity does not wake the body, so stopping a sleeping one leaves it asleep.
  if (v != Vector2{}) body_->SetAwake(true);
}

float Rigidbody2D::angularVelocity() const {
  return body_ ? body_->GetAngularVelocity() * math::Rad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  // Box2D integrates a set angular velocity even on a fixed-rotation body.
  if (type_ == RigidbodyType2D::Static || (constraints_ & RigidbodyConstraints2D::FreezeRotation)) return;
  angularVelocity_ = degreesPerSecond;
  if (!body_) return;
  body_->SetAngularVelocity(degreesPerSecond * math::Deg2Rad);
  if (degreesPerSecond != 0) body_->SetAwake(true);
}

Vector2 Rigidbody2D::position() const { return body_ ? FromB2(body_->GetPosition()) : transform().position().xy(); }

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  if (type_ != RigidbodyType2D::Dynamic) return;
  if (!body_) {
    // Without a body an impulse still counts: 6 on a mass of 2 adds 3 to the stored velocity. A
    // plain force is dropped, having no step to act over.
    if (mode == ForceMode2D::Impulse) velocity_ += force / mass_;
    return;
  }
  if (mode == ForceMode2D::Impulse)
    body_->ApplyLinearImpulseToCenter(ToB2(force), true);
  else
    body_->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::MovePosition(Vector2 target) {
  // Only noted here for the next step; a second call before then replaces the first target.
  moveTarget_ = target;
  hasMoveTarget_ = true;
}

void Rigidbody2D::SetMass(float kg) {
  // The floor keeps the division by mass_ in AddForce finite, even for a mass of zero or less.
  mass_ = std::max(kg, 1e-4f);
  if (body_) PhysicsInternal::Of(*world_).ApplyMass(*this);
}

void Rigidbody2D::SetGravityScale(float s) {
  gravityScale_ = s;
  if (!body_) return;
  body_->SetGravityScale(s);
  // A sleeping body is not integrated, so it would ignore its new gravity until something else
  // woke it.
  body_->SetAwake(true);
}

void Rigidbody2D::SetDrag(float d) {
  drag_ = d;
  // The field keeps the value as given, but Box2D gets no negative damping: for -1, drag() returns
  // -1 and the body gets 0.
  if (body_) body_->SetLinearDamping(std::max(0.0f, d));
}

void Rigidbody2D::SetAngularDrag(float d) {
  angularDrag_ = d;
  if (body_) body_->SetAngularDamping(std::max(0.0f, d));
}

void Rigidbody2D::SetConstraints(unsigned c) {
  constraints_ = c;
  if (!body_) return;
  PhysicsInternal::Of(*world_).ApplyBodySettings(*this);
  // Stops any spin under way, as SetAngularVelocity refuses every call, even one with zero, once
  // rotation is frozen.
  if (c & RigidbodyConstraints2D::FreezeRotation) body_->SetAngularVelocity(0);
}

void Rigidbody2D::SetSimulated(bool on) {
  if (simulated_ == on) return;
  simulated_ = on;
  if (body_) PhysicsInternal::Of(*world_).SetSimulated(*this, on);
}

bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }

void Rigidbody2D::WakeUp() {
  if (body_) body_->SetAwake(true);
}

}  // namespace engine
