#pragma once
// A template builds an object tree; Instantiate builds a copy and runs its lifecycle calls once it is whole.

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/engine/Math.h"

namespace engine {

class GameObject;
class Transform;

class Template {
 public:
  using Builder = std::function<GameObject*(Transform* parent)>;

  Template() = default;
  Template(std::string name, Builder builder) : name_(std::move(name)), builder_(std::move(builder)) {}

  const std::string& name() const { return name_; }
  explicit operator bool() const { return static_cast<bool>(builder_); }
  GameObject* Build(Transform* parent) const { return builder_ ? builder_(parent) : nullptr; }

  // Templates by name, for scene code and object trees that refer to them.
  static void Register(Template tmpl);
  static const Template* Find(const std::string& name);

 private:
  std::string name_;
  Builder builder_;
};

GameObject* Instantiate(const Template& tmpl, Transform* parent = nullptr);
// Places the copy at a world position and rotation (under the parent when there is one).
GameObject* Instantiate(const Template& tmpl, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

}  // namespace engine
