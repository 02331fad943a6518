#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/anim/SkeletonFigure.h"
#include "engine/render/Renderer.h"

namespace engine {

// A skeletal figure drawn in screen space, above the world (a hero shown in a menu panel). It
// has its own pose and tracks, updated with the world's figures by the Animation subsystem.
// A UI canvas that lays it out itself can skip DrawScreen and call DrawAt with its transform.
class SkeletonGraphic : public ScreenRenderer {
 public:
  void SetData(std::shared_ptr<const SkeletonData> data);
  bool hasData() const { return figure_.hasData(); }
  Skeleton& skeleton() { return figure_.skeleton(); }
  AnimationState& state() { return figure_.state(); }

  bool SetSkin(std::string_view name) { return figure_.SetSkin(name); }
  void SetSlotsToSetupPose() { figure_.SetSlotsToSetupPose(); }
  bool SetAnimation(int track, std::string_view name, bool loop) { return figure_.SetAnimation(track, name, loop); }
  bool AddAnimation(int track, std::string_view name, bool loop, float delay) {
    return figure_.AddAnimation(track, name, loop, delay);
  }

  std::string startAnimation;
  bool startLoop = true;
  Vector2 position{};         // the figure's origin, window pixels from the bottom-left
  float pixelsPerUnit = 100;  // figure units to pixels
  bool flipX = false;
  Color color = Color::White();
  float timeScale = 1;
  bool unscaledTime = true;  // menus keep moving while the game is paused
  bool drawOnScreen = true;  // false: a UI canvas draws it in its layout through DrawAt
  std::function<void(const AnimationEvent&)> onEvent;

  void Update(float dt);
  void DrawScreen(DrawList& list, int pixelWidth, int pixelHeight) override;
  void DrawAt(DrawList& list, const Affine2D& at) const;
  void OnEnable() override;

 private:
  SkeletonFigure figure_;
  bool registered_ = false;
};

}  // namespace engine
