/*
 * Decides chance-band shots by drawing without replacement from one list per band, each filled on
 * construction.
 */
#include "match/launch/HitMissArrays.h"

#include <string>

#include "platform/engine/runtime/Debug.h"
#include "platform/engine/Random.h"

HitMissArrays::HitMissArrays() {
  for (int i = 0; i < kBands; ++i) ReInitializeArray(i + 1, allArrays[static_cast<std::size_t>(i)]);
}

bool HitMissArrays::IsHit(int percentIndex) {
  engine::Debug::Log("PERCENT INDEX: {}, all arrays length: {}", percentIndex, allArrays.size());
  std::vector<int>& bag = allArrays.at(static_cast<std::size_t>(percentIndex));
  const int position = engine::Random::Range(0, static_cast<int>(bag.size()));
  const bool hit = bag[static_cast<std::size_t>(position)] == 1;
  bag.erase(bag.begin() + position);
  // Refilling as soon as the last entry goes keeps the list non-empty between calls, so the next
  // draw has an entry to pick.
  if (bag.empty()) ReInitializeArray(percentIndex + 1, bag);
  return hit;
}

void HitMissArrays::ReInitializeArray(int numberOfHits, std::vector<int>& list) {
  for (int i = 0; i < kBagSize; ++i) list.push_back(i < numberOfHits ? 1 : 0);
}
