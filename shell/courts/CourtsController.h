#pragma once
// The courts menu's controller. What the rest of the game reads of it lives here: how many courts there are,
// the highest court unlocked so far, and the merge of a stored per-court list into the current one.

#include <cstddef>
#include <vector>

#include "platform/engine/objects/Behaviour.h"

class CourtsController : public engine::Behaviour {
 public:
  // The built-in court list (a text resource).
  static constexpr const char* kCourtsDataPath = "Courts/CourtsData_Default";
  // The remote value that sets courtsCount.
  static constexpr const char* kNumberOfVisibleCourtsKey = "NumberOfVisibleCourts";

  // The number of courts shown (6 until the remote value says otherwise); lasts for the process.
  static int courtsCount;
  // The ID (1-based) of the highest unlocked court; lasts for the process.
  static int highestUnlockedCourtID;

  static int GetHighestUnlockedCourtID() { return highestUnlockedCourtID; }

  // Merges a loaded list into the current one. A shorter loaded list fills the current list from the front and
  // the rest of it takes the default value (courts added since the save); otherwise the loaded list replaces
  // the current one whole, even when it is longer.
  template <class T>
  static void InitializeFromLoadedArray(std::vector<T>& current, const std::vector<T>& loaded, const T& defaultValue) {
    if (loaded.size() < current.size()) {
      for (std::size_t i = 0; i < current.size(); ++i) current[i] = i < loaded.size() ? loaded[i] : defaultValue;
    } else {
      current = loaded;
    }
  }

  static void ResetStatics();  // process start state (registered with engine::ProcessState)
};
