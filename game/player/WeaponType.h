#pragma once

namespace inkblade {

// What the hero carries; the value is stored on the hero's template.
enum class WeaponType : int { NoWeapon = 0, Sword = 1, CrossBow = 2 };

}  // namespace inkblade
