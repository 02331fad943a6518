#pragma once
#include <functional>
#include <utility>

#include "engine/core/App.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"

namespace inkblade::test {

// The engine's own renderer drawing into a w x h off-screen surface: every test picture is
// drawn this way, so what a test saves is what the game shows.
inline engine::RenderOptions HeadlessOptions(int w, int h) {
  engine::RenderOptions o;
  o.headless = true;
  o.width = w;
  o.height = h;
  return o;
}

// A square of one colour, easy to find in the draw list and in pixels.
struct Swatch : engine::Renderer {
  engine::Color fill = engine::Color::White();
  engine::Vector2 offset{};
  float half = 0.5f;
  void Draw(engine::DrawList& list) override {
    list.FillRect(offset - engine::Vector2{half, half}, offset + engine::Vector2{half, half}, fill);
  }
};

// A world renderer that draws whatever the test records, in its object's space.
struct Sketch : engine::Renderer {
  std::function<void(engine::DrawList&)> draw;
  void Draw(engine::DrawList& list) override {
    if (draw) draw(list);
  }
};

// The same in screen space: window pixels, origin bottom-left, y up.
struct ScreenSketch : engine::ScreenRenderer {
  std::function<void(engine::DrawList&, int, int)> draw;
  void DrawScreen(engine::DrawList& list, int w, int h) override {
    if (draw) draw(list, w, h);
  }
};

// An App drawing headless at the given size, with a camera of orthographic size 5 at the
// origin, and hard shape edges so probed colours are exact.
struct HeadlessScene {
  engine::App app;
  engine::RenderSystem& render;
  engine::Camera* camera;
  HeadlessScene(int w, int h, engine::Color background = engine::Color::Rgb(0x102030))
      : render(app.AddSubsystem<engine::RenderSystem>(HeadlessOptions(w, h))),
        camera(app.CreateObject("cam")->AddComponent<engine::Camera>()) {
    camera->orthographicSize = 5;
    camera->backgroundColor = background;
    render.SetAntialiasing(0);
  }
  Swatch* AddSwatch(engine::Color c, engine::Vector2 at, int layer = engine::kLayerDefault, int order = 0) {
    auto* s = app.CreateObject("swatch")->AddComponent<Swatch>();
    s->fill = c;
    s->sortingLayer = layer;
    s->sortingOrder = order;
    s->transform().SetPosition({at.x, at.y, 0});
    return s;
  }
  Sketch* AddSketch(std::function<void(engine::DrawList&)> draw) {
    auto* s = app.CreateObject("sketch")->AddComponent<Sketch>();
    s->draw = std::move(draw);
    return s;
  }
  ScreenSketch* AddScreenSketch(std::function<void(engine::DrawList&, int, int)> draw) {
    auto* s = app.CreateObject("screen sketch")->AddComponent<ScreenSketch>();
    s->draw = std::move(draw);
    return s;
  }
  void Frame() { app.RunFrame(1.0f / 60.0f); }
  unsigned Pixel(int x, int y) {
    unsigned rgb = 0xdeadbe;
    render.ReadPixel(x, y, rgb);
    return rgb;
  }
  unsigned PixelAtWorld(engine::Vector2 w) {
    engine::Vector2 s = camera->WorldToScreen(w);
    return Pixel(static_cast<int>(s.x), static_cast<int>(s.y));
  }
};

}  // namespace inkblade::test
