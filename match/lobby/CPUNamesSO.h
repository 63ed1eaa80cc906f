#pragma once
// The opponents' names: two lists of one name per entry. The asset names the two built-in text resources they
// are read from ("maleNames": "CpuNames/MaleNames", "femaleNames": "CpuNames/FemaleNames"), one name per line,
// surrounding spaces trimmed and empty lines dropped. Only the male names are drawn.

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/objects/DataAsset.h"

class CPUNamesSO : public engine::DataAsset {
 public:
  std::vector<std::string> maleNames;
  std::vector<std::string> femaleNames;

  // A resource that cannot be read leaves its list empty, with an error line.
  void Load(const nlohmann::json& data) override;
  // A male name with equal chance (the process-wide random source); "" with an error line when there is none.
  std::string GetRandomMaleName() const;

  // The names of a text of one name per line.
  static std::vector<std::string> NamesFromText(std::string_view text);
};
