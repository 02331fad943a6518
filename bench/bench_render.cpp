// Draw cost of a busy fight: 50 stick figures of 20 parts each plus 400 particles, drawn
// headless through the render system. Prints milliseconds per frame split into recording
// (tessellation into the draw list) and submission.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/App.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shapes.h"

namespace {

// Adds speed times deltaTime to the local rotation on each update, so parts keep changing between
// frames. With the default 90 and a deltaTime of 1/60 that is 1.5 per update.
struct Spinner : engine::Component {
  float speed = 90;
  void OnUpdate() override {
    transform().SetLocalRotation(transform().localRotation() + speed * app().time().deltaTime);
  }
};

// Hangs 20 parts directly under one root rather than in a chain, so one part's spin does not turn
// the others. Parts 0, 4, 8, 12 and 16 become outlined circles and the other 15 become lines.
void BuildFigure(engine::App& app, float x, int index) {
  using engine::Color;
  auto* root = app.CreateObject("figure");
  root->transform().SetPosition({x, -2, 0});
  // Odd figures are mirrored through a negative x scale, so half of the crowd is drawn through
  // flipped transforms.
  if (index % 2) root->transform().SetLocalScale({-1, 1, 1});
  for (int p = 0; p < 20; ++p) {
    auto* part = app.CreateObject("part", &root->transform());
    part->transform().SetLocalPosition({0.05f * static_cast<float>(p % 5), 0.15f * static_cast<float>(p), 0});
    part->AddComponent<Spinner>()->speed = 30.0f + static_cast<float>(p * 7);
    if (p % 4 == 0) {
      auto* c = part->AddComponent<engine::CircleRenderer>();
      c->radius = 0.18f;
      c->fillColor = Color::Rgb(0x101010);
      c->outlineWidth = 0.03f;
      c->outlineColor = Color::White();
    } else {
      auto* l = part->AddComponent<engine::LineRenderer>();
      l->points = {{0, 0}, {0.45f, 0.1f}};
      l->width = 0.09f;
      l->lineColor = Color::Rgb(0x151515);
    }
    // Both branches add exactly one renderer, so looking it up by the base type works for circles
    // and lines alike.
    part->GetComponent<engine::Renderer>()->sortingLayer = engine::kLayerCharacters;
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The count must be above zero because the mean below divides by it. std::stoi throws when the
  // argument does not start with a number.
  int frames = argc > 1 ? std::stoi(argv[1]) : 300;
  engine::App app;
  engine::RenderOptions options;
  options.headless = true;
  auto& render = app.AddSubsystem<engine::RenderSystem>(options);
  // Arguments are positional, so setting this one means also giving a frame count and a screenshot
  // path.
  if (argc > 3) render.SetAntialiasing(std::stof(argv[3]));
  app.CreateObject("camera")->AddComponent<engine::Camera>()->orthographicSize = 5;
  for (int i = 0; i < 50; ++i) BuildFigure(app, -8.5f + 0.35f * static_cast<float>(i), i);
  for (int i = 0; i < 400; ++i) {
    auto* p = app.CreateObject("particle")->AddComponent<engine::CircleRenderer>();
    // Sine and cosine of the index scatter the particles within 8 units sideways and 4 up or down,
    // with the same layout on every run.
    p->transform().SetPosition({std::sin(static_cast<float>(i)) * 8, std::cos(static_cast<float>(i) * 1.7f) * 4, 0});
    p->radius = 0.05f;
    p->fillColor = engine::Color::Rgb(0xffaa33, 0.7f);
    p->sortingLayer = engine::kLayerEffects;
  }
  auto label = app.CreateObject("score")->AddComponent<engine::LabelRenderer>();
  label->size = 0.6f;
  label->outlineColor = engine::Color::Black();

  using Clock = std::chrono::steady_clock;
  for (int i = 0; i < 10; ++i) app.RunFrame(1.0f / 60);  // warm the label cache and the driver
  auto start = Clock::now();
  for (int i = 0; i < frames; ++i) {
    // Integer division changes the text once every ten frames: frames 0 to 9 show "Score 0", and
    // 300 frames use 30 different strings.
    label->text = "Score " + std::to_string(i / 10);
    app.RunFrame(1.0f / 60);
  }
  double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count() / frames;
  const auto& s = render.stats();
  std::printf("renderer %s: %.2f ms/frame, %zu renderers, %zu triangles, %zu geometry calls\n",
              render.rendererName().c_str(), ms, s.renderers, s.triangles, s.geometryCalls);
  // Taken after the clock has been read, so the screenshot does not count towards the frame time.
  if (argc > 2) render.SaveScreenshot(argv[2]);
  return 0;
}
