#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/render/StaticMesh.h"
#include "support/HeadlessScene.h"
#include "support/PngImage.h"
#include "support/ScratchDir.h"

namespace inkblade {
namespace {

using engine::Color;
using engine::DrawList;
using engine::Vector2;

// Opaque and see-through shapes overlapping each other and the background, wider than a
// texture chunk: where flattening them into textures could go wrong (blending, seams).
void Scenery(DrawList& l) {
  l.FillRect({-4, -2}, {3, 1}, Color::Rgb(0x3a6b2c));
  l.FillCircle({1, 0.5f}, 1.6f, Color::Rgb(0xf0e0a0, 0.5f));
  l.FillRect({-3.5f, 0}, {2.5f, 2.5f}, Color::Rgb(0x204080, 0.3f));
  l.FillEllipse({-5, 3}, {1.5f, 0.6f}, Color::Rgb(0xffffff, 0.85f));
  l.StrokeLine({-6, -3}, {6, 2}, 0.08f, Color::Rgb(0x101010));
}

// The same scenery drawn directly, or kept in a static mesh and handed over whole.
struct SceneryScene : test::HeadlessScene {
  std::shared_ptr<engine::StaticMesh> mesh = std::make_shared<engine::StaticMesh>();
  SceneryScene(bool kept, Color tint = Color::White()) : HeadlessScene(1280, 720, Color::Rgb(0x8ab4e0)) {
    render.SetAntialiasing(1);
    test::Sketch* s = AddSketch([kept, m = mesh](DrawList& l) {
      if (!kept) return Scenery(l);
      if (m->Stale(l)) {
        Scenery(m->Begin(l));
        m->End();
      }
      m->DrawTo(l);
    });
    s->color = tint;
  }
};

// Blending into a texture and then onto the screen rounds a few more times than blending
// straight onto it (the software renderer's blend is coarser still).
constexpr int kRounding = 6;

// Largest channel difference between the two scenes' frames, over every pixel.
int LargestDifference(SceneryScene& a, SceneryScene& b) {
  test::ScratchDir dir("inkblade-kept");
  const std::string pa = (dir.path() / "a.png").string(), pb = (dir.path() / "b.png").string();
  if (!a.render.SaveScreenshot(pa) || !b.render.SaveScreenshot(pb)) return 256;
  const test::PngImage p = test::LoadPng(pa), q = test::LoadPng(pb);
  if (p.width != 1280 || q.width != 1280 || p.rgba.size() != q.rgba.size()) return 256;
  int worst = 0;
  for (size_t i = 0; i < p.rgba.size(); ++i)
    if (i % 4 != 3) worst = std::max(worst, std::abs(static_cast<int>(p.rgba[i]) - static_cast<int>(q.rgba[i])));
  return worst;
}

class KeptScenery : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (*GetParam()) setenv("SDL_RENDER_DRIVER", GetParam(), 1);
  }
  void TearDown() override { unsetenv("SDL_RENDER_DRIVER"); }
};

TEST_P(KeptScenery, DrawsAsTexturesLikeTheShapesDrawnDirectly) {
  SceneryScene direct(false), kept(true);
  if (*GetParam()) {
    ASSERT_EQ(kept.render.rendererName(), GetParam());
  }
  for (int frame = 0; frame < 2; ++frame) {
    direct.Frame();
    kept.Frame();
    ASSERT_EQ(kept.render.worldList().pictures().size(), 1u);
    EXPECT_EQ(kept.render.worldList().triangleCount(), 0u) << "the picture's triangles stay out of the list";
    EXPECT_LE(LargestDifference(direct, kept), kRounding) << "frame " << frame;
  }
  EXPECT_GT(kept.render.stats().pictureTextures, 1u) << "spread over several chunks";

  // A zoom: textures at the old pixel size must not show, during it or after it.
  for (float size : {4.0f, 3.5f, 3.5f}) {
    direct.camera->orthographicSize = kept.camera->orthographicSize = size;
    direct.Frame();
    kept.Frame();
    EXPECT_LE(LargestDifference(direct, kept), kRounding) << "camera size " << size;
  }
  // Moved by whole pixels from where the textures were drawn: still in place.
  const Vector2 moved{10 / kept.camera->pixelsPerUnit(), -4 / kept.camera->pixelsPerUnit()};
  direct.camera->transform().SetPosition({moved.x, moved.y, 0});
  kept.camera->transform().SetPosition({moved.x, moved.y, 0});
  direct.Frame();
  kept.Frame();
  EXPECT_LE(LargestDifference(direct, kept), kRounding) << "after the camera moved";
}

INSTANTIATE_TEST_SUITE_P(Renderers, KeptScenery, ::testing::Values("", "software"),
                         [](const auto& info) { return std::string(*info.param ? info.param : "default"); });

TEST(KeptScenery, ATintedPictureIsDrawnAsTriangles) {
  SceneryScene direct(false, Color{1, 1, 1, 0.5f}), kept(true, Color{1, 1, 1, 0.5f});
  direct.Frame();
  kept.Frame();
  EXPECT_TRUE(kept.render.worldList().pictures().empty());
  EXPECT_EQ(kept.render.worldList().triangleCount(), direct.render.worldList().triangleCount());
  EXPECT_EQ(LargestDifference(direct, kept), 0);
}

}  // namespace
}  // namespace inkblade
