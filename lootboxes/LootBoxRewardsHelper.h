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

#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "items/model/CategoryName.h"
#include "items/model/ItemRarity.h"
#include "lootboxes/cards/LootBoxSingleCard.h"
#include "lootboxes/draw/AdditionalCategory.h"
#include "lootboxes/definition/LootBoxData.h"
#include "lootboxes/rewards/LootBoxRewardManager.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Ref.h"

class LootBoxDataSO;
class SkillsConfigSO;

class LootBoxRewardsHelper : public engine::Behaviour {
 public:
  static constexpr const char* kDocument = "lootbox";
  static constexpr const char* kUnfinishedLootBoxKey = "UnfinishedLootBox";
  // Cards a box may show: the opening screen's grid has nine cells.
  static constexpr std::size_t kGridCells = 9;

  // Makes one item card of the kind being drawn.
  using CardMaker = std::shared_ptr<LootBoxSingleCard> (*)(const std::string& id, int amount);

  // The scene's one helper: found among the loaded objects on first use, kept until it is disabled.
  static LootBoxRewardsHelper* Instance();

  // ---- The current box.
  std::vector<std::shared_ptr<LootBoxSingleCard>> allCards;  // reveal order; empty once given
  std::string lootBoxIDToOpen;
  bool AllowAdditionalCardForWatchVideo = true;
  bool ShouldAddWatchVideoCard = false;
  std::string saveToPrefs;  // the stored form of the box being built
  std::map<std::string, std::vector<std::string>> temporaryItems;
  std::vector<std::string> itemIDs;
  std::vector<ItemRarity> raritiesForDrawnItems;
  std::vector<CategoryName> randomIndexes;
  bool rarityChanged = false;
  std::shared_ptr<LootBoxData> lootBoxDataReferenceForRewardVideo;
  SkillsConfigSO* skillsConfigSO = nullptr;
  LootBoxRewardManager rewardManager;

  // ---- Catalogue (the built-in entries, then those the cloud adds).
  std::vector<LootBoxDataSO*> lootBoxReferenceListSO;
  // The first entry whose definition has that id (entries without one are passed over); none without one.
  LootBoxDataSO* GetLootBoxDataReference(const std::string& lootBoxID) const;

  // ---- The draw.
  // Draws the kind for the court of that number (the free chests, purchases, the season pass, tournaments).
  void DetermineRewards(const std::string& lootBoxID, int levelID);
  // Draws the kind for the court of that name (the box slots, the shop packs).
  void DetermineRewards(const std::string& lootBoxID, const std::string& levelName);
  // The draw itself, on a definition whose court is selected.
  void DetermineRewards(LootBoxData& lootBoxData);

  void GetItemIDs(const LootBoxData& lootBoxData, std::vector<int> arrayOfCards, ItemRarity rarity,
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
  void ShuffleCards();
  void SwapElements(std::size_t a, std::size_t b);
  static void SetupCard(LootBoxSingleCard& card, const std::string& name, const std::string& category) {
    card.SetupCard(name, category);
  }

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
  // Where the piece of the last card made starts in saveToPrefs, and its letter and mark.
  std::size_t lastPieceStart_ = 0;
  std::string lastPieceLetter_;
  std::string lastPieceMark_;
  void RewriteLastPiece();
  // Draws the catalogue's kind at the court that `court` picks from its definition.
  void DrawKind(const std::string& lootBoxID,
                const std::function<std::optional<LootBoxLevelParams>(const LootBoxData&)>& court);
};
