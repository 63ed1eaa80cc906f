#pragma once
// The player's booster balls, boosters and outfit, as JSON under "Guest" + id + "_items" in the document
// "player" (kept on the device, not uploaded). One entry per booster id.

#include <string>
#include <vector>

class PlayerItemsData {
 public:
  struct BoosterBall {
    int ID = 0;
    int status = 0;
    std::string ballParams;
  };
  struct Booster {
    int ID = 0;
    int amount = 0;
    bool timerActivated = false;
    bool timerInterruptable = false;
  };
  struct CustomizationSetUpData {
    std::string itemsSetUpData;
    std::string playerSkinTexture;
    std::string setID;
    std::string setBoost;
  };

  std::vector<BoosterBall> boosterBallList;
  std::vector<Booster> boosterList;
  CustomizationSetUpData customizationSetUpData;

  // Adds the booster, or replaces the entry with its id.
  void SetBooster(const Booster& booster);
  void SetBoosterBall(const BoosterBall& ball);

  static std::string Key(int playerId);
  void Serialize(int playerId) const;
  void Deserialize(int playerId);
};
