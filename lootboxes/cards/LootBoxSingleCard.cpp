/*
 * Holds what the card kinds share: their look, the reward they stand for and their amount text. A
 * kind's constructor calls SetKind, which also stores the defaults that Reuse and Repeat go back
 * to. SetupCard and AdditionalItemSetup then fill in the item's details, and GetReward turns the
 * card into a reward.
 */
#include "lootboxes/cards/LootBoxSingleCard.h"

#include <charconv>

std::string_view ToString(LootBoxItemRarity rarity) {
  switch (rarity) {
    case LootBoxItemRarity::None: return "None";
    case LootBoxItemRarity::Common: return "Common";
    case LootBoxItemRarity::Rare: return "Rare";
    case LootBoxItemRarity::Epic: return "Epic";
    case LootBoxItemRarity::Legendary: return "Legendary";
    case LootBoxItemRarity::Character: return "Character";
  }
  return "None";
}

std::string_view ToString(RewardTypeEnum type) {
  switch (type) {
    case RewardTypeEnum::Coins: return "Coins";
    case RewardTypeEnum::Diamonds: return "Diamonds";
    case RewardTypeEnum::Customization: return "Customization";
  }
  return "Coins";
}

// The category comes from SetupCard, so after Reuse, which clears it, SetupCard has to run again
// before this.
Quorvane::RewardsManager::RewardInstance LootBoxSingleCard::GetReward() const {
  Quorvane::RewardsManager::RewardInstance reward;
  reward.rewardItem.itemID = ID;
  reward.rewardItem.category = category;
  reward.rewardItem.amount = amount;
  return reward;
}

void LootBoxSingleCard::SetupCard(const std::string& cardName, const std::string& cardCategory) {
  name = cardName;
  category = cardCategory;
}

void LootBoxSingleCard::AdditionalItemSetup(const std::vector<ItemSkill>& itemSkills, int owned, int level,
                                            int nextLevel) {
  skills = itemSkills;
  currentAmount = owned;
  currentLevel = level;
  nextLevelAmount = nextLevel;
}

// Leaves templatePath and openSound alone, so a card can only be reused for its own kind.
void LootBoxSingleCard::Reuse(const std::string& cardID, int cardAmount) {
  ID = cardID;
  amount = cardAmount;
  name.clear();
  thumb.reset();
  category.clear();
  skills.clear();
  currentAmount = currentLevel = nextLevelAmount = 0;
  rarity = kindRarity_;
  shouldAddListenerOnButtonClick = false;
  amountText = kindAmountText_;
}

// Keeps the id, name, category, skills and owned counts, so it suits only another card of the same
// item; the picture is dropped and has to be set again.
void LootBoxSingleCard::Repeat(int cardAmount) {
  amount = cardAmount;
  thumb.reset();
  rarity = kindRarity_;
  shouldAddListenerOnButtonClick = false;
  amountText = kindAmountText_;
}

void LootBoxSingleCard::SetKind(const char* path, LootBoxItemRarity kindRarity, SoundsUniversal sound,
                                AmountText text) {
  templatePath = path;
  rarity = kindRarity_ = kindRarity;
  openSound = sound;
  amountText = kindAmountText_ = text;
}

std::string LootBoxSingleCard::FormatForNewAmount() const {
  if (amountText == AmountText::None) return {};
  char text[16] = "+ ";
  // The number starts after "+ " or, for Times, right after the X, overwriting the space: 25 gives
  // "+ 25" or "X25". The longest int takes 11 characters, so 16 are enough, and the end pointer
  // stands in for a terminator.
  const std::size_t prefix = amountText == AmountText::Plus ? 2 : 1;
  if (amountText == AmountText::Times) text[0] = 'X';
  const auto end = std::to_chars(text + prefix, text + sizeof text, amount).ptr;
  return std::string(text, end);
}
