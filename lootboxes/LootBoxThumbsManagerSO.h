#pragma once
// The picture and the display name (a translation key) of each kind of loot box.
//
// Authored data (content/assets/LootBoxThumbsManagerSO.json):
//   {"thumbsList": [{"lootBoxID": "lootbox_rookie", "lootBoxThumb": "LootBoxThumb_Rookie",
//                    "lootBoxName": "Rookie pack"}, ...]}
// "lootBoxThumb" names the picture; the headless build draws it as a blank 166 x 256 sprite of that name.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/objects/DataAsset.h"
#include "platform/render/Sprite.h"

struct LootBoxIDThumbPair {
  std::string lootBoxID;
  std::shared_ptr<engine::Sprite> lootBoxThumb;
  std::string lootBoxName;
};

class LootBoxThumbsManagerSO : public engine::DataAsset {
 public:
  static constexpr int kThumbWidth = 166;
  static constexpr int kThumbHeight = 256;

  std::vector<LootBoxIDThumbPair> thumbsList;

  // The sprite of the first pair with that id; none without such a pair.
  std::shared_ptr<engine::Sprite> GetThumbForID(const std::string& lootBoxID) const;
  // The name key of the first pair with that id; the empty text without such a pair.
  std::string GetNameForID(const std::string& lootBoxID) const;

  // Replaces the pair of that id, or adds one.
  void SetThumbForID(const std::string& lootBoxID, std::shared_ptr<engine::Sprite> thumb, const std::string& name);

  void Load(const nlohmann::json& data) override;

 private:
  const LootBoxIDThumbPair* Find(const std::string& lootBoxID) const;
};
