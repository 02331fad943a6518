#pragma once
#include <functional>

#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

class Camera;
class Transform;

// Fast takes the short way round; Beyond360 turns through the whole angle given (a spin).
enum class RotateMode { Fast, Beyond360 };

// Transform tweens. Each one is matched by KillTweens(transform) and ends with the object.
Tween TweenMove(Transform& t, Vector3 to, float duration);
Tween TweenLocalMove(Transform& t, Vector3 to, float duration);
Tween TweenMoveX(Transform& t, float to, float duration);
Tween TweenMoveY(Transform& t, float to, float duration);
Tween TweenScale(Transform& t, Vector3 to, float duration);
Tween TweenScale(Transform& t, float uniform, float duration);
Tween TweenScaleAxis(Transform& t, int axis, float to, float duration);  // 0 x, 1 y, 2 z
inline Tween TweenScaleX(Transform& t, float to, float d) { return TweenScaleAxis(t, 0, to, d); }
inline Tween TweenScaleY(Transform& t, float to, float d) { return TweenScaleAxis(t, 1, to, d); }
inline Tween TweenScaleZ(Transform& t, float to, float d) { return TweenScaleAxis(t, 2, to, d); }
Tween TweenRotate(Transform& t, float degrees, float duration, RotateMode mode = RotateMode::Fast);
Tween TweenLocalRotate(Transform& t, float degrees, float duration, RotateMode mode = RotateMode::Fast);

// Camera zoom: orthographic size (half the view height).
Tween TweenOrthographicSize(Camera& camera, float to, float duration);

// Any value on a component (image colour, fill amount, anchored position...). The component
// bounds the tween's life and is what KillTweens(component) matches.
template <class T>
Tween TweenValue(Component& target, std::function<T()> get, std::function<void(T)> set, T to, float duration,
                 std::function<T(T)> aim = {}) {
  Tweens* tweens = Tweens::Of(target.app());
  if (!tweens) return {};
  return tweens->To<T>(&target, &target, &target.gameObject(), std::move(get), std::move(set), to, duration,
                       std::move(aim));
}
inline Tween TweenFloat(Component& target, std::function<float()> get, std::function<void(float)> set, float to,
                        float duration) {
  return TweenValue<float>(target, std::move(get), std::move(set), to, duration);
}
inline Tween TweenColor(Component& target, std::function<Color()> get, std::function<void(Color)> set, Color to,
                        float duration) {
  return TweenValue<Color>(target, std::move(get), std::move(set), to, duration);
}
// Colour to the same colour at alpha `alpha` (fades). The colour is read when the fade starts.
Tween TweenFade(Component& target, std::function<Color()> get, std::function<void(Color)> set, float alpha,
                float duration);

// A value on no object at all (a field of a subsystem); ends only by finishing or being killed.
Tween TweenFloat(App& app, const void* id, std::function<float()> get, std::function<void(float)> set, float to,
                 float duration);

// Kill every tween made on the transform, on the component, or on anything of the object.
int KillTweens(Transform& t, bool complete = false);
int KillTweens(Component& c, bool complete = false);
int KillAllTweensOf(GameObject& obj, bool complete = false);

}  // namespace engine
