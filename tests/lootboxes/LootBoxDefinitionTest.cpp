// A loot-box kind's definition: its JSON, the court look-up, the chances and the per-rarity card counts, with
// a scripted random source.

#include <gmock/gmock.h>

#include <numeric>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "lootboxes/definition/LootBoxData.h"
#include "platform/engine/Random.h"
#include "tests/support/EngineTest.h"

namespace {

using ::testing::ElementsAreArray;
using engine::Random;

// Checks the arithmetic by which LootBoxData turns a court's parameters into card amounts, chances
// and fallbacks, and the JSON form a definition must survive. A test takes a fresh kind from
// Box(), sets fields on its selected court and queues values in Random, so that each roll has a
// known answer in a known order. Expected complaints are read back from the shared log, which the
// table-driven tests clear before a case so that one case's errors do not count for the next.
// Later draws may depend on earlier ones: additionalCardsAmount is carried on the box from rarity
// to rarity until the legendary draw starts it again.
class LootBoxDefinitionTest : public rackshot::testing::EngineTest {
 protected:
  // Builds a kind with a single court, number 3. The court goes in twice: the levelParams list
  // serves the look-ups, the fallback and the JSON, while level is the selected court that the
  // draws read, so tests of the draws change level and leave the list alone.
  static LootBoxData Box() {
    LootBoxData box;
    box.lootBoxID = "box_test";
    box.lootBoxName = "Test box";
    LootBoxLevelParams court;
    court.levelName = "Court 3";
    court.levelID = 3;
    box.levelParams = {court};
    box.level = court;
    return box;
  }
};

// GetCardsArray draws a share for the items in turn and hands the last one whatever remains: 10
// over 3 with draws 7 and 2 leaves 1, with draws 1 and 1 it leaves 8. Guaranteed amounts take the
// first places without a draw, so 6 cards with 2 guaranteed give 2 and 4. When the guaranteed
// items fill both places of 5 cards, the result is 2 and 1 and the other 2 copies are dropped. A
// million items for 3 cards is cut to three single cards and logged.
TEST_F(LootBoxDefinitionTest, CardsSpreadOverTheDifferentItemsAsScripted) {
  struct Case {
    const char* name;
    int total, different, g1, g2;
    std::vector<double> script;
    std::vector<int> cards;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"ten over three", 10, 3, 0, 0, {7, 2}, {7, 2, 1}, nullptr},
      {"ten over three, smallest first", 10, 3, 0, 0, {1, 1}, {1, 1, 8}, nullptr},
      {"guaranteed items fill every place", 5, 2, 2, 1, {}, {2, 1}, nullptr},
      {"guaranteed item then the rest", 6, 2, 2, 0, {}, {2, 4}, nullptr},
      {"no different items", 3, 0, 0, 0, {}, {}, "[LootBoxChest] ERROR - ne moze number of different items da bude 0, "
                                               "a total number of cards da bude 3, proveriti konfiguraciju za lootbox Test box"},
      {"far more items than cards", 3, 1000000, 0, 0, {1}, {1, 1, 1}, "1000000 different items for 3 cards"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log().Clear();
    Random::Script(std::span<const double>(c.script));
    EXPECT_THAT(Box().GetCardsArray(c.total, c.different, c.g1, c.g2), ElementsAreArray(c.cards));
    // A value still queued would mean the method made fewer draws than the case describes, even if
    // the amounts happened to agree.
    EXPECT_EQ(Random::scriptedLeft(), 0u);
    if (c.error) EXPECT_TRUE(log().ContainsError(c.error)) << c.error;
    else EXPECT_TRUE(log().errors().empty());
  }
}

// Real draws from a fixed seed, to check the bounds that scripted values cannot: the first share
// stays within 1 to 7, the second is at least 1, and the three add up to 10.
TEST_F(LootBoxDefinitionTest, EveryDrawOfTenCardsOverThreeItemsKeepsTheTotal) {
  Random::InitState(5);
  for (int i = 0; i < 500; ++i) {
    const auto cards = Box().GetCardsArray(10, 3, 0, 0);
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_GE(cards[0], 1);
    EXPECT_LE(cards[0], 7);
    EXPECT_GE(cards[1], 1);
    EXPECT_EQ(std::accumulate(cards.begin(), cards.end(), 0), 10);
  }
}

// Order of the rolls matters for the scripts: the additional-card chance comes first, then the
// number of different items, then the shares. With 6 cards of which the extras take 2, the script
// 2, 3 means two items, 3 copies for the first, and the remaining 1 for the second. With 4 cards
// and an item maximum of 6, the draw of 4 items followed by 1, 1, 1 leaves 1 for the last.
TEST_F(LootBoxDefinitionTest, PerRarityCountsFollowTheCourtsParameters) {
  struct Case {
    const char* name;
    int guaranteed, instanceMin, instanceMax;
    float additional;
    int toSubstract, maxToSubstract;
    std::vector<double> script;
    std::vector<int> cards;
    int additionalCards;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"nothing of the rarity", 0, 0, 0, 0.f, 0, 0, {}, {}, 0, nullptr},
      {"no instance bounds: one item", 3, 0, 0, 0.f, 0, 0, {1}, {3}, 0, nullptr},
      {"instance draw of none", 5, 0, 2, 0.f, 0, 0, {0}, {}, 0, "[LootBoxChest] ERROR"},
      {"clamped to the cards", 4, 1, 6, 0.f, 0, 0, {4, 1, 1, 1}, {1, 1, 1, 1}, 0,
       "guaranteed [4] treba da bude dovoljno veliki da ne padne ispod instance max [6], ovo konkretno je za Rare"},
      {"the extras take their share", 6, 2, 3, 0.f, 2, 1, {2, 3}, {3, 1}, 0, nullptr},
      {"an additional card", 3, 1, 1, 50.f, 0, 0, {100, 1}, {4}, 1, nullptr},
      {"no additional card", 3, 1, 1, 50.f, 0, 0, {10, 1}, {3}, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log().Clear();
    LootBoxData box = Box();
    box.level->rareGuaranteed = c.guaranteed;
    box.level->rareInstanceMin = c.instanceMin;
    box.level->rareInstanceMax = c.instanceMax;
    box.level->rareAdditionalPercent = c.additional;
    Random::Script(std::span<const double>(c.script));
    EXPECT_THAT(box.GetRareCards(c.toSubstract, c.maxToSubstract), ElementsAreArray(c.cards));
    EXPECT_EQ(box.additionalCardsAmount, c.additionalCards);
    // Puts the source back to unscripted before anything else runs; this table does not demand
    // that its scripts be used up.
    Random::ClearScript();
    if (c.error) EXPECT_TRUE(log().ContainsError(c.error)) << c.error;
    else EXPECT_TRUE(log().errors().empty());
  }
}

// The extra card is moved, not added. The rare draw gives 1 + 1 = 2 and notes the 1 in
// additionalCardsAmount, and the common draw then gives 5 - 1 = 4. This works only when the
// rarities are drawn from legendary down to common on the same box.
TEST_F(LootBoxDefinitionTest, AnAdditionalRareCardIsTakenFromTheCommonCards) {
  LootBoxData box = Box();
  box.level->rareGuaranteed = 1, box.level->rareInstanceMin = 1, box.level->rareInstanceMax = 1;
  box.level->rareAdditionalPercent = 100.f;
  box.level->commonGuaranteed = 5, box.level->commonInstanceMin = 1, box.level->commonInstanceMax = 1;
  EXPECT_THAT(box.GetLegendaryCards(0, 0), ElementsAreArray(std::vector<int>{}));
  EXPECT_THAT(box.GetRareCards(0, 0), ElementsAreArray({2}));
  EXPECT_THAT(box.GetCommonCards(0, 0), ElementsAreArray({4}));
  EXPECT_EQ(box.additionalCardsAmount, 1);
  EXPECT_THAT(box.GetLegendaryCards(0, 0), ElementsAreArray(std::vector<int>{}));
  EXPECT_EQ(box.additionalCardsAmount, 0) << "each draw starts again with the legendary cards";
}

// Two ordinary guaranteed items fill both places, so of 5 epic copies only 2 + 1 are given. A
// guaranteed character is counted outside the 5: it brings its own 3 copies, and the one drawn
// item still receives all 5.
TEST_F(LootBoxDefinitionTest, GuaranteedItemsComeFirstAndCharacterCopiesComeOnTop) {
  LootBoxData box = Box();
  box.level->epicGuaranteed = 5, box.level->epicInstanceMin = 2, box.level->epicInstanceMax = 2;
  box.guaranteedItem1 = {"Shirts", "Shirts#1", ItemRarity::Epic, 2, 2};
  box.guaranteedItem2 = {"Balls", "Balls#3", ItemRarity::Epic, 1, 1};
  Random::Script({2});
  EXPECT_THAT(box.GetEpicCards(0, 0), ElementsAreArray({2, 1})) << "the rest of the copies is not given";

  box.guaranteedItem1 = {"Characters", "Characters#1", ItemRarity::Epic, 3, 3};
  box.guaranteedItem2 = {};
  box.level->epicInstanceMin = 1, box.level->epicInstanceMax = 1;
  Random::Script({1});  // one different item, and one more for the character
  EXPECT_THAT(box.GetEpicCards(0, 0), ElementsAreArray({3, 5}));
}

TEST_F(LootBoxDefinitionTest, ChancesAndCascades) {
  // The comma operator queues the roll before the call reads it, and the outer parentheses stop
  // the macro from taking the comma as an argument separator. A chance below 1 percent needs two
  // rolls: first a 100, then a fraction high enough, where 0.6 wins and 0.4 loses at 0.5 percent.
  EXPECT_FALSE((Random::Script({99}), LootBoxData::AdditionalCardGot(0.5f)));
  EXPECT_TRUE((Random::Script({100, 0.6}), LootBoxData::AdditionalCardGot(0.5f)));
  EXPECT_FALSE((Random::Script({100, 0.4}), LootBoxData::AdditionalCardGot(0.5f)));
  // From 1 percent up a single roll decides, and it must exceed 100 less the chance: at 50 percent
  // a 51 wins and a 50 does not.
  EXPECT_TRUE((Random::Script({51}), LootBoxData::AdditionalCardGot(50.f)));
  EXPECT_FALSE((Random::Script({50}), LootBoxData::AdditionalCardGot(50.f)));

  LootBoxData box = Box();
  box.level->commonBoostersAmountMin = 1, box.level->commonBoostersAmountMax = 3;
  ItemRarity rarity = ItemRarity::None;
  std::string_view boosterID;
  // The only scripted value is the amount, 2 out of 1 to 3.
  Random::Script({2});
  EXPECT_EQ(box.CheckBoostersAndGetAmount(rarity, boosterID), 2) << "with every chance at 0 a common booster";
  EXPECT_EQ(rarity, ItemRarity::Common);
  EXPECT_EQ(boosterID, "Boosters#0");

  box.level->epicBoostersChancePercent = 100.f, box.level->epicBoostersAmountMin = 4;
  box.level->epicBoostersAmountMax = 4;
  // At 100 percent even the lowest roll of 1 passes, since it exceeds 100 - 100 = 0.
  Random::Script({1});
  EXPECT_EQ(box.CheckBoostersAndGetAmount(rarity, boosterID), 4);
  EXPECT_EQ(rarity, ItemRarity::Epic);
  EXPECT_EQ(boosterID, "");

  // The call writes its out parameter even when it gives nothing, so the Epic left by the booster
  // call does not linger.
  EXPECT_EQ(box.CheckWildcardsAndGetAmount(rarity), 0);
  EXPECT_EQ(rarity, ItemRarity::None);

  // The total adds the rare amount although its chance is 0: 2 + 1 = 3. It sums what is configured
  // and not what a roll would give.
  box.level->commonRewardVideoAmount = 2, box.level->rareRewardVideoAmount = 1;
  box.level->rareRewardVideoChancePercent = 0.f;
  EXPECT_EQ(box.CheckRewardVideoAndGetAmount(rarity), 2) << "the common amount is the fallback";
  EXPECT_EQ(rarity, ItemRarity::Common);
  EXPECT_EQ(box.GetTotalRewardVideoAmount(), 3);
}

// A failed look-up by name returns no value and logs both the name sought and the names it was
// compared with.
TEST_F(LootBoxDefinitionTest, CourtsAreFoundByNameWithoutRegardToCaseOrById) {
  LootBoxData box = Box();
  LootBoxLevelParams five;
  five.levelName = "Court 5", five.levelID = 5;
  box.levelParams.push_back(five);
  ASSERT_TRUE(box.GetLevelByName("court 5").has_value());
  EXPECT_EQ(box.GetLevelByName("court 5")->levelID, 5);
  EXPECT_EQ(box.GetLevelByID(3)->levelName, "Court 3");
  EXPECT_FALSE(box.GetLevelByName("Court 4").has_value());
  EXPECT_TRUE(log().Contains("NAME TO SEARCH: Court 4"));
  EXPECT_TRUE(log().Contains("LEVEL NAME: Court 5"));

  // A court the kind lacks draws with the highest court below it, else the first.
  EXPECT_EQ(box.FallbackLevel(4)->levelID, 3);
  // Court 12 lies above both entries and takes 5, the highest below it. Court 1 lies below both,
  // so the first entry, 3, has to serve.
  EXPECT_EQ(box.FallbackLevel(12)->levelID, 5);
  EXPECT_EQ(box.FallbackLevel(1)->levelID, 3);
  EXPECT_TRUE(log().ContainsError("[LOOTBOX] - box_test has no entry for court 4, drawing with Court 3"));
}

TEST_F(LootBoxDefinitionTest, DefinitionsReadFromTheirJsonOrAreRefused) {
  LootBoxData box = Box();
  // Larger than a signed 32-bit number can hold (2147483647), so the round trip fails if the
  // version passes through a signed int on the way.
  box.lootBoxVersion = 4000000000u;
  box.priceForUnlock = 12;
  box.guaranteedItem1 = {"Balls", "Balls#1", ItemRarity::Rare, 1, 3};
  box.levelParams[0].legendaryAdditionalPercent = 0.5f;
  box.levelParams[0].commonRewardVideoAmount = 2;
  std::string error;
  const auto read = LootBoxData::FromJson(box.ToJson(), error);
  ASSERT_TRUE(read.has_value()) << error;
  // Comparing the JSON of both sides covers each field that is written, but a field left out by
  // ToJson would go unnoticed here. The key count on the next line is the guard for that, and it
  // has to change along with the court's fields.
  EXPECT_EQ(read->ToJson(), box.ToJson());
  EXPECT_EQ(box.ToJson()["levelParams"][0].size(), 69u);

  struct Bad {
    const char* json;
    const char* reason;
  };
  // Each text has a single fault so that the reason is unambiguous; the empty court object is
  // there to get past the check for court entries. The bar in an id is refused because it
  // separates the fields of a stored box.
  for (const Bad& bad : {Bad{"[]", "the definition is not an object"},
                         Bad{R"({"lootBoxID": "box", "levelParams": []})", "the definition has no court entries"},
                         Bad{R"({"lootBoxID": "box"})", "the definition has no court entries"},
                         Bad{R"({"lootBoxID": "bo|x", "levelParams": [{}]})", "the definition has no usable \"lootBoxID\""},
                         Bad{R"({"lootBoxID": "box", "lootBoxVersion": -1, "levelParams": [{}]})",
                             "\"lootBoxVersion\" is not a number of its kind"},
                         Bad{R"({"lootBoxID": "box", "levelParams": [{"commonGuaranteed": "3"}]})",
                             "\"commonGuaranteed\" is not a number of its kind"},
                         Bad{R"({"lootBoxID": "box", "levelParams": [7]})", "a court entry is not an object"},
                         Bad{"{not json", "the definition is no JSON"}}) {
    SCOPED_TRACE(bad.json);
    std::string why;
    EXPECT_FALSE(LootBoxData::FromJsonText(bad.json, why).has_value());
    EXPECT_EQ(why, bad.reason);
  }
}

}  // namespace
