#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: owns its objects. The App keeps the active scene and a persistent one for
// objects that survive scene loads.
class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  std::vector<GameObject*> RootObjects() const;

 private:
  friend class App;
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace engine
