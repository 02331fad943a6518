/*
 * These tests cover how the game's single-instance components come into being, survive or end with
 * a scene load, and deal with duplicates. EventDispatcher is created on first access and ends with
 * its scene, GameManager is placed by a scene builder and outlives later loads, and the Manager
 * type here is built from a registered template. Instances are reached through static state, while
 * the objects belong to an App, so each test makes its own App first. Removal is checked only
 * after a frame has run.
 */
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameManager.h"
#include "game/core/SingletonMonoDontDestroy.h"

using engine::App;
using inkblade::EventDispatcher;

namespace {

// Searches both scenes, since a single instance may live in either and a duplicate in the other
// would go unnoticed.
int CountNamed(App& app, const std::string& name) {
  int n = 0;
  for (auto* scene : {&app.activeScene(), &app.persistentScene()})
    for (auto& o : scene->objects()) n += o->name == name;
  return n;
}

TEST(SingletonMono, FirstAccessCreatesOneNamedObjectLaterAccessesReuseIt) {
  App app;
  // Asking IsNull must not create the object; only Instance() does.
  EXPECT_TRUE(EventDispatcher::IsNull());
  EventDispatcher* d = EventDispatcher::Instance();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->gameObject().name, "EventDispatcher");
  EXPECT_EQ(EventDispatcher::Instance(), d);
  EXPECT_EQ(CountNamed(app, "EventDispatcher"), 1);
  EXPECT_FALSE(EventDispatcher::IsNull());
}

TEST(SingletonMono, ASceneLoadEndsItAndTheNextAccessMakesANewOne) {
  App app;
  app.RegisterScene("S", [](App&) {});
  app.LoadSceneNow("S");
  // A Ref turns false once its object is destroyed, so it can be tested after the reload, where a
  // raw pointer would dangle.
  engine::Ref<EventDispatcher> first = EventDispatcher::Instance();
  app.ReloadActiveScene();
  app.RunFrame(1.0f / 60);
  EXPECT_FALSE(first);
  EXPECT_TRUE(EventDispatcher::IsNull());
  EXPECT_NE(EventDispatcher::Instance(), nullptr);
  EXPECT_EQ(CountNamed(app, "EventDispatcher"), 1);
}

TEST(SingletonMono, AnExistingComponentIsTakenAndASecondCopyRemovesItself) {
  App app;
  engine::GameObject* holder = app.CreateObject("Bus");
  auto* existing = holder->AddComponent<EventDispatcher>();
  EXPECT_EQ(EventDispatcher::Instance(), existing);
  // The adopted component sits on the object named "Bus", so a count of 0 shows that Instance()
  // made no object of its own.
  EXPECT_EQ(CountNamed(app, "EventDispatcher"), 0);
  engine::Ref<engine::GameObject> copy = app.CreateObject("Copy");
  copy->AddComponent<EventDispatcher>();
  app.RunFrame(1.0f / 60);
  EXPECT_FALSE(copy);
  EXPECT_EQ(EventDispatcher::Instance(), existing);
}

TEST(GameManagerInstance, TheFirstWinsSurvivesSceneLoadsAndLaterCopiesGo) {
  App app;
  // The builder runs at every load of the scene, so loading it again is what produces the
  // duplicate.
  app.RegisterScene("First", [](App& a) { a.CreateObject("GameManager")->AddComponent<inkblade::GameManager>(); });
  app.LoadSceneNow("First");
  engine::Ref<inkblade::GameManager> first = inkblade::GameManager::instance;
  ASSERT_TRUE(first);
  app.LoadScene("First");  // its builder makes a second copy
  app.RunFrame(1.0f / 60);
  app.RunFrame(1.0f / 60);
  EXPECT_TRUE(first);
  EXPECT_EQ(inkblade::GameManager::instance.Get(), first.Get());
  EXPECT_EQ(CountNamed(app, "GameManager"), 1);
}

// TypeName supplies the name that appears in both the template path, "Managers/Manager", and the
// created object's name, "(singleton) Manager".
struct Manager : inkblade::SingletonMonoDontDestroy<Manager> {
  static const char* TypeName() { return "Manager"; }
};

TEST(SingletonMonoDontDestroy, LoadsItsTemplateKeepsItAndReturnsNoneOnceOneIsDestroyed) {
  // Once an instance has been destroyed, Instance() keeps returning null. That state is static and
  // would leak between tests, so it is reset here and again at the end.
  Manager::ResetForTests();
  App app;
  // A failed lookup is not remembered: the same call succeeds below once the template is
  // registered.
  EXPECT_EQ(Manager::Instance(), nullptr);  // no template yet
  app.resources().Register("Managers/Manager", [](engine::GameObject& o) { o.AddComponent<Manager>(); });
  Manager* m = Manager::Instance();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->gameObject().name, "(singleton) Manager");
  EXPECT_EQ(&m->gameObject().scene(), &app.persistentScene());
  EXPECT_EQ(Manager::Instance(), m);
  app.Destroy(&m->gameObject());
  app.RunFrame(1.0f / 60);
  // The template is still registered, so null here comes from the earlier destruction and not from
  // a failed load.
  EXPECT_EQ(Manager::Instance(), nullptr);
  Manager::ResetForTests();
}

}  // namespace
