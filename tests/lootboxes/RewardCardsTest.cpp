// The reward cards' kinds and the loot-box reward giver: coins and gems into the header's wallet, item copies
// into the collection.

#include <gmock/gmock.h>

#include <functional>

#include "lootboxes/cards/CoinsCard.h"
#include "lootboxes/cards/CommonCard.h"
#include "lootboxes/cards/EpicCard.h"
#include "lootboxes/cards/EpicCharacterCard.h"
#include "lootboxes/cards/GemsCard.h"
#include "lootboxes/cards/LegendaryCard.h"
#include "lootboxes/cards/RareCard.h"
#include "lootboxes/cards/WatchVideoCard.h"
#include "tests/lootboxes/DrawFixture.h"

namespace {

using drawtest::Collection;
using drawtest::DrawTest;

// Puts each kind of reward card through the calls a screen makes, then hands finished rewards to
// LootBoxRewardManager and checks the wallet and the collection. A card is created with an id and
// an amount, set up with its name and category, and turned into a RewardItem whose category
// decides how the giver grants it. The text of the amount depends on the kind and can be switched
// to the plus form. Wallet and collection keep their state within a test, so the expected amounts
// build on the grants before them.
TEST(RewardCardsTest, EachKindHasItsLooksSoundAndAmountText) {
  struct Case {
    const char* kind;
    std::function<std::shared_ptr<LootBoxSingleCard>()> make;
    LootBoxItemRarity rarity;
    const char* path;
    const char* text;
    const char* overridden;
    SoundsUniversal sound;
    bool listens;
  };
  using R = LootBoxItemRarity;
  using S = SoundsUniversal;
  const std::vector<Case> cases = {
      {"coins", [] { return std::make_shared<CoinsCard>("-1", 3); }, R::None, "Cards/CardItemCoins", "+ 3", "+ 3", S::Pack_Card, false},
      {"gems", [] { return std::make_shared<GemsCard>("-2", 3); }, R::None, "Cards/CardItemDiamonds", "+ 3", "+ 3", S::Pack_Card, false},
      {"common", [] { return std::make_shared<CommonCard>("Balls#0", 3); }, R::Common, "Cards/CardItemCommon", "X3", "+ 3", S::Pack_Card, false},
      {"rare", [] { return std::make_shared<RareCard>("Balls#1", 3); }, R::Rare, "Cards/CardItemRare", "X3", "+ 3", S::Pack_Card, false},
      {"epic", [] { return std::make_shared<EpicCard>("Shirts#2", 3); }, R::Epic, "Cards/CardItemEpic", "X3", "+ 3", S::Pack_Epic, false},
      {"legendary", [] { return std::make_shared<LegendaryCard>("Balls#2", 3); }, R::Legendary, "Cards/CardItemLegendary", "X3", "+ 3", S::Pack_Epic, false},
      {"character", [] { return std::make_shared<EpicCharacterCard>("Characters#1", 3); }, R::Character, "Cards/CardItemCharacter", "X3", "+ 3", S::Pack_Epic, false},
      {"video", [] { return std::make_shared<WatchVideoCard>("WatchVideo", 3); }, R::None, "Cards/CardItemWatchVideo", "", "", S::Pack_Card, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    auto card = c.make();
    EXPECT_EQ(card->rarity, c.rarity);
    EXPECT_EQ(card->GetTemplatePath(), c.path);
    EXPECT_EQ(card->FormatForNewAmount(), c.text);
    EXPECT_EQ(card->GetSound(), c.sound);
    // Skills and upgrade numbers are offered to each card alike. The video card is the one that
    // ignores them, so its skill list stays empty while the others hold one.
    card->AdditionalItemSetup({ItemSkill(SkillKey::Speed, 2)}, 4, 2, 10);
    EXPECT_EQ(card->ShouldAddListenerOnButtonClick(), c.listens);
    EXPECT_EQ(card->skills.size(), c.listens ? 0u : 1u);
    // Item cards change from "X3" to "+ 3", coins and gems already have that form, and the video
    // card has no amount text in either state.
    card->OverrideFormatForAmount();
    EXPECT_EQ(card->FormatForNewAmount(), c.overridden);
  }

  EpicCard card("Shirts#2", 4);
  // The category given here travels into the reward, and the giver later compares it to choose the
  // wallet or the collection.
  card.SetupCard("Shirt", "Customization");
  const auto reward = card.GetReward().rewardItem;
  EXPECT_EQ(reward.uniqueGeneratedID, 0);
  EXPECT_EQ(reward.category, "Customization");
  EXPECT_EQ(reward.itemID, "Shirts#2");
  EXPECT_EQ(reward.amount, 4);
}

TEST_F(DrawTest, TheGiverGrantsEachCategoryItsOwnWay) {
  HeaderController* header = HeaderController::Instance();
  ASSERT_NE(header, nullptr);
  // The balances are read first, so the test holds for any starting wallet.
  const int coins = header->CurrentCoins(), gems = header->CurrentDiamonds();
  LootBoxRewardManager giver;
  using Quorvane::RewardsManager::RewardItem;

  giver.GiveReward(RewardItem{0, "Coins", "-1", 120});
  giver.GiveReward(RewardItem{0, "Diamonds", "-2", 5});
  EXPECT_EQ(header->CurrentCoins(), coins + 120);
  EXPECT_EQ(header->CurrentDiamonds(), gems + 5);
  EXPECT_TRUE(log().Contains("----REWARD----"));
  EXPECT_TRUE(log().Contains("category: Diamonds"));
  EXPECT_TRUE(log().Contains("amount: 5"));

  // A new item is marked new, then gets its copies; an owned one only gets the copies.
  giver.GiveReward(RewardItem{0, "Customization", "Shirts#2", 3});
  EXPECT_TRUE(Collection::ItemIsInCollection("Shirts#2"));
  EXPECT_TRUE(Collection::ItemIsInNewItems(CategoryName::Shirts, "Shirts#2"));
  EXPECT_EQ(Collection::GetItemDataFromID("Shirts#2")->amountOfCopies, 3);
  // Takes the new mark off again. Without this step the mark from the first grant would still be
  // there, and the check below could not tell whether the second grant had set it.
  collection()->UpdateNotifications(CategoryName::Shirts, "Shirts#2");
  giver.GiveReward(RewardItem{0, "Customization", "Shirts#2", 2});
  // The second grant adds to the copies already held: 3 + 2 = 5.
  EXPECT_EQ(Collection::GetItemDataFromID("Shirts#2")->amountOfCopies, 5);
  EXPECT_FALSE(Collection::ItemIsInNewItems(CategoryName::Shirts, "Shirts#2"));

  log().Clear();
  // A video reward is not an item or a currency, so the giver passes over it without an error.
  giver.GiveReward(RewardItem{0, "WatchVideo", "WatchVideo", 0});
  // Would add 50 coins if case were ignored. The balance must stay at the first grant's 120, and
  // the unknown category is passed over silently.
  giver.GiveReward(RewardItem{0, "coins", "-1", 50});
  EXPECT_EQ(header->CurrentCoins(), coins + 120) << "categories compare exactly";
  EXPECT_TRUE(log().errors().empty());
}

}  // namespace
