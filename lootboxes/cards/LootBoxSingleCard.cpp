#include "lootboxes/cards/LootBoxSingleCard.h"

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

void LootBoxSingleCard::AddToAmount(int extra) {
  amount += extra;
  FormatAmount();
}

void LootBoxSingleCard::SetKind(const char* path, LootBoxItemRarity kindRarity, SoundsUniversal sound,
                                AmountText text) {
  templatePath = path;
  rarity = kindRarity;
  openSound = sound;
  amountText = text;
  FormatAmount();
}

void LootBoxSingleCard::FormatAmount() {
  switch (amountText) {
    case AmountText::Plus: formatForNewAmount = "+ " + std::to_string(amount); break;
    case AmountText::Times: formatForNewAmount = "X" + std::to_string(amount); break;
    case AmountText::None: formatForNewAmount.clear(); break;
  }
}

void LootBoxSingleCard::SetPlusFormat() {
  amountText = AmountText::Plus;
  FormatAmount();
}
