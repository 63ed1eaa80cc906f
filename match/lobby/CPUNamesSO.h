#pragma once
// The opponents' names: two lists of one name per entry, read from the text files
// content/resources/CpuNames/MaleNames.txt and FemaleNames.txt (one name per line, empty lines dropped). Only
// the male names are drawn.

#include <string>
#include <vector>

#include "platform/engine/objects/DataAsset.h"

class CPUNamesSO : public engine::DataAsset {
 public:
  std::vector<std::string> maleNames;
  std::vector<std::string> femaleNames;

  void Load(const nlohmann::json& data) override;
  // A male name with equal chance (the process-wide random source); "" with an error line when there is none.
  std::string GetRandomMaleName() const;
};
