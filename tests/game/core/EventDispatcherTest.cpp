/*
 * Checks the event bus through which game components reach one another: registering, posting,
 * removing and failing. Handlers belong to a component and an event, and a post runs them at once,
 * in order, before it returns. Handlers may themselves post, add, remove or throw, so several
 * tests change the list from inside a running post and compare the calls that result. The bus is
 * one shared instance, reached through Instance(), and a scene load empties it.
 */
#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "game/core/EventDispatcher.h"

using engine::App;
using engine::LogCapture;
using engine::LogLevel;
using inkblade::EventDispatcher;
using inkblade::EventID;
using inkblade::EventName;
namespace Ext = inkblade::EventDispatcherExtension;

namespace {

struct Listener : engine::Component {};

struct BusTest : ::testing::Test {
  App app;
  // Serves both as the owner of the listeners and as the sender of the posts.
  Listener* me = app.CreateObject("me")->AddComponent<Listener>();
};

TEST_F(BusTest, PostingAnUnregisteredEventDoesNothingAndLogsNothing) {
  LogCapture log;
  Ext::PostEvent<EventID::Win>(*me);
  EXPECT_EQ(log.Count(), 0);
  EXPECT_EQ(EventDispatcher::Instance()->ListenerCount(), 0);
}

TEST_F(BusTest, HandlersRunInRegistrationOrderWithThePayload) {
  // A handler may take the payload, the sender with the payload, or nothing, and a single post
  // serves all three forms. std::to_string prints six decimals, hence 2.500000 for 2.5.
  std::vector<std::string> calls;
  // 'a' as a char, and the sender's word appended: g++ 12 falsely warns (-Wrestrict) on a string
  // literal plus a temporary string (GCC bug 105329).
  Ext::RegisterListener<EventID::DameToPlayer>(*me, [&](float p) { calls.push_back('a' + std::to_string(p)); });
  Ext::RegisterListener<EventID::DameToPlayer>(*me, [&](engine::Component* sender, const float& p) {
    std::string call = sender == me ? "b-sender" : "b-other";
    calls.push_back(call += std::to_string(p));
  });
  Ext::RegisterListener<EventID::DameToPlayer>(*me, [&] { calls.push_back("c"); });
  Ext::PostEvent<EventID::DameToPlayer>(*me, 2.5f);
  EXPECT_EQ(calls, (std::vector<std::string>{"a2.500000", "b-sender2.500000", "c"}));
}

// The typed calls cannot send a wrong payload; the untyped post underneath still can.
TEST_F(BusTest, AHandlerGivenAWrongPayloadIsLoggedTwiceAndRemovedOthersStillRun) {
  std::vector<int> calls;
  Ext::RegisterListener<EventID::DameToPlayer>(*me, [&] { calls.push_back(1); });
  Ext::RegisterListener<EventID::DameToPlayer>(*me, [&](float) { calls.push_back(2); });
  Ext::RegisterListener<EventID::DameToPlayer>(*me, [&] { calls.push_back(3); });
  LogCapture log;
  // std::any gives back only the exact type it holds, so the int is not converted and the handler
  // that wants a float fails. The two that take nothing never look at the payload.
  EventDispatcher::Instance()->PostUntyped(EventID::DameToPlayer, me, std::any(3));  // an int, not a float
  EXPECT_EQ(calls, (std::vector<int>{1, 3}));
  // One failure gives two lines in a fixed order: the error itself, then the note that the
  // listener was removed.
  ASSERT_EQ(log.Count(), 2);
  EXPECT_EQ(log.records()[0].level, LogLevel::Error);
  EXPECT_EQ(log.records()[1].level, LogLevel::Info);
  EXPECT_EQ(log.records()[1].message.rfind("Remove listener at DameToPlayer that cause the exception, message: ", 0),
            0u);
  calls.clear();
  // The payload is right this time, yet 2 stays out: the removal is lasting, not just for the
  // failed post.
  Ext::PostEvent<EventID::DameToPlayer>(*me, 1.0f);
  EXPECT_EQ(calls, (std::vector<int>{1, 3}));
}

// What a button's authored id may post: only events without a payload, which data cannot give.
TEST_F(BusTest, PostByIdSendsOnlyEventsWithoutAPayloadAndLogsEachRefusalOnce) {
  std::vector<std::string> calls;
  Ext::RegisterListener<EventID::Win>(*me, [&] { calls.push_back("Win"); });
  Ext::RegisterListener<EventID::DameToPlayer>(*me, [&](float) { calls.push_back("DameToPlayer"); });
  // This handler and the next take no payload, but the refusal goes by the event and not by the
  // handler's form, so neither runs.
  Ext::RegisterListener<EventID::DameToPlayer>(*me, [&] { calls.push_back("DameToPlayer"); });
  Ext::RegisterListener<EventID::ChooseSkin>(*me, [&] { calls.push_back("ChooseSkin"); });
  LogCapture log;
  struct Case {
    EventID id;
    bool posted;
  };
  // DameToPlayer comes twice to show that its second refusal adds no log line. The id 99 is not
  // refused although nobody listens to it: having no listener is not an error.
  const Case cases[] = {{EventID::Win, true},         {EventID::DameToPlayer, false}, {EventID::DameToPlayer, false},
                        {EventID::ChooseSkin, false}, {EventID::Win, true},           {static_cast<EventID>(99), true}};
  for (const Case& c : cases) EXPECT_EQ(Ext::PostEventById(*me, c.id), c.posted) << EventName(c.id);
  EXPECT_EQ(calls, (std::vector<std::string>{"Win", "Win"}));
  ASSERT_EQ(log.Count(), 2) << "one line per refused event, not per post";
  EXPECT_TRUE(log.Contains(LogLevel::Error, "DameToPlayer"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "ChooseSkin"));
  EXPECT_EQ(EventDispatcher::Instance()->ListenerCount(), 3) << "a refusal removes nobody";
}

TEST_F(BusTest, AHandlerThrowingANonExceptionIsContainedLoggedAndRemoved) {
  std::vector<int> calls;
  Ext::RegisterListener<EventID::Win>(*me, [&] { calls.push_back(1); });
  Ext::RegisterListener<EventID::Win>(*me, [&] {
    calls.push_back(2);
    // Neither this int nor the C string below derives from std::exception, so a catch for that
    // type alone would let them out of the post.
    throw 42;
  });
  Ext::RegisterListener<EventID::Win>(*me, [&] {
    calls.push_back(3);
    throw "a C string";
  });
  Ext::RegisterListener<EventID::Win>(*me, [&] { calls.push_back(4); });
  LogCapture log;
  EXPECT_NO_THROW(Ext::PostEvent<EventID::Win>(*me));
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 3, 4}));
  // Two failing handlers with two lines each.
  EXPECT_EQ(log.Count(), 4);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Remove listener at Win that cause the exception"));
  calls.clear();
  Ext::PostEvent<EventID::Win>(*me);
  EXPECT_EQ(calls, (std::vector<int>{1, 4}));
}

TEST_F(BusTest, TheOnlyFailingHandlerRemovesTheEntry) {
  Ext::RegisterListener<EventID::Lose>(*me, [] { throw std::runtime_error("nope"); });
  Ext::RegisterListener<EventID::Win>(*me, [] {});
  EXPECT_EQ(EventDispatcher::Instance()->ListenerCount(), 2);
  LogCapture log;
  Ext::PostEvent<EventID::Lose>(*me);
  // Lose had a single listener and loses it; the one for Win is untouched, so the count goes from
  // 2 to 1.
  EXPECT_EQ(EventDispatcher::Instance()->ListenerCount(), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "nope"));
}

TEST_F(BusTest, AHandlerAddedDuringAPostWaitsForTheNextPost) {
  int late = 0;
  Ext::RegisterListener<EventID::NextState>(*me,
                                            [&] { Ext::RegisterListener<EventID::NextState>(*me, [&] { ++late; }); });
  Ext::PostEvent<EventID::NextState>(*me, 2);
  EXPECT_EQ(late, 0);
  // Runs the listener added by the first post and adds another, which waits in its turn: late is
  // 1, not 2.
  Ext::PostEvent<EventID::NextState>(*me, 3);
  EXPECT_EQ(late, 1);
}

TEST_F(BusTest, PostsNestAndHandlersOfDestroyedComponentsAreSkipped) {
  std::vector<std::string> order;
  Listener* doomed = app.CreateObject("enemy")->AddComponent<Listener>();
  Ext::RegisterListener<EventID::PlayerDie>(*doomed, [&] { order.push_back("dead enemy"); });
  Ext::RegisterListener<EventID::PlayerDie>(*me, [&] {
    order.push_back("outer");
    Ext::PostEvent<EventID::Lose>(*me);
    order.push_back("outer end");
  });
  Ext::RegisterListener<EventID::Lose>(*me, [&] { order.push_back("inner"); });
  app.Destroy(&doomed->gameObject());
  // Lets the destruction take effect, so that the post meets a listener whose component is gone.
  app.RunFrame(1.0f / 60);
  Ext::PostEvent<EventID::PlayerDie>(*me);
  // The post for Lose runs to its end inside the outer handler; were it queued, "inner" would come
  // after "outer end".
  EXPECT_EQ(order, (std::vector<std::string>{"outer", "inner", "outer end"}));
}

TEST_F(BusTest, RemovingListenersByIdAndByEvent) {
  int a = 0, b = 0;
  auto id = Ext::RegisterListener<EventID::Win>(*me, [&] { ++a; });
  Ext::RegisterListener<EventID::Win>(*me, [&] { ++b; });
  // The id takes out this one handler and leaves the other on the same event; _RemoveEvent below
  // drops all that the event has left.
  Ext::RemoveEvent(*me, EventID::Win, id);
  Ext::PostEvent<EventID::Win>(*me);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  Ext::_RemoveEvent(*me, EventID::Win);
  EXPECT_EQ(EventDispatcher::Instance()->ListenerCount(), 0);
}

// Handler 1 of four removes one listener mid-post: the others each run once, the removed one
// only if it had already run, and the next post runs what is left.
TEST_F(BusTest, AListenerRemovedDuringAPostIsSkippedAndNoOtherRunsTwice) {
  struct Case {
    int removed;
    std::vector<int> during, after;
  };
  const Case cases[] = {{0, {0, 1, 2, 3}, {1, 2, 3}},  // an earlier one
                        {1, {0, 1, 2, 3}, {0, 2, 3}},  // the running one itself
                        {2, {0, 1, 3}, {0, 1, 3}},     // the next one
                        {3, {0, 1, 2}, {0, 1, 2}}};    // the last one
  for (const Case& c : cases) {
    // Clears the previous case's handlers, which hold references to that round's calls and ids,
    // both gone by now.
    Ext::_RemoveEvent(*me, EventID::Win);
    std::vector<int> calls;
    std::vector<inkblade::ListenerId> ids;
    for (int i = 0; i < 4; ++i)
      ids.push_back(Ext::RegisterListener<EventID::Win>(*me, [&, i] {
        calls.push_back(i);
        // ids is captured by reference because it is still being filled when the handlers are
        // registered; it is complete once the post runs. In the second post handler 1, if still
        // there, asks again for a listener already removed, which must change nothing.
        if (i == 1) Ext::RemoveEvent(*me, EventID::Win, ids[static_cast<size_t>(c.removed)]);
      }));
    Ext::PostEvent<EventID::Win>(*me);
    EXPECT_EQ(calls, c.during) << "removing " << c.removed;
    calls.clear();
    Ext::PostEvent<EventID::Win>(*me);
    EXPECT_EQ(calls, c.after) << "removing " << c.removed;
  }
}

// C, run by a post nested inside B, removes A: the outer post must still reach C.
TEST_F(BusTest, ARemovalInsideANestedPostOfTheSameEventKeepsTheOuterPostInStep) {
  std::vector<std::string> calls;
  bool nested = false;
  auto a = Ext::RegisterListener<EventID::Win>(*me, [&] { calls.push_back("A"); });
  Ext::RegisterListener<EventID::Win>(*me, [&] {
    calls.push_back("B");
    // Limits the nesting to one level; otherwise B would post itself without end.
    if (nested) return;
    nested = true;
    Ext::PostEvent<EventID::Win>(*me);
  });
  Ext::RegisterListener<EventID::Win>(*me, [&] {
    calls.push_back("C");
    Ext::RemoveEvent(*me, EventID::Win, a);
  });
  Ext::PostEvent<EventID::Win>(*me);
  // The outer post runs A and B, and B's nested post runs A, B and C, where C removes A. The list
  // is now one shorter, but the outer post still goes on to C, not past it. C's second removal of
  // A finds nothing to do.
  EXPECT_EQ(calls, (std::vector<std::string>{"A", "B", "A", "B", "C", "C"}));
}

TEST_F(BusTest, AnEventClearedMidPostEndsThatPostAndItsNewListenersWaitForTheNext) {
  std::vector<std::string> calls;
  Ext::RegisterListener<EventID::Win>(*me, [&] {
    calls.push_back("old 0");
    // Removes the handler that is running, which then goes on to use its captures, so the bus has
    // to keep it alive until it returns.
    Ext::_RemoveEvent(*me, EventID::Win);
    // Three new listeners against two old ones: a post that went on by position alone would move
    // from place 0 to "new 1" and "new 2".
    for (const char* name : {"new 0", "new 1", "new 2"})
      Ext::RegisterListener<EventID::Win>(*me, [&calls, name] { calls.push_back(name); });
  });
  Ext::RegisterListener<EventID::Win>(*me, [&] { calls.push_back("old 1"); });
  Ext::PostEvent<EventID::Win>(*me);
  EXPECT_EQ(calls, (std::vector<std::string>{"old 0"}));
  calls.clear();
  Ext::PostEvent<EventID::Win>(*me);
  EXPECT_EQ(calls, (std::vector<std::string>{"new 0", "new 1", "new 2"}));
}

TEST(BusScenes, ASceneLoadDropsEveryRegistration) {
  App app;
  app.RegisterScene("GameScene", [](App& a) { a.CreateObject("hud")->AddComponent<Listener>(); });
  app.LoadSceneNow("GameScene");
  int calls = 0;
  auto* hud = app.FindObjectOfType<Listener>();
  Ext::RegisterListener<EventID::Win>(*hud, [&] { ++calls; });
  EventDispatcher* first = EventDispatcher::Instance();
  app.ReloadActiveScene();
  app.RunFrame(1.0f / 60);
  // Looked up again, since the reload built a new hud and the old pointer belongs to the scene
  // that was dropped.
  auto* fresh = app.FindObjectOfType<Listener>();
  Ext::PostEvent<EventID::Win>(*fresh);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(EventDispatcher::Instance()->ListenerCount(), 0);
  (void)first;
}

}  // namespace
