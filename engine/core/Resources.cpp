/*
 * Resolves a path to a template, trying registered ones first, then the cache, then the loaders.
 */
#include "engine/core/Resources.h"

namespace engine {

void Resources::Register(std::string path, std::function<void(GameObject&)> build) {
  auto t = std::make_shared<Template>(Template{path, std::move(build)});
  templates_[std::move(path)] = std::move(t);
}

void Resources::RegisterLoader(std::string prefix, Loader loader) { loaders_[std::move(prefix)] = std::move(loader); }

TemplatePtr Resources::Load(std::string_view path) {
  if (auto it = templates_.find(path); it != templates_.end()) return it->second;
  if (auto it = cache_.find(path); it != cache_.end()) return it->second;
  for (auto& [prefix, loader] : loaders_) {
    if (path.substr(0, prefix.size()) != prefix) continue;
    TemplatePtr t = loader(path.substr(prefix.size()));
    if (t) cache_.emplace(std::string(path), t);
    // The first matching prefix in key order decides, even with no template: "a/" is tried before
    // "a/b/". A null is not cached, so the next Load asks again.
    return t;
  }
  return nullptr;
}

}  // namespace engine
