#pragma once
#include "engine/core/App.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"

namespace engine::testing {

// A square of one colour, easy to find in the draw list and in pixels.
struct Swatch : Renderer {
  Color fill = Color::White();
  Vector2 offset{};
  float half = 0.5f;
  void Draw(DrawList& list) override { list.FillRect(offset - Vector2{half, half}, offset + Vector2{half, half}, fill); }
};

// An App drawing headless at the given size, with a camera of orthographic size 5.
struct Scene {
  App app;
  RenderSystem& render;
  Camera* camera;
  Scene(int w, int h, Color background = Color::Rgb(0x102030))
      : render(app.AddSubsystem<RenderSystem>(Options(w, h))), camera(app.CreateObject("cam")->AddComponent<Camera>()) {
    camera->orthographicSize = 5;
    camera->backgroundColor = background;
    render.SetAntialiasing(0);  // exact colours at shape edges
  }
  static RenderOptions Options(int w, int h) {
    RenderOptions o;
    o.headless = true;
    o.width = w;
    o.height = h;
    return o;
  }
  Swatch* AddSwatch(Color c, Vector2 at, int layer = kLayerDefault, int order = 0) {
    auto* s = app.CreateObject("swatch")->AddComponent<Swatch>();
    s->fill = c;
    s->sortingLayer = layer;
    s->sortingOrder = order;
    s->transform().SetPosition({at.x, at.y, 0});
    return s;
  }
  void Frame() { app.RunFrame(1.0f / 60.0f); }
  unsigned Pixel(int x, int y) {
    unsigned rgb = 0xdeadbe;
    render.ReadPixel(x, y, rgb);
    return rgb;
  }
  unsigned PixelAtWorld(Vector2 w) {
    Vector2 s = camera->WorldToScreen(w);
    return Pixel(static_cast<int>(s.x), static_cast<int>(s.y));
  }
};

}  // namespace engine::testing
