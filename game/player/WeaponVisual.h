#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SkeletonAnimation;
}

namespace inkblade {

// A weapon the hero can carry, drawn in its hand: while this object is active, the figure's
// weapon slots show `attachment` ("sword", "crossbow"); switching it off empties them.
class WeaponVisual : public engine::Component {
 public:
  static inline const char* kSlots[] = {"weaponTip", "weapon", "weaponGrip"};

  engine::Ref<engine::SkeletonAnimation> figure;
  std::string attachment;

  void OnEnable() override { Show(true); }
  void OnDisable() override { Show(false); }
  // A skin change puts the slots back to the set-up pose (empty hands): show it again.
  void OnLateUpdate() override { Show(true); }

 private:
  void Show(bool on);
};

}  // namespace inkblade
