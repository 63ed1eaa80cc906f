/*
 * Turns a box definition's JSON into a LootBoxData and back, finds the parameters of a court, and
 * rolls amounts, rarities and card counts from them. Methods that draw from a court read it from
 * `level`, so the caller must set that first; without it they give 0 or an empty list. GetCards
 * must be called legendary first and common last, because additionalCardsAmount is reset at
 * legendary, grows with extra cards won and is taken off the common count. CardsNumberByInstance
 * then settles the total and the number of different items, and CardsArray splits the one over the
 * other.
 */
#include "lootboxes/definition/LootBoxData.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "lootboxes/LootBoxIDsSO.h"
#include "lootboxes/definition/DefinitionFields.h"
#include "platform/engine/Random.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/text/Strings.h"

using definitionfields::ReadNumber;
using definitionfields::ReadText;

namespace {

int Inclusive(int min, int max) { return engine::Random::Range(min, max + 1); }

// A missing or null key succeeds and leaves the item at its defaults, whose amountMax of 0 makes
// itemExists() false. A failure can leave the item half filled; FromJson then drops the whole box.
bool ReadGuaranteed(const nlohmann::json& data, const char* key, GuaranteedItem& item, std::string& error) {
  const auto found = data.find(key);
  if (found == data.end() || found->is_null()) return true;
  if (!found->is_object()) {
    error = std::string("\"") + key + "\" is not an object";
    return false;
  }
  // Read as a plain number so that its range can be checked before the cast; an absent field
  // counts as 0.
  int rarity = 0;
  if (!ReadText(*found, "category", item.category, error) || !ReadText(*found, "ID", item.ID, error) ||
      !ReadNumber(*found, "rarity", rarity, error) || !ReadNumber(*found, "amountMin", item.amountMin, error) ||
      !ReadNumber(*found, "amountMax", item.amountMax, error))
    return false;
  if (rarity < 0 || rarity > static_cast<int>(ItemRarity::Legendary)) {
    error = std::string("\"") + key + "\" has no rarity of 0 to 4";
    return false;
  }
  item.rarity = static_cast<ItemRarity>(rarity);
  return true;
}

// Serves the error line in GetCards; a rarity other than the three named reads as Common, matching
// the default case there.
const char* RarityName(ItemRarity rarity) {
  switch (rarity) {
    case ItemRarity::Legendary: return "Legendary";
    case ItemRarity::Epic: return "Epic";
    case ItemRarity::Rare: return "Rare";
    default: return "Common";
  }
}

}  // namespace

std::optional<LootBoxData> LootBoxData::FromJson(const nlohmann::json& data, std::string& error) {
  if (!data.is_object()) {
    error = "the definition is not an object";
    return std::nullopt;
  }
  LootBoxData box;
  // The chain stops at the first field that fails, so the error text names that field.
  if (!ReadText(data, "lootBoxID", box.lootBoxID, error) || !ReadNumber(data, "lootBoxVersion", box.lootBoxVersion, error) ||
      !ReadText(data, "lootBoxName", box.lootBoxName, error) ||
      !ReadNumber(data, "unlockTimeInSeconds", box.unlockTimeInSeconds, error) ||
      !ReadNumber(data, "priceForUnlock", box.priceForUnlock, error) ||
      !ReadNumber(data, "thumbVersion", box.thumbVersion, error) ||
      !ReadNumber(data, "prefabVersion", box.prefabVersion, error) ||
      !ReadNumber(data, "thumbTextureSuffix", box.thumbTextureSuffix, error) ||
      !ReadNumber(data, "indexInSpriteTexture", box.indexInSpriteTexture, error) ||
      !ReadGuaranteed(data, "guaranteedItem1", box.guaranteedItem1, error) ||
      !ReadGuaranteed(data, "guaranteedItem2", box.guaranteedItem2, error))
    return std::nullopt;
  if (!LootBoxIDsSO::IsUsableID(box.lootBoxID)) {
    error = "the definition has no usable \"lootBoxID\"";
    return std::nullopt;
  }
  // An empty list is refused, so a box read from JSON has an entry for FindFallbackLevel to answer
  // with.
  const auto levels = data.find("levelParams");
  if (levels == data.end() || !levels->is_array() || levels->empty()) {
    error = "the definition has no court entries";
    return std::nullopt;
  }
  for (const auto& entry : *levels) {
    LootBoxLevelParams params;
    if (!LootBoxLevelParams::FromJson(entry, params, error)) return std::nullopt;
    box.levelParams.push_back(std::move(params));
  }
  return box;
}

std::optional<LootBoxData> LootBoxData::FromJsonText(const std::string& text, std::string& error) {
  // The last argument turns exceptions off: bad text comes back as a discarded value instead of a
  // throw.
  const auto data = nlohmann::json::parse(text, nullptr, false);
  if (data.is_discarded()) {
    error = "the definition is no JSON";
    return std::nullopt;
  }
  return FromJson(data, error);
}

nlohmann::json LootBoxData::ToJson() const {
  // Made an array from the start, so that a box without courts writes [] and not null.
  nlohmann::json levels = nlohmann::json::array();
  for (const auto& params : levelParams) levels.push_back(params.ToJson());
  return {{"lootBoxID", lootBoxID},
          {"lootBoxVersion", lootBoxVersion},
          {"lootBoxName", lootBoxName},
          {"unlockTimeInSeconds", unlockTimeInSeconds},
          {"priceForUnlock", priceForUnlock},
          {"thumbVersion", thumbVersion},
          {"prefabVersion", prefabVersion},
          {"thumbTextureSuffix", thumbTextureSuffix},
          {"indexInSpriteTexture", indexInSpriteTexture},
          {"guaranteedItem1", guaranteedItem1.ToJson()},
          {"guaranteedItem2", guaranteedItem2.ToJson()},
          {"levelParams", std::move(levels)}};
}

namespace {

// The copy stays valid when levelParams changes, unlike the pointer; null becomes an empty
// optional.
std::optional<LootBoxLevelParams> Copied(const LootBoxLevelParams* found) {
  return found ? std::optional<LootBoxLevelParams>(*found) : std::nullopt;
}

}  // namespace

// The answer points into levelParams and must not be kept across a change of that vector.
const LootBoxLevelParams* LootBoxData::FindLevelByName(const std::string& nameToSearch) const {
  engine::Debug::Log("NAME TO SEARCH: {}", nameToSearch);
  const std::string wanted = engine::Strings::ToLower(nameToSearch);
  const LootBoxLevelParams* found = nullptr;
  for (const auto& params : levelParams) {
    engine::Debug::Log("LEVEL NAME: {}", params.levelName);
    // There is no break after a match, so that each entry gets its trace line; !found keeps the
    // first of several equal names.
    if (!found && engine::Strings::ToLower(params.levelName) == wanted) found = &params;
  }
  return found;
}

const LootBoxLevelParams* LootBoxData::FindLevelByID(int IDtoSearch) const {
  engine::Debug::Log("ID TO SEARCH: {}", IDtoSearch);
  const LootBoxLevelParams* found = nullptr;
  for (const auto& params : levelParams) {
    engine::Debug::Log("LEVEL NAME: {}", params.levelName);
    if (!found && params.levelID == IDtoSearch) found = &params;
  }
  return found;
}

const LootBoxLevelParams* LootBoxData::FindFallbackLevel(int courtID) const {
  if (levelParams.empty()) {
    engine::Debug::LogError("[LOOTBOX] - " + lootBoxID + " has no court entries");
    return nullptr;
  }
  // The whole list is searched, so the entries need no order: with entries for courts 6, 1 and 3,
  // court 5 gets the one for 3.
  const LootBoxLevelParams* best = nullptr;
  for (const auto& params : levelParams)
    if (params.levelID <= courtID && (!best || params.levelID > best->levelID)) best = &params;
  // No entry lies at or below the court, as for court 0 with entries from 1 up. The first stored
  // entry is taken, whichever court it is for.
  if (!best) best = &levelParams.front();
  // Written without testing for an exact match, so call this only after FindLevelByID has found
  // nothing.
  engine::Debug::LogError("[LOOTBOX] - " + lootBoxID + " has no entry for court " + std::to_string(courtID) +
                          ", drawing with " + best->levelName);
  return best;
}

std::optional<LootBoxLevelParams> LootBoxData::GetLevelByName(const std::string& nameToSearch) const {
  return Copied(FindLevelByName(nameToSearch));
}

std::optional<LootBoxLevelParams> LootBoxData::GetLevelByID(int IDtoSearch) const {
  return Copied(FindLevelByID(IDtoSearch));
}

std::optional<LootBoxLevelParams> LootBoxData::FallbackLevel(int courtID) const {
  return Copied(FindFallbackLevel(courtID));
}

// Drawn anew at each call, so a caller that both shows and grants the sum must keep one result.
int LootBoxData::GetStandardCurrency() const {
  return level ? Inclusive(level->minStandardCurrencyAmount, level->maxStandardCurrencyAmount) : 0;
}

int LootBoxData::GetPremiumCurrency() const {
  return level ? Inclusive(level->minPremiumCurrencyAmount, level->maxPremiumCurrencyAmount) : 0;
}

bool LootBoxData::AdditionalCardGot(float percentForSuccess) {
  // A whole percent wins on that many of the 100 values of r: 30 needs 100 - r below 30, so r from
  // 71 to 100.
  const int r = engine::Random::Range(1, 101);
  if (!(percentForSuccess > static_cast<float>(100 - r))) return false;
  // Below 1 percent the first roll wins only at r = 100, one time in 100, and a second roll thins
  // those wins out: 0.25 keeps about a quarter of them, 0.25 percent in all.
  if (percentForSuccess >= 1.f) return true;
  return 1.f - engine::Random::value() < percentForSuccess;
}

// Steps are tried in order, each with its own roll, so later ones share what earlier ones leave:
// after a 10 percent legendary step, a 20 percent epic step comes out at 0.9 * 20 = 18 percent.
// Without a win, rarity keeps the value the caller gave it.
int LootBoxData::FirstWin(std::span<const CascadeStep> cascade, ItemRarity& rarity) {
  for (const CascadeStep& step : cascade) {
    if (step.chance == 0.f) continue;  // draws nothing (most steps of a court)
    const int amount = GetSpecificCategory(step.chance, step.amountMin, step.amountMax);
    // A winning step whose amount is 0 counts as a miss, and the next step rolls.
    if (amount > 0) {
      rarity = step.rarity;
      return amount;
    }
  }
  return 0;
}

int LootBoxData::GetSpecificCategory(float chance, int amountMin, int amountMax) {
  if (chance == 0.f) return 0;
  const int r = engine::Random::Range(1, 101);
  if (!(chance > static_cast<float>(100 - r))) return 0;
  // A fixed amount uses up no further random number.
  if (amountMin == amountMax) return amountMin;
  return Inclusive(amountMin, amountMax);
}

int LootBoxData::CheckWildcardsAndGetAmount(ItemRarity& rarity) const {
  // Stays None when no step wins, since FirstWin sets it only on a win.
  rarity = ItemRarity::None;
  if (!level) return 0;
  const LootBoxLevelParams& p = *level;
  return FirstWin({{{ItemRarity::Legendary, p.legendaryWildcardChancePercent, p.legendaryWildcardAmountMin, p.legendaryWildcardAmountMax},
                    {ItemRarity::Epic, p.epicWildcardChancePercent, p.epicWildcardAmountMin, p.epicWildcardAmountMax},
                    {ItemRarity::Rare, p.rareWildcardChancePercent, p.rareWildcardAmountMin, p.rareWildcardAmountMax},
                    {ItemRarity::Common, p.commonWildcardChancePercent, p.commonWildcardAmountMin, p.commonWildcardAmountMax}}},
                  rarity);
}

int LootBoxData::CheckBoostersAndGetAmount(ItemRarity& rarity, std::string_view& boosterID) const {
  rarity = ItemRarity::Common;
  boosterID = {};
  if (!level) return 0;
  const LootBoxLevelParams& p = *level;
  const int amount =
      FirstWin({{{ItemRarity::Legendary, p.legendaryBoostersChancePercent, p.legendaryBoostersAmountMin, p.legendaryBoostersAmountMax},
                 {ItemRarity::Epic, p.epicBoostersChancePercent, p.epicBoostersAmountMin, p.epicBoostersAmountMax},
                 {ItemRarity::Rare, p.rareBoostersChancePercent, p.rareBoostersAmountMin, p.rareBoostersAmountMax},
                 {ItemRarity::Common, p.commonBoostersChancePercent, p.commonBoostersAmountMin, p.commonBoostersAmountMax}}},
               rarity);
  if (amount > 0) return amount;
  // No step won, so a common booster with a fixed ID is given without a chance roll, its amount
  // drawn from the same range as the last step. boosterID views a string literal and so stays
  // valid after the call.
  rarity = ItemRarity::Common;
  boosterID = "Boosters#0";
  return Inclusive(p.commonBoostersAmountMin, p.commonBoostersAmountMax);
}

int LootBoxData::CheckCharactersAndGetAmount(ItemRarity& rarity) const {
  rarity = ItemRarity::None;
  if (!level) return 0;
  const LootBoxLevelParams& p = *level;
  return FirstWin({{{ItemRarity::Legendary, p.legendaryCharactersChancePercent, p.legendaryCharactersAmountMin, p.legendaryCharactersAmountMax},
                    {ItemRarity::Epic, p.epicCharactersChancePercent, p.epicCharactersAmountMin, p.epicCharactersAmountMax},
                    {ItemRarity::Rare, p.rareCharactersChancePercent, p.rareCharactersAmountMin, p.rareCharactersAmountMax},
                    {ItemRarity::Common, p.commonCharactersChancePercent, p.commonCharactersAmountMin, p.commonCharactersAmountMax}}},
                  rarity);
}

// Uses the court's single characters chance, apart from the per-rarity chances of the other
// overload, and reports no rarity.
int LootBoxData::CheckCharactersAndGetAmount() const {
  if (!level) return 0;
  return GetSpecificCategory(level->charactersChancePercent, level->charactersAmountMin, level->charactersAmountMax);
}

int LootBoxData::CheckRewardVideoAndGetAmount(ItemRarity& rarity) const {
  rarity = ItemRarity::Common;
  if (!level) return 0;
  const LootBoxLevelParams& p = *level;
  // Common is not among the steps because it is the fallback and needs no chance. Each amount is
  // passed as both minimum and maximum, so a win gives exactly that amount.
  const int amount = FirstWin(
      {{{ItemRarity::Legendary, p.legendaryRewardVideoChancePercent, p.legendaryRewardVideoAmount, p.legendaryRewardVideoAmount},
        {ItemRarity::Epic, p.epicRewardVideoChancePercent, p.epicRewardVideoAmount, p.epicRewardVideoAmount},
        {ItemRarity::Rare, p.rareRewardVideoChancePercent, p.rareRewardVideoAmount, p.rareRewardVideoAmount}}},
      rarity);
  if (amount > 0) return amount;
  rarity = ItemRarity::Common;
  return p.commonRewardVideoAmount;
}

// A plain sum with no roll: the chances play no part, and repeated calls agree.
int LootBoxData::GetTotalRewardVideoAmount() const {
  if (!level) return 0;
  return level->commonRewardVideoAmount + level->rareRewardVideoAmount + level->epicRewardVideoAmount +
         level->legendaryRewardVideoAmount;
}

std::vector<int> LootBoxData::GetLegendaryCards(int cardsToSubstract, int maxInstancesToSubstract) {
  return GetCards(ItemRarity::Legendary, cardsToSubstract, maxInstancesToSubstract);
}
std::vector<int> LootBoxData::GetEpicCards(int cardsToSubstract, int maxInstancesToSubstract) {
  return GetCards(ItemRarity::Epic, cardsToSubstract, maxInstancesToSubstract);
}
std::vector<int> LootBoxData::GetRareCards(int cardsToSubstract, int maxInstancesToSubstract) {
  return GetCards(ItemRarity::Rare, cardsToSubstract, maxInstancesToSubstract);
}
std::vector<int> LootBoxData::GetCommonCards(int cardsToSubstract, int maxInstancesToSubstract) {
  return GetCards(ItemRarity::Common, cardsToSubstract, maxInstancesToSubstract);
}

std::vector<int> LootBoxData::GetCards(ItemRarity rarity, int cardsToSubstract, int maxInstancesToSubstract) {
  std::vector<int> cards;
  GetCards(rarity, cardsToSubstract, maxInstancesToSubstract, cards);
  return cards;
}

// cardsToSubstract lowers the number of copies, maxInstancesToSubstract the upper limit of
// different items. `cards` is cleared before any return, so counts of an earlier draw do not
// linger in a reused vector.
void LootBoxData::GetCards(ItemRarity rarity, int cardsToSubstract, int maxInstancesToSubstract,
                           std::vector<int>& cards) {
  cards.clear();
  // A new draw starts at legendary, so the tally of the last one ends here, even when no court is
  // selected.
  if (rarity == ItemRarity::Legendary) additionalCardsAmount = 0;
  if (!level) return;
  // An item gives 0 at rarities other than its own. The amounts are drawn once and passed on,
  // since a second call could give another number.
  const int g1 = guaranteedItem1.GetAmount(rarity);
  const int g2 = guaranteedItem2.GetAmount(rarity);
  const LootBoxLevelParams& p = *level;
  int guaranteed = 0, instanceMin = 0, instanceMax = 0;
  float additional = 0.f;
  switch (rarity) {
    case ItemRarity::Legendary:
      guaranteed = p.legendaryGuaranteed, instanceMin = p.legendaryInstanceMin, instanceMax = p.legendaryInstanceMax;
      additional = p.legendaryAdditionalPercent;
      break;
    case ItemRarity::Epic:
      guaranteed = p.epicGuaranteed, instanceMin = p.epicInstanceMin, instanceMax = p.epicInstanceMax;
      additional = p.epicAdditionalPercent;
      break;
    case ItemRarity::Rare:
      guaranteed = p.rareGuaranteed, instanceMin = p.rareInstanceMin, instanceMax = p.rareInstanceMax;
      additional = p.rareAdditionalPercent;
      break;
    default:
      // Extra cards won at the rarer kinds replace common ones: 20 common cards with 2 extras
      // leave 18. Common has no extra chance, so additional stays 0.
      guaranteed = p.commonGuaranteed - additionalCardsAmount, instanceMin = p.commonInstanceMin;
      instanceMax = p.commonInstanceMax;
      break;
  }
  guaranteed -= cardsToSubstract;
  instanceMax -= maxInstancesToSubstract;
  // The Serbian message says this should generally not happen and that guaranteed should not fall
  // below instance max. The limit is then cut to the count: 5 cards less 2 leave 3, so a limit of
  // 4 becomes 3.
  if (guaranteed < instanceMax) {
    engine::Debug::LogError("[LOOTBOX] - ovo generalno ne bi trebalo da se desava, guaranteed [" +
                            std::to_string(guaranteed) + "] treba da bude dovoljno veliki da ne padne ispod instance max [" +
                            std::to_string(instanceMax) + "], ovo konkretno je za " + RarityName(rarity));
    instanceMax = guaranteed;
  }
  // A lowered limit can fall below the minimum, and the later draw needs a minimum no higher than
  // its maximum.
  instanceMin = std::min(instanceMax, instanceMin);
  // Nothing can be drawn at a rarity without cards, extra chance or guaranteed items.
  if (guaranteed <= 0 && g1 <= 0 && g2 <= 0 && !(additional > 0.f)) return;
  CardsNumberByInstance(additional, guaranteed, instanceMin, instanceMax, g1, g2, cards);
}

std::vector<int> LootBoxData::GetCardsNumberByInstance(float additionalPercent, int guaranteed, int instanceMin,
                                                       int instanceMax, int amountGuaranteedItem1,
                                                       int amountGuaranteedItem2) {
  std::vector<int> cards;
  CardsNumberByInstance(additionalPercent, guaranteed, instanceMin, instanceMax, amountGuaranteedItem1,
                        amountGuaranteedItem2, cards);
  return cards;
}

void LootBoxData::CardsNumberByInstance(float additionalPercent, int guaranteed, int instanceMin, int instanceMax,
                                        int amountGuaranteedItem1, int amountGuaranteedItem2,
                                        std::vector<int>& cards) {
  cards.clear();
  if (additionalPercent > 0.f && AdditionalCardGot(additionalPercent)) {
    ++additionalCardsAmount;
    ++guaranteed;
  }
  // Copies of a character come on top of the count, while those of other items come out of it.
  // With 5 cards and 2 guaranteed copies, "Shirts#2" leaves 3 for other items; a character raises
  // the total to 7 and leaves 5.
  const bool character1 = amountGuaranteedItem1 > 0 && guaranteedItem1.ID.find("Characters") != std::string::npos;
  const bool character2 = amountGuaranteedItem2 > 0 && guaranteedItem2.ID.find("Characters") != std::string::npos;
  if (character1) guaranteed += amountGuaranteedItem1;
  if (character2) guaranteed += amountGuaranteedItem2;
  if (guaranteed <= 0) return;
  // a and b raise the minimum to make room for the guaranteed items: with both present, 0 or 1
  // becomes 2; with the first alone, 0 becomes 1.
  const int a = instanceMin == 0 && amountGuaranteedItem1 > 0 ? 1 : 0;
  const int b = amountGuaranteedItem2 > 0 && instanceMin + a < 2 ? 1 : 0;
  instanceMin += a + b;
  instanceMax = std::max(instanceMax, instanceMin);
  // Gives every required entry at least one copy.
  const int total = std::max(guaranteed, instanceMin);
  // Cards are left but no different items are planned, as when an extra card is won at a rarity
  // with none: one item takes them all. A count of 0 plus that extra gives the list {1}.
  if (instanceMin == 0 && instanceMax == 0) instanceMin = instanceMax = 1;
  int n = Inclusive(instanceMin, instanceMax);
  // The minimum was not raised, so guaranteed characters add entries of their own instead of using
  // up the drawn ones.
  if (a == 0 && b == 0) n += (character1 ? 1 : 0) + (character2 ? 1 : 0);
  CardsArray(total, n, amountGuaranteedItem1, amountGuaranteedItem2, cards);
}

std::vector<int> LootBoxData::GetCardsArray(int totalNumberOfCards, int numberOfDifferentItems, int amountGuaranteedItem1,
                                            int amountGuaranteedItem2) const {
  std::vector<int> cards;
  CardsArray(totalNumberOfCards, numberOfDifferentItems, amountGuaranteedItem1, amountGuaranteedItem2, cards);
  return cards;
}

// The list holds guaranteed items first, then random shares, then the rest of the total.
void LootBoxData::CardsArray(int totalNumberOfCards, int numberOfDifferentItems, int amountGuaranteedItem1,
                             int amountGuaranteedItem2, std::vector<int>& cards) const {
  cards.clear();
  int total = totalNumberOfCards;
  int n = numberOfDifferentItems;
  // The Serbian message says the number of different items cannot be 0 and asks to check the box's
  // configuration. The list stays empty.
  if (n <= 0) {
    engine::Debug::LogError(
        "[LootBoxChest] ERROR - ne moze number of different items da bude 0, a total number of cards da bude " +
        std::to_string(total) + ", proveriti konfiguraciju za lootbox " + lootBoxName);
    return;
  }
  // More different items than copies would only add empty entries; a definition may not make the box endless.
  if (n > std::max(total, 2)) {
    engine::Debug::LogError("[LOOTBOX] - " + lootBoxID + ": " + std::to_string(n) + " different items for " +
                            std::to_string(total) + " cards, using " + std::to_string(std::max(total, 2)));
    // Two entries stay possible even for fewer copies, which leaves room for both guaranteed
    // items.
    n = std::max(total, 2);
  }
  cards.assign(static_cast<std::size_t>(n), 0);
  int k = 0;
  if (amountGuaranteedItem1 >= 1) {
    cards[0] = amountGuaranteedItem1;
    total -= amountGuaranteedItem1;
    k = 1;
  }
  if (amountGuaranteedItem2 > 0) {
    // Without a first item the second takes entry 0. The size check matters when n is 1 and the
    // first item already holds the only entry.
    const std::size_t at = amountGuaranteedItem1 != 0 ? 1 : 0;
    if (at < cards.size()) cards[at] = amountGuaranteedItem2;
    total -= amountGuaranteedItem2;
    ++k;
  }
  // Guaranteed items fill the list, so no entry is left for a rest.
  if (k >= n) return;
  // The exclusive bound total + c holds copies back for later entries, and c rises as fewer
  // remain. For 10 copies over 3 items, c is -2 and the first draws 1 to 7; if it gets 4, c is -1
  // and the second draws 1 to 4; if that gets 3, the last takes 3.
  int c = 1 - n;
  for (int i = k; i <= n - 2; ++i, ++c) {
    cards[static_cast<std::size_t>(i)] = engine::Random::Range(1, total + c);
    total -= cards[static_cast<std::size_t>(i)];
  }
  // Taking what remains makes the entries add up to the total.
  cards.back() = total;
}
