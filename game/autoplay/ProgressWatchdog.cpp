/*
 * Decides when a fight has stalled by comparing each frame's figures with a kept snapshot. Stalled
 * does the work: its first call or a change in the figures goes through Reset, new ground only
 * restarts the wait, and otherwise the clock runs on to kPatience.
 */
#include "game/autoplay/ProgressWatchdog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace inkblade {

std::string Describe(const FightProgress& p) {
  char line[200];
  std::snprintf(line, sizeof line, "hero at (%.1f, %.1f) hp %.0f, stage %d, %d alive (hp %.0f), %d killed, %d coins",
                p.hero.x, p.hero.y, p.heroHp, p.stage, p.enemiesAlive, p.enemyHp, p.enemiesKilled, p.coins);
  return line;
}

void ProgressWatchdog::Reset(double now, const FightProgress& p) {
  started_ = true;
  since_ = now;
  last_ = p;
  minX_ = maxX_ = p.hero.x;
}

bool ProgressWatchdog::FightMovedOn(const FightProgress& p) const {
  if (p.stage != last_.stage || p.enemiesAlive != last_.enemiesAlive || p.enemiesKilled != last_.enemiesKilled ||
      p.coins != last_.coins)
    return true;
  // last_ changes only in Reset, so small losses add up: 0.2 a frame passes the 0.5 threshold on
  // the third.
  return std::fabs(p.heroHp - last_.heroHp) > kHpChange || std::fabs(p.enemyHp - last_.enemyHp) > kHpChange;
}

bool ProgressWatchdog::Stalled(double now, const FightProgress& p) {
  if (!started_ || FightMovedOn(p)) {
    Reset(now, p);
    return false;
  }
  // New ground widens the stretch; pacing inside it, however far, never counts.
  if (p.hero.x < minX_ - kNewGround || p.hero.x > maxX_ + kNewGround) {
    minX_ = std::min(minX_, p.hero.x);
    maxX_ = std::max(maxX_, p.hero.x);
    since_ = now;
    return false;
  }
  // The tiny allowance keeps rounding in summed frame times from delaying the report by a frame.
  if (now - since_ + 1e-9 < kPatience) return false;
  since_ = now;  // wait afresh over the same stretch: still pacing it is still stuck
  return true;
}

}  // namespace inkblade
