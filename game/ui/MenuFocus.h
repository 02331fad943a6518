#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace inkblade {

// Keyboard and pad play of a menu canvas: the arrows (a pad's d-pad or stick) move a ring from
// button to button on the top screen, Enter (the pad's south button) presses the one it is on.
// The ring appears with the first arrow, so touch players never see it.
class MenuFocus : public engine::Component {
 public:
  // Screens over the canvas, the top one first; the first one open takes the focus, else the
  // canvas itself.
  std::vector<engine::Ref<engine::GameObject>> layers;
  engine::Ref<engine::Image> ring;

  void OnUpdate() override;
  void LateUpdateRing();
  engine::Button* focused() const { return focused_.Get(); }
  // Moves the focus to the nearest button in that direction (x, y: -1, 0 or 1).
  void Move(int x, int y);

 private:
  engine::GameObject& Layer() const;
  std::vector<engine::Button*> Candidates() const;

  engine::Ref<engine::Button> focused_;
};

}  // namespace inkblade
