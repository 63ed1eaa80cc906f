#pragma once
// Pairs of colliders by key, in key order, in one vector that keeps its room from step to step: a step that
// finds the same pairs as the last one allocates nothing.

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

namespace engine::physics {

template <class Value>
class PairTable {
 public:
  using Key = std::pair<std::uint64_t, std::uint64_t>;
  using Entry = std::pair<Key, Value>;

  // The entry of the key, added with a default value when missing; whether it was added.
  std::pair<Entry*, bool> try_emplace(const Key& key) {
    auto it = LowerBound(key);
    if (it != entries_.end() && it->first == key) return {&*it, false};
    it = entries_.emplace(it, key, Value{});
    return {&*it, true};
  }
  // Adds the value under the key unless the key is there.
  void emplace(const Key& key, const Value& value) {
    if (auto [entry, added] = try_emplace(key); added) entry->second = value;
  }
  bool contains(const Key& key) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                               [](const Entry& entry, const Key& wanted) { return entry.first < wanted; });
    return it != entries_.end() && it->first == key;
  }
  // Adds entries given in key order whose keys are not in the table yet, in one pass over both.
  void insert_sorted(const std::vector<Entry>& sorted) {
    if (sorted.empty()) return;
    merged_.clear();
    merged_.reserve(entries_.size() + sorted.size());
    std::merge(entries_.begin(), entries_.end(), sorted.begin(), sorted.end(), std::back_inserter(merged_),
               [](const Entry& a, const Entry& b) { return a.first < b.first; });
    entries_.swap(merged_);
    merged_.clear();
  }
  template <class Predicate>
  void erase_if(Predicate predicate) {
    std::erase_if(entries_, predicate);
  }
  void clear() { entries_.clear(); }
  void swap(PairTable& other) noexcept { entries_.swap(other.entries_); }

  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  typename std::vector<Entry>::iterator LowerBound(const Key& key) {
    return std::lower_bound(entries_.begin(), entries_.end(), key,
                            [](const Entry& entry, const Key& wanted) { return entry.first < wanted; });
  }

  std::vector<Entry> entries_;
  std::vector<Entry> merged_;  // room for insert_sorted, kept between calls
};

}  // namespace engine::physics
