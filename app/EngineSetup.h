#pragma once
#include <optional>
#include <string>

namespace engine {
class App;
class RenderSystem;
}  // namespace engine

namespace app {

struct RunOptions;

// Plugs the engine's subsystems into the App in frame order and wires them together.
// Returns the render system, which the frame loop paces by and screenshots come from.
engine::RenderSystem& SetUpEngine(engine::App& app, const RunOptions& options);

// Starts the simulated vendor SDKs (adverts, analytics) with their settings file and the
// command line's overrides. A damaged settings file given on the command line is an error
// (returned); the shipped one, if damaged, is logged and replaced by the built-in settings.
std::optional<std::string> SetUpVendorSdks(engine::App& app, const RunOptions& options);

}  // namespace app
