// The stored box: read back after a restart, traded its video card for an item, and given card by card so that
// a restart at any point gives each card exactly once.

#include <gmock/gmock.h>

#include <map>

#include "lootboxes/cards/LootBoxSingleCard.h"
#include "platform/engine/Random.h"
#include "tests/lootboxes/DrawFixture.h"

namespace {

using drawtest::Collection;
using drawtest::DrawTest;
using drawtest::Prefs;
using Holding = std::map<std::string, int>;
using ::testing::ElementsAre;

// The tests here share one helper() and one stored text, kept under "lootbox" and
// "UnfinishedLootBox". They either write that text by hand or let a draw write it, then compare
// the helper's cards and the player's holdings with it.
class StoredBoxTest : public DrawTest {
 protected:
  // A box of two common items, the booster, 5 gems and 115 coins.
  void AddRookie() {
    // Each minimum equals its maximum, so these amounts are fixed and tests can name exact
    // numbers. Six guaranteed commons in stacks of three make two item cards of 3 copies each, and
    // a watched video adds 3 copies of a common item.
    LootBoxLevelParams court = Court(2);
    court.commonGuaranteed = 6, court.commonInstanceMin = court.commonInstanceMax = 3;
    court.minStandardCurrencyAmount = court.maxStandardCurrencyAmount = 100;
    court.minPremiumCurrencyAmount = court.maxPremiumCurrencyAmount = 5;
    court.commonRewardVideoAmount = 3;
    AddKind("lootbox_rookie", court);
  }

  // What the player holds: coins, gems and every owned item's copies.
  static Holding Holdings() {
    // Currencies and item ids share one map, so a single comparison covers everything a box can
    // give. An item the player does not own has no entry at all, rather than a zero.
    HeaderController* header = HeaderController::Instance();
    Holding held = {{"coins", header->CurrentCoins()}, {"gems", header->CurrentDiamonds()}};
    for (const auto& category : Collection::GetCustomizationItems()->customizationCategories)
      for (const auto& item : category.customizationItems)
        if (Collection::ItemIsInCollection(item->ItemID())) held[item->ItemID()] = item->amountOfCopies;
    return held;
  }

  // Walks the later holding, so an item owned for the first time counts from zero, while an entry
  // missing from the later holding would go unnoticed. Unchanged amounts are dropped, which lets a
  // test count what changed: from {coins 10} to {coins 125, Balls#0 3} gives {coins 115, Balls#0
  // 3}.
  static Holding Change(const Holding& from, const Holding& to) {
    Holding change;
    for (const auto& [what, amount] : to) {
      const auto before = from.find(what);
      const int delta = amount - (before == from.end() ? 0 : before->second);
      if (delta != 0) change[what] = delta;
    }
    return change;
  }

  // The game starts again over the same store: a fresh helper state that only knows what was stored.
  void Restart() {
    // The stored text and the player's holdings are left alone on purpose: they are what survives
    // a restart. Cards left in memory would hide a box that was stored wrongly.
    helper()->allCards.clear();
    helper()->ClearThumbnailsList();
    helper()->ShouldAddWatchVideoCard = false;
    helper()->lootBoxDataReferenceForRewardVideo.reset();
  }
};

TEST_F(StoredBoxTest, TheStoredFormReadsBackInItsOrder) {
  // The record starts with the box id and its court, then "###" parts the cards. Item ids contain
  // a single "#", so the separator has to be longer. In "Balls#0|4|C|-" the fields are id, amount
  // and rarity letter; -2 reads back as gems and -1 as coins, and the closing "w" says the video
  // was used.
  Prefs::SetString("lootbox", "UnfinishedLootBox",
                   "lootbox_rookie|Court 2###Balls#0|4|C|-###Boosters#1|1|R|b###-2|5|D|0|-###-1|115|D|0|-###"
                   "Shorts#0|3|C|-###w");
  ASSERT_TRUE(helper()->CheckForLoadLootBoxFromPrefs());
  EXPECT_EQ(helper()->lootBoxIDToOpen, "lootbox_rookie");
  std::vector<std::string> cards;
  for (const auto& card : helper()->allCards)
    cards.push_back(card->ID + " " + card->FormatForNewAmount() + " " + card->category + " " +
                    std::string(ToString(card->rarity)));
  EXPECT_THAT(cards, ElementsAre("Balls#0 X4 Customization Common", "Boosters#1 + 1 Customization Rare",
                                 "-2 + 5 Diamonds None", "-1 + 115 Coins None", "Shorts#0 X3 Customization Common"));
  // Both lists keep one entry per card in stored order, currencies included, so an index means the
  // same card in each of them.
  EXPECT_THAT(helper()->itemIDs, ElementsAre("Balls#0", "Boosters#1", "-2", "-1", "Shorts#0"));
  EXPECT_THAT(helper()->raritiesForDrawnItems, ElementsAre(ItemRarity::Common, ItemRarity::Rare, ItemRarity::None,
                                                           ItemRarity::None, ItemRarity::Common));
  EXPECT_FALSE(helper()->ShouldAddWatchVideoCard) << "its video card was used";
}

TEST_F(StoredBoxTest, TheVideoCardIsOfferedOnlyWhereTheStoredBoxLeavesRoom) {
  AddRookie();
  videoReady_ = true;
  // Starts with the separator so it can be appended straight to the box's head. The amounts 1 to 8
  // differ, making eight separate coin cards.
  const std::string eight = "###-1|1|D|0|-###-1|2|D|0|-###-1|3|D|0|-###-1|4|D|0|-###-1|5|D|0|-###-1|6|D|0|-###-1|7|D|0|-###-1|8|D|0|-";
  struct Case {
    const char* name;
    std::string record;
    bool ready, offered;
  };
  // Eight cards still leave room for the video card as the ninth, while nine stored cards leave
  // none. The doubled separator makes an empty piece, which must neither count as a card nor hide
  // the "w" behind it.
  for (const Case& c : {Case{"room and a video", "lootbox_rookie|Court 2###-1|5|D|0|-", true, true},
                        Case{"no video ready", "lootbox_rookie|Court 2###-1|5|D|0|-", false, false},
                        Case{"eight cards", "lootbox_rookie|Court 2" + eight, true, true},
                        Case{"nine cards", "lootbox_rookie|Court 2" + eight + "###-1|9|D|0|-", true, false},
                        Case{"the video was used", "lootbox_rookie|Court 2###-1|5|D|0|-###w", true, false},
                        Case{"a tutorial box's doubled separator", "lootbox_rookie|Court 2###-1|5|D|0|-######w", true, false}}) {
    SCOPED_TRACE(c.name);
    Restart();
    videoReady_ = c.ready;
    Prefs::SetString("lootbox", "UnfinishedLootBox", c.record);
    ASSERT_TRUE(helper()->CheckForLoadLootBoxFromPrefs());
    EXPECT_EQ(helper()->ShouldAddWatchVideoCard, c.offered);
    // The box data kept for the video must be present exactly when the card is offered, since
    // trading the card depends on it.
    EXPECT_EQ(helper()->lootBoxDataReferenceForRewardVideo != nullptr, c.offered);
  }
  EXPECT_TRUE(log().errors().empty());

  // The first record has no court, the second an amount that is not a number. Either must log an
  // error; when reading still succeeds, just the intact coin card may remain.
  for (const char* broken : {"lootbox_rookie", "lootbox_rookie|Court 2###Balls#0|x|C|-###-1|5|D|0|-"}) {
    Restart();
    log().Clear();
    Prefs::SetString("lootbox", "UnfinishedLootBox", broken);
    const bool read = helper()->CheckForLoadLootBoxFromPrefs();
    EXPECT_FALSE(log().errors().empty()) << broken;
    if (read) {
      EXPECT_EQ(helper()->allCards.size(), 1u) << "the piece that cannot be read is left out";
    }
  }

  // Giving a card of a box read past a piece that cannot be read stores exactly the pieces still to give.
  Restart();
  // Three stored pieces become two cards here, so positions in the text and in the card list no
  // longer match. Cutting one piece off the text for the given gems would leave the unreadable one
  // behind; the expected record holds the coins alone.
  Prefs::SetString("lootbox", "UnfinishedLootBox", "lootbox_rookie|Court 2###-2|5|D|0|-###Balls#0|x|C|-###-1|100|D|0|-");
  ASSERT_TRUE(helper()->CheckForLoadLootBoxFromPrefs());
  ASSERT_EQ(helper()->allCards.size(), 2u);
  ASSERT_TRUE(helper()->GiveNextCard());
  EXPECT_EQ(Stored(), "lootbox_rookie|Court 2###-1|100|D|0|-");
}

TEST_F(StoredBoxTest, AWatchedVideoTradesTheVideoCardForAnItemStoredWithTheBox) {
  AddRookie();
  videoReady_ = true;
  helper()->DetermineRewards("lootbox_rookie", "Court 2");
  ASSERT_TRUE(helper()->ShouldAddWatchVideoCard);
  const std::string drawn = Stored();
  helper()->SetupRewardVideoCard();
  EXPECT_TRUE(helper()->allCards.back()->ShouldAddListenerOnButtonClick());
  // Counted with the video card already in place. The trade swaps that card for an item, so the
  // count must stay the same.
  const std::size_t count = helper()->allCards.size();

  int told = 0;
  helper()->GiveRewardForWatchVideo([&] { ++told; });
  EXPECT_EQ(told, 1) << "told once, also when the thumbnail cannot be had";
  ASSERT_EQ(helper()->allCards.size(), count);
  const auto& extra = helper()->allCards.back();
  EXPECT_EQ(extra->amount, 3);
  EXPECT_EQ(extra->rarity, LootBoxItemRarity::Common);
  // The record grows by the new item and the used mark together, so a restart right after the
  // trade can neither lose the item nor offer the video again.
  EXPECT_EQ(Stored(), drawn + "###" + extra->ID + "|3|C|-###w");
  EXPECT_THAT(helper()->itemIDs, ElementsAre(extra->ID));

  // A second answer for the same video finds no video card and gives nothing.
  helper()->GiveRewardForWatchVideo([&] { ++told; });
  EXPECT_EQ(helper()->allCards.size(), count);
  EXPECT_EQ(Stored(), drawn + "###" + extra->ID + "|3|C|-###w");
  EXPECT_TRUE(log().ContainsError("[LOOTBOX] - a video reward came without a video card to trade, nothing is given"));

  // After a restart the box holds the extra card and offers no video again.
  Restart();
  ASSERT_TRUE(helper()->CheckForLoadLootBoxFromPrefs());
  EXPECT_EQ(helper()->allCards.size(), count);
  EXPECT_FALSE(helper()->ShouldAddWatchVideoCard);
}

TEST_F(StoredBoxTest, ARestartAtAnyStepOfGivingGivesEachCardOnce) {
  AddRookie();
  // A fixed seed makes the draw the same on each run, so the count of five distinct gains below
  // does not depend on luck.
  engine::Random::InitState(7);
  helper()->DetermineRewards("lootbox_rookie", "Court 2");
  const std::string drawn = Stored();
  const Holding before = Holdings();
  helper()->GiveRewards(false);
  // Giving the whole box without a stop sets the measure that each interrupted round below has to
  // match.
  const Holding once = Change(before, Holdings());
  EXPECT_EQ(once.at("coins"), 115);
  EXPECT_EQ(once.at("gems"), 5);
  EXPECT_EQ(once.size(), 5u) << "coins, gems, two items and the booster";
  EXPECT_EQ(Stored(), "<none>");
  EXPECT_FALSE(LootBoxRewardsHelper::CheckForUninishedLootBox());
  EXPECT_TRUE(helper()->allCards.empty());
  EXPECT_TRUE(helper()->itemIDs.empty());

  const std::size_t cards = 5;  // two items, the booster, gems, coins
  // Six rounds: the stop comes before the first card, after each of the first four, and after the
  // last.
  for (std::size_t given = 0; given <= cards; ++given) {
    SCOPED_TRACE(given);
    // The same box again over the same store, for a player who holds what the first giving left.
    Prefs::SetString("lootbox", "UnfinishedLootBox", drawn);
    Restart();
    ASSERT_TRUE(helper()->CheckForLoadLootBoxFromPrefs());
    ASSERT_EQ(helper()->allCards.size(), cards);
    // Taken anew in each round because holdings keep growing over the loop; the gain is compared,
    // not the total.
    const Holding start = Holdings();
    for (std::size_t i = 0; i < given; ++i) ASSERT_TRUE(helper()->GiveNextCard());
    Restart();  // the game stops here
    // With given at 2, the record must still hold three cards, and giving those three brings the
    // round's gain up to the full box. A card stored too long would be given twice, one removed
    // too early would be lost.
    if (given < cards) {
      ASSERT_TRUE(helper()->CheckForLoadLootBoxFromPrefs());
      EXPECT_EQ(helper()->allCards.size(), cards - given);
      helper()->GiveRewards(false);
    } else {
      // Once all cards are given, the load may either fail or succeed with no cards; both mean
      // nothing is left to give.
      EXPECT_FALSE(helper()->CheckForLoadLootBoxFromPrefs() && !helper()->allCards.empty());
      helper()->ClearAllCards();
    }
    EXPECT_EQ(Stored(), "<none>");
    EXPECT_EQ(Change(start, Holdings()), once) << "each card once";
  }
}

TEST_F(StoredBoxTest, SingleCardsTakeTheKindOfTheirItemsRarity) {
  struct Case {
    const char* id;
    LootBoxItemRarity rarity;
  };
  // Balls#2 is legendary while Shirts#2 is epic, so the kind has to come from the item's own data
  // and cannot be worked out from the number in its id.
  for (Case c : {Case{"Balls#0", LootBoxItemRarity::Common}, Case{"Balls#1", LootBoxItemRarity::Rare},
                 Case{"Shirts#2", LootBoxItemRarity::Epic}, Case{"Balls#2", LootBoxItemRarity::Legendary}}) {
    SCOPED_TRACE(c.id);
    helper()->SetSingleCard(c.id, 2);
    ASSERT_NE(helper()->singleCardReward, nullptr);
    EXPECT_EQ(helper()->singleCardReward->rarity, c.rarity);
    EXPECT_EQ(helper()->singleCardReward->amount, 2);
    EXPECT_THAT(helper()->itemIDs, ElementsAre(c.id));
  }
  // The loop left a reward for Balls#2 in place. An unknown id must clear it, or the next call
  // would give the earlier card.
  helper()->SetSingleCard("Balls#99", 2);
  EXPECT_EQ(helper()->singleCardReward, nullptr);
  helper()->GiveRewardsSingleCard();  // nothing to give

  helper()->DetermineSingleCard(ItemRarity::Rare, 1, 3);
  ASSERT_NE(helper()->singleCardReward, nullptr);
  EXPECT_EQ(helper()->singleCardReward->rarity, LootBoxItemRarity::Rare);
  // The draw picks the item, so its id is copied before giving; the check then does not rely on
  // the reward still being there.
  const std::string id = helper()->singleCardReward->ID;
  helper()->GiveRewardsSingleCard();
  EXPECT_EQ(Collection::GetItemDataFromID(id)->amountOfCopies, 3);
}

}  // namespace
