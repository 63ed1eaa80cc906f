#pragma once
// The home scene's loot-box service: the draw that turns a box kind and a court into its cards, the stored box
// that survives a restart until it is given, the extra card a watched video adds, the cards' thumbnails, the
// giving, the single-card rewards, and the look-up of the kinds in the catalogue.
//
//   LootBoxRewardsHelper* boxes = LootBoxRewardsHelper::Instance();
//   boxes->DetermineRewards("lootbox_pro", "Court 3");  // allCards, stored as "lootbox"/"UnfinishedLootBox"
//   boxes->GetThumbnails(open, abort);                   // then the opening screen shows allCards ...
//   boxes->GiveRewards(false);                           // ... and gives them on its last tap
//
// The stored box ("UnfinishedLootBox"): the box id, "|" and the court name, then one piece per card, joined by
// "###": an item "id|copies|letter|mark" (letter C, R, E, L by rarity or M for a character; mark "b" for the
// booster, else "-"), a currency "-1|coins|D|0|-" or "-2|gems|D|0|-", and a last "w" once the video card was used.
//
// Main thread only.

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "items/model/CategoryName.h"
#include "items/model/ItemRarity.h"
#include "lootboxes/LootBoxJSON.h"
#include "lootboxes/cards/LootBoxCardMaker.h"
#include "lootboxes/cards/LootBoxSingleCard.h"
#include "lootboxes/draw/AdditionalCategory.h"
#include "lootboxes/draw/ViableItemPools.h"
#include "lootboxes/definition/LootBoxData.h"
#include "lootboxes/rewards/LootBoxRewardManager.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Ref.h"

class CustomizationItem;
class LootBoxAssetDownloader;
class LootBoxDataSO;
class LootBoxIDsSO;
class LootBoxThumbsManagerSO;
class SkillsConfigSO;

class LootBoxRewardsHelper : public engine::Behaviour {
 public:
  static constexpr const char* kDocument = "lootbox";
  static constexpr const char* kUnfinishedLootBoxKey = "UnfinishedLootBox";
  // Cards a box may show: the opening screen's grid has nine cells.
  static constexpr std::size_t kGridCells = 9;

  // Makes one item card of the kind being drawn.
  using CardMaker = LootBoxCardMaker;

  // The scene's one helper: found among the loaded objects on first use, kept until it is disabled.
  static LootBoxRewardsHelper* Instance();

  // ---- The current box.
  std::vector<std::shared_ptr<LootBoxSingleCard>> allCards;  // reveal order; empty once given
  std::string lootBoxIDToOpen;
  bool AllowAdditionalCardForWatchVideo = true;
  bool ShouldAddWatchVideoCard = false;
  // The stored form of the box being built; written by the helper alone (the pieces of its cards are read
  // from it).
  std::string saveToPrefs;
  // The viable items of the rarity being drawn (none between rarities).
  std::shared_ptr<const ViableItemPools::Pool> temporaryItems;
  std::vector<std::string> itemIDs;
  std::vector<ItemRarity> raritiesForDrawnItems;
  std::vector<CategoryName> randomIndexes;
  bool rarityChanged = false;
  std::shared_ptr<LootBoxData> lootBoxDataReferenceForRewardVideo;
  SkillsConfigSO* skillsConfigSO = nullptr;
  LootBoxRewardManager rewardManager;

  // ---- Catalogue (the built-in entries, then those the cloud adds for this visit).
  bool loadFromRemote = true;
  LootBoxIDsSO* lootBoxIDsSO = nullptr;
  std::vector<LootBoxDataSO*> lootBoxReferenceListSO;
  LootBoxThumbsManagerSO* thumbsManagerSO = nullptr;
  engine::Ref<LootBoxAssetDownloader> assetDownloader;
  std::vector<LootBoxJSON> lootBoxJSONList;  // the remote id list of this visit
  std::function<void()> allLootBoxDataDownloaded;

  // The catalogue sync: newer or new definitions from the cloud, then their thumbnails and open animations.
  // Success once nothing is left to download (at most once per visit); failure only without remote loading and
  // with no built-in kinds. A remote list that cannot be read counts as empty; an entry of it without a usable
  // id, index or version is left out; a definition that cannot be read leaves the built-in kind (or, for a kind
  // the cloud adds, no kind) in place. Every case is an error line.
  // Adds the built-in kind of every id of lootBoxIDsSO that has a definition (the asset named after the id).
  void LoadBuiltInKinds();
  void InitializeLootBoxIDs(std::function<void()> successCallback, std::function<void()> failCallback);
  void CompareJSONVersionsWithDefaultValues();
  void ApplyNewLootBoxDataSO(const std::string& json, LootBoxDataSO* dataForOverride);
  bool CheckIfAllDataDownloaded() const;
  void DownloadLootBoxSprite(LootBoxDataSO* entry);
  void DownloadLootBoxOpenTemplate(LootBoxDataSO* entry);
  // The first entry whose definition has that id (entries without one are passed over); none without one.
  LootBoxDataSO* GetLootBoxDataReference(const std::string& lootBoxID) const;
  std::shared_ptr<engine::Sprite> GetLootBoxThumb(const std::string& lootBoxID) const;
  // The remote id list's entries that can be used; the rest left out with error lines.
  static std::vector<LootBoxJSON> ParseRemoteIDs(const std::string& text);

  // ---- The draw.
  // Draws the kind for the court of that number (the free chests, purchases, the season pass, tournaments).
  void DetermineRewards(const std::string& lootBoxID, int levelID);
  // Draws the kind for the court of that name (the box slots, the shop packs).
  void DetermineRewards(const std::string& lootBoxID, const std::string& levelName);
  // The draw itself, on a definition whose court is selected.
  void DetermineRewards(LootBoxData& lootBoxData);

  // Turns one rarity's count into cards; the copies of an entry without an item fold into the next entry of
  // arrayOfCards.
  void GetItemIDs(const LootBoxData& lootBoxData, std::vector<int>& arrayOfCards, ItemRarity rarity,
                  const std::string& levelName, CardMaker maker);
  // One usable item id of the rarity at the court; the empty text when none is left. With a predefined
  // category that the court lacks at that rarity, `lookupFailed` is set.
  std::string ResolveID(ItemRarity rarity, const std::string& league, const std::string& guaranteedItem1ID,
                        const std::string& guaranteedItem2ID, CategoryName predefinedCategory,
                        bool* lookupFailed = nullptr);
  void CreateAndSetupCard(const std::string& ID, int amount, ItemRarity rarity, CardMaker maker,
                          bool overrideFormatForAmount, const std::string& prefsSpecialChar);
  void SetupAdditionalCategory(const AdditionalCategory& category, const std::string& levelName,
                               bool OverrideFormatForAmount, const std::string& prefsSpecialChar);
  void SetupCharacters(int amount, const std::string& levelName);
  // Fills an item card from the item's catalogue record.
  static void SetupCardForItem(LootBoxSingleCard& card);
  static void SetupCardForItem(LootBoxSingleCard& card, const CustomizationItem& record, int nextLevelAmount);
  // The trace lines of a card's skills.
  static void LogSkills(const LootBoxSingleCard& card);
  void ShuffleCards();
  void SwapElements(std::size_t a, std::size_t b);
  static void SetupCard(LootBoxSingleCard& card, const std::string& name, const std::string& category) {
    card.SetupCard(name, category);
  }

  // ---- The stored box, the video card, thumbnails and giving.
  std::shared_ptr<LootBoxSingleCard> singleCardReward;
  std::string lootBoxLevelName;  // the court of the current box

  // A box is stored and not yet given.
  static bool CheckForUninishedLootBox();
  // Restores the stored box into allCards, in its stored order; false when none is stored or it cannot be read
  // (an error line). Pieces that cannot be read are skipped with an error line.
  bool CheckForLoadLootBoxFromPrefs();
  // Appends the video card as the box's last card.
  void SetupRewardVideoCard();
  // After the video was watched: the video card becomes an item card, stored with the box, and its thumbnail is
  // fetched; DoAdditionalAction runs either way. Without a video card to trade (the box is gone, or the video
  // came twice) nothing is given.
  void GiveRewardForWatchVideo(std::function<void()> DoAdditionalAction);
  // The thumbnails of every id drawn; continueAction after they are set on the cards, else abortAction.
  void GetThumbnails(std::function<void()> continueAction, std::function<void()> abortAction);
  void GetThumbnailForSingleCard(std::function<void()> continueAction, std::function<void()> abortAction);
  // Gives the next card of the box and stores what is left of it, so that a restart gives only the rest; the
  // last card clears the box. Answers whether a card was given.
  bool GiveNextCard();
  // Gives every card left, then clears the box.
  void GiveRewards(bool clickedOnWatchVideo);
  // Forgets the box and its stored form; uploads "lootbox" and "customization".
  void ClearAllCards();
  // Single cards (no box): one drawn item of a rarity at a court, or a named item. An id that can be neither
  // drawn nor found makes no card (an error line).
  void DetermineSingleCard(ItemRarity rarity, int leagueID, int amount);
  void SetSingleCard(const std::string& itemID, int amount);
  void GiveRewardsSingleCard();

  // Forgets the ids drawn so far (the thumbnail request list).
  void ClearThumbnailsList() {
    itemIDs.clear();
    raritiesForDrawnItems.clear();
  }

  // The card maker of a rarity's kind.
  static CardMaker MakerFor(ItemRarity rarity);
  // The court index of a court name: its trailing number minus one ("Court 12" is 11); -1 without a number.
  static int CourtIndexOf(const std::string& league);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  static engine::Ref<LootBoxRewardsHelper> instance;
  // The viable items of every rarity and court asked for so far, kept while the collection is unchanged.
  ViableItemPools pools_;
  // The per-rarity counts of the draw (legendary, epic, rare, common), kept for their storage.
  std::array<std::vector<int>, 4> counts_;
  // Set while a draw (or another top-level step) has already refreshed the pools.
  bool poolsRefreshed_ = false;
  // The court name of the draw under way (the definition's text, by address) and its court index, so that the
  // draw's steps need not read the number again; none between draws.
  struct DrawCourt {
    const std::string* name = nullptr;
    int index = -1;
  };
  DrawCourt drawCourt_;
  int CourtIndexDrawn(const std::string& league) const;
  // The extras of the last draw, kept for their storage.
  std::vector<AdditionalCategory> extrasStorage_;
  // The cards this helper made, each with its maker: those of the current box (held while it lasts, so that no
  // other card can take the place of one that left allCards) and those of earlier boxes that nobody else holds
  // any longer, ready to be reused for the next box. A card an item or a currency keeps (below) is theirs from
  // the next box on.
  struct OwnCard {
    CardMaker maker;
    std::shared_ptr<LootBoxSingleCard> card;
    bool inBox;
  };
  std::vector<OwnCard> ownCards_;
  // Appends a card of the maker's kind with that id and amount to allCards.
  LootBoxSingleCard& NewCard(CardMaker maker, const std::string& id, int amount);
  // Appends the kept card with that amount when it is of the maker's kind and nobody else holds it; else a new
  // card that `fill` sets up, which is kept from then on unless the kept one is still held elsewhere. A kept
  // card's texts and skills stay as they were filled: an item keeps its card only while its pool lives, and a
  // currency card's never change. Answers whether the kept card was taken.
  template <class Fill>
  bool TakeKeptCard(KeptLootBoxCard& kept, CardMaker maker, const std::string& id, int amount, const Fill& fill);
  KeptLootBoxCard coinsCard_, gemsCard_;
  // Empties allCards; its cards that nobody else holds are kept for reuse, the rest left to their holders.
  void ReleaseCards();
  // One viable item of the rarity at the court (ResolveID without making the id's text).
  const ViableItemPools::Item* ResolveItem(ItemRarity rarity, const std::string& league,
                                           const std::string& guaranteedItem1ID,
                                           const std::string& guaranteedItem2ID, CategoryName predefinedCategory,
                                           bool* lookupFailed);
  // CreateAndSetupCard, for an item of a pool (null: look the id up).
  void PlaceCard(const std::string& ID, const ViableItemPools::Item* item, int amount, ItemRarity rarity,
                 CardMaker maker, bool overrideFormatForAmount, const std::string& prefsSpecialChar);
  // Where the piece of the last card made starts in saveToPrefs, and its letter and mark.
  std::size_t lastPieceStart_ = 0;
  char lastPieceLetter_ = 'C';
  std::string lastPieceMark_;
  void RewriteLastPiece();
  // Appends an item's piece, "id|copies|letter|mark", with the last card's letter and mark, and the separator;
  // the piece is also kept as the card's (none: not kept).
  void WriteItemPiece(const LootBoxSingleCard* card, const std::string& ID, int amount);
  // The pieces of the cards a draw makes are written together once its cards are all made (the copies an entry
  // folds into the last card are on it by then): an item's with its letter and one-character mark, a currency's
  // with the letter 'D'. Outside a draw a card's piece is written as it is made.
  struct QueuedPiece {
    const LootBoxSingleCard* card;
    char letter, mark;
  };
  std::vector<QueuedPiece> queuedPieces_;
  bool drawing_ = false;
  void WriteQueuedPieces();
  // Entries of kinds the cloud added in this visit, and whether this visit's sync has reported.
  std::vector<std::unique_ptr<LootBoxDataSO>> runtimeEntries_;
  bool syncReported_ = false;
  // The stored piece of each card of the box in the order they were made, the cards given so far (the first
  // of allCards), and whether the video card was used.
  struct Piece {
    const LootBoxSingleCard* card;
    std::size_t start, length;  // in saveToPrefs
  };
  std::vector<Piece> pieces_;
  void AddPiece(const LootBoxSingleCard* card, std::size_t start, std::size_t length) {
    pieces_.push_back({card, start, length});
  }
  void ClearPieces() { pieces_.clear(); }
  std::size_t givenCards_ = 0;
  bool videoCardUsed_ = false;
  // The stored form of the cards not yet given.
  std::string RemainingRecord() const;
  void StoreRemaining(bool upload);
  void ReportIfAllDownloaded();
  void Request(const LootBoxJSON& remote, LootBoxDataSO* entry);
  // Draws the catalogue's kind at the court that `court` picks from its definition.
  template <class PickCourt>
  void DrawKind(const std::string& lootBoxID, const PickCourt& court);
};
