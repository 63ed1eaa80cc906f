// The item upgrade: one level for the step's copies and price, paid through the header's wallet, with the
// sounds, offers and shop for a missing currency, the analytics event, the stored entry and the skill totals.

#include <gmock/gmock.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/analytics/QuorvaneGamesCloudAnalytics.h"
#include "foundation/audio/SoundManagerUniversal.h"
#include "items/collection/ItemsLinks.h"
#include "items/runtime/ItemBall.h"
#include "items/runtime/ItemShirt.h"
#include "match/skills/SkillsController.h"
#include "platform/services/telemetry/Analytics.h"
#include "tests/items/collection/CollectionFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using collectiontest::Collection;
using collectiontest::Prefs;
using engine::services::Parameter;
using Zorvatti::Analytics::AnalyticsManager;
using Focus = ItemsLinks::ShopFocus;

// Upgrades items against a wallet, shop and offers replaced by recording lambdas, then checks what
// each attempt paid, stored, uploaded and announced. SetUp builds the analytics, sound and skill
// components and points the hooks at the fixture's fields. Own puts the stored text and one record
// into a known state and clears earlier traces, so it must come before the upgrade under test. The
// first test walks a table of accepted and refused upgrades; the second checks the skill totals
// and the tutorial's effect on analytics.
class UpgradeTest : public collectiontest::CollectionTest {
 protected:
  void SetUp() override {
    CollectionTest::SetUp();
    // Read through the fixture each time it is called, so a test can switch the tutorial state
    // midway.
    AnalyticsManager::tutorialFinishedHook = [this] { return tutorialFinished_; };
    auto* services = engine::GameObject::Create("Services");
    services->AddComponent<AnalyticsManager>()->cloudAnalytics = services->AddComponent<QuorvaneGamesCloudAnalytics>();
    engine::GameObject::Create("Sounds")->AddComponent<SoundManagerUniversal>();
    SoundManagerUniversal::soundOn = 0;  // the trace line names the sound; no source is needed
    skills_ = engine::GameObject::Create("Skills")->AddComponent<SkillsController>();
    Step();

    ItemsLinks::shell.currentCoins = [this] { return coins_; };
    ItemsLinks::shell.currentDiamonds = [this] { return gems_; };
    // Takes the price from the balance and keeps the call as one line, such as "200 coins
    // upgrade_item Balls#0 sound", so amount, labels and sound flag are compared together.
    ItemsLinks::shell.removeCoins = [this](int price, const std::string& mechanism, const std::string& product,
                                           bool sound) {
      coins_ -= price;
      paid_.push_back(fmt::format("{} coins {} {} {}", price, mechanism, product, sound ? "sound" : "silent"));
    };
    ItemsLinks::shell.removeDiamonds = [this](int price, const std::string& mechanism, const std::string& product,
                                              bool sound) {
      gems_ -= price;
      paid_.push_back(fmt::format("{} gems {} {} {}", price, mechanism, product, sound ? "sound" : "silent"));
    };
    ItemsLinks::shell.openShop = [this](Focus focus) { shops_.push_back(focus); };
    // The comma operator counts the question first, then answers with offerShown_, so a declined
    // offer is counted too.
    ItemsLinks::offers.showMoneySpecialOffer = [this] { return ++offersAsked_, offerShown_; };
    ItemsLinks::offers.noGems = [this] { return ++offersAsked_, offerShown_; };
    ItemsLinks::offers.upgradedItem = [this](bool useCheck) { told_.push_back(useCheck); };
  }

  void TearDown() override {
    // The hook captures this fixture, so it is emptied before the fixture goes away.
    AnalyticsManager::tutorialFinishedHook = {};
    CollectionTest::TearDown();
  }

  // The owned items restored from the stored text, then one item given a level and copies.
  void Own(const std::string& stored, const std::string& id, int level, int copies) {
    Prefs::SetString(Collection::kDocument, Collection::kItemCollectionKey, stored);
    Restore();
    // Written after the restore, which would otherwise overwrite it. Record and stored text may
    // now disagree, as with 12 copies here and 0 stored, which shows that the upgrade works from
    // the record.
    Item(id).itemLevel = level;
    Item(id).amountOfCopies = copies;
    services().analytics().ClearRecords();
    log().Clear();
    // Drops badge events heard so far, so a later check sees the upgrade's own.
    TakeHeard();
  }

  std::vector<std::map<std::string, Parameter::Value>> Upgrades() {
    // One map per upgrade event, keyed by parameter name, so the order in which parameters were
    // sent does not matter.
    std::vector<std::map<std::string, Parameter::Value>> sent;
    for (const auto& event : services().analytics().events()) {
      if (event.name != "qv_item_upgrade") continue;
      sent.emplace_back();
      for (const auto& parameter : event.parameters) sent.back().emplace(parameter.name, parameter.value);
    }
    return sent;
  }

  int coins_ = 0;
  int gems_ = 0;
  bool offerShown_ = false;
  bool tutorialFinished_ = true;
  int offersAsked_ = 0;
  std::vector<std::string> paid_;
  std::vector<Focus> shops_;
  // The useCheck flag of each call, so the length also tells how often the offers were told of an
  // upgrade.
  std::vector<bool> told_;
  engine::Ref<SkillsController> skills_;
};

TEST_F(UpgradeTest, EachPathPaysOrReactsAsTheWalletAndCopiesAllow) {
  // The common ball steps: 10 copies and 200 coins to level 2, 20 and 500 to level 3 (its last); the
  // character's: 5 copies and 20 gems, then 10 and 50.
  const char* stored = "Shirts#0&1&0!Balls#0&1&0!Characters#0&1&0!Shorts#0&1&0";
  const struct {
    const char* name;
    const char* id;
    // The state before the attempt. The wallet also holds the currency that must not help: 9999
    // gems do not pay for a ball that is short of coins.
    int level, copies, coins, gems;
    bool offerShown;
    bool upgraded;
    // Only the step's copies are used up: 12 copies less the 10 for level 2 leave 2.
    int copiesAfter;
    const char* sound;  // the trace of the menu sound played, "" for none
    // Set only when a currency is short and no offer was shown; a shown offer takes the shop's
    // place.
    std::optional<Focus> shop;
    const char* paid;  // "" for nothing paid
    const char* storedAfter;
  } cases[] = {
      {"maxed out", "Balls#0", 3, 50, 9999, 9999, false, false, 50, "", {}, "", stored},
      {"coins short", "Balls#0", 1, 10, 150, 9999, false, false, 10, "NoCoins", Focus::GOLD, "", stored},
      {"coins short, offer shown", "Balls#0", 1, 10, 150, 0, true, false, 10, "NoCoins", {}, "", stored},
      {"copies short", "Balls#0", 1, 9, 500, 0, false, false, 9, "", {}, "", stored},
      {"both short: the currency reacts", "Balls#0", 1, 9, 150, 0, false, false, 9, "NoCoins", Focus::GOLD, "",
       stored},
      {"gems short for a character", "Characters#0", 1, 5, 9999, 19, false, false, 5, "NoGems", Focus::GEMS, "",
       stored},
      {"gems short, offer shown", "Characters#0", 1, 5, 9999, 19, true, false, 5, "NoGems", {}, "", stored},
      {"coins", "Balls#0", 1, 12, 200, 0, false, true, 2, "", {}, "200 coins upgrade_item Balls#0 sound",
       "Shirts#0&1&0!Balls#0&2&2!Characters#0&1&0!Shorts#0&1&0"},
      {"coins, second step", "Balls#0", 2, 20, 600, 0, false, true, 0, "", {}, "500 coins upgrade_item Balls#0 sound",
       "Shirts#0&1&0!Balls#0&3&0!Characters#0&1&0!Shorts#0&1&0"},
      {"gems", "Characters#0", 1, 5, 0, 20, false, true, 0, "", {}, "20 gems upgrade_item Characters#0 silent",
       "Shirts#0&1&0!Balls#0&1&0!Characters#0&2&0!Shorts#0&1&0"},
      {"not owned: no entry to change", "Sneakers#0", 1, 10, 200, 0, false, true, 0, "", {},
       "200 coins upgrade_item Sneakers#0 sound", stored},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Own(stored, c.id, c.level, c.copies);
    coins_ = c.coins;
    gems_ = c.gems;
    offerShown_ = c.offerShown;
    paid_.clear();
    shops_.clear();
    told_.clear();
    offersAsked_ = 0;
    // The upload count runs on across the cases, so each is judged by the difference.
    const std::size_t uploadsBefore = Uploads();

    EXPECT_EQ(collection()->UpgradeItem(Item(c.id)), c.upgraded);
    EXPECT_EQ(Item(c.id).ItemLevel(), c.upgraded ? c.level + 1 : c.level);
    EXPECT_EQ(Item(c.id).AmountOfCopies(), c.copiesAfter);
    // The bare prefix counts every sound trace and the next check counts the named one; equal
    // counts mean that no other sound was played.
    EXPECT_EQ(log().Count("POZIVAM KOJI ZVUK: "), *c.sound ? 1u : 0u);
    EXPECT_EQ(log().Count(std::string("POZIVAM KOJI ZVUK: ") + c.sound), *c.sound ? 1u : 0u);
    // An offer is asked for exactly when a currency is short, the same cases that play a sound.
    // Missing copies alone ask for nothing.
    EXPECT_EQ(offersAsked_, *c.sound ? 1 : 0);
    EXPECT_EQ(shops_, c.shop ? std::vector<Focus>{*c.shop} : std::vector<Focus>{});
    EXPECT_EQ(paid_, *c.paid ? std::vector<std::string>{c.paid} : std::vector<std::string>{});
    EXPECT_EQ(Stored(), c.storedAfter);
    // A successful upgrade uploads once, even for the item that is not owned and leaves the stored
    // text unchanged.
    EXPECT_EQ(Uploads() - uploadsBefore, c.upgraded ? 1u : 0u);
    if (c.upgraded) {
      EXPECT_THAT(told_, ElementsAre(true));
      const std::map<std::string, Parameter::Value> expected = {
          {"item_name", std::string(c.id)},
          {"item_rarity", std::string("Common")},
          {"item_level", std::int64_t{c.level}}};  // the level before the step
      EXPECT_THAT(Upgrades(), ElementsAre(expected));
      const std::string category(ToString(Item(c.id).ItemCategory()));
      // Both counts are zero because nothing is marked new and no stored entry can pay its next
      // step: Balls#0&2&2 has 2 of the 20 copies needed.
      EXPECT_THAT(TakeHeard(), ElementsAre(category + " 0 0", "total 0 0"));
      EXPECT_EQ(log().Count("<color=aqua>Document CUSTOMIZATION 6</color>"), 1u);
    } else {
      // A refused upgrade leaves no trace with the offers, the analytics or the badges, whichever
      // reason refused it.
      EXPECT_THAT(told_, IsEmpty());
      EXPECT_THAT(Upgrades(), IsEmpty());
      EXPECT_THAT(TakeHeard(), IsEmpty());
    }
  }
}

TEST_F(UpgradeTest, OnlyAnEquippedItemSwapsTheSkillsOfItsLevels) {
  // Thirty copies cover both steps of the common table, 10 and then 20, so the ball can be
  // upgraded twice.
  Own("Balls#0&1&30!Shirts#0&1&30", "Balls#0", 1, 30);
  Item("Shirts#0").amountOfCopies = 30;
  auto lineUps = std::make_shared<InvertoryList>();
  lineUps->Initialize();
  lineUps->AddInvertory(Collection::kDefaultInvertoryName);
  // Only the ball is put into the current line-up; the shirt is owned but not worn.
  lineUps->GetCurrentInvertory()->EquippedItems().push_back(
      std::make_shared<ItemBall>(Collection::GetItemDataFromID("Balls#0")));
  Collection::characterSetUpData = lineUps;
  // The totals must already hold the level 1 skills, because an upgrade takes the old level's
  // skills off before adding the new ones.
  skills_->AddSkills(Item("Balls#0").ItemSkills());  // level 1: accuracy 1, speed 2
  coins_ = 10000;

  ASSERT_TRUE(collection()->UpgradeItem(Item("Balls#0")));
  // Accuracy goes 1 - 1 + 2 = 2 and speed 2 - 2 + 4 = 4. Adding without removing would give 3 and
  // 6.
  EXPECT_EQ(skills_->GetAccuracy(), 2.f);
  EXPECT_EQ(skills_->GetSpeed(), 4.f);
  ASSERT_TRUE(collection()->UpgradeItem(Item("Shirts#0")));  // not worn
  EXPECT_EQ(skills_->GetAccuracy(), 2.f);
  EXPECT_EQ(skills_->GetSpeed(), 4.f);
  // Each entry changes in place, 30 copies less 10, whereas an addition moves its entry to the
  // end.
  EXPECT_EQ(Stored(), "Balls#0&2&20!Shirts#0&2&20");

  // While the tutorial runs the event is dropped; the upgrade is not.
  tutorialFinished_ = false;
  // The two upgrades above were recorded, so they are cleared before checking that this one sends
  // nothing.
  services().analytics().ClearRecords();
  ASSERT_TRUE(collection()->UpgradeItem(Item("Balls#0")));
  EXPECT_THAT(Upgrades(), IsEmpty());
  // Level 3 replaces level 2 in the totals, so the skills follow the upgrade even though its event
  // is dropped.
  EXPECT_EQ(skills_->GetAccuracy(), 3.f);
  EXPECT_EQ(skills_->GetSpeed(), 6.f);
  EXPECT_TRUE(log().errors().empty());
}

}  // namespace
