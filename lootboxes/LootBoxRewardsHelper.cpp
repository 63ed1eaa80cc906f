/*
 * Draws the contents of a loot box, makes its cards and writes the box as text for the player's
 * stored data. A draw starts with a box id and a court; DrawKind selects both, and
 * DetermineRewards turns the box's counts per rarity into cards through GetItemIDs, ResolveItem
 * and PlaceCard, then shuffles them and adds gems and coins. During a draw the text pieces wait in
 * a queue that points at the cards, and they are written once the amounts are final. Cards are
 * reused between draws, with shared_ptr counts telling whether a screen or another holder still
 * has one.
 */
#include "lootboxes/LootBoxRewardsHelper.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>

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

using Prefs = QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;

engine::Ref<LootBoxRewardsHelper> LootBoxRewardsHelper::instance;

namespace {

// The address of an instance of this template also serves as the card's kind: NewCard and
// TakeKeptCard compare it to decide whether an existing card can be used again.
template <class Card>
std::shared_ptr<LootBoxSingleCard> Make(const std::string& id, int amount) {
  return std::make_shared<Card>(id, amount);
}

// "Characters#0" gives "Characters". Without a '#' the search answers npos and the whole text is
// the category.
std::string_view CategoryPart(std::string_view itemID) { return itemID.substr(0, itemID.find('#')); }

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// The category value names lower-cased, by value.
constexpr std::array<std::string_view, kAllCategoryNames.size()> kLoweredCategoryNames = {
    "none", "balls", "sneakers", "boosters", "shirts", "shorts", "characters"};

// A whole number's digits, on the stack.
class Digits {
 public:
  // The longest int, "-2147483648", takes 11 characters, so the 12 suffice. The view points into
  // this object and must not outlive it.
  explicit Digits(int number) : end_(std::to_chars(digits_, digits_ + sizeof digits_, number).ptr) {}
  std::string_view view() const { return {digits_, static_cast<std::size_t>(end_ - digits_)}; }

 private:
  char digits_[12];
  char* end_;
};

// Appends the parts to the text, growing it once.
void AppendAll(std::string& text, std::initializer_list<std::string_view> parts) {
  // The parts must not point into the text itself, because the resize can move its storage before
  // they are copied.
  std::size_t at = text.size();
  std::size_t size = at;
  for (std::string_view part : parts) size += part.size();
  text.resize(size);
  for (std::string_view part : parts) {
    std::memcpy(text.data() + at, part.data(), part.size());
    at += part.size();
  }
}

const std::string kCustomization = "Customization";

// Between the pieces of the stored box.
constexpr std::string_view kSeparator = "###";

// The parts of a stored piece, each written at `at` and answering where it ends.
char* Put(char* at, std::string_view part) {
  // There is no bounds check here; PieceText::Fits has to be asked before the parts are appended.
  std::memcpy(at, part.data(), part.size());
  return at + part.size();
}
char* Put(char* at, char c) {
  *at = c;
  return at + 1;
}
// For 347 the digits come from 347 / 100 = 3, 347 / 10 % 10 = 4 and 347 % 10 = 7.
char* Put(char* at, int number) {
  // Copies and currency amounts are mostly below a thousand: those are written digit by digit.
  if (number >= 0 && number < 10) {
    *at++ = static_cast<char>('0' + number);
  } else if (number >= 10 && number < 100) {
    *at++ = static_cast<char>('0' + number / 10);
    *at++ = static_cast<char>('0' + number % 10);
  } else if (number >= 100 && number < 1000) {
    *at++ = static_cast<char>('0' + number / 100);
    *at++ = static_cast<char>('0' + number / 10 % 10);
    *at++ = static_cast<char>('0' + number % 10);
  } else {
    // Larger and negative numbers land here; 11 characters hold the longest int with its sign.
    at = std::to_chars(at, at + 11, number).ptr;
  }
  return at;
}

// Pieces of the stored box written on the stack, each followed by the separator.
template <std::size_t kRoom>
class PieceText {
 public:
  // Whether parts of that many characters in all still fit.
  bool Fits(std::size_t size) const { return size_ + size + kSeparator.size() <= kRoom; }
  // The parts are taken by value and written through a local cursor, which stays in a register: a character
  // stored through a pointer could otherwise be any object in memory, the text's size and the parts among them.
  template <class... Parts>
  void Append(Parts... parts) {
    char* at = text_ + size_;
    ((at = Put(at, parts)), ...);
    size_ = static_cast<std::size_t>(at - text_);
  }
  std::string_view piece() const { return {text_, size_}; }
  std::string_view WithSeparator() {
    // The separator is written behind the text without being counted in size_, in the room that
    // Fits keeps free for it. Separate, in contrast, makes it part of the text.
    std::memcpy(text_ + size_, kSeparator.data(), kSeparator.size());
    return {text_, size_ + kSeparator.size()};
  }
  std::size_t size() const { return size_; }
  void Separate() { Append(kSeparator); }
  void Clear() { size_ = 0; }

 private:
  char text_[kRoom];
  std::size_t size_ = 0;
};

// The most characters a whole number and the fixed parts of a piece take.
constexpr std::size_t kPieceFixedRoom = 20;

// Sets a value of the helper for the steps of a top-level step, and puts the old one back after it.
template <class Value>
class ForTheStep {
 public:
  // The destructor restores the old value on whichever way the scope is left, so an early return
  // cannot leave a draw's setting behind.
  ForTheStep(Value& value, Value during) : value_(value), was_(value) { value_ = during; }
  ~ForTheStep() { value_ = was_; }
  ForTheStep(const ForTheStep&) = delete;
  ForTheStep& operator=(const ForTheStep&) = delete;

 private:
  Value& value_;
  Value was_;
};

// Whether the text, lower-cased, holds the lower-case part (without making the lower-cased copy).
bool ContainsLowered(std::string_view text, std::string_view lowerPart) {
  // Only ASCII letters are lowered, and only on the side of the text: a part with a capital letter
  // would not be found.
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
  // References that are already set are kept. If the config is still not found, a draw goes on and
  // its coins get no bonus.
  if (!skillsConfigSO) skillsConfigSO = engine::Assets::Get<SkillsConfigSO>("SkillsConfigSO");
  if (!assetDownloader) assetDownloader = gameObject()->GetComponent<LootBoxAssetDownloader>();
}

void LootBoxRewardsHelper::OnEnable() {
  LootBoxRewardsHelper* live = Instance();
  // A second helper removes its whole game object, and with it the other components there.
  if (live && live != this) engine::Destroy(gameObject());
}

void LootBoxRewardsHelper::OnDisable() {
  // A duplicate that is being removed must not clear the reference to the live helper.
  if (instance.get() == this) instance = nullptr;
}

LootBoxDataSO* LootBoxRewardsHelper::GetLootBoxDataReference(const std::string& lootBoxID) const {
  // Entries that are null or have no data are passed over, so a non-null result has lootBoxData;
  // DrawKind dereferences it on that ground.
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
  // The trailing digits, read from the back; none, or a number too large for an int, is no court.
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  std::size_t start = league.size();
  while (start > 0 && digit(league[start - 1])) --start;
  if (start == league.size()) return -1;
  // The long long takes one more digit beyond the int range before the test below stops the loop.
  // A name ending in 3 gives index 2; one ending in 0 gives -1, the same as a name without digits.
  long long number = 0;
  for (std::size_t i = start; i < league.size(); ++i) {
    number = number * 10 + (league[i] - '0');
    if (number > std::numeric_limits<int>::max()) return -1;
  }
  return static_cast<int>(number) - 1;
}

int LootBoxRewardsHelper::CourtIndexDrawn(const std::string& league) const {
  // The addresses are compared, not the texts. Within a draw the level name is handed down by
  // reference, so its number is parsed once; another string with the same text is simply parsed
  // again.
  return &league == drawCourt_.name ? drawCourt_.index : CourtIndexOf(league);
}

// The callable picks the court from the box's data and answers null when there is none. In that
// case the selected court is cleared, no cards are drawn, and saveToPrefs and lootBoxIDToOpen keep
// their values.
template <class PickCourt>
void LootBoxRewardsHelper::DrawKind(const std::string& lootBoxID, const PickCourt& court) {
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
  // The stored text begins with the box id, and the draw appends to it. This assignment also drops
  // the text of the previous draw, so it has to come before DetermineRewards.
  saveToPrefs = lootBoxID;
  lootBoxIDToOpen = lootBoxID;
  DetermineRewards(data);
}

void LootBoxRewardsHelper::DetermineRewards(const std::string& lootBoxID, int levelID) {
  DrawKind(lootBoxID, [levelID](const LootBoxData& data) {
    // The exact court wins; the fallback is asked only when the box has no level with that id.
    const LootBoxLevelParams* level = data.FindLevelByID(levelID);
    return level ? level : data.FindFallbackLevel(levelID);
  });
}

void LootBoxRewardsHelper::DetermineRewards(const std::string& lootBoxID, const std::string& levelName) {
  DrawKind(lootBoxID, [&levelName](const LootBoxData& data) {
    const LootBoxLevelParams* level = data.FindLevelByName(levelName);
    // CourtIndexOf counts from 0, so adding 1 gives the number in the name back: a name ending in
    // 3 asks for the fallback of 3, and one without digits for that of 0.
    return level ? level : data.FindFallbackLevel(CourtIndexOf(levelName) + 1);
  });
}

void LootBoxRewardsHelper::DetermineRewards(LootBoxData& lootBoxData) {
  if (!lootBoxData.level) {
    engine::Debug::LogError("[LOOTBOX][DetermineRewards] - Error: no court selected for " + lootBoxData.lootBoxID);
    return;
  }
  // The collection does not change during a draw: its viable items are checked once.
  pools_.Refresh();
  // Tells ResolveItem that the pools are fresh, so it does not refresh them for each card.
  const ForTheStep<bool> refreshed(poolsRefreshed_, true);
  const std::string& levelName = lootBoxData.level->levelName;
  // Holds the address of the level name for CourtIndexDrawn, so the calls below must be given this
  // same string and not a copy.
  const ForTheStep<DrawCourt> court(drawCourt_, {&levelName, CourtIndexOf(levelName)});
  // While this is set, PlaceCard queues its pieces and RewriteLastPiece does nothing.
  const ForTheStep<bool> drawing(drawing_, true);
  queuedPieces_.clear();
  // Fits adds the 3 characters of the separator itself, so with the '|' a level name of up to 60
  // characters is built on the stack. For box "lootbox_rookie" and a level named "A3" the text is
  // then "lootbox_rookie|A3###".
  if (PieceText<64> head; head.Fits(levelName.size() + 1)) {
    head.Append('|', std::string_view(levelName));
    saveToPrefs.append(head.WithSeparator());
  } else {
    AppendAll(saveToPrefs, {"|", levelName, kSeparator});
  }

  AdditionalCategories extras(lootBoxData);
  // The list keeps its storage from one draw to the next.
  extras.additionalCategoriesList.swap(extrasStorage_);
  extras.additionalCategoriesList.clear();
  extras.CheckCategory("Wildcards");
  extras.CheckCategory("Boosters");
  // Its results go into the GetCards calls below, so the categories must be checked and this must
  // run before them.
  extras.CalculateCardsToSubstract();

  // The names are bound by position and by reference: GetCards fills the helper's own vectors,
  // which are reused by the next draw.
  auto& [legendary, epic, rare, common] = counts_;
  lootBoxData.GetCards(ItemRarity::Legendary, extras.LegendaryCardsToSubstract, extras.LegendaryMaxInstancesToSubstract,
                       legendary);
  lootBoxData.GetCards(ItemRarity::Epic, extras.EpicCardsToSubstract, extras.EpicMaxInstancesToSubstract, epic);
  lootBoxData.GetCards(ItemRarity::Rare, extras.RareCardsToSubstract, extras.RareMaxInstancesToSubstract, rare);
  lootBoxData.GetCards(ItemRarity::Common, extras.CommonCardsToSubstract, extras.CommonMaxInstancesToSubstract, common);

  const int coins = lootBoxData.GetStandardCurrency();
  const int gems = lootBoxData.GetPremiumCurrency();

  // Frees the cards of the previous box before new ones are made, so that NewCard can hand them
  // out again.
  ReleaseCards();
  ClearPieces();
  givenCards_ = 0;
  videoCardUsed_ = false;
  lootBoxLevelName = levelName;
  rarityChanged = false;

  // This order is also the order of the pieces in the stored text. The calls depend on one another
  // as well: itemIDs, randomIndexes and rarityChanged carry over from one rarity to the next.
  GetItemIDs(lootBoxData, common, ItemRarity::Common, levelName, &Make<CommonCard>);
  GetItemIDs(lootBoxData, rare, ItemRarity::Rare, levelName, &Make<RareCard>);
  GetItemIDs(lootBoxData, epic, ItemRarity::Epic, levelName, &Make<EpicCard>);
  GetItemIDs(lootBoxData, legendary, ItemRarity::Legendary, levelName, &Make<LegendaryCard>);

  if (const AdditionalCategory* boosters = extras.GetCategory("Boosters"))
    SetupAdditionalCategory(*boosters, levelName, true, "b");

  const int characters = lootBoxData.CheckCharactersAndGetAmount();
  if (characters > 0) SetupCharacters(characters, levelName);

  // Done before the currencies are added, so gems and coins stay behind the item cards. The queued
  // pieces are not shuffled and keep the order in which the cards were placed.
  ShuffleCards();

  // The video card is the box's last card; with the coins it must still fit the grid.
  GlobalVariables* globals = GlobalVariables::Instance();
  ShouldAddWatchVideoCard = AllowAdditionalCardForWatchVideo && globals && globals->IsVideoAvailable();
  if (lootBoxData.GetTotalRewardVideoAmount() == 0) ShouldAddWatchVideoCard = false;
  if (ShouldAddWatchVideoCard && allCards.size() + (coins >= 1 ? 1 : 0) + 1 > kGridCells) {
    engine::Debug::Log("[LOOTBOX] - the box fills the grid, no card for a video");
    ShouldAddWatchVideoCard = false;
  }

  // A currency card: its piece is "<id>|<amount>|D|0|-".
  const auto addCurrency = [this](CardMaker maker, const std::string& id, int amount, const std::string& name,
                                  const std::string& category) {
    // The function is run only for a card that is not repeated; a repeated one keeps its name and
    // category and takes the new amount.
    TakeKeptCard(maker == &Make<CoinsCard> ? coinsCard_ : gemsCard_, maker, id, amount,
                 [&](LootBoxSingleCard& made) { SetupCard(made, name, category); });
    // For the letter 'D' the writer puts the fixed ending "|D|0|-", so the mark given here is not
    // used.
    queuedPieces_.push_back({allCards.back().get(), 'D', '-'});
  };

  // With 7 item cards, the coins and the video card make 9, so the gems give way; with 6, gems,
  // coins and video together make 9. The else branch is also taken when the box has no gems.
  if (gems >= 1 && !(allCards.size() >= 7 && ShouldAddWatchVideoCard)) {
    static const std::string kGemsID = "-2", kGems = "Gems", kDiamonds = "Diamonds";
    addCurrency(&Make<GemsCard>, kGemsID, gems, kGems, kDiamonds);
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
    // A bonus of 10 percent on 50 coins gives 110 * 50 / 100 = 55. In the default rounding mode
    // halves go to the even number: 35 coins give 38.5, which becomes 38.
    const int amount = static_cast<int>(std::nearbyint((percent + 100.f) * static_cast<float>(coins) / 100.f));
    static const std::string kCoinsID = "-1", kGold = "Gold", kCoins = "Coins";
    addCurrency(&Make<CoinsCard>, kCoinsID, amount, kGold, kCoins);
  }

  // Comes after the last card is added and before the text is stored, since until here the text
  // holds just the id and the level.
  WriteQueuedPieces();
  // A copy is taken because the next draw of this kind writes its own court into the same data.
  if (ShouldAddWatchVideoCard) lootBoxDataReferenceForRewardVideo = std::make_shared<LootBoxData>(lootBoxData);

  if (LootBoxLinks::tutorial.tutorialCheckpoint() != LootBoxLinks::kGameplayFinished) {
    // Cuts off the "###" behind the last piece, so that splitting the text yields no empty piece
    // at the end. At the tutorial's checkpoint this is skipped and the text keeps it.
    if (saveToPrefs.size() >= 3) saveToPrefs.resize(saveToPrefs.size() - 3);
    Prefs::SetString(kDocument, kUnfinishedLootBoxKey, saveToPrefs);
    Prefs::UpdateDataToCloudDocument(kDocument);
  }
  // The next draw starts with a fresh choice of categories.
  randomIndexes.clear();
  extras.additionalCategoriesList.swap(extrasStorage_);
}

void LootBoxRewardsHelper::GetItemIDs(const LootBoxData& lootBoxData, std::vector<int>& arrayOfCards, ItemRarity rarity,
                                      const std::string& levelName, CardMaker maker) {
  const GuaranteedItem& first = lootBoxData.guaranteedItem1;
  const GuaranteedItem& second = lootBoxData.guaranteedItem2;
  const auto guaranteedHere = [rarity](const GuaranteedItem& item) { return item.itemExists() && item.rarity == rarity; };
  // A rarity without cards (most boxes draw no epic or legendary items) has nothing to place.
  if (arrayOfCards.empty() && !guaranteedHere(first) && !guaranteedHere(second)) {
    // ResolveItem uses a pool that is still held without looking at the rarity, so the pool must
    // be let go before the next rarity is drawn.
    temporaryItems.reset();
    return;
  }
  std::size_t placed = 0;
  bool placedFirst = false, placedSecond = false;
  // A guaranteed item goes on its rarity's count; a rarity without a count cannot carry it.
  for (const GuaranteedItem* item : {&first, &second}) {
    if (!guaranteedHere(*item)) continue;
    // Guaranteed items use up the counts from the front: with counts {4, 2} the first item gets 4
    // copies, the second 2, and nothing is left for the random draw.
    if (placed >= arrayOfCards.size() || arrayOfCards[placed] <= 0) {
      engine::Debug::LogError("[LOOTBOX] - guaranteed item " + item->ID + " of " + lootBoxData.lootBoxID +
                              " has no cards at its rarity, left out");
      continue;
    }
    CreateAndSetupCard(item->ID, arrayOfCards[placed], rarity, maker, false, "-");
    (item == &first ? placedFirst : placedSecond) = true;
    ++placed;
  }
  static const std::string kNone;
  static const std::string kMark = "-";
  // An item that was not placed is passed on as an empty id, so its category stays open to the
  // random draw.
  const std::string& firstID = placedFirst ? first.ID : kNone;
  const std::string& secondID = placedSecond ? second.ID : kNone;
  for (std::size_t i = placed; i < arrayOfCards.size(); ++i) {
    if (arrayOfCards[i] <= 0) {
      engine::Debug::LogError("[LOOTBOX] - " + lootBoxData.lootBoxID + ": an entry of " +
                              std::to_string(arrayOfCards[i]) + " cards is left out");
      continue;
    }
    if (!itemIDs.empty()) {
      // PlaceCard adds to itemIDs and raritiesForDrawnItems together, so back() is valid here.
      // When a guaranteed item of this rarity was placed, the flag keeps its earlier value.
      if (raritiesForDrawnItems.back() != rarity)
        rarityChanged = true;
      else if (placed == 0)
        rarityChanged = false;
    }
    const ViableItemPools::Item* item = ResolveItem(rarity, levelName, firstID, secondID, CategoryName::None, nullptr);
    if (item) {
      PlaceCard(item->id, item, arrayOfCards[i], rarity, maker, false, kMark);
    } else if (i + 1 == arrayOfCards.size()) {
      engine::Debug::LogError(
          "[LootBox][CreateCard] Error - vracen je ID koji je prazan string, amount od itema dodajem na prethodni "
          "item, array of cards length: " +
          std::to_string(arrayOfCards.size()) + ", i: " + std::to_string(i) +
          ", all cards count: " + std::to_string(allCards.size()));
      // The copies go to the last card made, which can be of another rarity. With no card at all
      // they are lost.
      if (!allCards.empty()) {
        allCards.back()->AddToAmount(arrayOfCards[i]);
        RewriteLastPiece();
      }
    } else {
      engine::Debug::LogError(
          "[LootBox][CreateCard] Error - vracen je ID koji je prazan string, amount od itema dodajem na sledeci item");
      // The copies move on to the next entry: with {3, 2} and no item for the 3, the next card is
      // drawn for 5 copies.
      arrayOfCards[i + 1] += arrayOfCards[i];
    }
  }
  temporaryItems.reset();
}

std::string LootBoxRewardsHelper::ResolveID(ItemRarity rarity, const std::string& league,
                                            const std::string& guaranteedItem1ID, const std::string& guaranteedItem2ID,
                                            CategoryName predefinedCategory, bool* lookupFailed) {
  const ViableItemPools::Item* item =
      ResolveItem(rarity, league, guaranteedItem1ID, guaranteedItem2ID, predefinedCategory, lookupFailed);
  // The id is copied out, so the caller does not depend on how long the pool's item lives.
  return item ? item->id : std::string();
}

const ViableItemPools::Item* LootBoxRewardsHelper::ResolveItem(ItemRarity rarity, const std::string& league,
                                                               const std::string& guaranteedItem1ID,
                                                               const std::string& guaranteedItem2ID,
                                                               CategoryName predefinedCategory, bool* lookupFailed) {
  // A pool kept by an earlier call is used as it is, whatever rarity and league are asked for now.
  // Callers reset temporaryItems when they change either.
  const auto fetched = [this] { return temporaryItems && !temporaryItems->empty(); };
  if (!fetched() && !poolsRefreshed_) pools_.Refresh();
  const std::vector<ViableItemPools::Item>* chosen = nullptr;
  if (predefinedCategory != CategoryName::None) {
    // A named category needs only its own part of the pool, which is not kept for the next call.
    chosen = fetched() ? temporaryItems->Find(predefinedCategory)
                       : pools_.Get(rarity, CourtIndexDrawn(league))->Find(predefinedCategory);
    if (!chosen) {
      // Set only when a named category is missing and not cleared elsewhere in this method, so the
      // caller starts it at false. A null result without it means that the categories ran out.
      if (lookupFailed) *lookupFailed = true;
      return nullptr;
    }
  } else {
    if (!fetched()) temporaryItems = pools_.Get(rarity, CourtIndexDrawn(league));
    const ViableItemPools::Pool& pool = *temporaryItems;
    const auto poolHasKey = [this, &pool] {
      for (CategoryName category : randomIndexes)
        if (pool.Find(category)) return true;
      return false;
    };
    // Categories left from earlier draws are used up first, which spreads the box over different
    // kinds. The list is built anew when it is empty, or when the rarity changed after a first
    // item and none of the remaining categories exists in this pool.
    if (randomIndexes.empty() || (rarityChanged && !itemIDs.empty() && !poolHasKey())) {
      randomIndexes.clear();
      for (CategoryName category : kAllCategoryNames) {
        if (category == CategoryName::None) continue;
        if (!pool.Find(category)) {
          engine::Debug::Log("[LOOTBOX][ResolveID] - no {} at {}", ToString(category), league);
          continue;
        }
        // Boosters and characters have draws of their own and stay out of the random choice.
        if (category == CategoryName::Boosters || category == CategoryName::Characters) continue;
        const std::string_view lowerName = kLoweredCategoryNames[static_cast<std::size_t>(category)];
        bool drawn = false;
        // A category is held back when an item of the same rarity already has its name in the id;
        // the same category at another rarity does not count.
        for (std::size_t j = 0; j < itemIDs.size() && !drawn; ++j)
          drawn = j < raritiesForDrawnItems.size() && raritiesForDrawnItems[j] == rarity &&
                  ContainsLowered(itemIDs[j], lowerName);
        if (!drawn) randomIndexes.push_back(category);
      }
    }
    while (!chosen) {
      // Ends the search when the categories are used up; GetItemIDs then passes the copies on to
      // another card.
      if (randomIndexes.empty()) {
        engine::Debug::LogError("[LOOTBOX][ResolveID] Error - randomIndexes.Count = 0, radim break iz do-while");
        return nullptr;
      }
      const int j = engine::Random::Range(0, static_cast<int>(randomIndexes.size()));
      const CategoryName category = randomIndexes[static_cast<std::size_t>(j)];
      // Erased before it is tested, so a category is tried once until the list is rebuilt, even if
      // it is then refused because of a guaranteed item.
      randomIndexes.erase(randomIndexes.begin() + j);
      const auto guaranteedCategory = [category](const std::string& id) {
        return !id.empty() && ToString(category) == CategoryPart(id);
      };
      if (guaranteedCategory(guaranteedItem1ID) || guaranteedCategory(guaranteedItem2ID)) continue;
      // The list may have been built for another rarity, so the category can be absent here; the
      // loop then tries another.
      chosen = pool.Find(category);
      if (!chosen)
        engine::Debug::LogError(
            "[LOOTBOX][ResolveID] Error - kategorija {} ne postoji u dictionary za court: {} i rarity: {}, pokusavam "
            "drugi random index ako ih jos ima",
            ToString(category), league, ToString(rarity));
    }
  }
  // The result points into the pool and is no copy, so use it before the pools are refreshed.
  return &(*chosen)[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(chosen->size())))];
}

void LootBoxRewardsHelper::CreateAndSetupCard(const std::string& ID, int amount, ItemRarity rarity, CardMaker maker,
                                              bool overrideFormatForAmount, const std::string& prefsSpecialChar) {
  PlaceCard(ID, nullptr, amount, rarity, maker, overrideFormatForAmount, prefsSpecialChar);
}

void LootBoxRewardsHelper::PlaceCard(const std::string& ID, const ViableItemPools::Item* item, int amount,
                                     ItemRarity rarity, CardMaker maker, bool overrideFormatForAmount,
                                     const std::string& prefsSpecialChar) {
  // Without a pool item the id itself must tell, so "Characters#0" is taken as a character. A
  // character gets its own kind of card whatever maker was passed.
  const bool character = item ? item->character : Contains(ID, "Characters");
  const CardMaker kind = character ? &Make<EpicCharacterCard> : maker;
  if (item && item->record) {
    const bool kept = TakeKeptCard(item->card, kind, ID, amount, [item](LootBoxSingleCard& made) {
      SetupCardForItem(made, *item->record, item->nextLevelAmount);
    });
    // A repeated card skips SetupCardForItem, which does the logging for a new one, so its skills
    // are logged here.
    if (kept) LogSkills(*allCards.back());
  } else {
    SetupCardForItem(NewCard(kind, ID, amount));
  }
  LootBoxSingleCard& card = *allCards.back();
  lastPieceLetter_ = character ? 'M' : ToString(rarity).front();
  if (overrideFormatForAmount) card.OverrideFormatForAmount();
  // The queue holds a mark of a single character; a longer or empty one is written directly even
  // during a draw.
  if (drawing_ && prefsSpecialChar.size() == 1) {
    queuedPieces_.push_back({&card, lastPieceLetter_, prefsSpecialChar.front()});
  } else {
    // The waiting pieces are written first, so that the text keeps the order in which the cards
    // were placed.
    WriteQueuedPieces();
    lastPieceMark_ = prefsSpecialChar;
    WriteItemPiece(&card, ID, amount);
  }
  // The two lists run in parallel: the entry at one position in both describes the same card, and
  // ResolveItem reads them that way.
  itemIDs.push_back(ID);
  raritiesForDrawnItems.push_back(rarity);
}

// Appends one piece at once: 5 copies of "Characters#0" with the mark "-" become
// "Characters#0|5|M|-###". The start is remembered so that RewriteLastPiece can cut the piece off
// again. A null card writes the text without registering a piece for it.
void LootBoxRewardsHelper::WriteItemPiece(const LootBoxSingleCard* card, const std::string& ID, int amount) {
  lastPieceStart_ = saveToPrefs.size();
  PieceText<64> piece;
  if (piece.Fits(ID.size() + lastPieceMark_.size() + kPieceFixedRoom)) {
    piece.Append(std::string_view(ID), '|', amount, '|', lastPieceLetter_, '|', std::string_view(lastPieceMark_));
    saveToPrefs.append(piece.WithSeparator());
  } else {
    AppendAll(saveToPrefs, {ID, "|", Digits(amount).view(), "|", {&lastPieceLetter_, 1}, "|", lastPieceMark_, kSeparator});
  }
  if (card) {
    const std::size_t length = saveToPrefs.size() - lastPieceStart_ - kSeparator.size();
    AddPiece(card, lastPieceStart_, length);
  }
}

void LootBoxRewardsHelper::WriteQueuedPieces() {
  PieceText<512> text;
  // The position in saveToPrefs at which the stack text will land; adding a piece's start within
  // that text gives its final position, even before it is appended.
  std::size_t at = saveToPrefs.size();
  for (const QueuedPiece& queued : queuedPieces_) {
    const LootBoxSingleCard& card = *queued.card;
    // The fixed room of 20 covers the longest ending: '|', 11 characters of the number and the 6
    // of "|D|0|-" make 18. The amount is read from the card here, so copies added during the draw
    // are included.
    if (!text.Fits(card.ID.size() + kPieceFixedRoom)) {
      saveToPrefs.append(text.piece());
      at = saveToPrefs.size();
      text.Clear();
      // Tested again on the emptied room: an id of more than 489 characters (512 less 20 and 3) is
      // appended to the string directly.
      if (!text.Fits(card.ID.size() + kPieceFixedRoom)) {
        // An id longer than the room on the stack (a definition may name its guaranteed item with any text).
        const std::string_view mark = queued.letter == 'D' ? std::string_view("0|-") : std::string_view(&queued.mark, 1);
        AppendAll(saveToPrefs, {card.ID, "|", Digits(card.amount).view(), "|", {&queued.letter, 1}, "|", mark, kSeparator});
        AddPiece(&card, at, saveToPrefs.size() - at - kSeparator.size());
        at = saveToPrefs.size();
        continue;
      }
    }
    const std::size_t start = text.size();
    const std::string_view id = card.ID;
    if (queued.letter == 'D')
      text.Append(id, '|', card.amount, std::string_view("|D|0|-"));
    else
      text.Append(id, '|', card.amount, '|', queued.letter, '|', queued.mark);
    // Registered before the separator is added, so the length covers the piece alone.
    AddPiece(&card, at + start, text.size() - start);
    text.Separate();
  }
  saveToPrefs.append(text.piece());
  queuedPieces_.clear();
}

void LootBoxRewardsHelper::RewriteLastPiece() {
  // A draw writes its pieces once its cards are made.
  if (drawing_) return;
  if (allCards.empty() || lastPieceStart_ > saveToPrefs.size()) return;
  const LootBoxSingleCard& card = *allCards.back();
  // The last registered piece may belong to another card; then it stays, and the new text is
  // written without registering one.
  const bool itsPiece = !pieces_.empty() && pieces_.back().card == &card;
  if (itsPiece) pieces_.pop_back();
  // Removes the old piece with its separator; WriteItemPiece then writes it again with the card's
  // present amount and the letter and mark kept from before.
  saveToPrefs.resize(lastPieceStart_);
  WriteItemPiece(itsPiece ? &card : nullptr, card.ID, card.amount);
}

LootBoxSingleCard& LootBoxRewardsHelper::NewCard(CardMaker maker, const std::string& id, int amount) {
  for (OwnCard& own : ownCards_) {
    // A card can be reused when no box holds it and it is of the wanted kind.
    if (own.inBox || own.maker != maker) continue;
    own.inBox = true;
    own.card->Reuse(id, amount);
    allCards.push_back(own.card);
    return *own.card;
  }
  // The new card is shared by ownCards_ and allCards, and the returned reference is to the card
  // itself, so it stays valid when either vector grows.
  ownCards_.push_back({maker, maker(id, amount), true});
  allCards.push_back(ownCards_.back().card);
  return *allCards.back();
}

template <class Fill>
bool LootBoxRewardsHelper::TakeKeptCard(KeptLootBoxCard& kept, CardMaker maker, const std::string& id, int amount,
                                        const Fill& fill) {
  // A count of 1 means that the slot alone holds the card. If the same item comes up twice in one
  // box, the second gets a card of its own and the first is not changed.
  if (kept.card && kept.maker == maker && kept.card.use_count() == 1) {
    kept.card->Repeat(amount);
    allCards.push_back(kept.card);
    return true;
  }
  fill(NewCard(maker, id, amount));
  // A slot whose card is still in use keeps it; otherwise the new card takes its place.
  if (!kept.card || kept.card.use_count() == 1) kept = {allCards.back(), maker};
  return false;
}

void LootBoxRewardsHelper::ReleaseCards() {
  // Must come first: the box's own share would otherwise keep the counts below above 1.
  allCards.clear();
  // A card still held elsewhere (a screen showing it, a copy of the box) is left to its holders.
  std::size_t kept = 0;
  for (OwnCard& own : ownCards_) {
    if (own.inBox) {
      // Leaving the card out also removes it from ownCards_. For a card in a kept slot this is the
      // handover: the slot becomes its sole holder unless something else shares it, and
      // TakeKeptCard can repeat it.
      if (own.card.use_count() != 1) continue;
      own.inBox = false;
      own.card->thumb.reset();
    }
    // The entries that stay are moved forward over the dropped ones; the test avoids moving an
    // entry onto itself.
    if (&ownCards_[kept] != &own) ownCards_[kept] = std::move(own);
    ++kept;
  }
  ownCards_.resize(kept);
}

void LootBoxRewardsHelper::SetupAdditionalCategory(const AdditionalCategory& category, const std::string& levelName,
                                                   bool OverrideFormatForAmount, const std::string& prefsSpecialChar) {
  static const std::string kNone, kFallbackBooster = "Boosters#0", kFallbackCharacter = "Characters#0";
  // A name that cannot be parsed becomes None, which ResolveItem treats as a draw without a fixed
  // category.
  const CategoryName value = ParseCategoryName(category.categoryName).value_or(CategoryName::None);
  bool failed = false;
  const ViableItemPools::Item* item = ResolveItem(category.rarity, levelName, kNone, kNone, value, &failed);
  if (failed || !item) {
    engine::Debug::LogError("[LOOTBOX] ERROR IN SETUP ADDITIONAL CATEGORY, message: The given key '{}' was not present "
                            "in the dictionary.",
                            category.categoryName);
    item = nullptr;
  }
  // When no item was found, boosters and characters fall back to their "#0" item, while another
  // category gets no card. The fallback has no pool item, so PlaceCard looks its record up by the
  // id.
  const std::string& cardID = item                                  ? item->id
                              : value == CategoryName::Boosters   ? kFallbackBooster
                              : value == CategoryName::Characters ? kFallbackCharacter
                                                                  : kNone;
  if (cardID.empty() || category.amount <= 0) {
    engine::Debug::LogError("[LOOTBOX] - no {} card of {} copies", category.categoryName, category.amount);
  } else {
    PlaceCard(cardID, item, category.amount, category.rarity,
              MakerFor(category.rarity), OverrideFormatForAmount, prefsSpecialChar);
  }
  // Lets go of the pool of this category's rarity, so that the next draw fetches its own.
  temporaryItems.reset();
}

void LootBoxRewardsHelper::SetupCharacters(int amount, const std::string& levelName) {
  bool failed = false;
  // Characters are drawn from the epic pool whatever the rarities of the other cards.
  const ViableItemPools::Item* item = ResolveItem(ItemRarity::Epic, levelName, "", "", CategoryName::Characters, &failed);
  static const std::string kMark = "-";
  if (failed || !item) {
    engine::Debug::LogError(
        "[LOOTBOX] ERROR IN SETUP CHARACTERS, message: The given key 'Characters' was not present in the dictionary.");
    CreateAndSetupCard("Characters#0", amount, ItemRarity::Epic, &Make<EpicCharacterCard>, false, kMark);
  } else {
    PlaceCard(item->id, item, amount, ItemRarity::Epic, &Make<EpicCharacterCard>, false, kMark);
  }
  temporaryItems.reset();
}

void LootBoxRewardsHelper::SetupCardForItem(LootBoxSingleCard& card) {
  const auto record = CustomizationItemsCollection::GetItemDataFromID(card.ID);
  if (!record) {
    // The card stays in the box under its id as name, without skills or level, so its copies are
    // not dropped.
    engine::Debug::LogError("[LOOTBOX] - no catalogue item " + card.ID + " for its card");
    card.SetupCard(card.ID, kCustomization);
    return;
  }
  SetupCardForItem(card, *record, CustomizationItemsCollection::GetAmountForNextLevel(*record));
}

void LootBoxRewardsHelper::SetupCardForItem(LootBoxSingleCard& card, const CustomizationItem& record,
                                            int nextLevelAmount) {
  static const std::string kNoName;
  card.SetupCard(record.itemName.empty() ? kNoName : record.itemName.front(), kCustomization);
  card.AdditionalItemSetup(record.ItemSkills(), record.amountOfCopies, record.itemLevel, nextLevelAmount);
  LogSkills(card);
}

void LootBoxRewardsHelper::LogSkills(const LootBoxSingleCard& card) {
  // Asked once before the loop, so the skills are not walked when nothing would be logged.
  if (engine::Debug::IsLogged(engine::LogType::Log))
    for (const ItemSkill& skill : card.skills)
      engine::Debug::Log("[LOOTBOX] skill {}: {}", static_cast<int>(skill.SkillKey()), skill.SkillValue());
}

void LootBoxRewardsHelper::ShuffleCards() {
  const int count = static_cast<int>(allCards.size());
  // A Fisher-Yates shuffle: each place takes a card from itself onwards. With 3 cards the first
  // swaps with 0 to 2, the second with 1 or 2, and the last with itself.
  for (int i = 0; i < count; ++i)
    SwapElements(static_cast<std::size_t>(i), static_cast<std::size_t>(engine::Random::Range(i, count)));
}

void LootBoxRewardsHelper::SwapElements(std::size_t a, std::size_t b) {
  // A position outside the box is ignored, and equal positions change nothing.
  if (a < allCards.size() && b < allCards.size()) std::swap(allCards[a], allCards[b]);
}
