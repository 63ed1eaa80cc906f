#pragma once
// One loot-box kind: its identity and versions, its unlock time and gem price, up to two guaranteed items and
// one parameter set per court. The twelve stored fields are the keys of its JSON document (the cloud's
// "LootBox"/<id>/"versions"/v<n> field "json", and the built-in kinds in content/assets/).
//
// The operations turn the court selected in `level` into per-rarity card counts for the draw:
//
//   data.level = data.GetLevelByID(3);
//   std::vector<int> rare = data.GetRareCards(0, 0);  // copies per different rare item, guaranteed items first
//
// Random numbers come from engine::Random: an inclusive draw min..max is Range(min, max + 1); a percent chance
// succeeds when chance > 100 - Range(1, 101).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "items/model/ItemRarity.h"
#include "lootboxes/definition/GuaranteedItem.h"
#include "lootboxes/definition/LootBoxLevelParams.h"

class LootBoxData {
 public:
  std::string lootBoxID;
  std::uint32_t lootBoxVersion = 0;
  std::string lootBoxName;
  float unlockTimeInSeconds = 0.f;
  int priceForUnlock = 0;
  std::uint32_t thumbVersion = 0;
  std::uint32_t prefabVersion = 0;
  int thumbTextureSuffix = 0;
  int indexInSpriteTexture = 0;
  GuaranteedItem guaranteedItem1;
  GuaranteedItem guaranteedItem2;
  std::vector<LootBoxLevelParams> levelParams;

  // Run-time state of the current draw (not stored).
  std::optional<LootBoxLevelParams> level;
  int additionalCardsAmount = 0;

  // A definition from its JSON: none, with the reason, when it is not an object, has no usable id, no court
  // entries, or a field of the wrong type. Missing fields keep their defaults.
  static std::optional<LootBoxData> FromJson(const nlohmann::json& data, std::string& error);
  static std::optional<LootBoxData> FromJsonText(const std::string& text, std::string& error);
  nlohmann::json ToJson() const;

  // ---- Court selection (trace lines name the search and each entry).
  // The first entry whose name matches without regard to case; none when no entry does.
  std::optional<LootBoxLevelParams> GetLevelByName(const std::string& nameToSearch) const;
  std::optional<LootBoxLevelParams> GetLevelByID(int IDtoSearch) const;
  std::optional<LootBoxLevelParams> GetLevelForInfo(const std::string& levelName) const { return GetLevelByName(levelName); }
  // The entry for a court this kind has no entry for: the highest court below it, else the first entry (an
  // error line either way); none only when the kind has no entries at all.
  std::optional<LootBoxLevelParams> FallbackLevel(int courtID) const;
  // The same searches (with their trace lines) answering the entry itself; null where the above answer none.
  const LootBoxLevelParams* FindLevelByName(const std::string& nameToSearch) const;
  const LootBoxLevelParams* FindLevelByID(int IDtoSearch) const;
  const LootBoxLevelParams* FindFallbackLevel(int courtID) const;

  // ---- Currency of the selected court (0 with no court selected).
  int GetStandardCurrency() const;
  int GetPremiumCurrency() const;

  // ---- Chances.
  static bool AdditionalCardGot(float percentForSuccess);
  static int GetSpecificCategory(float chance, int amountMin, int amountMax);
  int CheckWildcardsAndGetAmount(ItemRarity& rarity) const;
  // The fallback booster's id is a constant of the draw ("Boosters#0"); none when a cascade step wins.
  int CheckBoostersAndGetAmount(ItemRarity& rarity, std::string_view& boosterID) const;
  int CheckCharactersAndGetAmount(ItemRarity& rarity) const;
  int CheckCharactersAndGetAmount() const;
  int CheckRewardVideoAndGetAmount(ItemRarity& rarity) const;
  int GetTotalRewardVideoAmount() const;

  // ---- Per-rarity counts, in the draw's order legendary, epic, rare, common.
  std::vector<int> GetLegendaryCards(int cardsToSubstract, int maxInstancesToSubstract);
  std::vector<int> GetEpicCards(int cardsToSubstract, int maxInstancesToSubstract);
  std::vector<int> GetRareCards(int cardsToSubstract, int maxInstancesToSubstract);
  std::vector<int> GetCommonCards(int cardsToSubstract, int maxInstancesToSubstract);
  std::vector<int> GetCardsNumberByInstance(float additionalPercent, int guaranteed, int instanceMin, int instanceMax,
                                            int amountGuaranteedItem1, int amountGuaranteedItem2);
  std::vector<int> GetCardsArray(int totalNumberOfCards, int numberOfDifferentItems, int amountGuaranteedItem1,
                                 int amountGuaranteedItem2) const;
  // The count of a rarity (legendary first) written into `cards`, whose storage a draw keeps for the next one.
  void GetCards(ItemRarity rarity, int cardsToSubstract, int maxInstancesToSubstract, std::vector<int>& cards);

 private:
  struct CascadeStep {
    ItemRarity rarity;
    float chance;
    int amountMin, amountMax;
  };
  // The first step whose chance wins with a positive amount gives its rarity and amount; none: 0.
  static int FirstWin(std::span<const CascadeStep> cascade, ItemRarity& rarity);
  std::vector<int> GetCards(ItemRarity rarity, int cardsToSubstract, int maxInstancesToSubstract);
  void CardsNumberByInstance(float additionalPercent, int guaranteed, int instanceMin, int instanceMax,
                             int amountGuaranteedItem1, int amountGuaranteedItem2, std::vector<int>& cards);
  void CardsArray(int totalNumberOfCards, int numberOfDifferentItems, int amountGuaranteedItem1,
                  int amountGuaranteedItem2, std::vector<int>& cards) const;
};
