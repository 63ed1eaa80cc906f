#pragma once
// Where the rating prompt keeps its counters.

#include <string>

namespace QuorvaneGames::Rate {

class IRatePrefs {
 public:
  virtual ~IRatePrefs() = default;
  virtual int GetInt(const std::string& key, int defaultValue) = 0;
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual std::string GetString(const std::string& key, const std::string& defaultValue) = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual void Save() = 0;
};

}  // namespace QuorvaneGames::Rate
