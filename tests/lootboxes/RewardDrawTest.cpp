// The reward draw: a box kind and a court turned into cards and into the stored box, over a small catalogue and
// the player's collection.

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "lootboxes/LootBoxIDsSO.h"
#include "lootboxes/cards/LootBoxSingleCard.h"
#include "platform/engine/Random.h"
#include "tests/lootboxes/DrawFixture.h"

namespace {

using drawtest::Collection;
using drawtest::DrawTest;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::StartsWith;

// What a box came to, by rarity shown on the cards.
struct Tally {
  // Rarities that were not drawn have no entry, so comparing this map with the expected one also
  // catches cards of a rarity that should not appear.
  std::map<LootBoxItemRarity, int> copies;
  std::map<LootBoxItemRarity, int> items;
  int coins = 0, gems = 0;
  // The booster's id and its amount text together, as in "Boosters#0 + 1".
  std::string booster;
};

// Sorts the cards by id: "-1" is coins, "-2" is gems, the Boosters# prefix marks a booster, and
// the rest are items. Coins, gems and boosters must be picked out first, or their amounts would be
// counted as item copies of whatever rarity the card carries.
Tally Count(const std::vector<std::shared_ptr<LootBoxSingleCard>>& cards) {
  Tally tally;
  for (const auto& card : cards) {
    if (card->ID == "-1") tally.coins += card->amount;
    else if (card->ID == "-2") tally.gems += card->amount;
    else if (card->ID.rfind("Boosters#", 0) == 0) tally.booster = card->ID + " " + card->FormatForNewAmount();
    else {
      tally.copies[card->rarity] += card->amount;
      ++tally.items[card->rarity];
    }
  }
  return tally;
}

// The booster is paid for out of the common cards, so a court with 6 common copies yields 5 and
// one with 4 yields 3. Copies per rarity must match exactly for any seed, while the number of
// different items may fall short of its maximum when the pool has no category left.
TEST_F(DrawTest, BoxKindsAtTheirCourtsGiveTheirCountsPerRarity) {
  using R = LootBoxItemRarity;
  struct Case {
    const char* name;
    int court;
    std::vector<std::string> maxed;
    int common, commonMin, commonMax, rare, rareMax, epic, epicMax, legendary, legendaryMax;
    // copies holds exact totals; items holds the most different items a rarity may show.
    std::map<R, int> copies, items;
  };
  const std::vector<Case> cases = {
      {"rookie at court 1", 1, {}, 6, 2, 3, 1, 1, 0, 0, 0, 0, {{R::Common, 5}, {R::Rare, 1}}, {{R::Common, 2}, {R::Rare, 1}}},
      {"rookie with every common ball and shirt maxed", 1, {"Balls#0", "Shirts#0"}, 6, 3, 3, 1, 1, 0, 0, 0, 0,
       {{R::Common, 5}, {R::Rare, 1}}, {{R::Common, 2}, {R::Rare, 1}}},
      {"pro at court 2 reaches the court-2 epic", 2, {"Shirts#2"}, 4, 1, 1, 2, 2, 2, 1, 0, 0,
       {{R::Common, 3}, {R::Rare, 2}, {R::Epic, 2}}, {{R::Common, 1}, {R::Rare, 2}, {R::Epic, 1}}},
      {"all-star at court 3 has the legendary", 3, {}, 3, 1, 1, 0, 0, 0, 0, 2, 1,
       {{R::Common, 2}, {R::Legendary, 2}}, {{R::Common, 1}, {R::Legendary, 1}}},
  };
  int kind = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Items at their last level must not be drawn; the check on each card's id below relies on
    // this.
    for (const auto& id : c.maxed) Maxed(id);
    LootBoxLevelParams court = Court(c.court);
    court.commonGuaranteed = c.common, court.commonInstanceMin = c.commonMin, court.commonInstanceMax = c.commonMax;
    court.rareGuaranteed = c.rare, court.rareInstanceMin = court.rareInstanceMax = c.rareMax;
    court.epicGuaranteed = c.epic, court.epicInstanceMin = court.epicInstanceMax = c.epicMax;
    court.legendaryGuaranteed = c.legendary, court.legendaryInstanceMin = court.legendaryInstanceMax = c.legendaryMax;
    court.minStandardCurrencyAmount = court.maxStandardCurrencyAmount = 100;
    court.minPremiumCurrencyAmount = 5, court.maxPremiumCurrencyAmount = 7;
    // Each case gets a kind of its own, so no draw can pick up the court of an earlier case.
    const std::string id = "box_" + std::to_string(kind++);
    AddKind(id, court);
    // Several seeds, because the claims concern the counts and must hold whichever items happen to
    // come up.
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
      engine::Random::InitState(seed);
      helper()->ClearThumbnailsList();
      helper()->DetermineRewards(id, court.levelName);
      const Tally tally = Count(helper()->allCards);
      EXPECT_EQ(tally.copies, c.copies) << "seed " << seed;
      // A rarity's entries draw one category each, from what the rarities before left in the pool; an entry
      // that finds none gives its copies to the card before.
      for (const auto& [rarity, most] : c.items) {
        EXPECT_GE(tally.items.at(rarity), 1) << "seed " << seed;
        EXPECT_LE(tally.items.at(rarity), most) << "seed " << seed;
      }
      EXPECT_EQ(tally.booster, "Boosters#0 + 1");
      EXPECT_EQ(tally.coins, 115) << "the coolness bonus of 15 percent";
      EXPECT_GE(tally.gems, 5);
      EXPECT_LE(tally.gems, 7);
      // Within a box an id may appear once: a second card of the same item would split its copies
      // over two places.
      std::set<std::string> ids;
      for (const auto& card : helper()->allCards) {
        EXPECT_TRUE(ids.insert(card->ID).second) << card->ID << " came twice";
        for (const auto& maxed : c.maxed) EXPECT_NE(card->ID, maxed);
      }
      EXPECT_EQ(helper()->allCards[helper()->allCards.size() - 2]->ID, "-2") << "gems then coins close the box";
      EXPECT_EQ(helper()->allCards.back()->ID, "-1");
    }
    // The collection is static, so items maxed for this case would stay maxed for the next one
    // unless the catalogue and the owned items are put back.
    Collection::SetCustomizationItems(drawtest::Catalogue());
    Collection::itemCollectionStrings.clear();
  }
}

// Follows one box from cards to stored text. Of 3 common copies the booster takes 1, leaving 2,
// and of at most 2 different items it takes one place, leaving a single item. Hence exactly four
// cards: item, booster, gems, coins.
TEST_F(DrawTest, ADrawnBoxIsStoredAsItsCardsWereMade) {
  LootBoxLevelParams court = Court(1);
  court.commonGuaranteed = 3, court.commonInstanceMin = 1, court.commonInstanceMax = 2;
  court.minStandardCurrencyAmount = court.maxStandardCurrencyAmount = 100;
  court.minPremiumCurrencyAmount = court.maxPremiumCurrencyAmount = 5;
  AddKind("lootbox_rookie", court);
  helper()->DetermineRewards("lootbox_rookie", 1);

  const auto& cards = helper()->allCards;
  ASSERT_EQ(cards.size(), 4u);
  // The item itself is left to chance, so it is found by elimination: not a booster, and not one
  // of the currencies, whose ids begin with a minus sign.
  const auto item = std::find_if(cards.begin(), cards.end(), [](const auto& card) {
    return card->ID.rfind("Boosters", 0) != 0 && card->ID[0] != '-';
  });
  ASSERT_NE(item, cards.end());
  EXPECT_EQ((*item)->FormatForNewAmount(), "X2");
  EXPECT_EQ((*item)->category, "Customization");
  // The text starts with the kind and the court, then lists the cards in the order they were made,
  // with ### between entries and a bar between fields. The coins are stored with the bonus already
  // added, 115 and not 100, so opening the box later needs no further calculation.
  EXPECT_EQ(Stored(), "lootbox_rookie|Court 1###" + (*item)->ID +
                          "|2|C|-###Boosters#0|1|C|b###-2|5|D|0|-###-1|115|D|0|-");
  EXPECT_EQ(helper()->lootBoxIDToOpen, "lootbox_rookie");
  EXPECT_EQ(cards[2]->name, "Gems");
  EXPECT_EQ(cards[2]->category, "Diamonds");
  EXPECT_EQ(cards[3]->name, "Gold");
  EXPECT_EQ(cards[3]->category, "Coins");
  // Currencies are not listed among the item ids, while the booster is.
  EXPECT_THAT(helper()->itemIDs, ElementsAre((*item)->ID, "Boosters#0"));
}

TEST_F(DrawTest, CoinsAreRaisedByTheCoolnessBonusRoundingHalvesToEven) {
  struct Case {
    int coins;
    float percent;
    int amount;  // 0: no coins card
  };
  int kind = 0;
  // The cases with 10 percent land on halves: 15 becomes 16.5 and goes down to 16, 5 becomes 5.5
  // and goes up to 6, 25 becomes 27.5 and goes up to 28. 870 at 15 percent is 1000.5 and goes down
  // to 1000. Rounding halves upward would break the first and the last of these. An amount of 0
  // makes no card at all.
  for (Case c : {Case{100, 15.f, 115}, Case{15, 10.f, 16}, Case{5, 10.f, 6}, Case{25, 10.f, 28}, Case{0, 10.f, 0},
                 Case{9, 0.f, 9}, Case{99, 0.f, 99}, Case{999, 0.f, 999}, Case{1000, 0.f, 1000},
                 Case{870, 15.f, 1000}, Case{1000000, 0.f, 1000000}}) {
    SCOPED_TRACE(c.coins);
    SetCoolnessBonus(c.percent);
    LootBoxLevelParams court = Court(1);
    court.minStandardCurrencyAmount = court.maxStandardCurrencyAmount = c.coins;
    const std::string id = "coins_" + std::to_string(kind++);
    AddKind(id, court);
    helper()->DetermineRewards(id, 1);
    // Coins close the box, so the last card shows both whether they were given and how many.
    const auto& last = helper()->allCards.back();
    if (c.amount == 0) EXPECT_NE(last->ID, "-1");
    else {
      EXPECT_EQ(last->ID, "-1");
      EXPECT_EQ(last->amount, c.amount);
      // The text is the plain number without digit grouping, so a million reads "+ 1000000".
      EXPECT_EQ(last->FormatForNewAmount(), "+ " + std::to_string(c.amount));
      EXPECT_THAT(Stored(), EndsWith("###-1|" + std::to_string(c.amount) + "|D|0|-"));
    }
  }
}

// The definition lists the character as Epic, but its card must come out with the Character rarity
// and its 2 copies, even though the epic item count is 0. The ball takes the first place in the
// box, and the remaining common copies go to other categories.
TEST_F(DrawTest, GuaranteedItemsArePlacedFirstAndTheirCategoriesAreNotDrawnAgain) {
  LootBoxLevelParams court = Court(1);
  court.commonGuaranteed = 4, court.commonInstanceMin = court.commonInstanceMax = 3;  // 3 after the booster
  court.epicGuaranteed = 3, court.epicInstanceMin = court.epicInstanceMax = 0;  // the character alone
  LootBoxData& box = AddKind("guaranteed", court);
  box.guaranteedItem1 = {"Balls", "Balls#0", ItemRarity::Common, 1, 1};
  box.guaranteedItem2 = {"Characters", "Characters#1", ItemRarity::Epic, 2, 2};
  for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
    engine::Random::InitState(seed);
    helper()->ClearThumbnailsList();
    helper()->DetermineRewards("guaranteed", 1);
    const std::string stored = Stored();
    EXPECT_THAT(stored, StartsWith("guaranteed|Court 1###Balls#0|1|C|-###")) << "seed " << seed;
    // Counts capital B in the whole text: one from Balls#0 and one from Boosters#0. A second ball
    // would make it three. The kind's name must therefore stay free of that letter.
    EXPECT_EQ(std::count(stored.begin(), stored.end(), 'B'), 2) << stored << ": one ball and the booster";
    EXPECT_NE(stored.find("Characters#1|2|M|-###"), std::string::npos) << stored;
    std::map<std::string, LootBoxItemRarity> kinds;
    for (const auto& card : helper()->allCards) kinds[card->ID] = card->rarity;
    EXPECT_EQ(kinds["Characters#1"], LootBoxItemRarity::Character);
  }
}

// The result is a zero-based index, so "Court 12" gives 11. Text that does not end in digits gives
// -1, and so does "Court 0" by plain subtraction. The largest int still works, and one more must
// give -1 instead of wrapping round.
TEST(CourtIndexTest, IsTheTrailingNumberLessOne) {
  const std::pair<const char*, int> cases[] = {{"Court 1", 0},          {"Court 12", 11},  {"court12", 11},
                                               {"Court 0", -1},         {"Court", -1},     {"", -1},
                                               {"Court 3b", -1},        {"12 Court", -1},  {"Court 2147483647", 2147483646},
                                               {"Court 2147483648", -1}, {"Court 99999999999999999999", -1}};
  for (const auto& [name, index] : cases) EXPECT_EQ(LootBoxRewardsHelper::CourtIndexOf(name), index) << name;
}

TEST_F(DrawTest, AGuaranteedItemOfAnyIdLengthIsStoredWhole) {
  // A downloaded definition may name its guaranteed item with any text: a long one is stored as it stands.
  LootBoxLevelParams court = Court(1);
  court.commonGuaranteed = 4, court.commonInstanceMin = court.commonInstanceMax = 2;
  // Lengths well beyond an ordinary id, so that a text cut to a fixed size on the way to the card
  // or to the store would be noticed.
  for (std::size_t length : {500u, 2000u}) {
    const std::string id = "Balls#" + std::string(length, '7');
    const std::string kind = "long_" + std::to_string(length);
    AddKind(kind, court).guaranteedItem1 = {"Balls", id, ItemRarity::Common, 1, 1};
    helper()->DetermineRewards(kind, 1);
    EXPECT_THAT(Stored(), StartsWith(kind + "|Court 1###" + id + "|1|C|-###")) << length;
    // The card is checked as well as the stored text, since the two are read at different times
    // and must name the same item.
    EXPECT_TRUE(std::any_of(helper()->allCards.begin(), helper()->allCards.end(),
                            [&](const auto& card) { return card->ID == id && card->amount == 1; }))
        << length;
  }
}

TEST_F(DrawTest, CopiesWithoutAnItemFoldIntoTheLastCardTextAndStoredFormAlike) {
  // With these two at their last level, only two common items are left to draw for the three that
  // the script asks for.
  for (const char* id : {"Sneakers#0", "Shorts#0"}) Maxed(id);
  LootBoxLevelParams court = Court(1);
  court.commonGuaranteed = 4, court.commonInstanceMin = court.commonInstanceMax = 4;
  AddKind("fold", court);
  // 4 copies less the booster leave 3. The script draws 1 and 1, and the third item takes the last
  // 1 without a draw of its own.
  engine::Random::Script({1, 3, 1, 1});  // a booster of 1; three different items of 1, 1 and 1 copies
  helper()->DetermineRewards("fold", 1);

  // The third entry, i = 2 in the log, finds no item, so its copy joins the second card. The two
  // cards then hold 1 and 2 copies and the total of 3 is kept.
  const Tally tally = Count(helper()->allCards);
  EXPECT_EQ(tally.copies.at(LootBoxItemRarity::Common), 3) << "two items hold every copy";
  EXPECT_EQ(tally.items.at(LootBoxItemRarity::Common), 2);
  EXPECT_TRUE(log().ContainsError("[LootBox][CreateCard] Error - vracen je ID koji je prazan string, amount od itema "
                                  "dodajem na prethodni item, array of cards length: 3, i: 2, all cards count: 2"));
  const std::string stored = Stored();
  // Three copies on two cards mean that one of them holds 2, so the checks inside the loop do run.
  // The amount text and the stored entry are both set when a card is made, and both have to follow
  // the later addition.
  for (const auto& card : helper()->allCards) {
    if (card->amount == 2) {
      EXPECT_EQ(card->FormatForNewAmount(), "X2");
      EXPECT_NE(stored.find(card->ID + "|2|C|-"), std::string::npos) << stored;
    }
  }
}

// Counts cards against the cells of the result grid. With seven cards already made and a video
// ready, the gems are left out and gold becomes the eighth, which keeps a place for the video.
// Without a video, or with eight cards already made, gems and gold both follow and no video is
// offered.
TEST_F(DrawTest, TheVideoCardKeepsItsPlaceInTheGrid) {
  struct Case {
    const char* name;
    bool video;
    float characterChance;
    std::vector<std::string> tail;  // the last cards
    bool offered;
  };
  // Four common items, two rare ones and the booster: seven cards before the currency.
  LootBoxLevelParams court = Court(1);
  court.commonGuaranteed = 5, court.commonInstanceMin = court.commonInstanceMax = 5;
  court.rareGuaranteed = 2, court.rareInstanceMin = court.rareInstanceMax = 2;
  court.minStandardCurrencyAmount = court.maxStandardCurrencyAmount = 100;
  court.minPremiumCurrencyAmount = court.maxPremiumCurrencyAmount = 5;
  court.commonRewardVideoAmount = 2;
  court.charactersAmountMin = court.charactersAmountMax = 1;
  AddKind("seven", court);
  for (const Case& c : {Case{"video ready: gold is the eighth card", true, 0.f, {"-1"}, true},
                        Case{"no video: gems, then gold", false, 0.f, {"-2", "-1"}, false},
                        Case{"eight cards leave no cell for the video", true, 100.f, {"-2", "-1"}, false}}) {
    SCOPED_TRACE(c.name);
    videoReady_ = c.video;
    // Changes the kind's own court entry in place, so the next draw must take the new chance from
    // the definition.
    helper()->GetLootBoxDataReference("seven")->lootBoxData->levelParams[0].charactersChancePercent = c.characterChance;
    // Cleared first, so that a reference found afterwards can only come from this draw.
    helper()->lootBoxDataReferenceForRewardVideo.reset();
    helper()->ClearThumbnailsList();
    log().Clear();
    helper()->DetermineRewards("seven", 1);
    const auto& cards = helper()->allCards;
    // The character drawn at 100 percent is the eighth item.
    const std::size_t items = c.characterChance > 0 ? 8 : 7;
    ASSERT_EQ(cards.size(), items + c.tail.size());
    for (std::size_t i = 0; i < c.tail.size(); ++i) EXPECT_EQ(cards[items + i]->ID, c.tail[i]);
    // The flag, the kept reference and the log line must agree: a flag without a reference would
    // offer a video with no box to draw from.
    EXPECT_EQ(helper()->ShouldAddWatchVideoCard, c.offered);
    EXPECT_EQ(helper()->lootBoxDataReferenceForRewardVideo != nullptr, c.offered);
    EXPECT_EQ(log().Contains("VEC JE IZVUCENO 7 KARATA, OSMA TREBA DA BUDE GOLD DA BI 9. BILO SLOBODNO ZA REWARD VIDEO"),
              c.offered);
  }
}

// The tutorial box, drawn here with the checkpoint at kGameplayFinished, is turned into cards like
// any other but never reaches the store.
TEST_F(DrawTest, TheTutorialBoxAndUnknownKindsStoreNothing) {
  AddKind("lootbox_tutorial", Court(1));
  LootBoxLinks::tutorial.tutorialCheckpoint = [] { return LootBoxLinks::kGameplayFinished; };
  helper()->DetermineRewards("lootbox_tutorial", "Court 1");
  EXPECT_FALSE(helper()->allCards.empty());
  EXPECT_EQ(Stored(), "<none>");
  // The text is still built up for the tutorial box. It ends in the separator that follows each
  // entry, whereas a stored box ends with its last card.
  EXPECT_EQ(helper()->saveToPrefs.substr(helper()->saveToPrefs.size() - 3), "###");

  log().Clear();
  helper()->DetermineRewards("lootbox_nowhere", 1);
  EXPECT_TRUE(log().ContainsError(
      "[LOOTBOX][DetermineRewards] - Error: there is no LootBox Data SO reference in list for lootBoxID: lootbox_nowhere"));
  // An unknown kind is refused before the helper's state is touched, so the box chosen earlier
  // stays the one to open.
  EXPECT_EQ(helper()->lootBoxIDToOpen, "lootbox_tutorial") << "nothing changes";
}

// Definitions can be downloaded, so absurd numbers must still end in a usable box: each card has
// at least one copy and the coins still come last.
TEST_F(DrawTest, ABrokenDefinitionNeitherLoopsNorEmptiesTheBox) {
  LootBoxLevelParams court = Court(1);
  // 50 million different items for 2 copies; the item count has to be cut to the copies, or the
  // draw would run through millions of empty places.
  court.commonGuaranteed = 2, court.commonInstanceMin = 2, court.commonInstanceMax = 50000000;
  // Negative numbers count as no cards of the rarity. That is also why the guaranteed rare ball
  // below has nothing to be taken from and is left out with an error.
  court.rareGuaranteed = -5, court.rareInstanceMin = -3, court.rareInstanceMax = -1;
  court.epicGuaranteed = 1, court.epicInstanceMin = court.epicInstanceMax = 1;
  court.minStandardCurrencyAmount = 10, court.maxStandardCurrencyAmount = 10;
  LootBoxData& box = AddKind("broken", court);
  box.guaranteedItem1 = {"Balls", "Balls#1", ItemRarity::Rare, 4, 4};  // on a rarity without cards
  for (std::uint64_t seed : {1u, 2u, 3u}) {
    engine::Random::InitState(seed);
    helper()->ClearThumbnailsList();
    helper()->DetermineRewards("broken", 1);
    for (const auto& card : helper()->allCards) EXPECT_GT(card->amount, 0) << card->ID;
    EXPECT_EQ(helper()->allCards.back()->ID, "-1");
  }
  EXPECT_TRUE(log().ContainsError("guaranteed item Balls#1 of broken has no cards at its rarity, left out"));
}

}  // namespace

namespace {

// Draws the five shipped kinds at nine courts each, 45 boxes, against the real definitions and not
// the small ones of the other tests. A change to the shipped numbers that overfills the grid or
// drops a court entry fails here.
TEST_F(DrawTest, TheShippedKindsDrawAtEveryCourtWithinTheGrid) {
  helper()->lootBoxIDsSO = engine::Assets::Get<LootBoxIDsSO>("LootBoxIDsSO");
  helper()->LoadBuiltInKinds();
  ASSERT_EQ(helper()->lootBoxReferenceListSO.size(), 5u);
  // With a video ready, each shipped box must leave a cell for it; that is the tightest case for
  // the grid.
  videoReady_ = true;
  for (const LootBoxDataSO* entry : helper()->lootBoxReferenceListSO) {
    for (int court = 1; court <= 9; ++court) {
      SCOPED_TRACE(entry->lootBoxData->lootBoxID + " at court " + std::to_string(court));
      helper()->ClearThumbnailsList();
      helper()->DetermineRewards(entry->lootBoxData->lootBoxID, court);
      // The court written into the box must be the one asked for, starting at the very first
      // character.
      EXPECT_EQ(helper()->saveToPrefs.rfind(entry->lootBoxData->lootBoxID + "|Court " + std::to_string(court) + "###", 0), 0u);
      EXPECT_LE(helper()->allCards.size() + (helper()->ShouldAddWatchVideoCard ? 1 : 0), LootBoxRewardsHelper::kGridCells);
      EXPECT_TRUE(helper()->ShouldAddWatchVideoCard);
      for (const auto& card : helper()->allCards) EXPECT_GT(card->amount, 0) << card->ID;
    }
  }
  // The log is not cleared inside the loops, so these two checks cover all 45 draws: no court had
  // to fall back to another, and no copies were left without an item.
  EXPECT_FALSE(log().ContainsError("has no entry for court"));
  EXPECT_FALSE(log().ContainsError("ovo generalno ne bi trebalo da se desava"));
}

}  // namespace

namespace {

// Everything a screen or the giver reads of a card.
std::string Describe(const LootBoxSingleCard& card) {
  // Joins the fields into one text, so a failed comparison prints what differs. For the thumbnail
  // only its presence is noted, because two helpers need not share the same sprite.
  return card.ID + "|" + std::to_string(card.amount) + "|" + card.name + "|" + card.category + "|" +
         card.FormatForNewAmount() + "|" + std::string(ToString(card.rarity)) + "|" + card.GetTemplatePath() + "|" +
         std::to_string(card.skills.size()) + "|" + std::to_string(card.currentAmount) + "|" +
         std::to_string(card.currentLevel) + "|" + std::to_string(card.nextLevelAmount) + "|" +
         (card.thumb ? "thumb" : "-") + (card.ShouldAddListenerOnButtonClick() ? "|listens" : "");
}

// Keeps the order of the cards, so two boxes with the same cards in a different sequence do not
// compare equal.
std::vector<std::string> Describe(const std::vector<std::shared_ptr<LootBoxSingleCard>>& cards) {
  std::vector<std::string> described;
  for (const auto& card : cards) described.push_back(Describe(*card));
  return described;
}

// A helper that keeps what it worked out between boxes must draw, for the same random source, exactly what a
// helper drawing its first box draws, whatever changed in between: the player's items, the catalogue, the upgrade
// tables, or the last box's cards (given thumbnails, or still held by a screen).
TEST_F(DrawTest, ASecondBoxIsDrawnAsAFirstBoxWouldBeAfterTheCollectionChanges) {
  struct Case {
    const char* name;
    // Runs between the first and the second box of the same helper.
    std::function<void()> change;
    const char* neverDrawn;  // an item the change makes unusable ("" for none)
    // Keeps the first box's cards alive during the second draw, as a screen still showing them
    // would.
    bool holdCards = false;
  };
  const std::vector<Case> cases = {
      {"nothing changes", [] {}, ""},
      {"the last box's cards got thumbnails and are held", [] {}, "", true},
      {"an item reaches its last level", [this] { Maxed("Balls#0"); }, "Balls#0"},
      {"an item is raised to its last level", [] { Collection::GetItemDataFromID("Shorts#0")->ChangeLevel(2); },
       "Shorts#0"},
      {"an item gets more copies than its levels need", [this] { collection()->AddItemToCollection("Shirts#0", 31); },
       "Shirts#0"},
      {"the catalogue is replaced",
       [] {
         // Works on a copy and then sets it whole, so the helper has to notice a replaced
         // catalogue and not just a changed item.
         CustomizationItems catalogue = drawtest::Catalogue();
         std::erase_if(catalogue.customizationCategories,
                       [](const CustomizationCategory& category) { return category.categoryName == CategoryName::Shorts; });
         Collection::SetCustomizationItems(catalogue);
       },
       "Shorts#0"},
      {"cheaper upgrade tables leave an owned item with more copies than it needs",
       [] {
         using collectiontest::Table;
         // No copies are added here: Sneakers#0 keeps the 20 it was given, and only the need
         // shrinks. Remembering which items are usable by their copies alone would miss this
         // change.
         const auto cheap = Table({{5, 200, false}, {10, 500, false}});
         Collection::SetFullUpgradeStats(FullUpgradeStats(cheap, cheap, cheap, cheap));
       },
       "Sneakers#0"},
  };
  LootBoxLevelParams court = Court(1);
  // Asks for plenty of common copies and a certain character, so each box touches many items and
  // an outdated one has a good chance to show up.
  court.commonGuaranteed = 12, court.commonInstanceMin = court.commonInstanceMax = 4;
  court.rareGuaranteed = 2, court.rareInstanceMin = court.rareInstanceMax = 2;
  court.charactersChancePercent = 100.f, court.charactersAmountMin = court.charactersAmountMax = 1;
  court.minStandardCurrencyAmount = 80, court.maxStandardCurrencyAmount = 120;
  court.minPremiumCurrencyAmount = 2, court.maxPremiumCurrencyAmount = 5;
  AddKind("lootbox_pro", court);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Catalogue, tables and owned items are static, so each case starts by putting them back. This
    // is done per case and not per seed: from the second seed on, the first box is already drawn
    // with the change in force.
    Collection::SetCustomizationItems(drawtest::Catalogue());
    Collection::SetFullUpgradeStats(collectiontest::Tables());
    Collection::itemCollectionStrings.clear();
    collection()->AddItemToCollection("Sneakers#0", 20);  // needs 30 more copies with the shipped tables
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
      helper()->ClearThumbnailsList();
      engine::Random::InitState(seed);
      helper()->DetermineRewards("lootbox_pro", 1);
      std::vector<std::shared_ptr<LootBoxSingleCard>> held;
      // Copies the shared pointers, so these cards survive when the helper clears its own list.
      if (c.holdCards) held = helper()->allCards;
      // If a card object were used again without being reset, its thumbnail would show up in the
      // description of the next box.
      for (const auto& card : helper()->allCards) card->SetThumbnail(engine::Sprite::Create(nullptr, {0.f, 0.f, 8.f, 8.f}, {0.5f, 0.5f}));
      const std::vector<std::string> heldBefore = Describe(held);
      c.change();

      helper()->ClearThumbnailsList();
      // The same seed is set again before the fresh helper draws, so both start from the same
      // point in the random sequence. A difference can then only come from what the older helper
      // remembered, or from an extra or missing roll.
      engine::Random::InitState(100 + seed);
      helper()->DetermineRewards("lootbox_pro", 1);
      // Has drawn nothing yet and so has nothing to remember. It is given the same kinds and
      // skills, which leaves its history as the only difference.
      LootBoxRewardsHelper first;
      first.lootBoxReferenceListSO = helper()->lootBoxReferenceListSO;
      first.skillsConfigSO = skills_;
      engine::Random::InitState(100 + seed);
      first.DetermineRewards("lootbox_pro", 1);

      EXPECT_EQ(Describe(helper()->allCards), Describe(first.allCards)) << "seed " << seed;
      EXPECT_EQ(helper()->saveToPrefs, first.saveToPrefs) << "seed " << seed;
      EXPECT_EQ(helper()->itemIDs, first.itemIDs) << "seed " << seed;
      for (const auto& card : helper()->allCards) {
        EXPECT_NE(card->ID, c.neverDrawn) << "seed " << seed;
        // Shared pointers compare by address, so this asks whether the same card object came back,
        // not whether an equal card was drawn.
        EXPECT_EQ(std::count(held.begin(), held.end(), card), 0) << card->ID << " is still held from the last box";
      }
      // Matters for the case that holds its cards; in the others both lists are empty. A helper
      // that recycled a card still in use would change what the screen shows.
      EXPECT_EQ(Describe(held), heldBefore) << "a held card of the last box changed";
    }
  }
}

}  // namespace
