#pragma once
// The parameter map of an analytics event. It keeps its entries in the order they were first put in, since
// the events go out with their parameters in that order; setting a key again changes its value in place.
// Two maps are equal when they hold the same values under the same keys, in any order.
//
//   AnalyticsParameters parameters{{"virtual_currency_name", std::string("coins")}, {"value", 100}};
//   parameters["mechanism"] = std::string("win");  // sent third

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <utility>
#include <variant>
#include <vector>

// One value of an analytics parameter map.
using AnalyticsValue = std::variant<std::monostate, int, float, std::string, bool>;

class AnalyticsParameters {
 public:
  using Entry = std::pair<std::string, AnalyticsValue>;

  AnalyticsParameters() = default;
  AnalyticsParameters(std::initializer_list<Entry> entries) {
    for (const Entry& entry : entries) (*this)[entry.first] = entry.second;
  }

  // The value under the key; a new key is added at the end with no value.
  AnalyticsValue& operator[](const std::string& key) {
    if (auto found = find(key); found != entries_.end()) return found->second;
    return entries_.emplace_back(key, AnalyticsValue{}).second;
  }

  std::vector<Entry>::iterator find(const std::string& key) {
    return std::find_if(entries_.begin(), entries_.end(), [&key](const Entry& entry) { return entry.first == key; });
  }
  std::vector<Entry>::const_iterator find(const std::string& key) const {
    return std::find_if(entries_.begin(), entries_.end(), [&key](const Entry& entry) { return entry.first == key; });
  }
  std::size_t count(const std::string& key) const { return find(key) == entries_.end() ? 0 : 1; }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

  std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
  std::vector<Entry>::const_iterator end() const { return entries_.end(); }

  friend bool operator==(const AnalyticsParameters& a, const AnalyticsParameters& b) {
    if (a.size() != b.size()) return false;
    return std::all_of(a.begin(), a.end(), [&b](const Entry& entry) {
      auto other = b.find(entry.first);
      return other != b.end() && other->second == entry.second;
    });
  }

 private:
  std::vector<Entry> entries_;
};
