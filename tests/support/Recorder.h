/*
 * Turns each lifecycle hook into one "tag:event" line in a log the test owns. Recorders that share
 * a log but have different tags show the order of hooks across objects and components.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace inkblade::test {

// A component that writes every lifecycle hook it receives into a shared log.
class Recorder : public engine::Component {
 public:
  // Borrowed, so it must outlive this component. Hooks that arrive while it is null leave no
  // entry.
  std::vector<std::string>* log = nullptr;
  std::string tag = "r";

  void Note(const char* what) {
    if (log) log->push_back(tag + ":" + what);
  }
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnDisable() override { Note("disable"); }
  void OnStart() override { Note("start"); }
  void OnPhysicsStep() override { Note("physics"); }
  void OnUpdate() override { Note("update"); }
  void OnLateUpdate() override { Note("late"); }
  void OnDestroy() override { Note("destroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "pause" : "resume"); }
};

}  // namespace inkblade::test
