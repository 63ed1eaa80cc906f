/*
 * Loads the tuning values by handing AssetFields each JSON key with the member of the same name,
 * along with the asset's own name.
 */
#include "foundation/core/DefaultValues.h"

#include "foundation/values/AssetFields.h"

void DefaultValues::Load(const nlohmann::json& data) {
  const AssetFields fields(data, name());
  fields.Read("maxTimeRewards", maxTimeRewards);
  fields.Read("timeRewardDurationInSeconds", timeRewardDurationInSeconds);
  fields.Read("lootBoxSpeedUpTimeInSeconds", lootBoxSpeedUpTimeInSeconds);
  fields.Read("maxNumberOfActiveLootBoxes", maxNumberOfActiveLootBoxes);
  fields.Read("maxLootBoxAmountToQueue", maxLootBoxAmountToQueue);
}
