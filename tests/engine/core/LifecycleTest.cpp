/*
 * Pins down when component hooks run and when objects appear and vanish. Recorders write
 * "tag:event" entries to one log shared through the fixture; a test acts on the app, runs frames,
 * then takes the log and compares it with the exact order expected. Where lifetime matters, tests
 * hold Ref handles, which turn null once their object is freed. Scene loads, reparenting, pausing
 * and time scale are covered as well.
 */
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "support/FrameDriver.h"
#include "support/Recorder.h"

using engine::App;
using engine::GameObject;
using inkblade::test::Recorder;

namespace {

using inkblade::test::kFrame;

struct LifecycleTest : ::testing::Test {
  std::vector<std::string> log;  // outlives the App, whose teardown still logs
  App app;

  // The log and tag are set only after the component has been added, so hooks that run during the
  // add cannot use them. A test that wants to see create and enable under its own tag calls this
  // inside App::Construct, which holds those hooks back until the builder is done.
  Recorder* Make(const std::string& name, const std::string& tag, engine::Transform* parent = nullptr) {
    auto* r = app.CreateObject(name, parent)->AddComponent<Recorder>();
    r->log = &log;
    r->tag = tag;
    return r;
  }
  // Empties the log as it returns it, so each call yields just the events since the one before.
  std::vector<std::string> Take() { return std::exchange(log, {}); }
};

// Physics steps run at 0.02 s; at 1/60 s frames the first frame has none.
TEST_F(LifecycleTest, HooksFollowTheFrameOrder) {
  app.Construct([&] { Make("a", "a"); });
  EXPECT_EQ(Take(), (std::vector<std::string>{"a:create", "a:enable"}));
  app.RunFrame(kFrame);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a:start", "a:update", "a:late"}));
  app.RunFrame(kFrame);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a:physics", "a:update", "a:late"}));
}

// Fields set by a template's builder must be visible in OnCreate, and OnCreate must have run
// before Instantiate returns so the caller can override fields before the first frame.
struct Spawned : engine::Component {
  int speed = 0;
  // -1 means the hook has not run, which a speed of 0 could not show.
  int speedSeenAtCreate = -1;
  int speedSeenAtStart = -1;
  void OnCreate() override { speedSeenAtCreate = speed; }
  void OnStart() override { speedSeenAtStart = speed; }
};

TEST_F(LifecycleTest, InstantiateCreatesWholeTemplateBeforeReturning) {
  app.resources().Register("Enemy/Test", [](GameObject& root) {
    root.AddComponent<Spawned>()->speed = 3;
    root.app().CreateObject("child", &root.transform())->AddComponent<Spawned>()->speed = 4;
  });
  GameObject* obj = app.Instantiate("Enemy/Test", {5, 1, 0});
  ASSERT_NE(obj, nullptr);
  auto* s = obj->GetComponent<Spawned>();
  EXPECT_TRUE(s->created());
  EXPECT_EQ(s->speedSeenAtCreate, 3);
  EXPECT_EQ(obj->transform().GetChild(0)->gameObject().GetComponent<Spawned>()->speedSeenAtCreate, 4);
  EXPECT_EQ(obj->transform().position(), engine::Vector3(5, 1, 0));
  // OnCreate has already seen 3, but OnStart waits for the first frame and so sees 9.
  s->speed = 9;  // the spawner's override
  app.RunFrame(kFrame);
  EXPECT_EQ(s->speedSeenAtStart, 9);
  EXPECT_EQ(app.Instantiate("Enemy/Missing", {}), nullptr);
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedOnFirstActivation) {
  GameObject* panel = app.CreateObject("panel");
  // Done before the component is added, so that its create hook has to wait for activation.
  panel->SetActive(false);
  auto* r = panel->AddComponent<Recorder>();
  r->log = &log;
  app.RunFrame(kFrame);
  EXPECT_TRUE(Take().empty());
  panel->SetActive(true);
  // The second frame brings the time to 2/60 s, past the 0.02 s step, hence the physics entry.
  // Start comes before it.
  app.RunFrame(kFrame);
  EXPECT_EQ(Take(), (std::vector<std::string>{"r:create", "r:enable", "r:start", "r:physics", "r:update", "r:late"}));
  // Create and start happen once in a component's life; switching it off and on again gives only
  // disable and enable.
  panel->SetActive(false);
  panel->SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"r:disable", "r:enable"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheSubtree) {
  Recorder* parent = Make("p", "p");
  Make("c", "c", &parent->transform());
  Take();
  parent->gameObject().SetActive(false);
  EXPECT_EQ(Take(), (std::vector<std::string>{"p:disable", "c:disable"}));
  app.RunFrame(kFrame);
  EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, DestructionHappensAtTheEndOfTheFrame) {
  Recorder* r = Make("victim", "v");
  engine::Ref<Recorder> handle = r;
  engine::Ref<GameObject> objHandle = &r->gameObject();
  Recorder* child = Make("kid", "k", &r->transform());
  engine::Ref<Recorder> childHandle = child;
  // Gets start out of the way, so the next frame logs only regular hooks and the teardown.
  app.RunFrame(kFrame);
  Take();
  app.Destroy(&r->gameObject());
  EXPECT_TRUE(handle);  // still alive until the frame ends
  app.RunFrame(kFrame);
  EXPECT_FALSE(handle);
  EXPECT_FALSE(objHandle);
  EXPECT_FALSE(childHandle);
  EXPECT_EQ(handle.Get(), nullptr);
  EXPECT_TRUE(handle == nullptr);
  // Each hook reaches parent and child before the next hook begins, and both are disabled before
  // either is destroyed.
  auto events = Take();
  // It still took part in the frame, then was torn down.
  EXPECT_EQ(events, (std::vector<std::string>{"v:physics", "k:physics", "v:update", "k:update", "v:late", "k:late",
                                              "v:disable", "k:disable", "v:destroy", "k:destroy"}));
  EXPECT_EQ(app.Find("victim"), nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsGameTime) {
  Recorder* r = Make("later", "l");
  engine::Ref<Recorder> handle = r;
  app.Destroy(&r->gameObject(), 1.0f);
  // 59 frames make about 0.983 s, just short of the delay; the 60th reaches it.
  for (int i = 0; i < 59; ++i) app.RunFrame(kFrame);
  EXPECT_TRUE(handle);
  app.RunFrame(kFrame);
  EXPECT_FALSE(handle);
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject) {
  Recorder* r = Make("o", "o");
  GameObject* obj = &r->gameObject();
  engine::Ref<GameObject> objHandle = obj;
  app.RunFrame(kFrame);
  app.Destroy(r);
  app.RunFrame(kFrame);
  EXPECT_TRUE(objHandle);
  EXPECT_EQ(obj->GetComponent<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, SceneLoadReplacesObjectsButKeepsPersistentOnes) {
  int builds = 0;
  app.RegisterScene("Fight", [&](App& a) {
    ++builds;
    a.CreateObject("arena");
  });
  app.LoadSceneNow("Fight");
  GameObject* keeper = app.CreateObject("keeper");
  app.DontDestroyOnLoad(*keeper);
  // A Ref and not a plain pointer, since the reload frees this object and the test asks about it
  // afterwards.
  engine::Ref<GameObject> arena = app.Find("arena");
  ASSERT_TRUE(arena);
  app.ReloadActiveScene();
  EXPECT_TRUE(arena);  // deferred to the end of the frame
  app.RunFrame(kFrame);
  EXPECT_FALSE(arena);
  // This is a new arena, made by the builder's second run.
  EXPECT_NE(app.Find("arena"), nullptr);
  EXPECT_EQ(app.Find("keeper"), keeper);
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(app.activeScene().name(), "Fight");
}

TEST_F(LifecycleTest, ReparentingKeepsOrDropsTheWorldPlacement) {
  GameObject* a = app.CreateObject("a");
  GameObject* b = app.CreateObject("b");
  a->transform().SetPosition({10, 0, 0});
  a->transform().SetLocalScale({-1, 1, 1});
  b->transform().SetPosition({12, 3, 0});
  b->transform().SetParent(&a->transform(), true);
  EXPECT_NEAR(b->transform().position().x, 12, 1e-5);
  // The parent sits at x = 10 with scale -1, so world 12 = 10 - local, which makes local -2.
  EXPECT_NEAR(b->transform().localPosition().x, -2, 1e-5);  // mirrored parent
  GameObject* c = app.CreateObject("c");
  c->transform().SetLocalPosition({1, 1, 0});
  // Here the local position (1, 1) is kept and the world position changes: x = 10 - 1 = 9.
  c->transform().SetParent(&a->transform(), false);
  EXPECT_NEAR(c->transform().position().x, 9, 1e-5);
  EXPECT_NEAR(c->transform().position().y, 1, 1e-5);
}

TEST_F(LifecycleTest, PauseAndResumeReachActiveComponents) {
  Make("a", "a");
  Recorder* off = Make("b", "b");
  // A disabled component must hear of neither the pause nor the resume.
  off->SetEnabled(false);
  Take();
  app.SetApplicationPaused(true);
  app.SetApplicationPaused(false);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a:pause", "a:resume"}));
}

TEST_F(LifecycleTest, TimeScaleZeroStopsPhysicsStepsButNotFrames) {
  Make("a", "a");
  // One frame at normal speed puts game time at kFrame; the ten stopped frames must leave it
  // there, while unscaled time goes on to 11 frames.
  app.RunFrame(kFrame);
  app.time().timeScale = 0;
  Take();
  for (int i = 0; i < 10; ++i) app.RunFrame(kFrame);
  auto events = Take();
  EXPECT_EQ(std::count(events.begin(), events.end(), "a:physics"), 0);
  EXPECT_EQ(std::count(events.begin(), events.end(), "a:update"), 10);
  EXPECT_DOUBLE_EQ(app.time().time, kFrame);
  EXPECT_NEAR(app.time().unscaledTime, 11 * kFrame, 1e-6);
}

}  // namespace
