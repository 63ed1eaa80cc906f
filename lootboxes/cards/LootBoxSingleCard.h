#pragma once
// One reward card of a loot box or a single-card reward: coins, gems, an item's copies or the card that trades
// a video for one more item. The kinds (CoinsCard, GemsCard, CommonCard, RareCard, EpicCard, LegendaryCard,
// EpicCharacterCard, WatchVideoCard) differ only in their looks, sound and amount text.
//
//   auto card = std::make_shared<RareCard>("Shirts#2", 3);  // amount text "X3"
//   card->OverrideFormatForAmount();                        // "+ 3", as booster cards show it
//   label.setText(card->FormatForNewAmount());
//   rewardManager.GiveReward(card->GetReward());

#include <memory>
#include <string>
#include <vector>

#include "foundation/audio/SoundsUniversal.h"
#include "lootboxes/cards/LootBoxItemRarity.h"
#include "lootboxes/rewards/RewardInstance.h"
#include "match/skills/ItemSkill.h"
#include "platform/render/Sprite.h"

class LootBoxSingleCard {
 public:
  LootBoxSingleCard() = default;
  LootBoxSingleCard(std::string cardID, int cardAmount) : ID(std::move(cardID)), amount(cardAmount) {}
  virtual ~LootBoxSingleCard() = default;

  std::string ID;  // "-1" coins, "-2" gems, "WatchVideo", else an item id
  int amount = 0;
  std::string name;
  std::shared_ptr<engine::Sprite> thumb;
  std::string category;
  std::vector<ItemSkill> skills;
  int currentAmount = 0;
  int currentLevel = 0;
  int nextLevelAmount = 0;
  LootBoxItemRarity rarity = LootBoxItemRarity::None;

  SoundsUniversal GetSound() const { return openSound; }
  bool ShouldAddListenerOnButtonClick() const { return shouldAddListenerOnButtonClick; }
  const std::string& GetTemplatePath() const { return templatePath; }
  // The amount as the card shows it ("X3", "+ 3" or nothing), written when asked for.
  std::string FormatForNewAmount() const;

  virtual Quorvane::RewardsManager::RewardInstance GetReward() const;
  virtual void SetupCard(const std::string& cardName, const std::string& cardCategory);
  virtual void AdditionalItemSetup(const std::vector<ItemSkill>& itemSkills, int owned, int level, int nextLevel);
  virtual void OverrideFormatForAmount() {}
  virtual void SetThumbnail(std::shared_ptr<engine::Sprite> sprite) { thumb = std::move(sprite); }
  virtual void OverrideActionOnButtonClick() {}

  // Copies folded into this card after it was made.
  void AddToAmount(int extra) { amount += extra; }
  // Makes this card a new card of its own kind with that id and amount, keeping the storage of its texts and
  // skills (the draw reuses the cards of the last box this way).
  void Reuse(const std::string& cardID, int cardAmount);
  // Makes this card the same card again with another amount: its id, texts and skills stay, its looks and
  // thumbnail go back to what a new card of its kind has.
  void Repeat(int cardAmount);

 protected:
  // The looks of a kind: its template below "LootBox/", its rarity and sound, and how its amount is written.
  enum class AmountText { Plus, Times, None };
  void SetKind(const char* path, LootBoxItemRarity kindRarity, SoundsUniversal sound, AmountText text);
  void SetPlusFormat() { amountText = AmountText::Plus; }  // for item kinds that override their amount text

  std::string templatePath;
  SoundsUniversal openSound = SoundsUniversal::Pack_Card;
  bool shouldAddListenerOnButtonClick = false;
  AmountText amountText = AmountText::None;

 private:
  // What SetKind gave: a reused card starts from it again.
  LootBoxItemRarity kindRarity_ = LootBoxItemRarity::None;
  AmountText kindAmountText_ = AmountText::None;
};
