#pragma once
// Tuning values of the free chests and the box slots.
//
// Authored data (content/assets/<name>.json), every field optional:
//   {"maxTimeRewards": 2, "timeRewardDurationInSeconds": 14400, "lootBoxSpeedUpTimeInSeconds": 1800,
//    "maxNumberOfActiveLootBoxes": 1, "maxLootBoxAmountToQueue": 3}

#include "platform/engine/objects/DataAsset.h"

class DefaultValues : public engine::DataAsset {
 public:
  int maxTimeRewards = 0;               // how many free chests the home row holds
  int timeRewardDurationInSeconds = 0;  // refill countdown of a free chest
  int lootBoxSpeedUpTimeInSeconds = 0;  // taken off a box's unlock by a video
  int maxNumberOfActiveLootBoxes = 0;   // boxes that may unlock at the same time
  int maxLootBoxAmountToQueue = 0;      // boxes that may wait in the unlock queue

  void Load(const nlohmann::json& data) override;
};
