#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/Shapes.h"
#include "support/HeadlessScene.h"

namespace engine {
namespace {

// A window on SDL's off-screen video driver: a real window renderer choice (software through the
// window framebuffer, or GL through EGL), with no display needed.
struct WindowScene {
  App app;
  RenderSystem* render = nullptr;

  explicit WindowScene(RendererChoice choice) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    unsetenv("SDL_RENDER_DRIVER");
    RenderOptions o;
    o.width = 320;
    o.height = 180;
    o.renderer = choice;
    render = &app.AddSubsystem<RenderSystem>(o);
    render->SetAntialiasing(0);
    app.RegisterScene("card", [](App& a) { Build(a); });
    app.RegisterScene("next", [](App& a) { Build(a); });
    app.LoadSceneNow("card");
  }
  ~WindowScene() { unsetenv("SDL_VIDEODRIVER"); }

  // A swatch at the centre and a label near the left edge, on a dark blue ground.
  static void Build(App& a) {
    auto* cam = a.CreateObject("cam")->AddComponent<Camera>();
    cam->orthographicSize = 5;
    cam->backgroundColor = Color::Rgb(0x102030);
    auto* swatch = a.CreateObject("swatch")->AddComponent<inkblade::test::Swatch>();
    swatch->fill = Color::Rgb(0xff0000);
    auto* label = a.CreateObject("label")->AddComponent<LabelRenderer>();
    label->transform().SetPosition({-5, 0, 0});
    label->text = std::string(1, 'I');  // g++ 12 warns wrongly (-Wrestrict) on assigning the literal here
    label->size = 4;
    label->textColor = Color::Rgb(0x00ffff);
  }

  unsigned Pixel(int x, int y) {
    unsigned rgb = 0;
    EXPECT_TRUE(render->ReadPixel(x, y, rgb));
    return rgb;
  }
  void ExpectPicture(const char* when) {
    EXPECT_EQ(Pixel(160, 90), 0xff0000u) << when;
    EXPECT_EQ(Pixel(2, 2), 0x102030u) << when;
    EXPECT_EQ(Pixel(160 - 90, 90), 0x00ffffu) << when << ", the label";
  }
};

TEST(RendererChoice, SoftwareFirstMovesToGlAtTheFirstSceneChangeAfterAFrameWasShown) {
  WindowScene s(RendererChoice::SoftwareFirst);
  ASSERT_TRUE(s.render->ok());
  ASSERT_FALSE(s.render->headless());
  EXPECT_EQ(s.render->rendererName(), "software");
  s.app.RunFrame(1.0f / 60);
  s.ExpectPicture("software");

  s.app.LoadScene("next");
  s.app.RunFrame(1.0f / 60);  // the load happens at the end of this frame
  const std::string after = s.render->rendererName();
  if (after == "software") GTEST_SKIP() << "no GL on the off-screen driver here";
  EXPECT_EQ(after, "opengl");
  s.app.RunFrame(1.0f / 60);
  s.ExpectPicture("after the switch");
  EXPECT_EQ(s.render->stats().cachedLabels, 1u) << "labels of the old renderer are gone";

  s.app.LoadScene("card");
  s.app.RunFrame(1.0f / 60);
  EXPECT_EQ(s.render->rendererName(), "opengl") << "it switches once";
}

TEST(RendererChoice, SoftwareStaysSoftwareAcrossScenes) {
  WindowScene s(RendererChoice::Software);
  ASSERT_TRUE(s.render->ok());
  s.app.RunFrame(1.0f / 60);
  s.app.LoadScene("next");
  s.app.RunFrame(1.0f / 60);
  s.app.RunFrame(1.0f / 60);
  EXPECT_EQ(s.render->rendererName(), "software");
  s.ExpectPicture("software after a scene change");
}

}  // namespace
}  // namespace engine
