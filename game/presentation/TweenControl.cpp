#include "game/presentation/TweenControl.h"

#include "engine/anim/TweenShortcuts.h"
#include "engine/core/GameObject.h"

namespace inkblade {

void TweenControl::OnEnable() {
  engine::Transform& t = transform();
  if (type == TypeTween::move) {
    engine::Vector3 p = t.localPosition();
    t.SetLocalPosition(start);
    engine::TweenLocalMove(t, p, time).SetEase(ease);
    return;
  }
  engine::Vector3 v = t.localScale();
  t.SetLocalScale({0, 0, 0});
  // The wait is a do-nothing tween in game time; the grow-in itself runs on real time, so a
  // panel opened while the game is paused still appears.
  engine::Vector3 from = start;
  float duration = time;
  engine::Ease curve = ease;
  engine::Transform* target = &t;
  engine::TweenScaleZ(t, 0, delayTime).OnComplete([target, from, v, duration, curve] {
    target->SetLocalScale(from);
    engine::TweenScale(*target, v, duration).SetEase(curve).SetUpdate(true);
  });
}

void TweenControl::_DoMove() {
  if (type != TypeTween::move) return;
  engine::TweenLocalMove(transform(), end, time).SetEase(ease);
}

}  // namespace inkblade
