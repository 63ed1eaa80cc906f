#pragma once
// Object trees written as JSON: templates, objects inside downloaded packages and package scenes.
// The format is described in ObjectTree.md beside this file.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/scenes/SceneManager.h"
#include "platform/engine/objects/Template.h"

namespace engine {

class GameObject;
class Transform;

class ObjectTree {
 public:
  // Checks the shape of a tree; answers an error text for the first problem, or nothing when it is sound.
  static std::optional<std::string> Validate(const nlohmann::json& tree);

  // A template that builds the tree (Instantiate it like any other template). A tree that does not validate
  // gives an empty template and an error line.
  static Template ToTemplate(const nlohmann::json& tree);
  // A scene builder for {"name": ..., "objects": [tree, ...]}.
  static SceneManager::Builder ToSceneBuilder(const nlohmann::json& scene);

  // Builds the tree under the parent at once; lifecycle calls wait for the enclosing build.
  static GameObject* Build(const nlohmann::json& tree, Transform* parent);

  // Writes an object and its children back as a tree (components whose type has a writer).
  static nlohmann::json Write(const GameObject& object);
};

}  // namespace engine
