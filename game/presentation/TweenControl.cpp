#include "game/presentation/TweenControl.h"

#include "engine/anim/TweenShortcuts.h"
#include "engine/core/GameObject.h"

namespace inkblade {

void TweenControl::OnEnable() {
  engine::Transform& t = transform();
  if (!hasLaidOut_) {
    laidOut_ = type == TypeTween::move ? t.localPosition() : t.localScale();
    hasLaidOut_ = true;
  }
  engine::KillTweens(t);  // an animation still running from the last opening
  if (type == TypeTween::move) {
    t.SetLocalPosition(start);
    engine::TweenLocalMove(t, laidOut_, time).SetEase(ease);
    return;
  }
  t.SetLocalScale({0, 0, 0});
  // The wait is a do-nothing tween in game time; the grow-in itself runs on real time, so a
  // panel opened while the game is paused still appears.
  engine::Vector3 from = start, to = laidOut_;
  float duration = time;
  engine::Ease curve = ease;
  engine::Transform* target = &t;
  engine::TweenScaleZ(t, 0, delayTime).OnComplete([target, from, to, duration, curve] {
    target->SetLocalScale(from);
    engine::TweenScale(*target, to, duration).SetEase(curve).SetUpdate(true);
  });
}

void TweenControl::_DoMove() {
  if (type != TypeTween::move) return;
  engine::TweenLocalMove(transform(), end, time).SetEase(ease);
}

}  // namespace inkblade
