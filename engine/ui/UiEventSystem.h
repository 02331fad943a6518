#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "engine/input/PointerEvent.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class App;
class Canvas;
class GameObject;

struct UiHit {
  GameObject* object = nullptr;  // the topmost raycast target
  Canvas* canvas = nullptr;
};

// Routes pointers to the UI. Every pointer is routed on its own: a press goes to the topmost
// raycast target under it (canvases with a higher sortingOrder first, then later in the
// hierarchy), and that pointer's moves and release go to what it pressed, wherever they happen.
// A pointer that lands on the UI is taken, so the world below does not see it.
// Register with the input side: input.AddPointerSink(app.GetSubsystem<UiEventSystem>()).
class UiEventSystem : public Subsystem, public PointerSink {
 public:
  explicit UiEventSystem(App& app) : app_(app) {}

  float dragThreshold = 12;  // canvas units a pointer moves before a press becomes a drag

  bool OnPointer(const PointerEvent& e) override;
  UiHit Raycast(Vector2 screenPixels) const;
  bool IsPointerOverUi(Vector2 screenPixels) const { return Raycast(screenPixels).object != nullptr; }
  int pointersDown() const { return static_cast<int>(pointers_.size()); }

  void OnSceneUnloading(App&) override { pointers_.clear(); }

 private:
  struct Pointer {
    Ref<GameObject> press;  // object whose press handlers got the down
    Ref<GameObject> drag;   // object whose drag handlers may get a drag
    Ref<Canvas> canvas;
    Vector2 pressPosition, last;
    bool dragging = false;
  };
  std::vector<Canvas*> CanvasesTopFirst() const;
  void Down(const PointerEvent& e);
  void Move(Pointer& p, const PointerEvent& e);
  void Release(Pointer& p, const PointerEvent& e, bool cancelled);
  PointerEventData Data(const Pointer& p, const PointerEvent& e) const;

  App& app_;
  std::unordered_map<std::int64_t, Pointer> pointers_;
};

// Nearest object from `hit` up to its canvas with a press (or drag) handler, or null.
GameObject* FindPressHandler(GameObject* hit);
GameObject* FindDragHandler(GameObject* hit);

}  // namespace engine
