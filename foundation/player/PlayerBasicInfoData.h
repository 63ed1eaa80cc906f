#pragma once
// Who the player is: id, name, hand, money-ball position, shirt number, team and boosts. Stored as JSON of
// the eight values under "Guest" + id + "_basicInfo" in the document "player", uploaded. The avatar is not
// part of it: loading takes the picture stored as text under the local key "UserAvatar" when there is one.

#include <string>

class PlayerBasicInfoData {
 public:
  static constexpr const char* kAvatarKey = "UserAvatar";

  int playerID = 0;
  std::string playerName = "Player";
  int preferredHand = 0;
  int moneyballsPosition = 5;
  int playerNumber = 1;
  std::string teamName = "Team Name";
  float accuracyBoost = 0.f;
  float speedBoost = 0.f;
  std::string avatar;  // the picture as stored text; empty when none

  PlayerBasicInfoData() = default;
  PlayerBasicInfoData(int playerID, std::string playerName, int preferredHand, int moneyballsPosition, int playerNumber,
                      std::string teamName, float accuracyBoost, float speedBoost);

  static std::string Key(int playerId);
  void Serialize() const;
  // Reads the key back; a missing or unreadable text keeps the current values (unreadable: an error line).
  void Deserialize(int playerId);
};
