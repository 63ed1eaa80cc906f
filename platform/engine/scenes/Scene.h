#pragma once
// A loaded scene: its name and its root objects in order.

#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  std::vector<Transform*>& roots() { return roots_; }
  const std::vector<Transform*>& roots() const { return roots_; }
  std::vector<GameObject*> GetRootGameObjects() const;
  int rootCount() const { return static_cast<int>(roots_.size()); }

 private:
  std::string name_;
  std::vector<Transform*> roots_;
};

}  // namespace engine
