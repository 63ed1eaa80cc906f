#pragma once
// Shuffle bags for the chance bands of the player's shots. Bag i stands for the band of (i + 1) x 10 percent
// and holds ten entries, i + 1 of them hits. A draw takes a random entry out; an emptied bag is refilled with
// the same share. So every run of ten shots in one band scores exactly band / 10 of them, in random order.

#include <array>
#include <vector>

class HitMissArrays {
 public:
  static constexpr int kBands = 9;
  static constexpr int kBagSize = 10;

  std::array<std::vector<int>, kBands> allArrays;

  HitMissArrays();

  // Draws from the bag of the band (0 for 10 percent ... 8 for 90 percent); true for a hit.
  bool IsHit(int percentIndex);

  // Appends ten entries to the list, the first numberOfHits of them hits.
  static void ReInitializeArray(int numberOfHits, std::vector<int>& list);
};
