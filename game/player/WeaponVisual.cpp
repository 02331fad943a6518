/*
 * Puts the weapon's attachment into the figure's weapon slots, and on hiding clears just the slots
 * still showing it, leaving another weapon's attachment alone.
 */
#include "game/player/WeaponVisual.h"

#include "engine/anim/SkeletonAnimation.h"

namespace inkblade {

void WeaponVisual::Show(bool on) {
  if (!figure || !figure->hasData()) return;
  engine::Skeleton& s = figure->skeleton();
  for (const char* slot : kSlots) {
    int i = s.data().FindSlot(slot);
    if (i < 0) continue;
    if (on)
      s.SetAttachment(i, attachment);
    else if (s.slots()[static_cast<size_t>(i)].attachmentName == attachment)
      s.SetAttachment(i, "");
  }
}

}  // namespace inkblade
