#pragma once
// Remote values as the game sees them once they are active: a test sets `values` and points the game's remote
// configuration at this object.

#include <map>
#include <string>
#include <vector>

#include "platform/cloud/config/RemoteConfig.h"

namespace rackshot::testing {

class ScriptedRemoteConfig : public engine::cloud::RemoteConfig {
 public:
  std::map<std::string, engine::cloud::ConfigValue> values;

  void SetDefaults(std::map<std::string, engine::cloud::RemoteDefault>, TaskCallback) override {}
  void Fetch(double, TaskCallback) override {}
  void Activate(ActivateCallback) override {}
  engine::cloud::ConfigValue GetValue(const std::string& key) const override {
    const auto found = values.find(key);
    return found == values.end() ? engine::cloud::ConfigValue() : found->second;
  }
  std::vector<std::string> Keys() const override { return {}; }
  engine::cloud::ConfigInfo info() const override { return {}; }
};

}  // namespace rackshot::testing
