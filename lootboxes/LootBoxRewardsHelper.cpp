#include "lootboxes/LootBoxRewardsHelper.h"

#include <cmath>

#include "foundation/core/GlobalVariables.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "items/collection/CustomizationItemsCollection.h"
#include "lootboxes/LootBoxAssetDownloader.h"
#include "lootboxes/LootBoxLinks.h"
#include "lootboxes/cards/CoinsCard.h"
#include "lootboxes/cards/CommonCard.h"
#include "lootboxes/cards/EpicCard.h"
#include "lootboxes/cards/EpicCharacterCard.h"
#include "lootboxes/cards/GemsCard.h"
#include "lootboxes/cards/LegendaryCard.h"
#include "lootboxes/cards/RareCard.h"
#include "lootboxes/draw/AdditionalCategories.h"
#include "lootboxes/draw/LootBoxDataSO.h"
#include "match/skills/SkillsConfigSO.h"
#include "match/skills/SkillsController.h"
#include "platform/engine/Core.h"
#include "platform/engine/Random.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/text/Strings.h"

using Prefs = QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;

engine::Ref<LootBoxRewardsHelper> LootBoxRewardsHelper::instance;

namespace {

template <class Card>
std::shared_ptr<LootBoxSingleCard> Make(const std::string& id, int amount) {
  return std::make_shared<Card>(id, amount);
}

std::string CategoryPart(const std::string& itemID) { return itemID.substr(0, itemID.find('#')); }

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// Whether the text, lower-cased, holds the lower-case part (without making the lower-cased copy).
bool ContainsLowered(std::string_view text, std::string_view lowerPart) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  if (lowerPart.size() > text.size()) return false;
  for (std::size_t start = 0; start + lowerPart.size() <= text.size(); ++start) {
    std::size_t i = 0;
    while (i < lowerPart.size() && lower(text[start + i]) == lowerPart[i]) ++i;
    if (i == lowerPart.size()) return true;
  }
  return false;
}

}  // namespace

LootBoxRewardsHelper* LootBoxRewardsHelper::Instance() { return engine::FindCachedObjectOfType(instance); }

void LootBoxRewardsHelper::Awake() {
  if (!skillsConfigSO) skillsConfigSO = engine::Assets::Get<SkillsConfigSO>("SkillsConfigSO");
  if (!assetDownloader) assetDownloader = gameObject()->GetComponent<LootBoxAssetDownloader>();
}

void LootBoxRewardsHelper::OnEnable() {
  LootBoxRewardsHelper* live = Instance();
  if (live && live != this) engine::Destroy(gameObject());
}

void LootBoxRewardsHelper::OnDisable() {
  if (instance.get() == this) instance = nullptr;
}

LootBoxDataSO* LootBoxRewardsHelper::GetLootBoxDataReference(const std::string& lootBoxID) const {
  for (LootBoxDataSO* entry : lootBoxReferenceListSO)
    if (entry && entry->lootBoxData && entry->lootBoxData->lootBoxID == lootBoxID) return entry;
  return nullptr;
}

LootBoxRewardsHelper::CardMaker LootBoxRewardsHelper::MakerFor(ItemRarity rarity) {
  switch (rarity) {
    case ItemRarity::Rare: return &Make<RareCard>;
    case ItemRarity::Epic: return &Make<EpicCard>;
    case ItemRarity::Legendary: return &Make<LegendaryCard>;
    default: return &Make<CommonCard>;
  }
}

int LootBoxRewardsHelper::CourtIndexOf(const std::string& league) {
  std::size_t start = league.size();
  while (start > 0 && league[start - 1] >= '0' && league[start - 1] <= '9') --start;
  const auto number = engine::Strings::ParseInt(std::string_view(league).substr(start));
  return number ? *number - 1 : -1;
}

void LootBoxRewardsHelper::DetermineRewards(const std::string& lootBoxID, int levelID) {
  DrawKind(lootBoxID, [levelID](const LootBoxData& data) {
    const LootBoxLevelParams* level = data.FindLevelByID(levelID);
    return level ? level : data.FindFallbackLevel(levelID);
  });
}

void LootBoxRewardsHelper::DetermineRewards(const std::string& lootBoxID, const std::string& levelName) {
  DrawKind(lootBoxID, [&levelName](const LootBoxData& data) {
    const LootBoxLevelParams* level = data.FindLevelByName(levelName);
    return level ? level : data.FindFallbackLevel(CourtIndexOf(levelName) + 1);
  });
}

void LootBoxRewardsHelper::DrawKind(const std::string& lootBoxID,
                                    const std::function<const LootBoxLevelParams*(const LootBoxData&)>& court) {
  LootBoxDataSO* entry = GetLootBoxDataReference(lootBoxID);
  if (!entry) {
    engine::Debug::LogError(
        "[LOOTBOX][DetermineRewards] - Error: there is no LootBox Data SO reference in list for lootBoxID: " + lootBoxID);
    return;
  }
  LootBoxData& data = *entry->lootBoxData;
  // Assigned over the court of the last draw, so its texts reuse their storage.
  const LootBoxLevelParams* level = court(data);
  if (!level) {
    data.level.reset();
    return;
  }
  data.level = *level;
  saveToPrefs = lootBoxID;
  lootBoxIDToOpen = lootBoxID;
  DetermineRewards(data);
}

void LootBoxRewardsHelper::DetermineRewards(LootBoxData& lootBoxData) {
  if (!lootBoxData.level) {
    engine::Debug::LogError("[LOOTBOX][DetermineRewards] - Error: no court selected for " + lootBoxData.lootBoxID);
    return;
  }
  const std::string levelName = lootBoxData.level->levelName;
  saveToPrefs += "|" + levelName + "###";

  AdditionalCategories extras(lootBoxData);
  extras.CheckCategory("Wildcards");
  extras.CheckCategory("Boosters");
  extras.CalculateCardsToSubstract();

  std::vector<int> legendary =
      lootBoxData.GetLegendaryCards(extras.LegendaryCardsToSubstract, extras.LegendaryMaxInstancesToSubstract);
  std::vector<int> epic = lootBoxData.GetEpicCards(extras.EpicCardsToSubstract, extras.EpicMaxInstancesToSubstract);
  std::vector<int> rare = lootBoxData.GetRareCards(extras.RareCardsToSubstract, extras.RareMaxInstancesToSubstract);
  std::vector<int> common =
      lootBoxData.GetCommonCards(extras.CommonCardsToSubstract, extras.CommonMaxInstancesToSubstract);

  const int coins = lootBoxData.GetStandardCurrency();
  const int gems = lootBoxData.GetPremiumCurrency();

  allCards.clear();
  pieces_.clear();
  givenCards_ = 0;
  videoCardUsed_ = false;
  lootBoxLevelName = levelName;
  rarityChanged = false;

  GetItemIDs(lootBoxData, std::move(common), ItemRarity::Common, levelName, &Make<CommonCard>);
  GetItemIDs(lootBoxData, std::move(rare), ItemRarity::Rare, levelName, &Make<RareCard>);
  GetItemIDs(lootBoxData, std::move(epic), ItemRarity::Epic, levelName, &Make<EpicCard>);
  GetItemIDs(lootBoxData, std::move(legendary), ItemRarity::Legendary, levelName, &Make<LegendaryCard>);

  if (const AdditionalCategory* boosters = extras.GetCategory("Boosters"))
    SetupAdditionalCategory(*boosters, levelName, true, "b");

  const int characters = lootBoxData.CheckCharactersAndGetAmount();
  if (characters > 0) SetupCharacters(characters, levelName);

  ShuffleCards();

  // The video card is the box's last card; with the coins it must still fit the grid.
  GlobalVariables* globals = GlobalVariables::Instance();
  ShouldAddWatchVideoCard = AllowAdditionalCardForWatchVideo && globals && globals->IsVideoAvailable();
  if (lootBoxData.GetTotalRewardVideoAmount() == 0) ShouldAddWatchVideoCard = false;
  if (ShouldAddWatchVideoCard && allCards.size() + (coins >= 1 ? 1 : 0) + 1 > kGridCells) {
    engine::Debug::Log("[LOOTBOX] - the box fills the grid, no card for a video");
    ShouldAddWatchVideoCard = false;
  }

  if (gems >= 1 && !(allCards.size() >= 7 && ShouldAddWatchVideoCard)) {
    auto card = std::make_shared<GemsCard>("-2", gems);
    SetupCard(*card, "Gems", "Diamonds");
    pieces_.emplace_back(card.get(), "-2|" + std::to_string(gems) + "|D|0|-");
    allCards.push_back(std::move(card));
    saveToPrefs += "-2|" + std::to_string(gems) + "|D|0|-###";
  } else {
    engine::Debug::Log("VEC JE IZVUCENO 7 KARATA, OSMA TREBA DA BUDE GOLD DA BI 9. BILO SLOBODNO ZA REWARD VIDEO");
  }

  if (coins >= 1) {
    SkillsController* skills = SkillsController::Instance();
    const int coolness = skills ? static_cast<int>(skills->GetCoolness()) : 0;
    float percent = 0.f;
    if (skillsConfigSO)
      percent = skillsConfigSO->GetCoolnessBoostPercentValue(coolness);
    else
      engine::Debug::LogError("[LOOTBOX] - no skills config, the coins get no coolness bonus");
    const int amount = static_cast<int>(std::nearbyint((percent + 100.f) * static_cast<float>(coins) / 100.f));
    auto card = std::make_shared<CoinsCard>("-1", amount);
    SetupCard(*card, "Gold", "Coins");
    pieces_.emplace_back(card.get(), "-1|" + std::to_string(amount) + "|D|0|-");
    allCards.push_back(std::move(card));
    saveToPrefs += "-1|" + std::to_string(amount) + "|D|0|-###";
  }

  if (ShouldAddWatchVideoCard) lootBoxDataReferenceForRewardVideo = std::make_shared<LootBoxData>(lootBoxData);

  if (LootBoxLinks::tutorial.tutorialCheckpoint() != LootBoxLinks::kGameplayFinished) {
    if (saveToPrefs.size() >= 3) saveToPrefs.resize(saveToPrefs.size() - 3);
    Prefs::SetString(kDocument, kUnfinishedLootBoxKey, saveToPrefs);
    Prefs::UpdateDataToCloudDocument(kDocument);
  }
  randomIndexes.clear();
}

void LootBoxRewardsHelper::GetItemIDs(const LootBoxData& lootBoxData, std::vector<int> arrayOfCards, ItemRarity rarity,
                                      const std::string& levelName, CardMaker maker) {
  const GuaranteedItem& first = lootBoxData.guaranteedItem1;
  const GuaranteedItem& second = lootBoxData.guaranteedItem2;
  std::size_t placed = 0;
  bool placedFirst = false, placedSecond = false;
  // A guaranteed item goes on its rarity's count; a rarity without a count cannot carry it.
  for (const GuaranteedItem* item : {&first, &second}) {
    if (!item->itemExists() || item->rarity != rarity) continue;
    if (placed >= arrayOfCards.size() || arrayOfCards[placed] <= 0) {
      engine::Debug::LogError("[LOOTBOX] - guaranteed item " + item->ID + " of " + lootBoxData.lootBoxID +
                              " has no cards at its rarity, left out");
      continue;
    }
    CreateAndSetupCard(item->ID, arrayOfCards[placed], rarity, maker, false, "-");
    (item == &first ? placedFirst : placedSecond) = true;
    ++placed;
  }
  const std::string firstID = placedFirst ? first.ID : std::string();
  const std::string secondID = placedSecond ? second.ID : std::string();
  for (std::size_t i = placed; i < arrayOfCards.size(); ++i) {
    if (arrayOfCards[i] <= 0) {
      engine::Debug::LogError("[LOOTBOX] - " + lootBoxData.lootBoxID + ": an entry of " +
                              std::to_string(arrayOfCards[i]) + " cards is left out");
      continue;
    }
    if (!itemIDs.empty()) {
      if (raritiesForDrawnItems.back() != rarity)
        rarityChanged = true;
      else if (placed == 0)
        rarityChanged = false;
    }
    const std::string id = ResolveID(rarity, levelName, firstID, secondID, CategoryName::None);
    if (!id.empty()) {
      CreateAndSetupCard(id, arrayOfCards[i], rarity, maker, false, "-");
    } else if (i + 1 == arrayOfCards.size()) {
      engine::Debug::LogError(
          "[LootBox][CreateCard] Error - vracen je ID koji je prazan string, amount od itema dodajem na prethodni "
          "item, array of cards length: " +
          std::to_string(arrayOfCards.size()) + ", i: " + std::to_string(i) +
          ", all cards count: " + std::to_string(allCards.size()));
      if (!allCards.empty()) {
        allCards.back()->AddToAmount(arrayOfCards[i]);
        RewriteLastPiece();
      }
    } else {
      engine::Debug::LogError(
          "[LootBox][CreateCard] Error - vracen je ID koji je prazan string, amount od itema dodajem na sledeci item");
      arrayOfCards[i + 1] += arrayOfCards[i];
    }
  }
  temporaryItems.clear();
}

std::string LootBoxRewardsHelper::ResolveID(ItemRarity rarity, const std::string& league,
                                            const std::string& guaranteedItem1ID, const std::string& guaranteedItem2ID,
                                            CategoryName predefinedCategory, bool* lookupFailed) {
  const std::vector<std::string>* chosen = nullptr;
  std::vector<std::string> ofCategory;
  if (predefinedCategory != CategoryName::None) {
    // A named category needs only its own part of the pool.
    if (temporaryItems.empty()) {
      ofCategory =
          CustomizationItemsCollection::GetListOfViableItemIDs(rarity, predefinedCategory, CourtIndexOf(league), true);
      if (!ofCategory.empty()) chosen = &ofCategory;
    } else if (const auto found = temporaryItems.find(std::string(ToString(predefinedCategory)));
               found != temporaryItems.end()) {
      chosen = &found->second;
    }
    if (!chosen) {
      if (lookupFailed) *lookupFailed = true;
      return {};
    }
  } else {
    if (temporaryItems.empty())
      temporaryItems = CustomizationItemsCollection::GetDictionaryOfViableItemIDs(rarity, CourtIndexOf(league), true);
    const auto poolHasKey = [this] {
      for (CategoryName category : randomIndexes)
        if (temporaryItems.count(std::string(ToString(category)))) return true;
      return false;
    };
    if (randomIndexes.empty() || (rarityChanged && !itemIDs.empty() && !poolHasKey())) {
      randomIndexes.clear();
      for (CategoryName category : kAllCategoryNames) {
        if (category == CategoryName::None) continue;
        const std::string name(ToString(category));
        if (!temporaryItems.count(name)) {
          engine::Debug::Log("[LOOTBOX][ResolveID] - no {} at {}", name, league);
          continue;
        }
        if (category == CategoryName::Boosters || category == CategoryName::Characters) continue;
        const std::string lowerName = engine::Strings::ToLower(name);
        bool drawn = false;
        for (std::size_t j = 0; j < itemIDs.size() && !drawn; ++j)
          drawn = j < raritiesForDrawnItems.size() && raritiesForDrawnItems[j] == rarity &&
                  ContainsLowered(itemIDs[j], lowerName);
        if (!drawn) randomIndexes.push_back(category);
      }
    }
    while (!chosen) {
      if (randomIndexes.empty()) {
        engine::Debug::LogError("[LOOTBOX][ResolveID] Error - randomIndexes.Count = 0, radim break iz do-while");
        return {};
      }
      const int j = engine::Random::Range(0, static_cast<int>(randomIndexes.size()));
      const CategoryName category = randomIndexes[static_cast<std::size_t>(j)];
      randomIndexes.erase(randomIndexes.begin() + j);
      const std::string name(ToString(category));
      if ((!guaranteedItem1ID.empty() && name == CategoryPart(guaranteedItem1ID)) ||
          (!guaranteedItem2ID.empty() && name == CategoryPart(guaranteedItem2ID)))
        continue;
      const auto found = temporaryItems.find(name);
      if (found == temporaryItems.end()) {
        engine::Debug::LogError("[LOOTBOX][ResolveID] Error - kategorija " + name +
                                " ne postoji u dictionary za court: " + league + " i rarity: " +
                                std::string(ToString(rarity)) + ", pokusavam drugi random index ako ih jos ima");
        continue;
      }
      if (found->second.empty()) continue;
      chosen = &found->second;
    }
  }
  if (chosen->empty()) return {};
  return (*chosen)[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(chosen->size())))];
}

void LootBoxRewardsHelper::CreateAndSetupCard(const std::string& ID, int amount, ItemRarity rarity, CardMaker maker,
                                              bool overrideFormatForAmount, const std::string& prefsSpecialChar) {
  std::shared_ptr<LootBoxSingleCard> card;
  if (Contains(ID, "Characters")) {
    card = std::make_shared<EpicCharacterCard>(ID, amount);
    lastPieceLetter_ = "M";
  } else {
    card = maker(ID, amount);
    lastPieceLetter_.assign(ToString(rarity).substr(0, 1));
  }
  SetupCardForItem(*card);
  if (overrideFormatForAmount) card->OverrideFormatForAmount();
  lastPieceMark_ = prefsSpecialChar;
  lastPieceStart_ = saveToPrefs.size();
  std::string piece = ID + "|" + std::to_string(amount) + "|" + lastPieceLetter_ + "|" + lastPieceMark_;
  saveToPrefs.append(piece).append("###");
  pieces_.emplace_back(card.get(), std::move(piece));
  allCards.push_back(std::move(card));
  itemIDs.push_back(ID);
  raritiesForDrawnItems.push_back(rarity);
}

void LootBoxRewardsHelper::RewriteLastPiece() {
  if (allCards.empty() || lastPieceStart_ > saveToPrefs.size()) return;
  const LootBoxSingleCard& card = *allCards.back();
  saveToPrefs.resize(lastPieceStart_);
  const std::string piece = card.ID + "|" + std::to_string(card.amount) + "|" + lastPieceLetter_ + "|" + lastPieceMark_;
  saveToPrefs += piece + "###";
  if (!pieces_.empty() && pieces_.back().first == &card) pieces_.back().second = piece;
}

void LootBoxRewardsHelper::SetupAdditionalCategory(const AdditionalCategory& category, const std::string& levelName,
                                                   bool OverrideFormatForAmount, const std::string& prefsSpecialChar) {
  const CategoryName value = ParseCategoryName(category.categoryName).value_or(CategoryName::None);
  bool failed = false;
  std::string id = ResolveID(category.rarity, levelName, "", "", value, &failed);
  if (failed || id.empty()) {
    engine::Debug::LogError("[LOOTBOX] ERROR IN SETUP ADDITIONAL CATEGORY, message: The given key '" +
                            category.categoryName + "' was not present in the dictionary.");
    id = value == CategoryName::Boosters ? "Boosters#0" : value == CategoryName::Characters ? "Characters#0" : "";
  }
  if (id.empty() || category.amount <= 0) {
    engine::Debug::LogError("[LOOTBOX] - no " + category.categoryName + " card of " + std::to_string(category.amount) +
                            " copies");
  } else {
    CreateAndSetupCard(id, category.amount, category.rarity, MakerFor(category.rarity), OverrideFormatForAmount,
                       prefsSpecialChar);
  }
  temporaryItems.clear();
}

void LootBoxRewardsHelper::SetupCharacters(int amount, const std::string& levelName) {
  bool failed = false;
  std::string id = ResolveID(ItemRarity::Epic, levelName, "", "", CategoryName::Characters, &failed);
  if (failed || id.empty()) {
    engine::Debug::LogError(
        "[LOOTBOX] ERROR IN SETUP CHARACTERS, message: The given key 'Characters' was not present in the dictionary.");
    id = "Characters#0";
  }
  CreateAndSetupCard(id, amount, ItemRarity::Epic, &Make<EpicCharacterCard>, false, "-");
  temporaryItems.clear();
}

void LootBoxRewardsHelper::SetupCardForItem(LootBoxSingleCard& card) {
  const auto record = CustomizationItemsCollection::GetItemDataFromID(card.ID);
  if (!record) {
    engine::Debug::LogError("[LOOTBOX] - no catalogue item " + card.ID + " for its card");
    card.SetupCard(card.ID, "Customization");
    return;
  }
  card.SetupCard(record->ItemName(), "Customization");
  card.AdditionalItemSetup(record->ItemSkills(), record->amountOfCopies, record->itemLevel,
                           CustomizationItemsCollection::GetAmountForNextLevel(*record));
  for (const ItemSkill& skill : card.skills)
    engine::Debug::Log("[LOOTBOX] skill {}: {}", static_cast<int>(skill.SkillKey()), skill.SkillValue());
}

void LootBoxRewardsHelper::ShuffleCards() {
  const int count = static_cast<int>(allCards.size());
  for (int i = 0; i < count; ++i)
    SwapElements(static_cast<std::size_t>(i), static_cast<std::size_t>(engine::Random::Range(i, count)));
}

void LootBoxRewardsHelper::SwapElements(std::size_t a, std::size_t b) {
  if (a < allCards.size() && b < allCards.size()) std::swap(allCards[a], allCards[b]);
}
