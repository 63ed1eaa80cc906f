/*
 * Builds a random opponent in one pass: a rarity tier, then item ids, then skill totals, then a
 * name and trophies. The totals are running sums shared by the methods here, so Setup clears them
 * before any item is added and publishes speed and stamina only after the last one. Missing
 * assets, catalogue items or scene objects are logged and replaced by a default or left out, so
 * the pass still reaches its end. Awake must run first for the default assets to be in place.
 */
#include "match/lobby/CpuVisualConfig.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <fmt/format.h>

#include "foundation/core/GlobalVariables.h"
#include "items/collection/CustomizationItemsCollection.h"
#include "items/dressing/CustomizationPlayerHolder.h"
#include "items/model/CustomizationItem.h"
#include "platform/engine/Random.h"
#include "platform/engine/objects/Assets.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/runtime/Debug.h"
#include "shell/header/HeaderController.h"

namespace {

using Collection = CustomizationItemsCollection;

constexpr const char* kTrace = "[CpuVisualConfig] ";

// The outfit string: the ids in the order given, joined by '!'.
std::string OutfitOf(const std::vector<std::string>& itemIDs) {
  // The separator goes in only once something has been written, so there is none at the start or
  // the end.
  std::string outfit;
  for (const std::string& id : itemIDs) {
    if (!outfit.empty()) outfit += '!';
    outfit += id;
  }
  return outfit;
}

}  // namespace

void CpuVisualConfig::Awake() {
  // References set in the scene win; the named assets only fill the gaps.
  if (!AIGamesOrderSO) AIGamesOrderSO = engine::Assets::Get<AIGamesOrder>("AIGamesOrder");
  if (!cpuNamesSO) cpuNamesSO = engine::Assets::Get<CPUNamesSO>("CPUNamesSO");
  if (AIGamesOrderSO) AIGamesOrderSO->InitializeData();
}

void CpuVisualConfig::Setup(int courtIndex, int highestUnlockedCourtIndex, int maxCourtIndex,
                            bool allowItemsForNextCourt, int /*trophiesForSelectedCourt*/) {
  // These globals outlive the previous opponent. The booster modifier in particular is assigned
  // only in some cases below, so without this reset an opponent with no booster bonus would keep
  // the last one's.
  GlobalVariables::cpuGameplayValueStamina = 0;
  GlobalVariables::cpuGameplayValueSpeed = 0;
  GlobalVariables::cpuBoosterDifficultyModifier = 0;
  totalSpeed = totalAccuracy = totalCoolness = totalLuck = totalStamina = 0;

  // The rarity tier follows where the court's next target value lies in the court's range: lower, middle or
  // upper third.
  int nextValue = 0;
  int minValue = 0;
  int maxValue = 0;
  if (AIGamesOrderSO) {
    // The value is only looked at here to pick the tier.
    nextValue = AIGamesOrderSO->aIGamesData.PeekNextGameValue(courtIndex);
    AIGamesOrderSO->aIGamesData.FindMinAndMaxValueInCourtArray(courtIndex, minValue, maxValue);
  } else {
    engine::Debug::LogError(std::string(kTrace) + "Error - no AIGamesOrder; the opponent gets Common items");
  }
  // The + 1 counts both ends of the range, and 3.0 avoids integer division. For 10 to 39 the step
  // is 10, so a next value below 20 gives tier 1, 20 to 29 tier 2, and 30 or more tier 3. When all
  // three values are 0 the step is 1/3 and the tier stays 1.
  const double step = (maxValue - minValue + 1) / 3.0;
  int maxRarity = 1;
  if (minValue + step <= nextValue) ++maxRarity;
  if (minValue + 2 * step <= nextValue) ++maxRarity;
  engine::Debug::Log(fmt::format("{}court index: {}, next value: {}, min: {}, max: {}, step: {}, max rarity: {}",
                                 kTrace, courtIndex, nextValue, minValue, maxValue, step, maxRarity));

  // The inner max keeps the upper bound from falling below 0, because std::clamp is undefined when
  // its bounds are reversed.
  const int itemCourt =
      std::clamp(allowItemsForNextCourt ? highestUnlockedCourtIndex + 2 : highestUnlockedCourtIndex, 0,
                 std::max(maxCourtIndex, 0));
  engine::Debug::Log(fmt::format("{}item court index: {}", kTrace, itemCourt));

  const std::string ball = ResolveID(maxRarity, itemCourt, CategoryName::Balls);
  const std::string shirt = ResolveID(maxRarity, itemCourt, CategoryName::Shirts);
  const std::string shorts = ResolveID(maxRarity, itemCourt, CategoryName::Shorts);
  const std::string sneakers = ResolveID(maxRarity, itemCourt, CategoryName::Sneakers);
  // On court 0 the booster is fixed rather than drawn. "Boosters#0" is also what ResolveID falls
  // back to, and either way it earns no difficulty modifier below.
  const std::string booster = itemCourt == 0 ? "Boosters#0" : ResolveID(maxRarity, itemCourt, CategoryName::Boosters);
  // The draw is 0 to 99: 51 to 99 give "Characters#0" and 0 to 50 give "Characters#1".
  const int characterDraw = engine::Random::Range(0, 100);
  const std::string character = characterDraw > 50 ? "Characters#0" : "Characters#1";

  outfit = OutfitOf({ball, shirt, shorts, sneakers, booster, character});
  engine::Debug::Log(fmt::format("{}outfit: {}", kTrace, outfit));

  // Every item draws its own level, so items the player has at the same level can still add skills
  // of different levels.
  for (const std::string& itemID : {ball, shirt, shorts, sneakers, character, booster}) {
    const std::shared_ptr<CustomizationItem> record = Collection::GetItemDataFromID(itemID);
    if (!record) {
      // A fallback id the catalogue lacks adds no skills rather than failing the whole opponent.
      engine::Debug::LogError(fmt::format("{}Error - no catalogue item {}; its skills are left out", kTrace, itemID));
      continue;
    }
    CalculateSkillsForItem(*record);
  }

  UpdateSkillsVisualElements(totalSpeed, speedValueText.get(), speedProgressBar.get());
  UpdateSkillsVisualElements(totalAccuracy, accuracyValueText.get(), accuracyProgressBar.get());
  UpdateSkillsVisualElements(totalCoolness, coolnessValueText.get(), coolnessProgressBar.get());
  UpdateSkillsVisualElements(totalLuck, luckValueText.get(), luckProgressBar.get());
  UpdateSkillsVisualElements(totalStamina, staminaValueText.get(), staminaProgressBar.get());

  if (cpuNamesSO) {
    GlobalVariables::cpuName = cpuNamesSO->GetRandomMaleName();
  } else {
    engine::Debug::LogError(std::string(kTrace) + "Error - no CPUNamesSO; the opponent has no name");
    GlobalVariables::cpuName.clear();
  }
  if (cpuNameText) cpuNameText->setText(GlobalVariables::cpuName);

  // The record is looked up again because the modifier depends on the booster's own rarity, which
  // may be lower than the tier. Any other rarity leaves the modifier at the 0 set at the start.
  if (booster != "Boosters#0" && AIGamesOrderSO) {
    if (const std::shared_ptr<CustomizationItem> record = Collection::GetItemDataFromID(booster)) {
      switch (record->GetItemRarity()) {
        case ItemRarity::Common: GlobalVariables::cpuBoosterDifficultyModifier = AIGamesOrderSO->addAmountForBoostersTier1; break;
        case ItemRarity::Rare: GlobalVariables::cpuBoosterDifficultyModifier = AIGamesOrderSO->addAmountForBoostersTier2; break;
        case ItemRarity::Epic: GlobalVariables::cpuBoosterDifficultyModifier = AIGamesOrderSO->addAmountForBoostersTier3; break;
        default: break;
      }
    }
  }
  engine::Debug::Log(fmt::format("{}booster: {}, difficulty modifier: {}", kTrace, booster,
                                 GlobalVariables::cpuBoosterDifficultyModifier));

  int playerTrophies = 0;
  if (HeaderController* header = HeaderController::Instance()) {
    playerTrophies = header->CurrentTrophies();
  } else {
    engine::Debug::LogError(std::string(kTrace) + "Error - no header; the opponent's trophies are drawn around 0");
  }
  // The + 1 makes the upper end reachable: 100 player trophies and an offset of 15 draw 85 to 115.
  // Negative draws become 0, so with 5 trophies the range -10 to 20 gives 0 in 11 cases of 31.
  const int trophies =
      std::max(engine::Random::Range(playerTrophies - trophiesOffset, playerTrophies + trophiesOffset + 1), 0);
  if (trophiesValueText) trophiesValueText->setText(std::to_string(trophies));
  GlobalVariables::totalTrophiesCPU = trophies;

  GlobalVariables::cpuGameplayValueSpeed = totalSpeed;
  GlobalVariables::cpuGameplayValueStamina = totalStamina;
  engine::Debug::Log(fmt::format("{}name: {}, trophies: {} (player {}), speed: {}, stamina: {}", kTrace,
                                 GlobalVariables::cpuName, trophies, playerTrophies, totalSpeed, totalStamina));

  if (CustomizationItemsCollection* collection = CustomizationItemsCollection::Instance())
    collection->CheckToClearCPUData(outfit);
  else
    engine::Debug::LogError(std::string(kTrace) + "Error - no item collection; the opponent's line-up is not renewed");
  if (auto* holder = GetComponent<CustomizationPlayerHolder>())
    holder->SetupCpuVisualOnVsMenu(outfit);
  else
    engine::Debug::LogError(std::string(kTrace) + "Error - " + gameObject()->name() +
                            " has no CustomizationPlayerHolder; the opponent is not shown");
}

std::string CpuVisualConfig::ResolveID(int maxRarity, int courtIndex, CategoryName category) {
  const std::string categoryName(ToString(category));
  std::vector<std::string> viable;
  // All rarities up to the tier go into one pool, so the odds follow the item counts: six Common
  // and two Rare items make a Rare one come up one time in four.
  for (int rarity = static_cast<int>(ItemRarity::Common); rarity <= maxRarity; ++rarity) {
    const auto byCategory =
        Collection::GetDictionaryOfViableItemIDs(static_cast<ItemRarity>(rarity), courtIndex, false);
    const auto found = byCategory.find(categoryName);
    // A rarity without items in this category adds nothing; only an empty pool over all rarities
    // is an error.
    if (found == byCategory.end()) continue;
    for (const std::string& itemID : found->second) {
      engine::Debug::Log(fmt::format("{}viable {}: {}", kTrace, ToString(static_cast<ItemRarity>(rarity)), itemID));
      viable.push_back(itemID);
    }
  }
  if (viable.empty()) {
    engine::Debug::LogError("[CpuVisualConfig] Error - za max rarity: " +
                            std::string(ToString(static_cast<ItemRarity>(maxRarity))) + " i kategoriju: " +
                            categoryName + " i court index: " + std::to_string(courtIndex) +
                            " nema nijedan item, hardkodiram defaultni");
    // The fallback id is not checked against the catalogue here; Setup copes with one that has no
    // record.
    return categoryName + "#0";
  }
  return viable[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(viable.size())))];
}

void CpuVisualConfig::CalculateSkillsForItem(const CustomizationItem& item) {
  const int levels = static_cast<int>(item.itemSkillsByLevel.size());
  // Needed before the clamp below, whose bounds would be 1 and 0 for an item without levels.
  if (levels == 0) {
    engine::Debug::LogError(fmt::format("{}Error - {} has no levels; it adds no skills", kTrace, item.ItemID()));
    return;
  }
  // An item level below 1 counts as level 1.
  const int playerLevel = std::max(item.itemLevel, 1);
  const int drawn = engine::Random::Range(playerLevel - 2, playerLevel + 3);
  // Draws outside the item's levels are moved to the nearest end, which makes the ends more
  // likely. At player level 1 the draws are -1 to 3, and three of those five give level 1.
  const int level = std::clamp(drawn, 1, levels);
  // Levels count from 1 and the list from 0.
  for (const ItemSkill& skill : item.itemSkillsByLevel[static_cast<std::size_t>(level - 1)].list) {
    switch (skill.SkillKey()) {
      case SkillKey::Accuracy: totalAccuracy += skill.SkillValue(); break;
      case SkillKey::Speed: totalSpeed += skill.SkillValue(); break;
      case SkillKey::Stamina: totalStamina += skill.SkillValue(); break;
      case SkillKey::Coolness: totalCoolness += skill.SkillValue(); break;
      case SkillKey::Luck: totalLuck += skill.SkillValue(); break;
      default:
        engine::Debug::LogWarning(fmt::format("{}{} has a skill of unknown key {}; it is left out", kTrace,
                                              item.ItemID(), ToString(skill.SkillKey())));
        break;
    }
  }
  engine::Debug::Log(fmt::format(
      "{}item: {}, player level: {}, drawn level: {}, level: {}, totals speed: {}, accuracy: {}, coolness: {}, "
      "luck: {}, stamina: {}",
      kTrace, item.ItemID(), playerLevel, drawn, level, totalSpeed, totalAccuracy, totalCoolness, totalLuck,
      totalStamina));
}

void CpuVisualConfig::UpdateSkillsVisualElements(int skillValue, engine::ui::TextGraphic* text,
                                                 ProgressBarHandler* bar) {
  // The text and the bar are independent; either may be missing from the scene.
  if (text) text->setText(std::to_string(skillValue));
  if (bar) bar->RefreshProgressBar(skillValue);
}
