// The stored half of LootBoxRewardsHelper: the box kept until it is given, its video card, the thumbnails, the
// giving card by card, and the single cards.

#include "foundation/core/GlobalVariables.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "items/collection/CustomizationItemsCollection.h"
#include "items/loader/SetUpDataResolver.h"
#include "lootboxes/LootBoxIDsSO.h"
#include "lootboxes/LootBoxRewardsHelper.h"
#include "lootboxes/cards/CoinsCard.h"
#include "lootboxes/cards/CommonCard.h"
#include "lootboxes/cards/EpicCard.h"
#include "lootboxes/cards/EpicCharacterCard.h"
#include "lootboxes/cards/GemsCard.h"
#include "lootboxes/cards/LegendaryCard.h"
#include "lootboxes/cards/RareCard.h"
#include "lootboxes/cards/WatchVideoCard.h"
#include "lootboxes/draw/LootBoxDataSO.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/text/Strings.h"

using Prefs = QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;

namespace {

// Empty parts are kept: "a###b###" gives "a", "b" and "". The result holds at least one part, so
// its first element can be read without a check.
std::vector<std::string> Split(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
    parts.push_back(text.substr(start, at - start));
    start = at + separator.size();
  }
  parts.push_back(text.substr(start));
  return parts;
}

bool IsVideoCard(const LootBoxSingleCard& card) { return card.category == "WatchVideo"; }

}  // namespace

// Tests only that something is stored, "-1" being the mark for nothing. Whether the record can be
// read is decided by CheckForLoadLootBoxFromPrefs.
bool LootBoxRewardsHelper::CheckForUninishedLootBox() { return Prefs::GetString(kUnfinishedLootBoxKey, "-1") != "-1"; }

// Rebuilds the cards from a record such as "box|Court 1###-1|50|D|-###7|2|R|b###w": the id and
// level, 50 coins, two of item 7 on a rare card, and the mark that the video card is used up. A
// part that cannot be read is left out while the rest is kept.
bool LootBoxRewardsHelper::CheckForLoadLootBoxFromPrefs() {
  const std::string value = Prefs::GetString(kUnfinishedLootBoxKey, "-1");
  if (value == "-1") return false;
  const std::vector<std::string> parts = Split(value, "###");
  const std::vector<std::string> header = Split(parts[0], "|");
  // Tested before any member changes, so an unreadable record leaves the current box as it was.
  if (header.size() != 2 || !LootBoxIDsSO::IsUsableID(header[0])) {
    engine::Debug::LogError("[LOOTBOX] - the stored box cannot be read: " + value);
    return false;
  }
  lootBoxIDToOpen = header[0];
  lootBoxLevelName = header[1];
  // Cards, pieces and the given count belong together: the pieces point at the cards, and the
  // count is a position in allCards.
  ReleaseCards();
  ClearPieces();
  givenCards_ = 0;
  itemIDs.clear();
  raritiesForDrawnItems.clear();
  bool videoAllowed = true;
  // Where the part being read starts in the stored text.
  std::size_t partStart = parts[0].size() + 3;
  // The offset moves on in the loop header, so the continue statements below cannot skip it. With
  // the 11-character header "box|Court 1" the first part starts at 14, and after a part of 9
  // characters the next starts at 26, the 3 being the separator's length.
  for (std::size_t i = 1; i < parts.size(); partStart += parts[i].size() + 3, ++i) {
    const std::string& part = parts[i];
    if (part.empty()) continue;  // a tutorial box keeps its last separator
    if (part == "w") {
      videoAllowed = false;
      continue;
    }
    const std::vector<std::string> f = Split(part, "|");
    // The amount is read only once there are four fields, because a shorter part may have no
    // second one.
    const auto amount = f.size() >= 4 ? engine::Strings::ParseInt(f[1]) : std::nullopt;
    if (f.size() < 4 || f.size() > 5 || !amount) {
      engine::Debug::LogError("[LOOTBOX] - a stored card that cannot be read is left out: " + part);
      continue;
    }
    itemIDs.push_back(f[0]);
    std::shared_ptr<LootBoxSingleCard> card;
    // D parts are currency, not items: "-1" makes a coins card and "-2" a gems card. They have no
    // rarity, so None is recorded.
    if (f[2] == "D") {
      raritiesForDrawnItems.push_back(ItemRarity::None);
      if (f[0] == "-1") {
        card = std::make_shared<CoinsCard>("-1", *amount);
        SetupCard(*card, "Gold", "Coins");
      } else if (f[0] == "-2") {
        card = std::make_shared<GemsCard>("-2", *amount);
        SetupCard(*card, "Gems", "Diamonds");
      }
    } else {
      const std::string& letter = f[2];
      const ItemRarity rarity = letter == "R"   ? ItemRarity::Rare
                                : letter == "E" ? ItemRarity::Epic
                                : letter == "L" ? ItemRarity::Legendary
                                : letter == "M" ? ItemRarity::Epic
                                                : ItemRarity::Common;
      // M shares the Epic rarity but has a card class of its own. The letters are listed here
      // because the choice above falls back to Common for an unknown letter, which must not
      // produce a card.
      if (letter == "M")
        card = std::make_shared<EpicCharacterCard>(f[0], *amount);
      else if (letter == "C" || letter == "R" || letter == "E" || letter == "L")
        card = MakerFor(rarity)(f[0], *amount);
      if (card) {
        SetupCardForItem(*card);
        raritiesForDrawnItems.push_back(rarity);
        if (f[3] == "b") card->OverrideFormatForAmount();
      }
    }
    if (!card) continue;
    // Remembers where this card's text lies in the record. The offsets hold because the same value
    // becomes saveToPrefs at the end, from which RemainingRecord copies. It comes before the move,
    // while card still points at the object.
    AddPiece(card.get(), partStart, part.size());
    allCards.push_back(std::move(card));
  }
  // More than nine parts are more than eight cards: with the video card the grid would overflow.
  videoCardUsed_ = !videoAllowed;
  if (videoAllowed && parts.size() <= kGridCells) {
    GlobalVariables* globals = GlobalVariables::Instance();
    ShouldAddWatchVideoCard = AllowAdditionalCardForWatchVideo && globals && globals->IsVideoAvailable();
  }
  if (ShouldAddWatchVideoCard) {
    lootBoxDataReferenceForRewardVideo.reset();
    if (LootBoxDataSO* entry = GetLootBoxDataReference(lootBoxIDToOpen)) {
      // A copy is made because the level is set on it, and the catalogue's own definition must not
      // change. If the level name is unknown, the reference stays empty and
      // GiveRewardForWatchVideo tries again.
      auto data = std::make_shared<LootBoxData>(*entry->lootBoxData);
      data->level = data->GetLevelByName(lootBoxLevelName);
      if (data->level) lootBoxDataReferenceForRewardVideo = std::move(data);
    }
    temporaryItems.reset();
  }
  saveToPrefs = value;
  return true;
}

// The card has to be the last in allCards, where GiveRewardForWatchVideo looks for it. It gets no
// piece, so it is not written to the stored record.
void LootBoxRewardsHelper::SetupRewardVideoCard() {
  auto card = std::make_shared<WatchVideoCard>("WatchVideo", 0);
  SetupCard(*card, "WatchVideo", "WatchVideo");
  card->AdditionalItemSetup({}, 0, 0, 0);
  allCards.push_back(std::move(card));
}

// Trades the video card for one drawn card. The video card is used up even when nothing can be
// drawn, and DoAdditionalAction runs after the thumbnail request whether that succeeds or fails.
void LootBoxRewardsHelper::GiveRewardForWatchVideo(std::function<void()> DoAdditionalAction) {
  // This also stops a second call for the same video: once the card has been traded, the last card
  // is no longer a video card.
  if (allCards.empty() || !IsVideoCard(*allCards.back())) {
    engine::Debug::LogError("[LOOTBOX] - a video reward came without a video card to trade, nothing is given");
    return;
  }
  allCards.pop_back();
  // A box restored before the catalogue was synced finds its kind now.
  if (!lootBoxDataReferenceForRewardVideo) {
    if (LootBoxDataSO* entry = GetLootBoxDataReference(lootBoxIDToOpen)) {
      auto data = std::make_shared<LootBoxData>(*entry->lootBoxData);
      data->level = data->GetLevelByName(lootBoxLevelName);
      if (data->level) lootBoxDataReferenceForRewardVideo = std::move(data);
    }
  }
  std::string id;
  int amount = 0;
  ItemRarity rarity = ItemRarity::Common;
  if (lootBoxDataReferenceForRewardVideo) {
    // The call fills in the rarity as well as returning the amount, so it must come before the id
    // is resolved.
    amount = lootBoxDataReferenceForRewardVideo->CheckRewardVideoAndGetAmount(rarity);
    if (amount <= 0)
      engine::Debug::LogError("[LOOTBOX] - ERROR WATCH VIDEO: amount je: " + std::to_string(amount) +
                              ", za rarity: " + std::string(ToString(rarity)) + ", koji lootbox: " + lootBoxIDToOpen +
                              ", i koji level: " + lootBoxLevelName);
    id = ResolveID(rarity, lootBoxLevelName, "", "", CategoryName::None);
    // When the drawn rarity has no item to offer, one more attempt is made with Common. The amount
    // drawn for the first rarity is kept.
    if (id.empty()) {
      temporaryItems.reset();
      rarity = ItemRarity::Common;
      id = ResolveID(rarity, lootBoxLevelName, "", "", CategoryName::None);
    }
  } else {
    engine::Debug::LogError("[LOOTBOX] - no definition of " + lootBoxIDToOpen + " for the video card");
  }
  if (!id.empty() && amount > 0) {
    saveToPrefs += "###";
    CreateAndSetupCard(id, amount, rarity, MakerFor(rarity), false, "-");
  }
  saveToPrefs += "w";
  // Must be set before storing: RemainingRecord then ends with "###w", and a restored box does not
  // offer the video a second time.
  videoCardUsed_ = true;
  StoreRemaining(true);
  randomIndexes.clear();
  // The lists are narrowed to the new card, so the request below asks for its thumbnail alone.
  itemIDs.clear();
  raritiesForDrawnItems.clear();
  if (!id.empty() && amount > 0) {
    itemIDs.push_back(id);
    raritiesForDrawnItems.push_back(rarity);
  }
  temporaryItems.reset();
  lootBoxDataReferenceForRewardVideo.reset();
  GetThumbnails(DoAdditionalAction, DoAdditionalAction);
}

// Asks for the ids in itemIDs and matches the answers to the cards by id, so two cards of the same
// item both get the picture. If the helper is gone when the answer comes, neither action runs.
void LootBoxRewardsHelper::GetThumbnails(std::function<void()> continueAction, std::function<void()> abortAction) {
  SetUpDataResolver* resolver = SetUpDataResolver::Instance();
  const auto fail = [abortAction] {
    engine::Debug::LogError("ERROR - GET THUMBNAILS FAIL");
    if (abortAction) abortAction();
  };
  if (!resolver) {
    fail();
    return;
  }
  resolver->GetItemsWithThumbnail(
      [self = engine::Ref<LootBoxRewardsHelper>(this), continueAction](const std::vector<ItemWithThumbnail>& items) {
        if (!self) return;
        for (const auto& item : items)
          for (const auto& card : self->allCards)
            if (card->ID == item.ItemData()->ItemID()) card->SetThumbnail(item.Thumbnail());
        if (continueAction) continueAction();
      },
      fail, std::optional<std::vector<std::string>>(itemIDs), true, false);
}

void LootBoxRewardsHelper::GetThumbnailForSingleCard(std::function<void()> continueAction,
                                                     std::function<void()> abortAction) {
  SetUpDataResolver* resolver = SetUpDataResolver::Instance();
  const auto fail = [abortAction] {
    engine::Debug::LogError("ERROR - GET THUMBNAILS FAIL");
    if (abortAction) abortAction();
  };
  if (!resolver || !singleCardReward) {
    fail();
    return;
  }
  resolver->GetItemsWithThumbnail(
      [self = engine::Ref<LootBoxRewardsHelper>(this), continueAction](const std::vector<ItemWithThumbnail>& items) {
        if (!self) return;
        // The front item is enough because the list was reduced to one id when the card was set.
        // An empty answer still continues, leaving the card without a new picture.
        if (self->singleCardReward && !items.empty()) self->singleCardReward->SetThumbnail(items.front().Thumbnail());
        if (continueAction) continueAction();
      },
      fail, std::optional<std::vector<std::string>>(itemIDs), true, false);
}

// Copies the original text of the cards not yet given instead of formatting them anew, so the
// flags survive unchanged. With one card given, "box|Court 1###-1|50|D|-###7|2|R|b" becomes
// "box|Court 1###7|2|R|b".
std::string LootBoxRewardsHelper::RemainingRecord() const {
  std::string record = lootBoxIDToOpen + "|" + lootBoxLevelName;
  // Cards are given in order, so those before givenCards_ are done. They are compared by address,
  // since two cards may carry the same id.
  const auto given = [this](const LootBoxSingleCard* card) {
    for (std::size_t i = 0; i < givenCards_ && i < allCards.size(); ++i)
      if (allCards[i].get() == card) return true;
    return false;
  };
  for (const Piece& piece : pieces_)
    if (!given(piece.card)) record.append("###").append(saveToPrefs, piece.start, piece.length);
  if (videoCardUsed_) record += "###w";
  return record;
}

// The record is written in either case, and the flag decides only about the upload. GiveNextCard
// leaves it out, and ClearAllCards uploads the document when the box is finished.
void LootBoxRewardsHelper::StoreRemaining(bool upload) {
  Prefs::SetString(kDocument, kUnfinishedLootBoxKey, RemainingRecord());
  if (upload) Prefs::UpdateDataToCloudDocument(kDocument);
}

bool LootBoxRewardsHelper::GiveNextCard() {
  while (givenCards_ < allCards.size() && IsVideoCard(*allCards[givenCards_])) ++givenCards_;
  if (givenCards_ >= allCards.size()) return false;
  // Moving the counter here takes this card out of the record about to be stored. The shared
  // pointer keeps the card alive while its reward is being given.
  const std::shared_ptr<LootBoxSingleCard> card = allCards[givenCards_++];
  // What is left is stored before the card is given, in the same step: a restart gives only the rest.
  StoreRemaining(false);
  rewardManager.GiveReward(card->GetReward());
  return true;
}

// After the last card the stored record still holds the header, which counts as an unfinished box.
// ClearAllCards therefore has to follow, as it deletes the key.
void LootBoxRewardsHelper::GiveRewards(bool) {
  while (GiveNextCard()) {
  }
  ClearAllCards();
}

// Ends the box without giving anything: cards still waiting at this point are lost together with
// their record.
void LootBoxRewardsHelper::ClearAllCards() {
  ReleaseCards();
  ClearPieces();
  givenCards_ = 0;
  videoCardUsed_ = false;
  Prefs::DeleteKey(kDocument, kUnfinishedLootBoxKey);
  Prefs::UpdateDataToCloudDocument(kDocument);
  Prefs::UpdateDataToCloudDocument(CustomizationItemsCollection::kDocument);
  ClearThumbnailsList();
}

// Draws one item of the rarity for a level name built from the number, so 3 becomes "Court 3". The
// previous card is dropped first, so after a failed draw singleCardReward is empty and
// GiveRewardsSingleCard gives nothing.
void LootBoxRewardsHelper::DetermineSingleCard(ItemRarity rarity, int leagueID, int amount) {
  singleCardReward.reset();
  ClearThumbnailsList();  // the thumbnail request holds this card's id alone
  const std::string id = ResolveID(rarity, "Court " + std::to_string(leagueID), "", "", CategoryName::None);
  temporaryItems.reset();
  if (id.empty() || amount <= 0) {
    engine::Debug::LogError("[LOOTBOX] - no single card of " + std::string(ToString(rarity)) + " at court " +
                            std::to_string(leagueID));
    return;
  }
  singleCardReward = MakerFor(rarity)(id, amount);
  SetupCardForItem(*singleCardReward);
  itemIDs.push_back(id);
  raritiesForDrawnItems.push_back(rarity);
}

// The counterpart of DetermineSingleCard for a known item: nothing is drawn, and the rarity that
// picks the card class comes from the item's record. An unknown item, the rarity None or an amount
// of zero or less leaves no card.
void LootBoxRewardsHelper::SetSingleCard(const std::string& itemID, int amount) {
  singleCardReward.reset();
  ClearThumbnailsList();
  temporaryItems.reset();
  const auto record = CustomizationItemsCollection::GetItemDataFromID(itemID);
  if (!record || record->itemRarity == ItemRarity::None || amount <= 0) {
    engine::Debug::LogError("[LOOTBOX] - no single card of the item " + itemID);
    return;
  }
  singleCardReward = MakerFor(record->itemRarity)(itemID, amount);
  SetupCardForItem(*singleCardReward);
  itemIDs.push_back(itemID);
  raritiesForDrawnItems.push_back(record->itemRarity);
}

void LootBoxRewardsHelper::GiveRewardsSingleCard() {
  if (singleCardReward) rewardManager.GiveReward(singleCardReward->GetReward());
}
