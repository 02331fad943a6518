/*
 * Builds tweens for transforms, cameras, colours and plain floats by pairing a get and a set
 * function for each property. Transform tweens go through OnTransform, which ties them to the game
 * object's life, and rotations add their own angle handling. The kill functions find tweens again
 * by id or owner. Without a Tweens subsystem, OnTransform returns an empty handle and the kill
 * functions return 0.
 */
#include "engine/anim/TweenShortcuts.h"

#include <cmath>

#include "engine/core/App.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

// The object bounds the tween's life, so the captured Transform isn't touched once the object is
// gone. The transform's address is the id KillTweens matches, and the object as owner is what
// KillAllTweensOf matches.
template <class T>
Tween OnTransform(Transform& t, std::function<T()> get, std::function<void(T)> set, T to, float duration,
                  std::function<T(T)> aim = {}) {
  GameObject& obj = t.gameObject();
  Tweens* tweens = Tweens::Of(obj.app());
  if (!tweens) return {};
  return tweens->To<T>(&obj, &t, &obj, std::move(get), std::move(set), to, duration, std::move(aim));
}

// Angles are kept unwrapped inside the tween (a spin counts up past 360) and wrapped when
// written, so a star spinning for minutes keeps its precision.
float Wrap360(float deg) {
  // fmod keeps the sign of its input: -30 stays -30 and then becomes 330.
  float w = std::fmod(deg, 360.0f);
  return w < 0 ? w + 360.0f : w;
}

// From 350 to 10, the difference -340 becomes 20 and the target 370, which Wrap360 writes as 10.
// The result may therefore lie outside 0 to 360.
float ShortestTarget(float from, float to) {
  float d = std::fmod(to - from, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return from + d;
}

struct RotationAccess {
  Transform* t;
  bool local;
  float Read() const { return local ? t->localRotation() : t->rotation(); }
  void Write(float deg) const {
    if (local)
      t->SetLocalRotation(Wrap360(deg));
    else
      t->SetRotation(Wrap360(deg));
  }
};

Tween Rotate(Transform& t, float degrees, float duration, RotateMode mode, bool local) {
  RotationAccess access{&t, local};
  std::function<float(float)> aim;
  // The start angle is known only at Begin, so the turn is chosen then. Other modes go straight to
  // degrees: 0 to 720 makes two full turns.
  if (mode == RotateMode::Fast) aim = [degrees](float from) { return ShortestTarget(from, degrees); };
  return OnTransform<float>(
      t, [access] { return access.Read(); }, [access](float v) { access.Write(v); }, degrees, duration, std::move(aim));
}

}  // namespace

Tween TweenMove(Transform& t, Vector3 to, float duration) {
  return OnTransform<Vector3>(
      t, [&t] { return t.position(); }, [&t](Vector3 v) { t.SetPosition(v); }, to, duration);
}
Tween TweenLocalMove(Transform& t, Vector3 to, float duration) {
  return OnTransform<Vector3>(
      t, [&t] { return t.localPosition(); }, [&t](Vector3 v) { t.SetLocalPosition(v); }, to, duration);
}
Tween TweenMoveX(Transform& t, float to, float duration) {
  return OnTransform<float>(
      t, [&t] { return t.position().x; },
      [&t](float v) {
        // The position is read again at each step, so y and z keep what other movers wrote, and an
        // X and a Y tween can run together.
        Vector3 p = t.position();
        p.x = v;
        t.SetPosition(p);
      },
      to, duration);
}
Tween TweenMoveY(Transform& t, float to, float duration) {
  return OnTransform<float>(
      t, [&t] { return t.position().y; },
      [&t](float v) {
        Vector3 p = t.position();
        p.y = v;
        t.SetPosition(p);
      },
      to, duration);
}
Tween TweenScale(Transform& t, Vector3 to, float duration) {
  return OnTransform<Vector3>(
      t, [&t] { return t.localScale(); }, [&t](Vector3 v) { t.SetLocalScale(v); }, to, duration);
}
Tween TweenScale(Transform& t, float uniform, float duration) {
  return TweenScale(t, Vector3{uniform, uniform, uniform}, duration);
}
Tween TweenScaleAxis(Transform& t, int axis, float to, float duration) {
  // Axis 0 is x, 1 is y, and any other value selects z.
  auto component = [axis](Vector3& v) -> float& { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); };
  return OnTransform<float>(
      t,
      [&t, component] {
        Vector3 s = t.localScale();
        return component(s);
      },
      [&t, component](float v) {
        Vector3 s = t.localScale();
        component(s) = v;
        t.SetLocalScale(s);
      },
      to, duration);
}
Tween TweenRotate(Transform& t, float degrees, float duration, RotateMode mode) {
  return Rotate(t, degrees, duration, mode, false);
}
Tween TweenLocalRotate(Transform& t, float degrees, float duration, RotateMode mode) {
  return Rotate(t, degrees, duration, mode, true);
}

Tween TweenOrthographicSize(Camera& camera, float to, float duration) {
  return TweenFloat(
      camera, [&camera] { return camera.orthographicSize; }, [&camera](float v) { camera.orthographicSize = v; }, to,
      duration);
}

Tween TweenFade(Component& target, std::function<Color()> get, std::function<void(Color)> set, float alpha,
                float duration) {
  // The end colour is built from the start colour, so only alpha differs between the two.
  return TweenValue<Color>(target, std::move(get), std::move(set), Color{}, duration, [alpha](Color from) {
    return Color{from.r, from.g, from.b, alpha};
  });
}

Tween TweenFloat(App& app, const void* id, std::function<float()> get, std::function<void(float)> set, float to,
                 float duration) {
  Tweens* tweens = Tweens::Of(app);
  if (!tweens) return {};
  // With no target there is no life check: the caller must kill the tween before whatever get and
  // set reach goes away. With no owner either, KillAllTweensOf doesn't match it.
  return tweens->To<float>(nullptr, id, nullptr, std::move(get), std::move(set), to, duration);
}

int KillTweens(Transform& t, bool complete) {
  Tweens* tweens = t.gameObject().app().GetSubsystem<Tweens>();
  return tweens ? tweens->Kill(&t, complete) : 0;
}
int KillTweens(Component& c, bool complete) {
  Tweens* tweens = c.app().GetSubsystem<Tweens>();
  return tweens ? tweens->Kill(&c, complete) : 0;
}
int KillAllTweensOf(GameObject& obj, bool complete) {
  Tweens* tweens = obj.app().GetSubsystem<Tweens>();
  return tweens ? tweens->KillOwnedBy(obj, complete) : 0;
}

}  // namespace engine
