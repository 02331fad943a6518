#pragma once

namespace engine {
class App;
}

namespace inkblade {

// Brings the advert facade (made once, kept across scene loads) and the analytics facade (a
// copy per scene, of which only the first stays) into the scene being built, and hands the
// game manager its app-open calls.
void AddAdServices(engine::App& app);

}  // namespace inkblade
