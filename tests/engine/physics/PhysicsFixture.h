/*
 * Gives physics tests an app with a physics subsystem, short helpers to build objects, and a
 * component that turns contact callbacks into lines of text. A test makes objects, adds shapes,
 * bodies and logs, runs Step, then reads the shared log or the counters. Lines pile up until the
 * test clears the log, so a check after a change needs a clear before it.
 */
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/FrameDriver.h"

namespace physics_test {

using namespace engine;

// Records every contact callback its object receives, in order, into a shared log.
struct ContactLog : Component {
  std::vector<std::string>* log = nullptr;
  int begins = 0, keeps = 0, ends = 0, collisionBegins = 0, collisionEnds = 0;
  // Copied at each collision begin; a collision end leaves it as it was.
  Collision2D lastCollision;
  std::function<void(Collider2D&)> onBegin, onKeep, onEnd;

  void Write(const char* what, const GameObject& other) {
    // The owner of the callback comes first, so one trigger pair can give both "A begin B" and "B
    // begin A". Without a log the counters still work.
    if (log) log->push_back(gameObject().name + " " + what + " " + other.name);
  }
  void OnTriggerBegin(Collider2D& o) override {
    ++begins;
    Write("begin", o.gameObject());
    // Runs after the count and the line are written, so the hook sees both. It is tested first
    // because calling an empty std::function throws.
    if (onBegin) onBegin(o);
  }
  void OnTriggerKeep(Collider2D& o) override {
    ++keeps;
    Write("keep", o.gameObject());
    if (onKeep) onKeep(o);
  }
  void OnTriggerEnd(Collider2D& o) override {
    ++ends;
    Write("end", o.gameObject());
    if (onEnd) onEnd(o);
  }
  void OnCollisionBegin(const Collision2D& c) override {
    ++collisionBegins;
    lastCollision = c;
    Write("hit", *c.gameObject);
  }
  void OnCollisionEnd(const Collision2D& c) override {
    ++collisionEnds;
    Write("unhit", *c.gameObject);
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  std::vector<std::string> log;  // before the App: tearing down the scene ends contacts
  App app;
  // Declared after the app because its initializer calls it.
  Physics2D& physics = app.AddSubsystem<Physics2D>();

  // The position is local to the parent if there is one, and in world space otherwise.
  GameObject* Make(const std::string& name, Vector2 pos, GameObject* parent = nullptr) {
    GameObject* o = app.CreateObject(name, parent ? &parent->transform() : nullptr);
    if (parent)
      o->transform().SetLocalPosition(pos);
    else
      o->transform().SetPosition(pos);
    return o;
  }
  static BoxCollider2D* Box(GameObject* o, Vector2 size, bool trigger = false, Vector2 offset = {}) {
    auto* b = o->AddComponent<BoxCollider2D>();
    b->size = size;
    b->isTrigger = trigger;
    b->offset = offset;
    return b;
  }
  static Rigidbody2D* Body(GameObject* o, RigidbodyType2D type = RigidbodyType2D::Dynamic) {
    auto* rb = o->AddComponent<Rigidbody2D>();
    rb->SetBodyType(type);
    return rb;
  }
  ContactLog* Log(GameObject* o) {
    auto* l = o->AddComponent<ContactLog>();
    // All logs made here share one vector, which keeps the order of calls across objects.
    l->log = &log;
    return l;
  }
  // The box is one unit high and centred at -0.5, so its top lies at y = 0.
  GameObject* Floor() {
    GameObject* f = Make("Floor", {0, -0.5f});
    f->tag = "Ground";
    Box(f, {40, 1});
    return f;
  }
  void Step(int frames = 1) { inkblade::test::FrameDriver{app, inkblade::test::kDt}.Frames(frames); }
  // Compares whole lines, so "A begin B" does not match "A begin B2".
  bool Logged(const std::string& line) const {
    for (auto& l : log)
      if (l == line) return true;
    return false;
  }
};

}  // namespace physics_test
