#pragma once
#include <string>

namespace engine {
class App;
}

namespace inkblade {

inline const std::string kHeroTemplatePath = "Player/Hero";
inline const std::string kHeroBoltTemplatePath = "Player/ArrowPlayer";

// Registers the hero ("Player/Hero") and its crossbow bolt with the App's templates.
void RegisterPlayerTemplates(engine::App& app);

}  // namespace inkblade
