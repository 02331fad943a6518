#pragma once
#include <cstdlib>

#include "EnemyFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shapes.h"
#include "support/HeadlessScene.h"

namespace inkblade::enemies_test {

inline constexpr unsigned kMeadowSky = 0x8fc6e8;

// Enemies on a grassy floor under a plain sky, drawn headless for the screenshot tests.
class MeadowPicture : public EnemyWorld {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    EnemyWorld::SetUp();
    render = &app.AddSubsystem<engine::RenderSystem>(test::HeadlessOptions(1280, 720));
    auto* cam = app.CreateObject(KeyName::MainCamera);
    camera = cam->AddComponent<engine::Camera>();
    camera->backgroundColor = engine::Color::Rgb(kMeadowSky);
    Frame(2.6f, 3.6f);
    auto* ground = floor->AddComponent<engine::RectRenderer>();
    ground->size = {80, 1};
    ground->fillColor = engine::Color::Rgb(0x6b4a2f);
    auto* grass = app.CreateObject("Grass", &floor->transform());
    grass->transform().SetLocalPosition({0, 0.45f, 0});
    auto* top = grass->AddComponent<engine::RectRenderer>();
    top->size = {80, 0.12f};
    top->fillColor = engine::Color::Rgb(0x5fae3c);
  }
  // The camera's height over the floor and half the height of what it takes in.
  void Frame(float y, float orthographicSize) {
    camera->transform().SetPosition({0, y, 0});
    camera->orthographicSize = orthographicSize;
  }

  engine::RenderSystem* render = nullptr;
  engine::Camera* camera = nullptr;
};

}  // namespace inkblade::enemies_test
