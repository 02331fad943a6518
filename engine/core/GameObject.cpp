#include "engine/core/GameObject.h"

#include "engine/core/App.h"

namespace engine {

GameObject::GameObject(App& app, Scene& scene, std::string n) : name(*this, std::move(n)), app_(app), scene_(&scene) {
  sceneOrder_ = app_.nextSceneOrder_++;
  app_.IndexName(*this);
}
GameObject::~GameObject() { app_.UnindexName(*this); }

ObjectName& ObjectName::operator=(std::string s) {
  if (s == *this) return *this;
  owner_.app_.UnindexName(owner_);
  std::string::operator=(std::move(s));
  owner_.app_.IndexName(owner_);
  return *this;
}

void GameObject::Attach(std::unique_ptr<Component> c, std::uint8_t frameHooks) {
  Component& ref = *c;
  ref.owner_ = this;
  ref.frameHooks_ = frameHooks;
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
  if (p && p->gameObject().scene_ != scene_) app_.MoveToScene(*this, *p->gameObject().scene_);
  (void)wasActiveInHierarchy;
  RefreshHierarchyActive();
}

}  // namespace engine
