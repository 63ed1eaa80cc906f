#pragma once
// Typed reads of one section of the program's settings ("net", "packages", "time" ...). A value of the wrong
// type or out of its range is never taken silently: it gets an error line naming the key, the value and what
// is used instead.

#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class ConfigSection {
 public:
  // `name` is the section's path in the settings ("net"); a section that is not an object counts as empty.
  ConfigSection(const nlohmann::json& section, std::string name);

  // Missing keys answer the fallback without a word.
  double Number(const char* key, double fallback, double low, double high) const;
  int Int(const char* key, int fallback, int low, int high) const;
  std::string Text(const char* key, const std::string& fallback) const;

 private:
  const nlohmann::json* Find(const char* key) const;
  void Refuse(const char* key, const nlohmann::json& value, const std::string& wanted, const std::string& used) const;

  nlohmann::json section_;
  std::string name_;
};

}  // namespace engine
