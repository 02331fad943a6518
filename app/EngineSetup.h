#pragma once

namespace engine {
class App;
class RenderSystem;
}  // namespace engine

namespace app {

struct RunOptions;

// Plugs the engine's subsystems into the App in frame order and wires them together.
// Returns the render system, which the frame loop paces by and screenshots come from.
engine::RenderSystem& SetUpEngine(engine::App& app, const RunOptions& options);

}  // namespace app
