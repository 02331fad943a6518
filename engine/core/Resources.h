#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

// An object template: fills a freshly made root object (components, fields, children).
// Instantiation runs it inside a construction scope, so creation hooks run only once the whole
// copy is built.
struct Template {
  std::string path;
  std::function<void(GameObject&)> build;
};
using TemplatePtr = std::shared_ptr<const Template>;

// Templates by resource path: registered builders, plus prefix loaders that make templates on
// demand from data files (a loader returns none when its file does not exist).
class Resources {
 public:
  using Loader = std::function<TemplatePtr(std::string_view rest)>;

  void Register(std::string path, std::function<void(GameObject&)> build);
  void RegisterLoader(std::string prefix, Loader loader);
  TemplatePtr Load(std::string_view path);  // none when nothing serves the path
  void ClearCache() { cache_.clear(); }

 private:
  std::map<std::string, TemplatePtr, std::less<>> templates_;
  std::map<std::string, Loader, std::less<>> loaders_;
  std::map<std::string, TemplatePtr, std::less<>> cache_;
};

}  // namespace engine
