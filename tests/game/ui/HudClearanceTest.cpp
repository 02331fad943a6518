#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/Camera.h"
#include "game/presentation/MainCameraManager.h"
#include "support/HudFixture.h"

namespace inkblade::test {
namespace {

class HudClearanceTest : public HudFixture {
 protected:
  // The highest window pixel (from the bottom) a UI object covers.
  float TopOf(const engine::Component& c) const {
    auto* rt = c.gameObject().GetComponent<engine::RectTransform>();
    const engine::Affine2D m = rt->LocalToCanvas();
    const engine::Rect r = rt->rect();
    float top = -1e9f;
    for (engine::Vector2 p : {r.min, r.max, engine::Vector2{r.min.x, r.max.y}, engine::Vector2{r.max.x, r.min.y}})
      top = std::max(top, canvas->CanvasToScreen(m.Apply(p)).y);
    return top;
  }
  float OrthographicSize() {
    engine::GameObject* cam = app.Instantiate(MainCameraManager::kTemplatePath, {});
    return cam->GetComponent<engine::Camera>()->orthographicSize;
  }
};

// Where the camera holds the hero, the ground he and the enemies walk on lies above every
// fight button, whatever the screen's shape: nothing walking in from either side is hidden.
TEST_F(HudClearanceTest, EveryFightButtonSitsBelowTheGroundLaneAtEveryShape) {
  const float ortho = OrthographicSize();
  const struct {
    const char* name;
    int w, h;
  } shapes[] = {{"16:9", 1920, 1080}, {"4:3", 1440, 1080}, {"21:9", 2520, 1080}, {"phone 19.5:9", 2340, 1080}};
  const char* buttons[] = {"btnMoveLeft", "btnMoveRight", "btnAttack", "btnJump", "btnDash"};
  for (const auto& s : shapes) {
    SCOPED_TRACE(s.name);
    canvas->SetScreenSize(s.w, s.h);
    Frames(1);
    const float pixelsPerUnit = static_cast<float>(s.h) / (2 * ortho);
    const float ground = s.h * 0.5f - MainCameraManager::kFollowOffsetY * pixelsPerUnit;  // the hero's feet
    for (const char* name : buttons) {
      engine::GameObject* b = Named(name);
      ASSERT_NE(b, nullptr) << name;
      EXPECT_LT(TopOf(*b->GetComponent<engine::RectTransform>()), ground - 0.4f * pixelsPerUnit) << name;
    }
  }
}

// The fight's buttons are drawn see-through until a finger is on them.
TEST_F(HudClearanceTest, FightButtonsSeeThroughUntilPressed) {
  for (const char* name : {"btnMoveLeft", "btnMoveRight", "btnAttack", "btnJump", "btnDash"}) {
    SCOPED_TRACE(name);
    auto* b = NamedComponent<engine::Button>(name);
    ASSERT_NE(b, nullptr);
    Frames(1);
    EXPECT_LT(b->CurrentTint().a, 0.8f);
    Down(7, *b);
    Frames(1);
    EXPECT_EQ(b->CurrentTint().a, 1.0f);
    Up(7, *b);
    Frames(1);
    EXPECT_LT(b->CurrentTint().a, 0.8f);
  }
}

}  // namespace
}  // namespace inkblade::test
