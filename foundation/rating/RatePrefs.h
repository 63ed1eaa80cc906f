#pragma once
// The rating prompt's counters in the progress store: read by key, written into the document "rate", saved by
// uploading that document and committing the local settings.

#include "foundation/rating/IRatePrefs.h"

namespace QuorvaneGames::Rate {

class RatePrefs : public IRatePrefs {
 public:
  int GetInt(const std::string& key, int defaultValue) override;
  void SetInt(const std::string& key, int value) override;
  std::string GetString(const std::string& key, const std::string& defaultValue) override;
  void SetString(const std::string& key, const std::string& value) override;
  void Save() override;
};

}  // namespace QuorvaneGames::Rate
