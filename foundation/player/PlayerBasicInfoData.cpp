/*
 * Writes the player's basic values to the record store as one JSON object and reads them back
 * field by field. The avatar takes another path: it comes from the local settings on loading and
 * is not written here.
 */
#include "foundation/player/PlayerBasicInfoData.h"

#include "foundation/player/PlayerRecordStore.h"
#include "foundation/values/AssetFields.h"
#include "platform/settings/LocalSettings.h"

PlayerBasicInfoData::PlayerBasicInfoData(int playerID, std::string playerName, int preferredHand,
                                         int moneyballsPosition, int playerNumber, std::string teamName,
                                         float accuracyBoost, float speedBoost)
    : playerID(playerID),
      playerName(std::move(playerName)),
      preferredHand(preferredHand),
      moneyballsPosition(moneyballsPosition),
      playerNumber(playerNumber),
      teamName(std::move(teamName)),
      accuracyBoost(accuracyBoost),
      speedBoost(speedBoost) {}

// Player 7 gives "Guest7_basicInfo". Changing the pattern would leave records already stored under
// the old key unread.
std::string PlayerBasicInfoData::Key(int playerId) { return "Guest" + std::to_string(playerId) + "_basicInfo"; }

// Stores under the object's own playerID, while Deserialize takes the id from its caller. The
// field names here have to match those read there.
void PlayerBasicInfoData::Serialize() const {
  const nlohmann::json data{{"playerID", playerID},         {"playerName", playerName},
                            {"preferredHand", preferredHand}, {"moneyballsPosition", moneyballsPosition},
                            {"playerNumber", playerNumber},   {"teamName", teamName},
                            {"accuracyBoost", accuracyBoost}, {"speedBoost", speedBoost}};
  PlayerRecordStore::Write(Key(playerID), data, true);
}

void PlayerBasicInfoData::Deserialize(int playerId) {
  // Comes before the record and does not depend on it; without a stored picture the current avatar
  // stays.
  if (engine::LocalSettings::HasKey(kAvatarKey)) avatar = engine::LocalSettings::GetString(kAvatarKey);
  const std::string key = Key(playerId);
  const nlohmann::json data = PlayerRecordStore::Read(key);
  const AssetFields fields(data, key);
  // The id inside the record replaces the current one, and so decides the key of the next
  // Serialize.
  fields.Read("playerID", playerID);
  fields.Read("playerName", playerName);
  fields.Read("preferredHand", preferredHand);
  fields.Read("moneyballsPosition", moneyballsPosition);
  fields.Read("playerNumber", playerNumber);
  fields.Read("teamName", teamName);
  fields.Read("accuracyBoost", accuracyBoost);
  fields.Read("speedBoost", speedBoost);
}
