#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "game/core/EventDispatcher.h"

using engine::App;
using engine::LogCapture;
using engine::LogLevel;
using inkblade::EventDispatcher;
using inkblade::EventID;
namespace Ext = inkblade::EventDispatcherExtension;

namespace {

struct Listener : engine::Component {};

struct BusTest : ::testing::Test {
  App app;
  Listener* me = app.CreateObject("me")->AddComponent<Listener>();
};

TEST_F(BusTest, PostingAnUnregisteredEventDoesNothingAndLogsNothing) {
  LogCapture log;
  Ext::PostEvent(*me, EventID::Win);
  EXPECT_EQ(log.Count(), 0);
  EXPECT_EQ(EventDispatcher::Instance()->ListenerCount(), 0);
}

TEST_F(BusTest, HandlersRunInRegistrationOrderWithThePayload) {
  std::vector<std::string> calls;
  // 'a' as a char: g++ 12 falsely warns (-Wrestrict) on "a" + a temporary string (GCC bug 105329).
  Ext::RegisterListener(*me, EventID::DameToPlayer, [&](const std::any& p) { calls.push_back('a' + std::to_string(std::any_cast<float>(p))); });
  Ext::RegisterListener(*me, EventID::DameToPlayer, [&](engine::Component* sender, const std::any&) {
    calls.push_back(sender == me ? "b-sender" : "b-other");
  });
  Ext::PostEvent(*me, EventID::DameToPlayer, 2.5f);
  EXPECT_EQ(calls, (std::vector<std::string>{"a2.500000", "b-sender"}));
}

TEST_F(BusTest, AFailingHandlerIsLoggedTwiceAndRemovedOthersStillRun) {
  std::vector<int> calls;
  Ext::RegisterListener(*me, EventID::PlayerDie, [&] { calls.push_back(1); });
  Ext::RegisterListener(*me, EventID::PlayerDie, [&](const std::any& p) {
    calls.push_back(2);
    (void)std::any_cast<float>(p);  // the post carries no float
  });
  Ext::RegisterListener(*me, EventID::PlayerDie, [&] { calls.push_back(3); });
  LogCapture log;
  Ext::PostEvent(*me, EventID::PlayerDie);
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(log.Count(), 2);
  EXPECT_EQ(log.records()[0].level, LogLevel::Error);
  EXPECT_EQ(log.records()[1].level, LogLevel::Info);
  EXPECT_EQ(log.records()[1].message.rfind("Remove listener at PlayerDie that cause the exception, message: ", 0), 0u);
  calls.clear();
  Ext::PostEvent(*me, EventID::PlayerDie);
  EXPECT_EQ(calls, (std::vector<int>{1, 3}));
}

TEST_F(BusTest, AHandlerThrowingANonExceptionIsContainedLoggedAndRemoved) {
  std::vector<int> calls;
  Ext::RegisterListener(*me, EventID::Win, [&] { calls.push_back(1); });
  Ext::RegisterListener(*me, EventID::Win, [&] {
    calls.push_back(2);
    throw 42;
  });
  Ext::RegisterListener(*me, EventID::Win, [&] {
    calls.push_back(3);
    throw "a C string";
  });
  Ext::RegisterListener(*me, EventID::Win, [&] { calls.push_back(4); });
  LogCapture log;
  EXPECT_NO_THROW(Ext::PostEvent(*me, EventID::Win));
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(log.Count(), 4);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Remove listener at Win that cause the exception"));
  calls.clear();
  Ext::PostEvent(*me, EventID::Win);
  EXPECT_EQ(calls, (std::vector<int>{1, 4}));
}

TEST_F(BusTest, TheOnlyFailingHandlerRemovesTheEntry) {
  Ext::RegisterListener(*me, EventID::Lose, [] { throw std::runtime_error("nope"); });
  Ext::RegisterListener(*me, EventID::Win, [] {});
  EXPECT_EQ(EventDispatcher::Instance()->ListenerCount(), 2);
  LogCapture log;
  Ext::PostEvent(*me, EventID::Lose);
  EXPECT_EQ(EventDispatcher::Instance()->ListenerCount(), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "nope"));
}

TEST_F(BusTest, AHandlerAddedDuringAPostWaitsForTheNextPost) {
  int late = 0;
  Ext::RegisterListener(*me, EventID::NextState, [&] {
    Ext::RegisterListener(*me, EventID::NextState, [&] { ++late; });
  });
  Ext::PostEvent(*me, EventID::NextState, 2);
  EXPECT_EQ(late, 0);
  Ext::PostEvent(*me, EventID::NextState, 3);
  EXPECT_EQ(late, 1);
}

TEST_F(BusTest, PostsNestAndHandlersOfDestroyedComponentsAreSkipped) {
  std::vector<std::string> order;
  Listener* doomed = app.CreateObject("enemy")->AddComponent<Listener>();
  Ext::RegisterListener(*doomed, EventID::PlayerDie, [&] { order.push_back("dead enemy"); });
  Ext::RegisterListener(*me, EventID::PlayerDie, [&] {
    order.push_back("outer");
    Ext::PostEvent(*me, EventID::Lose);
    order.push_back("outer end");
  });
  Ext::RegisterListener(*me, EventID::Lose, [&] { order.push_back("inner"); });
  app.Destroy(&doomed->gameObject());
  app.RunFrame(1.0f / 60);
  Ext::PostEvent(*me, EventID::PlayerDie);
  EXPECT_EQ(order, (std::vector<std::string>{"outer", "inner", "outer end"}));
}

TEST_F(BusTest, RemovingListenersByIdAndByEvent) {
  int a = 0, b = 0;
  auto id = Ext::RegisterListener(*me, EventID::Win, [&] { ++a; });
  Ext::RegisterListener(*me, EventID::Win, [&] { ++b; });
  Ext::RemoveEvent(*me, EventID::Win, id);
  Ext::PostEvent(*me, EventID::Win);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  Ext::_RemoveEvent(*me, EventID::Win);
  EXPECT_EQ(EventDispatcher::Instance()->ListenerCount(), 0);
}

TEST(BusScenes, ASceneLoadDropsEveryRegistration) {
  App app;
  app.RegisterScene("GameScene", [](App& a) { a.CreateObject("hud")->AddComponent<Listener>(); });
  app.LoadSceneNow("GameScene");
  int calls = 0;
  auto* hud = app.FindObjectOfType<Listener>();
  Ext::RegisterListener(*hud, EventID::Win, [&] { ++calls; });
  EventDispatcher* first = EventDispatcher::Instance();
  app.ReloadActiveScene();
  app.RunFrame(1.0f / 60);
  auto* fresh = app.FindObjectOfType<Listener>();
  Ext::PostEvent(*fresh, EventID::Win);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(EventDispatcher::Instance()->ListenerCount(), 0);
  (void)first;
}

}  // namespace
