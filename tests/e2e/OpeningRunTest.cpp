// Opening a drawn box on the home screen as `rackshot run` plays it: the box's animation and the player's taps
// reveal its cards one by one into the grid, taps skip what is still moving, the last tap gives every card into
// the collection and the wallet and closes the screen; the video card trades a watched video for one more item;
// a box left unopened stays stored across a restart; the single-card pop-up gives its card.

#include <gmock/gmock.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/core/GlobalVariables.h"
#include "foundation/values/NumberText.h"
#include "items/collection/CustomizationItemsCollection.h"
#include "items/model/CustomizationItem.h"
#include "lootboxes/CardItemTemplateSetup.h"
#include "lootboxes/LootBoxLinks.h"
#include "lootboxes/LootBoxRewardsHelper.h"
#include "lootboxes/cards/CoinsCard.h"
#include "lootboxes/cards/WatchVideoCard.h"
#include "lootboxes/draw/LootBoxDataSO.h"
#include "lootboxes/opening/LootBoxSingleCardPopupHandler.h"
#include "lootboxes/opening/OpenLootBoxMenuHandler.h"
#include "match/skills/SkillsConfigSO.h"
#include "match/skills/SkillsController.h"
#include "platform/anim/Animator.h"
#include "platform/engine/objects/Assets.h"
#include "platform/engine/objects/Objects.h"
#include "shell/header/HeaderController.h"
#include "shell/menus/BackButtonLogic.h"
#include "shell/menus/MenuManager.h"
#include "tests/e2e/ScriptRun.h"
#include "tutorial/TutorialController.h"

namespace {

using Json = nlohmann::json;
using Collection = CustomizationItemsCollection;
using rackshot::testing::Type;

constexpr const char* kMenuPath = "Canvas/Menus/OpenLootBoxMenu/Content/";
constexpr const char* kTap = "tap Canvas/Menus/OpenLootBoxMenu/Content/ShowNextCard";

class OpeningRunTest : public rackshot::testing::RunFolderTest {
 protected:
  // A fresh player plays the tutorial's match and comes home.
  static void ToHome(app::Driver& driver) {
    rackshot::testing::PlayTutorialCourt(driver);
    rackshot::testing::SkipHomeTutorial(driver);
  }

  // The player has finished the tutorial: boxes open outside its mode and analytics are sent.
  static void PastTheTutorial() {
    TutorialController::SaveTutorialCheckpoint(TutorialCheckpoint::COMPLETED);
    LootBoxLinks::tutorial.tutorialCheckpoint = [] { return static_cast<int>(TutorialController::tutorialCheckpoint); };
  }

  static LootBoxRewardsHelper* Helper() { return LootBoxRewardsHelper::Instance(); }
  static OpenLootBoxMenuHandler* Screen() { return engine::FindObjectOfType<OpenLootBoxMenuHandler>(true); }

  // A kind of box that gives only coins: one card.
  static void AddCoinsOnlyKind(const std::string& id, bool withAnimation) {
    LootBoxRewardsHelper* helper = Helper();
    auto* entry = engine::Assets::Add("TestBox_" + id, std::make_unique<LootBoxDataSO>());
    entry->lootBoxData.emplace();
    entry->lootBoxData->lootBoxID = id;
    entry->lootBoxData->lootBoxName = id;
    LootBoxLevelParams court;
    court.levelName = "Court 1";
    court.levelID = 1;
    court.minStandardCurrencyAmount = court.maxStandardCurrencyAmount = 100;
    entry->lootBoxData->levelParams = {court};
    if (withAnimation) entry->lootBoxOpenTemplate = helper->GetLootBoxDataReference("lootbox_rookie")->lootBoxOpenTemplate;
    helper->lootBoxReferenceListSO.push_back(entry);
  }

  // What an opener does: draws the box, fetches its thumbnails, sets the source and opens the screen.
  static void OpenBox(app::Driver& driver, const std::string& id, LootboxSource source, bool gems = false) {
    Helper()->DetermineRewards(id, "Court 1");
    ASSERT_FALSE(Helper()->allCards.empty()) << id;
    Helper()->GetThumbnails(
        [source, gems] {
          OpenLootBoxMenuHandler::source = source;
          OpenLootBoxMenuHandler::gems = gems;
          MenuManager::Instance()->OpenMenu(OpenLootBoxMenuHandler::kMenu, true, 100, true);
        },
        [] { ADD_FAILURE() << "no thumbnails"; });
    Type(driver, "wait 1.5");  // the thumbnails, the screen's arrival and the closed box's
  }

  // Taps through every card, each as soon as taps are taken, up to the grid.
  static void RevealAll(app::Driver& driver) {
    for (int taps = 0; taps < 60 && Screen()->phase != LootBoxOpenPhase::DisplayAll; ++taps) {
      Type(driver, kTap);
      Type(driver, "wait 0.2");
    }
    ASSERT_EQ(Screen()->phase, LootBoxOpenPhase::DisplayAll);
  }

  static std::string Phase(app::Game& game) { return game.Report()["opening"].value("phase", std::string()); }

  static std::string Shown(app::Game& game, const std::string& path) {
    const Json report = game.Report();
    for (const auto& canvas : report["screen"]["canvases"])
      for (const auto& item : canvas["items"])
        if (item.value("path", std::string()) == path) return item.value("text", std::string());
    return {};
  }

  static int Copies(const std::string& id) {
    auto item = Collection::GetItemDataFromID(id);
    return item && Collection::ItemIsInCollection(id) ? item->AmountOfCopies() : 0;
  }

  static std::vector<std::string> OpenedReasons(app::Game& game) {
    std::vector<std::string> reasons;
    const Json report = game.Report();
    for (const auto& call : report["analytics"]) {
      if (call["call"] != "LogEvent" || call["arguments"].value("name", std::string()) != "qv_lootbox_opened") continue;
      std::map<std::string, Json> parameters;
      for (const auto& parameter : call["arguments"]["parameters"]) parameters[parameter["name"]] = parameter["value"];
      reasons.push_back(parameters["open_reason"].get<std::string>() + "/" +
                        parameters["lootbox_source"].get<std::string>());
    }
    return reasons;
  }
};

TEST_F(OpeningRunTest, AOneCardBoxOpensCardByCardThroughItsAnimationAndTheLastTapGivesItAndCloses) {
  rackshot::testing::RunPlayer(dataDir_.string(), [](app::Game& game, app::Driver& driver) {
    ToHome(driver);
    PastTheTutorial();
    AddCoinsOnlyKind("lootbox_single", true);
    HeaderController* header = HeaderController::Instance();
    const int coinsBefore = header->CurrentCoins();
    OpenBox(driver, "lootbox_single", LootboxSource::match, true);

    // The closed box has arrived; the first tap opens it and its animation shows the card.
    Json opening = game.Report()["opening"];
    ASSERT_EQ(opening["phase"], "Chest_Closed_Idle") << opening.dump();
    EXPECT_EQ(opening["totalCards"], 1);
    EXPECT_EQ(opening["remaining"], "1");
    Type(driver, kTap);
    EXPECT_EQ(Phase(game), "Card_Arrival");
    Type(driver, "wait 1");
    opening = game.Report()["opening"];
    ASSERT_EQ(opening["phase"], "Idle") << opening.dump();
    EXPECT_EQ(opening["remaining"], "0");
    EXPECT_EQ(opening["card"]["id"], "-1");
    EXPECT_EQ(Shown(game, std::string(kMenuPath) + "CardAmount"), "+ 100");
    EXPECT_EQ(Shown(game, std::string(kMenuPath) + "CardRarity"), "Gold");

    // The second tap sends it off; the third, while it leaves, puts it in the grid at once.
    Type(driver, kTap);
    EXPECT_EQ(Phase(game), "Card_Departing");
    Type(driver, kTap);
    EXPECT_EQ(Phase(game), "Card_Departing") << "a tap right after another is held";
    Type(driver, "wait 0.2");
    Type(driver, kTap);
    opening = game.Report()["opening"];
    ASSERT_EQ(opening["phase"], "DisplayAll") << opening.dump();
    ASSERT_EQ(opening["grid"].size(), 1u) << opening.dump();
    EXPECT_EQ(opening["grid"][0]["amount"], "+ 100");
    EXPECT_EQ(Shown(game, std::string(kMenuPath) + "CardAmount"), "");
    SkillsController* skills = SkillsController::Instance();
    const float percent = engine::Assets::Get<SkillsConfigSO>("SkillsConfigSO")
                              ->GetCoolnessBoostPercentValue(static_cast<int>(skills ? skills->GetCoolness() : 0.f));
    EXPECT_EQ(Shown(game, std::string(kMenuPath) + "YouGot/BonusGold/BonusGoldValue"),
              "+" + NumberText::Format(percent) + "%");

    // A tap while the grid fills fills it at once; the tap after that is held for a moment, then the next one
    // gives the box and closes.
    Type(driver, kTap);
    EXPECT_EQ(Phase(game), "DisplayAllFinished");
    Type(driver, kTap);
    EXPECT_EQ(Phase(game), "DisplayAllFinished");
    EXPECT_EQ(header->CurrentCoins(), coinsBefore);
    Type(driver, "wait 0.6");
    Type(driver, kTap);
    Type(driver, "wait 1");
    opening = game.Report()["opening"];
    EXPECT_EQ(opening["open"], false) << opening.dump();
    EXPECT_EQ(opening["phase"], "Chest_Closed_Arrival") << "reset after closing";
    EXPECT_EQ(opening["counter"], 0);
    EXPECT_EQ(header->CurrentCoins(), coinsBefore + 100);
    EXPECT_EQ(Shown(game, "Canvas/Header/Bar/CoinsHolder/Coins/Text"), std::to_string(coinsBefore + 100))
        << "the header, hidden while the coins came, shows them once it is back";
    EXPECT_TRUE(game.Report()["lootbox"]["stored"].is_null());

    // Why the box opened: a slot's box by its gems or its time, any other box at once.
    for (LootboxSource source : {LootboxSource::match, LootboxSource::shop}) {
      OpenBox(driver, "lootbox_single", source, false);
      EXPECT_EQ(Shown(game, std::string(kMenuPath) + "TapToOpenText"), "Tap to open") << "asked again";
      for (const char* step : {kTap, "wait 1", kTap, "wait 1", "wait 2", kTap, "wait 1"}) Type(driver, step);
      EXPECT_EQ(Phase(game), "Chest_Closed_Arrival") << ToString(source);
    }
    EXPECT_THAT(OpenedReasons(game), ::testing::ElementsAre("gems/match", "time/match", "instant/shop"));
    // The shipped open animation and card templates build without a complaint (the test's kind has no booster).
    std::vector<std::string> errors;
    const Json report = game.Report();
    for (const auto& line : report["errors"])
      if (line.get<std::string>().find("no Boosters card") == std::string::npos) errors.push_back(line);
    EXPECT_THAT(errors, ::testing::ElementsAre("GetTime by cloud function not supported yet"));
  });
}

// The tutorial's box (the player is at the pack's step, its own steps stood in for): its hand pointer comes when the first tap
// is late, and its step is reported done with the last tap.
TEST_F(OpeningRunTest, TapsSkipWhatIsMovingAndTheBoxLandsInTheCollectionAndTheWallet) {
  rackshot::testing::RunPlayer(dataDir_.string(), [](app::Game& game, app::Driver& driver) {
    ToHome(driver);
    LootBoxLinks::tutorial.tutorialCheckpoint = [] { return static_cast<int>(TutorialController::tutorialCheckpoint); };
    TutorialController::tutorialCheckpoint = TutorialCheckpoint::GAMEPLAY_FINISHED;  // the pack's step
    int handShown = 0, handHidden = 0, stepsDone = 0;
    LootBoxLinks::tutorial.disableEverythingExceptHandAndShowHand = [&handShown] { ++handShown; };
    LootBoxLinks::tutorial.resetDisabledObjects = [&handHidden] { ++handHidden; };
    LootBoxLinks::tutorial.reportExitPhase = [&stepsDone] { ++stepsDone; };
    GlobalVariables::packAdditionalItemVideoAvailable = [] { return false; };
    HeaderController* header = HeaderController::Instance();
    const int coinsBefore = header->CurrentCoins();
    const int gemsBefore = header->CurrentDiamonds();
    OpenBox(driver, "lootbox_rookie", LootboxSource::free);
    ASSERT_EQ(Phase(game), "Chest_Closed_Idle");

    // What the box gives, and what the player held before.
    std::vector<std::shared_ptr<LootBoxSingleCard>> cards = Helper()->allCards;
    ASSERT_GE(cards.size(), 3u);
    ASSERT_LE(cards.size(), LootBoxRewardsHelper::kGridCells);
    int coins = 0, gems = 0;
    std::map<std::string, int> before;
    for (const auto& card : cards) {
      if (card->ID == "-1") coins += card->amount;
      else if (card->ID == "-2") gems += card->amount;
      else before[card->ID] = Copies(card->ID);
    }

    // Cards in turn: every other one is tapped while it arrives and while it departs, the others are left to
    // their animations.
    OpenLootBoxMenuHandler* screen = Screen();
    Type(driver, "wait 6");
    EXPECT_EQ(handShown, 0);
    Type(driver, "wait 2");
    EXPECT_EQ(handShown, 1) << "eight seconds without the first tap";
    Type(driver, kTap);
    EXPECT_EQ(handHidden, 1);
    bool alreadyIdle = false;
    for (std::size_t i = 0; i < cards.size(); ++i) {
      const bool tapped = i % 2 == 0;
      const bool last = i + 1 == cards.size();
      if (!alreadyIdle) {
        Type(driver, "wait 0.2");
        ASSERT_EQ(screen->phase, LootBoxOpenPhase::Card_Arrival) << i;
        Type(driver, tapped ? kTap : "wait 1");
      }
      ASSERT_EQ(screen->phase, LootBoxOpenPhase::Idle) << i;
      ASSERT_EQ(screen->nextCard, cards[i]) << i;
      // Shown at once or not, the copies bar ends full of the new copies.
      auto* view = screen->currentCardObj->GetComponent<CardItemTemplateSetup>();
      const bool levelled = cards[i]->rarity != LootBoxItemRarity::None &&
                            cards[i]->ID.find("Booster") == std::string::npos && cards[i]->nextLevelAmount > 0;
      if (levelled && tapped && !alreadyIdle) {
        EXPECT_EQ(view->progressBarValue->text(), std::to_string(cards[i]->currentAmount + cards[i]->amount) + "/" +
                                                      std::to_string(cards[i]->nextLevelAmount))
            << cards[i]->ID;
      }
      Type(driver, "wait 0.2");
      Type(driver, kTap);
      ASSERT_EQ(screen->phase, LootBoxOpenPhase::Card_Departing) << i;
      if (tapped) {
        // Into the grid at once, and the next card straight to its idle look.
        Type(driver, "wait 0.2");
        Type(driver, kTap);
        alreadyIdle = !last;
        if (!last) {
          ASSERT_EQ(screen->phase, LootBoxOpenPhase::Idle) << i;
        }
      } else {
        Type(driver, "wait 0.6");  // its departure ends; the next card is on its way
        alreadyIdle = false;
      }
      ASSERT_EQ(screen->counter, static_cast<int>(last ? cards.size() : i + 2)) << i;
    }

    // Every card is in its cell of the grid, in reveal order; a tap fills the grid at once.
    const Json opening = game.Report()["opening"];
    ASSERT_EQ(opening["phase"], "DisplayAll") << opening.dump();
    ASSERT_EQ(opening["grid"].size(), cards.size()) << opening.dump();
    std::vector<engine::GameObject*> grid = screen->GridCards();
    for (std::size_t i = 0; i < cards.size(); ++i)
      EXPECT_EQ(grid[i]->GetComponent<CardItemTemplateSetup>()->titleText->text(), cards[i]->name) << i;
    Type(driver, kTap);
    EXPECT_EQ(Phase(game), "DisplayAllFinished");
    Type(driver, "wait 0.6");
    Type(driver, kTap);
    Type(driver, "wait 1");

    EXPECT_EQ(header->CurrentCoins(), coinsBefore + coins);
    EXPECT_EQ(header->CurrentDiamonds(), gemsBefore + gems);
    for (const auto& [id, had] : before) {
      int added = 0;
      for (const auto& card : cards) added += card->ID == id ? card->amount : 0;
      EXPECT_EQ(Copies(id), had + added) << id;
    }
    EXPECT_TRUE(game.Report()["lootbox"]["stored"].is_null());
    EXPECT_EQ(stepsDone, 1);
    const Json report = game.Report();
    EXPECT_EQ(rackshot::testing::CountEvents(report, "qv_tutorial_pack_opened"), 1);
    EXPECT_EQ(rackshot::testing::CountEvents(report, "qv_tutorial_pack_closed"), 1);
    EXPECT_THAT(OpenedReasons(game), ::testing::IsEmpty()) << "not in the tutorial";
  });
}

TEST_F(OpeningRunTest, TheVideoCardTradesAWatchedVideoForOneMoreItemInItsCell) {
  rackshot::testing::RunPlayer(dataDir_.string(), [](app::Game& game, app::Driver& driver) {
    ToHome(driver);
    PastTheTutorial();
    OpenBox(driver, "lootbox_rookie", LootboxSource::match);
    ASSERT_TRUE(Helper()->ShouldAddWatchVideoCard);
    const int drawn = static_cast<int>(Helper()->allCards.size());
    RevealAll(driver);
    ASSERT_TRUE(dynamic_cast<WatchVideoCard*>(Helper()->allCards.back().get()));
    ASSERT_EQ(game.Report()["opening"]["grid"].size(), static_cast<std::size_t>(drawn + 1));

    // The grid's cells come in row by row: the first row card after card, the second and third rows together
    // one row delay later. Taps are taken once the last has come and settled.
    std::vector<double> arrived(drawn + 1, -1.0);
    double now = 0.0;
    while (Screen()->phase == LootBoxOpenPhase::DisplayAll && now < 5.0) {
      Type(driver, "wait 0.05");
      now += 0.05;
      for (int cell = 0; cell <= drawn; ++cell) {
        auto* animator = Screen()->gridHolder->GetChild(cell)->GetChild(0)->gameObject()->GetComponent<engine::anim::Animator>();
        if (arrived[cell] < 0 && animator->GetCurrentAnimatorStateInfo(0).IsName("LootBoxGridCardArrival"))
          arrived[cell] = now;
      }
    }
    ASSERT_EQ(Phase(game), "DisplayAllFinished");
    // Cell 0 came at once, before the sampling began: the times are taken from cell 1's (0.3 s).
    const auto delay = [](int cell) { return cell < 3 ? 0.3 * cell : 0.3 + 0.3 * (cell % 3); };
    const double start = arrived[1] - delay(1);
    for (int cell = 1; cell <= drawn; ++cell)
      EXPECT_NEAR(arrived[cell] - start, delay(cell), 0.06) << "cell " << cell;
    EXPECT_NEAR(now - start, delay(drawn) + 1.5, 0.06);
    const std::string button = std::string(kMenuPath) + "YouGot/Grid/Cell" + std::to_string(drawn) +
                               "/Card/CardItemWatchVideo/Body/Button";

    // A video not watched to its end changes nothing.
    const LootBoxLinks::Ads ads = LootBoxLinks::ads;
    LootBoxLinks::ads.showPackAdditionalItemVideo = [](std::function<void(bool)> finished) { finished(false); };
    Type(driver, "tap " + button);
    Type(driver, "wait 2");
    EXPECT_TRUE(dynamic_cast<WatchVideoCard*>(Helper()->allCards.back().get()));
    EXPECT_EQ(Screen()->counter, drawn + 1);
    EXPECT_EQ(game.Report()["lootbox"]["stored"].get<std::string>().back(), '-') << "the video card is not used";

    // A watched video turns the card over and a drawn item takes its cell.
    LootBoxLinks::ads = ads;
    Type(driver, "tap " + button);
    Type(driver, "wait 0.3");
    EXPECT_FALSE(Screen()->showNextCardButton->interactable()) << "no taps while the card turns";
    Type(driver, "wait 2");
    const std::shared_ptr<LootBoxSingleCard> extra = Helper()->allCards.back();
    ASSERT_FALSE(dynamic_cast<WatchVideoCard*>(extra.get()));
    ASSERT_EQ(static_cast<int>(Helper()->allCards.size()), drawn + 1);
    EXPECT_EQ(Screen()->counter, drawn + 1);
    EXPECT_EQ(Phase(game), "DisplayAllFinished");
    EXPECT_TRUE(Screen()->showNextCardButton->interactable());
    const Json grid = game.Report()["opening"]["grid"];
    ASSERT_EQ(grid.size(), static_cast<std::size_t>(drawn + 1)) << grid.dump();
    EXPECT_EQ(grid.back()["title"], extra->name);
    EXPECT_EQ(game.Report()["lootbox"]["stored"].get<std::string>().back(), 'w');

    const int had = Copies(extra->ID);
    Type(driver, kTap);
    Type(driver, "wait 1");
    EXPECT_EQ(Copies(extra->ID), had + extra->amount) << extra->ID;
    EXPECT_TRUE(game.Report()["lootbox"]["stored"].is_null());
  });
}

// A box left without the last tap (the back key does not close the screen; the game is quit) is still stored at
// the next start, and nothing of it was given. The single-card pop-up gives its card as it shows it.
TEST_F(OpeningRunTest, ABoxLeftUnopenedStaysStoredAndTheSingleCardPopUpGivesItsCard) {
  std::string stored;
  int coins = 0;
  rackshot::testing::RunPlayer(dataDir_.string(), [&](app::Game& game, app::Driver& driver) {
    ToHome(driver);
    PastTheTutorial();
    coins = HeaderController::Instance()->CurrentCoins();
    OpenBox(driver, "lootbox_rookie", LootboxSource::match);
    Type(driver, kTap);
    Type(driver, "wait 1");
    Type(driver, "back");
    Type(driver, "wait 1");
    EXPECT_EQ(game.Report()["opening"]["open"], true) << "the back key is ignored";
    EXPECT_EQ(Phase(game), "Idle");
    stored = game.Report()["lootbox"]["stored"].get<std::string>();
  });
  ASSERT_EQ(stored.rfind("lootbox_rookie|Court 1###", 0), 0u) << stored;

  rackshot::testing::RunPlayer(dataDir_.string(), [&](app::Game& game, app::Driver& driver) {
    Type(driver, "wait 5");
    EXPECT_EQ(game.Report()["lootbox"]["stored"], stored);
    EXPECT_EQ(HeaderController::Instance()->CurrentCoins(), coins);

    LootBoxRewardsHelper* helper = Helper();
    const int had = Copies("Balls#1");
    helper->SetSingleCard("Balls#1", 2);
    ASSERT_NE(helper->singleCardReward, nullptr);
    helper->GetThumbnailForSingleCard(
        [] { MenuManager::Instance()->OpenPopUpMenu(LootBoxSingleCardPopupHandler::kPopup); },
        [] { ADD_FAILURE() << "no thumbnail"; });
    Type(driver, "wait 1");
    EXPECT_EQ(Copies("Balls#1"), had + 2);
    EXPECT_EQ(Shown(game, "Canvas/Popups/SingleCardRewardPopup/Content/CardAmount"), "X2");
    auto* popup = engine::FindObjectOfType<LootBoxSingleCardPopupHandler>();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->cardHolder->childCount(), 1);
    EXPECT_EQ(popup->cardHolder->GetChild(0)->gameObject()->GetComponent<CardItemTemplateSetup>()->titleText->text(),
              helper->singleCardReward->name);
    Type(driver, "tap Canvas/Popups/SingleCardRewardPopup/Content/Close");
    Type(driver, "wait 1");
    EXPECT_EQ(helper->singleCardReward, nullptr);
    EXPECT_EQ(popup->cardHolder->childCount(), 0);
    EXPECT_EQ(Copies("Balls#1"), had + 2) << "given once";
  });
}

// A kind without an open animation still shows its cards (each tap reveals the next at once), and a box of more
// cards than the grid has cells gives them all while the grid shows nine.
TEST_F(OpeningRunTest, ABoxWithoutAnimationOrBeyondTheGridIsShownAndGivenWhole) {
  rackshot::testing::RunPlayer(dataDir_.string(), [](app::Game& game, app::Driver& driver) {
    ToHome(driver);
    PastTheTutorial();
    AddCoinsOnlyKind("lootbox_plain", false);
    HeaderController* header = HeaderController::Instance();
    const int coinsBefore = header->CurrentCoins();
    Helper()->DetermineRewards("lootbox_plain", "Court 1");
    for (int extra = 0; extra < 9; ++extra) {
      auto card = std::make_shared<CoinsCard>("-1", 10);
      LootBoxRewardsHelper::SetupCard(*card, "Gold", "Coins");
      Helper()->allCards.push_back(std::move(card));
    }
    MenuManager::Instance()->OpenMenu(OpenLootBoxMenuHandler::kMenu, true, 100, true);
    Type(driver, "wait 0.5");
    ASSERT_EQ(Phase(game), "Chest_Closed_Idle");
    Type(driver, kTap);
    EXPECT_EQ(Phase(game), "Idle") << "the first card at once";
    EXPECT_EQ(Shown(game, std::string(kMenuPath) + "CardAmount"), "+ 100");
    RevealAll(driver);
    EXPECT_EQ(game.Report()["opening"]["grid"].size(), LootBoxRewardsHelper::kGridCells);
    EXPECT_EQ(Screen()->counter, 10);
    Type(driver, "wait 3");
    Type(driver, kTap);
    Type(driver, "wait 1");
    EXPECT_EQ(header->CurrentCoins(), coinsBefore + 100 + 9 * 10);
    std::vector<std::string> errors;
    const Json report = game.Report();
    for (const auto& line : report["errors"])
      if (line.dump().find("[LOOTBOX]") != std::string::npos) errors.push_back(line.dump());
    EXPECT_THAT(errors, ::testing::Contains(::testing::HasSubstr("no open animation for lootBoxID: lootbox_plain")));
    EXPECT_THAT(errors, ::testing::Contains(::testing::HasSubstr("the grid has no cell 9")));
  });
}

}  // namespace
