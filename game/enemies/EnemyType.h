#pragma once

namespace inkblade {

// Only Explosion changes behaviour (an exploding enemy keeps moving as it attacks).
enum class EnemyType : int { Melee = 0, Ranged = 1, Explosion = 2, Boss = 3, BossFly = 4 };

}  // namespace inkblade
