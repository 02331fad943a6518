/*
 * Draws one renderer of each kind into a bare draw list and compares the resulting vertices with
 * the box from WorldBounds. A KindCase carries a name and a factory, and the instantiation at the
 * end feeds these to the single parameterised test. The test places the object first and only then
 * calls the factory, so components that emit or pose themselves on creation already see the final
 * transform. No frame is run: factories that need elapsed time advance their component themselves.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "TestFigure.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/Shapes.h"

namespace engine {
namespace {

struct KindCase {
  const char* name;
  // Adds the component to the given object, sets it up ready to draw and returns it as the base
  // type, which is all the test needs.
  std::function<Renderer*(GameObject&)> make;
};

class BoundsOf : public ::testing::TestWithParam<KindCase> {};

// Whatever a renderer draws lies in the world box it reports, under a turned, mirrored and
// unevenly scaled object: the render system skips it by that box, so anything outside would
// vanish at the view's edge.
TEST_P(BoundsOf, HoldEverythingDrawn) {
  App app;
  GameObject* obj = app.CreateObject("thing");
  obj->transform().SetPosition({2, 1, 0});
  obj->transform().SetRotation(30);
  // The negative x scale swaps which local side ends up smallest in the world, so a box made by
  // transforming only the two local corners would come out wrong.
  obj->transform().SetLocalScale({-1, 2, 1});
  Renderer* r = GetParam().make(*obj);
  DrawList list;
  list.SetPixelsPerUnit(40);  // hard edges: fringes are the render system's margin
  const Transform& t = obj->transform();
  // Built from the object's own world values, so the vertices land in world units and can be
  // compared directly with min and max.
  list.PushTransform(Affine2D::TRS(t.position().xy(), t.rotation(), t.lossyScale().xy()));
  r->Draw(list);
  Vector2 min, max;
  // Has to be an ASSERT: min and max start uninitialised, and the loop below must not read them if
  // no box was reported.
  ASSERT_TRUE(r->WorldBounds(min, max));
  // With no vertices the loop would pass without having checked anything.
  ASSERT_FALSE(list.vertices().empty());
  for (const DrawVertex& v : list.vertices()) {
    // The slack absorbs float rounding, as vertices and box are computed along different paths.
    EXPECT_GE(v.position.x, min.x - 1e-4f);
    EXPECT_LE(v.position.x, max.x + 1e-4f);
    EXPECT_GE(v.position.y, min.y - 1e-4f);
    EXPECT_LE(v.position.y, max.y + 1e-4f);
  }
}

// Emits by hand and then simulates 0.2 s, so that at speeds of 2 to 6 the sparks have spread
// roughly 0.4 to 1.2 units from where they began. Configure must come before Emit, and Emit before
// Simulate, or there would be nothing to move.
ParticleSystem* Sparks(GameObject& o, SimulationSpace space) {
  ParticleSettings s;
  s.looping = false;
  s.rateOverTime = 0;
  s.bursts = {{0, 30}};
  s.speed = {2, 6};
  s.size = {0.1f, 0.4f};
  s.shape = EmitShape::Circle;
  s.space = space;
  s.look = ParticleLook::Spark;
  s.sparkLength = 0.1f;
  s.sizeStart = 0.5f;
  s.sizeEnd = 1.5f;
  auto* p = o.AddComponent<ParticleSystem>();
  p->Configure(s);
  p->Emit(30);
  p->Simulate(0.2f);
  return p;
}

// The last argument turns each case name into the test's suffix, so names must be unique and
// purely alphanumeric, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BoundsOf,
    ::testing::Values(KindCase{"Rect",
                               [](GameObject& o) {
                                 auto* r = o.AddComponent<RectRenderer>();
                                 r->size = {2, 1};
                                 // An off-centre pivot exposes a box that is simply centred on the
                                 // object.
                                 r->pivot = {0, 1};
                                 r->cornerRadius = 0.2f;
                                 r->outlineWidth = 0.3f;
                                 return r;
                               }},
                      KindCase{"Circle",
                               [](GameObject& o) {
                                 auto* r = o.AddComponent<CircleRenderer>();
                                 r->offset = {1, -0.5f};
                                 r->outlineWidth = 0.2f;
                                 return r;
                               }},
                      KindCase{"Polygon",
                               [](GameObject& o) {
                                 auto* r = o.AddComponent<PolygonRenderer>();
                                 // The outline turns the other way at the third point, so the
                                 // shape is concave.
                                 r->points = {{0, 0}, {2, 0.5f}, {0.5f, 1}, {-1, 3}};
                                 r->outlineWidth = 0.25f;
                                 return r;
                               }},
                      KindCase{"Line",
                               [](GameObject& o) {
                                 auto* r = o.AddComponent<LineRenderer>();
                                 // The path doubles back sharply at its middle point, which tests
                                 // the width around a tight join.
                                 r->points = {{0, 0}, {3, 1}, {1, -2}};
                                 r->width = 0.4f;
                                 return r;
                               }},
                      KindCase{"Gradient",
                               [](GameObject& o) {
                                 auto* r = o.AddComponent<GradientRenderer>();
                                 r->size = {3, 2};
                                 return r;
                               }},
                      KindCase{"Figure",
                               [](GameObject& o) {
                                 auto* r = o.AddComponent<SkeletonAnimation>();
                                 r->SetData(anim_test::MakeStickFigure());
                                 r->SetAnimation(0, "punch", false);
                                 // Moves the punch 0.2 s in, so the box has to follow the current
                                 // pose and not the resting one.
                                 r->Update(0.2f);
                                 return r;
                               }},
                      KindCase{"SparksInLocalSpace", [](GameObject& o) { return Sparks(o, SimulationSpace::Local); }},
                      KindCase{"SparksInWorldSpace", [](GameObject& o) { return Sparks(o, SimulationSpace::World); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
