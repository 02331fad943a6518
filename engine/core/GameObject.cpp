/*
 * Attaches components to an object and works out whether it is active in the hierarchy. SetActive
 * and OnParentChanged both end in RefreshHierarchyActive, which tells the App about a change and
 * then descends to the children.
 */
#include "engine/core/GameObject.h"

#include "engine/core/App.h"

namespace engine {

GameObject::GameObject(App& app, Scene& scene, std::string n) : name(std::move(n)), app_(app), scene_(&scene) {}
GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component& ref = *c;
  ref.owner_ = this;
  components_.push_back(std::move(c));
  app_.Register(ref);
  if (!activeInHierarchy_) return;  // created when the object first becomes active
  if (app_.constructionDepth_ > 0)
    app_.pendingCreate_.push_back(&ref);
  else
    app_.Create(ref);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshHierarchyActive();
}

void GameObject::RefreshHierarchyActive() {
  Transform* p = transform_.parent();
  bool now = activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
  // Children derive their state from this one, so an unchanged result ends the walk here. An
  // object switched on under an inactive parent stops at this line.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (now)
    app_.Activate(*this);
  else
    app_.Deactivate(*this);
  // Children may have been re-parented by a handler; walk a copy.
  auto children = transform_.children();
  for (Transform* c : children) c->gameObject().RefreshHierarchyActive();
}

void GameObject::OnParentChanged(bool wasActiveInHierarchy) {
  Transform* p = transform_.parent();
  // The scene is changed first, so that any activation below happens with the object already in
  // its parent's scene.
  if (p && p->gameObject().scene_ != scene_) app_.MoveToScene(*this, *p->gameObject().scene_);
  (void)wasActiveInHierarchy;
  RefreshHierarchyActive();
}

}  // namespace engine
