/*
 * Registers a collider with the app's physics world on enable and removes it on disable or
 * destruction; without a world, nothing happens.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/App.h"
#include "engine/physics/PhysicsInternal.h"

namespace engine {

Collider2D::~Collider2D() {
  if (world_) PhysicsInternal::Of(*world_).RemoveCollider(*this);
}

void Collider2D::OnEnable() {
  world_ = Physics2D::Of(app());
  if (world_) PhysicsInternal::Of(*world_).AddCollider(*this);
}

void Collider2D::OnDisable() {
  if (world_) PhysicsInternal::Of(*world_).RemoveCollider(*this);
}

}  // namespace engine
