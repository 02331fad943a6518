/*
 * Turns raw pointer phases into press, click and drag callbacks on UI components. A Down raycasts
 * the canvases, picks the nearest press and drag handlers above the hit and stores them under the
 * pointer id; later phases work from that record rather than choosing new targets. Having a record
 * is also what makes the UI claim a pointer, so a press that hits nothing leaves its moves and
 * release unclaimed.
 */
#include "engine/ui/UiEventSystem.h"

#include <algorithm>

#include "engine/core/App.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

// Climbs from the hit object through its parents, so a hit on a button's label finds the button.
// Inactive or disabled behaviours are passed over.
template <class Has>
GameObject* FindHandler(GameObject* hit, Has has) {
  for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
    GameObject& obj = t->gameObject();
    for (auto& c : obj.components())
      if (auto* b = dynamic_cast<UiBehaviour*>(c.get()); b && b->isActiveAndEnabled() && has(*b)) return &obj;
    // Tested after the components, so the canvas object can itself be a handler, but nothing above
    // it can.
    if (obj.GetComponent<Canvas>()) break;
  }
  return nullptr;
}

// Calls `fn` on every handler of the object, listed first so callbacks may add components.
template <class Has, class Fn>
void ForHandlers(GameObject* obj, Has has, Fn fn) {
  if (!obj) return;
  // Unlike FindHandler this does not ask for isActiveAndEnabled, which lets a release reach a
  // handler disabled during the press.
  std::vector<UiBehaviour*> list;
  for (auto& c : obj->components())
    if (auto* b = dynamic_cast<UiBehaviour*>(c.get()); b && has(*b)) list.push_back(b);
  for (UiBehaviour* b : list) fn(*b);
}

bool Presses(const UiBehaviour& b) { return b.HandlesPress(); }
bool Drags(const UiBehaviour& b) { return b.HandlesDrag(); }

}  // namespace

GameObject* FindPressHandler(GameObject* hit) { return FindHandler(hit, Presses); }
GameObject* FindDragHandler(GameObject* hit) { return FindHandler(hit, Drags); }

std::vector<Canvas*> UiEventSystem::CanvasesTopFirst() const {
  std::vector<Canvas*> all = app_.FindObjectsOfType<Canvas>();
  std::erase_if(all, [](Canvas* c) { return !c->enabled(); });
  // Stable: among equal orders the later canvas draws on top, so it is asked first.
  std::stable_sort(all.begin(), all.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  // Canvases A, B, C with orders 0, 0, 5 stay A, B, C in the sort and become C, B, A here.
  std::reverse(all.begin(), all.end());
  return all;
}

UiHit UiEventSystem::Raycast(Vector2 screen) const {
  for (Canvas* c : CanvasesTopFirst())
    if (GameObject* hit = c->Raycast(screen)) return {hit, c};
  return {};
}

PointerEventData UiEventSystem::Data(const Pointer& p, const PointerEvent& e) const {
  // The delta is measured from p.last, so this has to run before Move stores the new position.
  return {e.pointerId, e.position, p.pressPosition, e.position - p.last, p.dragging, p.canvas.Get()};
}

bool UiEventSystem::OnPointer(const PointerEvent& e) {
  auto it = pointers_.find(e.pointerId);
  switch (e.phase) {
    case PointerEvent::Phase::Down:
      if (it != pointers_.end()) Release(it->second, e, true);  // a lost release: end the old press
      Down(e);
      // True even if the hit object has no handler: a plain image still blocks the world below.
      return pointers_.count(e.pointerId) > 0;
    case PointerEvent::Phase::Move:
      if (it == pointers_.end()) return false;  // hovering mouse, or a press the UI did not take
      Move(it->second, e);
      return true;
    case PointerEvent::Phase::Up:
    case PointerEvent::Phase::Cancel:
      if (it == pointers_.end()) return false;
      Release(it->second, e, e.phase == PointerEvent::Phase::Cancel);
      pointers_.erase(e.pointerId);
      return true;
  }
  return false;
}

void UiEventSystem::Down(const PointerEvent& e) {
  // Starts from a fresh record, so dragging cannot carry over from an earlier press.
  pointers_.erase(e.pointerId);
  UiHit hit = Raycast(e.position);
  if (!hit.object) return;
  Pointer& p = pointers_[e.pointerId];
  p.press = FindPressHandler(hit.object);
  p.drag = FindDragHandler(hit.object);
  p.canvas = hit.canvas;
  p.pressPosition = p.last = e.position;
  PointerEventData data = Data(p, e);
  ForHandlers(p.press.Get(), Presses, [&](UiBehaviour& b) { b.OnPointerDown(data); });
}

void UiEventSystem::Move(Pointer& p, const PointerEvent& e) {
  if (!p.dragging && p.drag && p.drag->activeInHierarchy()) {
    float scale = p.canvas ? p.canvas->scaleFactor() : 1.0f;
    // With a threshold of 12 and a scale factor of 2, the pointer must go more than 24 pixels from
    // the press point.
    if (Vector2::Distance(e.position, p.pressPosition) > dragThreshold * scale) {
      p.dragging = true;
      PointerEventData begin = Data(p, e);
      ForHandlers(p.drag.Get(), Drags, [&](UiBehaviour& b) { b.OnBeginDrag(begin); });
    }
  }
  if (p.dragging && p.drag) {
    PointerEventData data = Data(p, e);
    ForHandlers(p.drag.Get(), Drags, [&](UiBehaviour& b) { b.OnDrag(data); });
  }
  p.last = e.position;
}

void UiEventSystem::Release(Pointer& p, const PointerEvent& e, bool cancelled) {
  PointerEventData data = Data(p, e);
  // The release goes to what was pressed even if it moved away or was switched off meanwhile,
  // so held-button state (a hero running right) always ends.
  ForHandlers(p.press.Get(), Presses, [&](UiBehaviour& b) { b.OnPointerUp(data); });
  // The second raycast lets a release on another child of the same button count. It runs after
  // OnPointerUp, so a handler that deactivates the object there prevents the click.
  bool click = !cancelled && !p.dragging && p.press && p.press->activeInHierarchy() &&
               FindPressHandler(Raycast(e.position).object) == p.press.Get();
  if (click)
    ForHandlers(p.press.Get(), Presses, [&](UiBehaviour& b) {
      if (b.isActiveAndEnabled()) b.OnPointerClick(data);
    });
  if (p.dragging && p.drag) ForHandlers(p.drag.Get(), Drags, [&](UiBehaviour& b) { b.OnEndDrag(data); });
}

}  // namespace engine
