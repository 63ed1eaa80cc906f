#pragma once
// The sections of a run's report, each under its own key. Whoever knows a part of the run registers its
// section when it starts (the engine's settings, cloud and services theirs, the scene wiring the game's); the
// program only collects them. A key registered again replaces the section before it.

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class ReportSections {
 public:
  using Section = std::function<nlohmann::json()>;

  static void Add(const std::string& key, Section section);
  static void Remove(const std::string& key);
  static void Clear();
  // Writes every section under its key, replacing what the report held there.
  static void CollectInto(nlohmann::json& report);
};

}  // namespace engine
