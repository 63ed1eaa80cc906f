#pragma once
// Pairs of colliders by key, in key order, in one vector that keeps its room from step to step: a step that
// finds the same pairs as the last one allocates nothing.

#include <algorithm>
#include <cstddef>
#include <cstdint>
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
  // Takes the table from the last step's pairs to this step's, given the pairs `found` in this step (left
  // empty): a pair found again takes the found value, one not found stays while `keep(value)` holds and leaves
  // otherwise, and the new ones come in. `seen(now, before)` is called for every pair of either step in key
  // order, before anything moves (`now` null for a pair that leaves, `before` null for a new one; a pair that
  // stays has both). Pairs that stay are not copied, and nothing is allocated once the room is there.
  template <class Keep, class Seen>
  void Advance(PairTable& found, Keep keep, Seen seen) {
    std::vector<Entry>& step = found.entries_;
    fates_.clear();
    added_.clear();
    std::size_t i = 0, j = 0;
    while (i < entries_.size() || j < step.size()) {
      if (j == step.size() || (i < entries_.size() && entries_[i].first < step[j].first)) {
        const bool kept = keep(entries_[i].second);
        seen(kept ? &entries_[i].second : nullptr, &entries_[i].second);
        fates_.push_back(kept ? kKept : kDropped);
        ++i;
      } else if (i == entries_.size() || step[j].first < entries_[i].first) {
        seen(&step[j].second, nullptr);
        added_.push_back(j);
        ++j;
      } else {
        seen(&step[j].second, &entries_[i].second);
        fates_.push_back(static_cast<std::ptrdiff_t>(j));
        ++i;
        ++j;
      }
    }
    std::size_t kept = 0;
    for (i = 0; i < entries_.size(); ++i) {
      const std::ptrdiff_t fate = fates_[i];
      if (fate == kDropped) continue;
      if (fate >= 0) entries_[i].second = std::move(step[static_cast<std::size_t>(fate)].second);
      if (kept != i) entries_[kept] = std::move(entries_[i]);
      ++kept;
    }
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(kept), entries_.end());
    if (!added_.empty()) {
      // The new pairs go in from the back, each kept pair moving once at most.
      entries_.resize(kept + added_.size());
      std::size_t from = kept, to = entries_.size(), next = added_.size();
      while (next > 0) {
        Entry& incoming = step[added_[next - 1]];
        if (from > 0 && incoming.first < entries_[from - 1].first) {
          entries_[--to] = std::move(entries_[--from]);
        } else {
          entries_[--to] = std::move(incoming);
          --next;
        }
      }
    }
    step.clear();
  }
  template <class Predicate>
  void erase_if(Predicate predicate) {
    std::erase_if(entries_, predicate);
  }
  void clear() { entries_.clear(); }

  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  typename std::vector<Entry>::iterator LowerBound(const Key& key) {
    return std::lower_bound(entries_.begin(), entries_.end(), key,
                            [](const Entry& entry, const Key& wanted) { return entry.first < wanted; });
  }

  std::vector<Entry> entries_;
  static constexpr std::ptrdiff_t kKept = -1, kDropped = -2;

  // Room for Advance, kept between calls: what becomes of each entry (kept, dropped, or the index of the found
  // pair that replaces it), and the found pairs that are new.
  std::vector<std::ptrdiff_t> fates_;
  std::vector<std::size_t> added_;
};

}  // namespace engine::physics
