#pragma once
// Authored data objects (value assets, tables, configurations). Each is loaded once from
// content/assets/<name>.json and lives for the whole process, so a value set in one scene is seen in the next.

#include <nlohmann/json.hpp>

#include "platform/engine/objects/Object.h"

namespace engine {

class DataAsset : public Object {
 public:
  // Reads the authored fields; called once, right after the asset is created.
  virtual void Load(const nlohmann::json& /*data*/) {}
};

}  // namespace engine
