#pragma once

namespace engine {

class App;

// An engine service plugged into the frame order (physics, input, rendering, animation...).
// Hooks run in registration order within each phase.
class Subsystem {
 public:
  virtual ~Subsystem() = default;
  virtual void OnInput(App&) {}                // start of the frame
  virtual void OnPhysics(App&, float step) {}  // after the components' physics step
  virtual void OnAnimation(App&, float dt) {}  // after routines resume
  virtual void OnTweens(App&) {}
  virtual void OnCamera(App&) {}  // after late update
  virtual void OnRender(App&) {}
  virtual void OnEndOfFrame(App&) {}      // after destruction and scene loads
  virtual void OnSceneUnloading(App&) {}  // before the old scene's objects go
};

}  // namespace engine
