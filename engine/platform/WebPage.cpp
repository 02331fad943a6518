/*
 * Forwards storage, frame and stop events to the surrounding page through small JavaScript
 * functions in an Emscripten build. Elsewhere the same functions are empty, so callers need no
 * conditional code.
 */
#include "engine/platform/WebPage.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

// The page's hooks are looked up on each call: a page without them (a bare test harness) is
// not an error.
EM_JS(void, inkblade_page_persist, (), {
  if (Module.inkbladePage) Module.inkbladePage.persist();
});
EM_JS(void, inkblade_page_frame, (double frames, double workMs, const char* scene), {
  if (Module.inkbladePage) Module.inkbladePage.frame(frames, workMs, scene ? UTF8ToString(scene) : null);
});
EM_JS(void, inkblade_page_stop, (int code, const char* reason), {
  if (Module.inkbladePage) Module.inkbladePage.stop(code, UTF8ToString(reason));
});
#endif

namespace engine {

#if defined(__EMSCRIPTEN__)
bool InBrowser() { return true; }
void PersistDataFolder() { inkblade_page_persist(); }
void ReportFrameToPage(long frames, double workMs, const std::string& scene, bool sceneChanged) {
  // A null scene tells the page that the name is unchanged and saves converting a string on every
  // frame. The pointer from c_str() is needed only during the call, because UTF8ToString makes a
  // JavaScript string of it.
  inkblade_page_frame(static_cast<double>(frames), workMs, sceneChanged ? scene.c_str() : nullptr);
}
void ReportStopToPage(int exitCode, const std::string& reason) { inkblade_page_stop(exitCode, reason.c_str()); }
#else
bool InBrowser() { return false; }
void PersistDataFolder() {}
void ReportFrameToPage(long, double, const std::string&, bool) {}
void ReportStopToPage(int, const std::string&) {}
#endif

}  // namespace engine
