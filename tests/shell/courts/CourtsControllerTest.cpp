// The courts list's data half: the unlock walk over the stored records, the stored lock states, entering a
// court, and where the court list comes from.

#include <gmock/gmock.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/cloud/QuorvaneGamesCloudRemoteConfig.h"
#include "foundation/core/GlobalVariables.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "platform/cloud/CloudServices.h"
#include "platform/cloud/documents/LocalDocumentDatabase.h"
#include "platform/engine/runtime/Application.h"
#include "shell/courts/AllCourtsData.h"
#include "shell/header/FooterController.h"
#include "tests/shell/courts/CourtsTestScene.h"
#include "tests/support/OneDocumentDatabase.h"
#include "tests/support/ServicesTest.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using courtstest::Look;
using engine::cloud::CloudServices;
using Prefs = QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;
using Zorvatti::Analytics::AnalyticsManager;

// Runs CourtsController in a built home scene against stored records, remote values and a local
// document database. Initialize picks the court list, makes the cards and walks the courts,
// comparing trophies with thresholds to open, lock or relock each one; closing the menu saves the
// states. Tests therefore store their input before building the list and read the saved text only
// after closing the menu. Further tests cover paying to enter a court, fetching the next city
// ahead, and falling back when the cloud list fails. The fixture records offers, shop requests and
// analytics events for the checks.
constexpr const char* kUser = "courts-player";

// Gives looks as words, so that a failed comparison of a whole row of cards can be read directly.
std::string LookName(Look look) {
  switch (look) {
    case Look::Open: return "open";
    case Look::Locked: return "locked";
    case Look::Relocked: return "relocked";
  }
  return "?";
}

class CourtsControllerTest : public rackshot::testing::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    OpenPlayerStore(kUser);
    AnalyticsManager::tutorialFinishedHook = [] { return true; };
    // Offers and shop requests are only recorded here, so tests can check which were asked for and
    // in what order.
    CourtsController::activateSpecialOffer = [this](int position) { offers_.push_back(position); };
    FooterController::setShopFocus = [this](FooterController::ShopFocus focus) { shopFocus_.push_back(focus); };
    GlobalVariables::currentSeason = "S2";
    // Plenty of coins by default, so entry fees do not get in the way; tests about shortage set
    // their own wallet.
    SetWallet(10000, 0);
  }

  void TearDown() override {
    AnalyticsManager::tutorialFinishedHook = {};
    // This hook captures the fixture, so it is emptied before the fixture is gone.
    FooterController::setShopFocus = {};
    ServicesTest::TearDown();
  }

  static void SetWallet(int coins, int trophies) {
    engine::Assets::Get<IntVariable>("HeaderCoins")->SetValue(coins);
    engine::Assets::Get<IntVariable>("HeaderTrophies")->SetValue(trophies);
  }

  // A null value deletes the key, which stands for a player who has never saved it; tables use
  // nullptr for that.
  static void Store(const char* key, const char* value) {
    if (value)
      Prefs::SetString("global", key, value);
    else
      Prefs::DeleteKey("global", key);
  }

  // A new home scene with the courts menu; the list is not built yet.
  void OpenScene() {
    // The scene object is replaced for every opening, so references to its cards or controller
    // from an earlier scene must not be kept.
    scene_ = std::make_unique<courtstest::Scene>();
    LoadScene("CourtsScene" + std::to_string(++scenes_), [this] { scene_->Build(); });
    Step(3);
    // Whatever opening the scene recorded is dropped here, so later checks see only what the list
    // and the test itself cause.
    services().analytics().ClearRecords();
    offers_.clear();
    log().Clear();
  }

  // Opens the scene and builds the list from the built-in courts.
  void BuildList() {
    OpenScene();
    courts().Initialize();
    Step();
  }

  // The menu is shown (when it is not) and closed: the controller saves.
  void CloseCourtsMenu() {
    // Saving hangs on the menu going from shown to hidden, so it is switched on first; switching
    // off a menu that was never on would save nothing.
    scene_->leaguesMenu->SetActive(true);
    Step();
    scene_->leaguesMenu->SetActive(false);
    Step();
  }

  // The court events sent, as "<event> <court>".
  std::vector<std::string> CourtEvents() {
    // Other events are skipped, but every court event is also checked for the season set in SetUp,
    // so each test using this list covers that parameter.
    std::vector<std::string> sent;
    for (const auto& event : services().analytics().events()) {
      if (event.name != CourtsController::kCourtLockedEvent && event.name != CourtsController::kCourtUnlockedEvent)
        continue;
      const auto parameters = headertest::Params(event);
      EXPECT_EQ(parameters.at("season"), engine::services::Parameter::Value(std::string("S2")));
      sent.push_back(event.name + " " + std::get<std::string>(parameters.at("court")));
    }
    return sent;
  }

  // A relocked card also gives its missing trophies, so "relocked 1" checks the look and the
  // amount together.
  std::vector<std::string> Looks() {
    std::vector<std::string> looks;
    for (const auto& card : courts().Cards()) {
      std::string look = LookName(courtstest::LookOf(*card));
      if (courtstest::LookOf(*card) == Look::Relocked) look += " " + card->unlocksAtRelockText->text();
      looks.push_back(look);
    }
    return looks;
  }

  engine::cloud::LocalDocumentDatabase& database() { return *CloudServices::localDatabase(); }
  CourtsController& courts() { return *scene_->courts; }
  HeaderController& header() { return *scene_->shell.header; }

  std::unique_ptr<courtstest::Scene> scene_;
  int scenes_ = 0;
  std::vector<int> offers_;
  std::vector<FooterController::ShopFocus> shopFocus_;
};

// The built-in courts: unlocksAt 0, 30, 150, 280, 450, 650; trophiesLose 10, 12, 15, 18, 20, 25. Court 2 (index
// 1) relocks below 30 - 2 x 10 = 10 trophies on court 1.
TEST_F(CourtsControllerTest, TheUnlockWalkOpensAndClosesCourtsByTheTrophiesBeforeThem) {
  // A null input means a key that was never stored. In the states 0 is open, 1 locked and 2
  // relocked; in the never-unlocked list 1 means the court has not been opened by trophies yet.
  // The expected animate value is a card index, or -1 when no card waits.
  struct Case {
    const char* name;
    const char* trophies;
    const char* neverUnlocked;
    const char* states;
    std::vector<std::string> looks;
    int animate, highest, position, header;
    std::string savedNeverUnlocked, savedStates;
    std::vector<std::string> events;
    std::vector<int> offers;
  };
  const std::vector<std::string> onlyFirstOpen = {"open", "locked", "locked", "locked", "locked", "locked"};
  const std::vector<std::string> twoOpen = {"open", "open", "locked", "locked", "locked", "locked"};
  // Worked through for the relock row: court 1 holds 9, one below the limit of 10, so court 2
  // closes and shows 1 missing. Its own 30 trophies then drop out of the header, which shows 9. In
  // the last row 100 + 150 = 250 passes 150 and adding 40 gives 290, which passes 280, yet court 4
  // stays locked because one walk opens only one court for the first time.
  const Case cases[] = {
      {"first run", nullptr, nullptr, nullptr, onlyFirstOpen, -1, 1, 0, 0, "1#1#1#1#1#1", "0#1#1#1#1#1",
       {"qv_court_unlocked Court 1"}, {}},
      {"exactly at the threshold: unlocked, the card waits for its animation", "30#0#0#0#0#0", "1#1#1#1#1#1",
       "0#1#1#1#1#1", onlyFirstOpen, 1, 2, 1, 30, "1#0#1#1#1#1", "0#0#1#1#1#1", {"qv_court_unlocked Court 2"}, {2}},
      {"at the relock threshold it stays open", "10#10#0#0#0#0", "1#0#1#1#1#1", "0#0#1#1#1#1", twoOpen, -1, 2, 1, 20,
       "1#0#1#1#1#1", "0#0#1#1#1#1", {}, {}},
      {"one below it relocks, its trophies no longer count", "9#30#0#0#0#0", "1#0#1#1#1#1", "0#0#1#1#1#1",
       {"open", "relocked 1", "locked", "locked", "locked", "locked"}, -1, 1, 0, 9, "1#0#1#1#1#1", "0#2#1#1#1#1",
       {"qv_court_locked Court 2"}, {}},
      {"a relocked court reopens without animation", "15#30#0#0#0#0", "1#0#1#1#1#1", "0#2#1#1#1#1", twoOpen, -1, 2, 1,
       45, "1#0#1#1#1#1", "0#0#1#1#1#1", {"qv_court_unlocked Court 2"}, {2}},
      {"two thresholds at once: only the first unlocks", "100#150#40#0#0#0", "1#0#1#1#1#1", "0#0#1#1#1#1", twoOpen, 2,
       3, 2, 290, "1#0#0#1#1#1", "0#0#0#1#1#1", {"qv_court_unlocked Court 3"}, {3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Store("TrophiesByCourt", c.trophies);
    Store("CourtsNotYetUnlocked", c.neverUnlocked);
    Store("CourtsState", c.states);
    // The static value outlives a scene. Every expected result is lower than 5, so a walk that
    // only raised it would fail.
    CourtsController::highestUnlockedCourtID = 5;  // left from an earlier walk of this run
    BuildList();
    EXPECT_TRUE(courts().isInitialized);
    EXPECT_THAT(Looks(), ElementsAreArray(c.looks));
    // A first unlock is already saved as state 0 and reported, while its card still looks locked
    // until the animation. A court opened before has a 0 in the never-unlocked list and opens at
    // once, with -1 here.
    EXPECT_EQ(courts().indexOfUnlockedCourtToAnimate, c.animate);
    EXPECT_EQ(CourtsController::highestUnlockedCourtID, c.highest);
    EXPECT_EQ(courts().CurrentPosIndex(), c.position);
    EXPECT_EQ(header().CurrentTrophies(), c.header);
    EXPECT_THAT(CourtEvents(), ElementsAreArray(c.events));
    EXPECT_THAT(offers_, ElementsAreArray(c.offers));
    EXPECT_EQ(scene_->downloader->versionChecks, 1);
    // The saved texts below exist only after this close; until then the store still holds the
    // row's input.
    CloseCourtsMenu();
    EXPECT_EQ(Prefs::GetString("CourtsNotYetUnlocked"), c.savedNeverUnlocked);
    EXPECT_EQ(Prefs::GetString("CourtsState"), c.savedStates);
    EXPECT_TRUE(log().errors().empty()) << log().errors().front();
  }

  // Play's animation opens the waiting card; the next building of the list opens it directly.
  Store("TrophiesByCourt", "60#0#0#0#0#0");
  Store("CourtsNotYetUnlocked", "1#1#1#1#1#1");
  Store("CourtsState", "0#1#1#1#1#1");
  BuildList();
  // Stands in for the moment in the animation when the card opens; afterwards no card may be left
  // waiting.
  courts().CourtUnlockedAnimationEvent();
  EXPECT_EQ(courtstest::LookOf(scene_->card(1)), Look::Open);
  EXPECT_EQ(courts().indexOfUnlockedCourtToAnimate, -1);
  CloseCourtsMenu();
  BuildList();
  EXPECT_EQ(courtstest::LookOf(scene_->card(1)), Look::Open);
  EXPECT_EQ(courts().indexOfUnlockedCourtToAnimate, -1);
  // The unlock was saved by the close above, so building the list again finds court 2 open already
  // and must not report it twice.
  EXPECT_TRUE(CourtEvents().empty());
}

TEST_F(CourtsControllerTest, StoredStatesAreMergedPerCourtAndSavedWithAnUpload) {
  struct Case {
    const char* name;
    const char* neverUnlocked;
    const char* states;
    std::string savedNeverUnlocked, savedStates;
    bool error;
  };
  // Missing entries are filled as never unlocked and locked, so "0#2" becomes 0#2#1#1#1#1. Extra
  // entries survive even though only six cards are made. One damaged list resets both: the
  // readable "0#2" is dropped along with "1#zero".
  const Case cases[] = {
      {"courts added since the save start never unlocked", "1#0", "0#2", "1#0#1#1#1#1", "0#2#1#1#1#1", false},
      {"a longer list is kept whole", "1#0#1#1#1#1#1#0", "0#2#1#1#1#1#1#2", "1#0#1#1#1#1#1#0", "0#2#1#1#1#1#1#2",
       false},
      {"a damaged list reads as a first run", "1#zero", "0#2", "1#1#1#1#1#1", "0#1#1#1#1#1", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Store("TrophiesByCourt", nullptr);
    Store("CourtsNotYetUnlocked", c.neverUnlocked);
    Store("CourtsState", c.states);
    BuildList();
    EXPECT_EQ(courts().Cards().size(), 6u);
    EXPECT_EQ(!log().errors().empty(), c.error);
    CloseCourtsMenu();
    EXPECT_EQ(Prefs::GetString("CourtsNotYetUnlocked"), c.savedNeverUnlocked);
    EXPECT_EQ(Prefs::GetString("CourtsState"), c.savedStates);
    // The trophy key was deleted before the build, so this text shows that closing the menu writes
    // the trophy records as well as the two state lists.
    EXPECT_EQ(Prefs::GetString("TrophiesByCourt"), "0#0#0#0#0#0");
  }

  // Work handed over during the steps needs the second wait. The server copy must match the last
  // row of the table, the one that was reset to a first run.
  database().WaitForWorker();
  Step(3);
  database().WaitForWorker();
  const auto fields = database().ReadServerDocument(std::string("users/") + kUser + "/dataCollection/global");
  ASSERT_TRUE(fields.has_value());
  EXPECT_EQ(fields->at("s#CourtsState").AsText(), "0#1#1#1#1#1");
  EXPECT_EQ(fields->at("s#CourtsNotYetUnlocked").AsText(), "1#1#1#1#1#1");

  // Before the list is built, closing the menu writes nothing.
  Store("CourtsState", "0#2");
  OpenScene();
  CloseCourtsMenu();
  EXPECT_EQ(Prefs::GetString("CourtsState"), "0#2");
}

TEST_F(CourtsControllerTest, EnteringACourtPaysTheFeeAndOpensTheVersusMenuOnce) {
  SetWallet(50, 0);  // court 1's fee
  BuildList();
  // The controller hears card taps only while its menu is shown, so the menu is opened before the
  // tap.
  MenuManager::Instance()->OpenMenu("LeaguesMenu", true, 100, true);
  Step(3);
  scene_->card(0).ButtonClicked_LeagueEntry();
  Step(3);
  EXPECT_EQ(header().CurrentCoins(), 0);
  EXPECT_TRUE(courts().courtSelected);
  EXPECT_EQ(GlobalVariables::currentCourt, "Court 1");
  ASSERT_TRUE(GlobalVariables::currentCourtData);
  EXPECT_EQ(GlobalVariables::currentCourtData->ID, 1);
  EXPECT_TRUE(scene_->versusMenu->gameObject()->activeSelf());
  EXPECT_FALSE(scene_->shell.footer->baseButtons->activeSelf());
  EXPECT_TRUE(header().disableClicks);
  EXPECT_EQ(log().Count("POZIVAM KOJI ZVUK: EntryFee"), 1u);

  // A second tap while the entry is under way changes nothing.
  header().AddCoins(500, "test", 0.f, false, nullptr, false);
  scene_->card(0).ButtonClicked_LeagueEntry();
  courts().Tut_GoToPlayMatch();
  EXPECT_EQ(header().CurrentCoins(), 500);
  EXPECT_EQ(log().Count("POZIVAM KOJI ZVUK: EntryFee"), 1u);

  // Closed again: a shortage plays the sound and opens the shop at its coins, unless a money offer shows.
  courts().OnVSMenuClosed();
  EXPECT_FALSE(courts().courtSelected);
  // A marker value: a refused entry must leave the current court as it was.
  GlobalVariables::currentCourt = "none";
  const SingleCourtData expensive = courts().Courts().courtsData[5];
  courts().OnLeagueEntryClicked(expensive);
  ASSERT_FALSE(shopFocus_.empty());
  EXPECT_EQ(shopFocus_.front(), FooterController::ShopFocus::GOLD);  // asked first, so the shop keeps it
  EXPECT_EQ(scene_->shell.footer->CurrentState(), FooterController::FooterState::SHOP);
  const std::size_t focusRequests = shopFocus_.size();
  // With a money offer showing, the sound still plays, which makes two in all, but the shop is not
  // asked for again and the wallet stays at 500.
  CourtsController::showMoneySpecialOffer = [] { return true; };
  courts().OnLeagueEntryClicked(expensive);
  EXPECT_EQ(shopFocus_.size(), focusRequests);
  EXPECT_EQ(log().Count("POZIVAM KOJI ZVUK: NoCoins"), 2u);
  EXPECT_EQ(header().CurrentCoins(), 500);
  EXPECT_FALSE(courts().courtSelected);
  EXPECT_EQ(GlobalVariables::currentCourt, "none");

  // The tutorial enters court 1 as a tap would.
  courts().Tut_GoToPlayMatch();
  // 500 less court 1's fee of 50.
  EXPECT_EQ(header().CurrentCoins(), 450);
  EXPECT_EQ(GlobalVariables::currentCourt, "Court 1");

  // The controller listens to the cards while its menu is shown (the versus menu closed it), and never after.
  EXPECT_FALSE(CourtTemplateSetup::EntryClicked.HasListeners());
  // The tutorial's entry left a court selected, so it is released before the next tap. That tap
  // takes another 50 and leaves 400.
  courts().OnVSMenuClosed();
  scene_->leaguesMenu->SetActive(true);
  EXPECT_TRUE(CourtTemplateSetup::EntryClicked.HasListeners());
  scene_->card(0).ButtonClicked_LeagueEntry();
  EXPECT_EQ(header().CurrentCoins(), 400);
  // The controller goes with its menu, and its subscription must go too; otherwise the static
  // event would call into a destroyed object.
  engine::Destroy(scene_->leaguesMenu.get());
  Step();
  EXPECT_FALSE(CourtTemplateSetup::EntryClicked.HasListeners());
}

// The limit is 80 percent of the cap: 80 of 100 for court 1 and 120 of 150 for court 2. What is
// fetched is the court after the one entered, so index 0 asks for 2 and index 1 for 3, while index
// 5 has nothing after it.
TEST_F(CourtsControllerTest, CloseToTheTrophyCapTheNextCityIsFetchedAhead) {
  struct Case {
    const char* name;
    int index, trophies;
    int trophiesMax;  // 0: the court's own cap
    std::vector<int> downloads;
  };
  const Case cases[] = {
      {"at 80 percent", 0, 80, 0, {2}},
      {"just below", 0, 79, 0, {}},
      {"at 80 percent of a later court", 1, 120, 0, {3}},
      {"the last court never", 5, 400, 0, {}},
      {"a court without a cap", 2, 50, -5, {}},
  };
  BuildList();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scene_->downloader->downloads.clear();
    courts().trophiesProgress->SetTrophyAmount(c.index, c.trophies);
    SingleCourtData court = courts().Courts().courtsData[static_cast<std::size_t>(c.index)];
    // 0 in the table keeps the court's own cap, so the row without a cap uses -5 to reach the case
    // where no percentage can be taken.
    if (c.trophiesMax) court.trophiesMax = c.trophiesMax;
    courts().OnLeagueEntryClicked(court);
    EXPECT_TRUE(courts().courtSelected);
    EXPECT_THAT(scene_->downloader->downloads, ElementsAreArray(c.downloads));
    // Releases the selection, or the next row's entry would be ignored.
    courts().OnVSMenuClosed();
  }
}

TEST_F(CourtsControllerTest, TheCourtListComesFromTheCloudOrTheBuiltInText) {
  // The remote object holds only what differs from the usual values; an empty object keeps them
  // all, and nullopt means they are never activated.
  struct Case {
    const char* name;
    std::optional<nlohmann::json> remote;  // none: the remote values are not active
    int fail, cancel;
    int count;
    std::string error;  // the first error line, "" for none
  };
  const std::string shipped = "CourtsData_V1";
  const Case cases[] = {
      {"remote values not active", std::nullopt, 0, 0, 4, ""},
      {"the shipped document", nlohmann::json::object(), 0, 0, 6, ""},
      {"missing", nlohmann::json{{"NumberOfVisibleCourts", 5}, {"CourtsDataActiveVariant", "NoSuchCourts"}}, 0, 0, 5,
       "[COURTS] Error - Document NoSuchCourts doesn't exist in Courts Collection"},
      {"faulted", nlohmann::json{{"NumberOfVisibleCourts", 5}}, 1, 0, 5,
       "[COURTS] Error while trying to read " + shipped + " from Courts Collection! Disk on fire"},
      {"cancelled", nlohmann::json{{"NumberOfVisibleCourts", 5}}, 0, 1, 5,
       "[COURTS] Error - Reading document " + shipped + " from Courts Collection is canceled"},
      {"no document name", nlohmann::json{{"CourtsDataActiveVariant", ""}}, 0, 0, 6,
       "[COURTS] Error - The remote value CourtsDataActiveVariant \"\" does not name a document of Courts Collection"},
      {"no count", nlohmann::json{{"NumberOfVisibleCourts", 0}}, 0, 0, 1,
       "[COURTS] Error - NumberOfVisibleCourts 0 does not fit the 6 courts of the list; 1 are shown"},
      {"more than the list", nlohmann::json{{"NumberOfVisibleCourts", 9}}, 0, 0, 6,
       "[COURTS] Error - NumberOfVisibleCourts 9 does not fit the 6 courts of the list; 6 are shown"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without remote values the count must stay at 4, so an earlier load's result is kept rather
    // than reset to the list's length.
    CourtsController::courtsCount = 4;  // set by an earlier load of this run
    QuorvaneGamesCloudRemoteConfig::DataLoadedFromServer = false;
    if (c.remote) {
      nlohmann::json values = {{"NumberOfVisibleCourts", 6}, {"CourtsDataActiveVariant", shipped}};
      // The row's own values overwrite the defaults, so {"NumberOfVisibleCourts": 5} still names
      // the shipped document.
      values.update(*c.remote);
      ActivateRemoteValues(values);
    }
    if (c.fail) database().FailNext(c.fail, "Disk on fire");
    if (c.cancel) database().CancelNext(c.cancel);
    OpenScene();
    database().ClearCalls();
    courts().Initialize();
    // A cloud read finishes some time after Initialize returns, so the checks wait for the flag
    // instead of a fixed number of steps.
    ASSERT_TRUE(WaitFor([&] { return courts().isInitialized; }, 2000));
    EXPECT_EQ(CourtsController::courtsCount, c.count);
    EXPECT_EQ(courts().Cards().size(), static_cast<std::size_t>(c.count));
    // One read is expected whenever remote values are active, even if it fails. An empty document
    // name is caught before any read, and so are inactive values.
    EXPECT_EQ(database().CountCalls("get"), c.remote && c.error.find("does not name") == std::string::npos ? 1u : 0u);
    if (c.error.empty()) {
      EXPECT_TRUE(log().errors().empty()) << log().errors().front();
    } else {
      ASSERT_FALSE(log().errors().empty());
      EXPECT_EQ(log().errors().front(), c.error);
    }
    // Whichever source: the six courts with their pictures by position.
    const auto& list = courts().Courts().courtsData;
    // The count limits the cards, not the list: with 5 visible courts there are five cards but
    // still six courts. A count of 0 is raised to 1 and 9 is cut to 6.
    ASSERT_EQ(list.size(), 6u);
    for (const SingleCourtData& court : list) {
      ASSERT_TRUE(court.thumbnail) << court.courtName;
      EXPECT_EQ(court.thumbnail->texture()->name(), "CourtThumbnail_" + std::to_string(court.ID));
    }
    EXPECT_EQ(scene_->card(0).thumbnail->sprite(), list[0].thumbnail);
  }
}

TEST_F(CourtsControllerTest, ACloudListIsOutsideInput) {
  // Seven courts, 10 trophies apart, every one after the first unlocked once and closed since.
  nlohmann::json seven = nlohmann::json::array();
  // Thresholds run from 0 to 60, so the 100 trophies stored for court 1 below are enough for every
  // court.
  for (int i = 0; i < 7; ++i)
    seven.push_back({{"courtName", "Court " + std::to_string(i + 1)}, {"ID", i + 1}, {"index", i},
                     {"entryFee", 10}, {"entryFeeString", "10"}, {"prizeString", "20"}, {"unlocksAt", 10 * i}, {"trophiesMax", 100}});
  struct Case {
    const char* name;
    std::string json;
    std::size_t courts;
    std::string error;
  };
  const std::string unread = "[COURTS] Error - Could not read the court list of document Tuned of Courts Collection: ";
  const Case cases[] = {
      {"seven courts", nlohmann::json{{"courtsData", seven}}.dump(), 7, ""},
      {"not JSON", "{courtsData: [", 6, unread + "the text is not JSON"},
      {"not a court list", R"({"courtsData": [{"courtName": "Court 1", "ID": 1, "index": 3}]})", 6,
       unread + "court at position 0 has index 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row brings its own database holding its text in the field "json", so the read succeeds
    // and only the content is put to the test.
    CloudServices::Replace(std::make_unique<rackshot::testing::OneDocumentDatabase>(engine::cloud::Fields{{"json", c.json}}));
    ActivateRemoteValues(nlohmann::json{{"NumberOfVisibleCourts", 7}, {"CourtsDataActiveVariant", "Tuned"}});
    Store("TrophiesByCourt", "100");
    Store("CourtsNotYetUnlocked", "1#0#0#0#0#0#0");
    // All courts after the first are relocked, not new, so they may reopen together in one walk;
    // courts never unlocked would open one at a time.
    Store("CourtsState", "0#2#2#2#2#2#2");
    OpenScene();
    courts().Initialize();
    ASSERT_TRUE(WaitFor([&] { return courts().isInitialized; }, 2000));
    EXPECT_EQ(courts().Courts().courtsData.size(), c.courts);
    EXPECT_EQ(courts().Cards().size(), c.courts);
    if (c.error.empty()) {
      EXPECT_TRUE(log().errors().empty()) << log().errors().front();
    } else {
      ASSERT_FALSE(log().errors().empty());
      // Only the first error is compared. The fallback list has six courts while seven are asked
      // for, so further lines may follow it.
      EXPECT_EQ(log().errors().front(), c.error);
    }
    // The remaining checks hold only for the seven-court list; the two unreadable texts end in the
    // built-in six.
    if (c.courts != 7) continue;
    // Every court reopens; only courts 2 to 6 have an offer of their own, and the seventh has no picture.
    EXPECT_EQ(CourtEvents().size(), 6u);
    EXPECT_THAT(offers_, ElementsAre(2, 3, 4, 5, 6));
    EXPECT_EQ(CourtsController::highestUnlockedCourtID, 7);
    EXPECT_TRUE(courts().Courts().courtsData[5].thumbnail);
    EXPECT_FALSE(courts().Courts().courtsData[6].thumbnail);
  }
}

// The second call arrives after 2 steps of a 10-frame read, while the first is still waiting, and
// the third after the list is complete. One read, six cards, one version check and one event show
// that neither started the work again.
TEST_F(CourtsControllerTest, ASecondInitializeWhileTheCloudReadIsPendingDoesNothing) {
  ActivateRemoteValues();
  OpenScene();
  database().ClearCalls();
  database().SetLatencyFrames(10);
  courts().Initialize();
  Step(2);
  courts().Initialize();
  ASSERT_TRUE(WaitFor([&] { return courts().isInitialized; }, 2000));
  courts().Initialize();
  // Longer than the read's delay, so a second read would have had time to finish and add its
  // cards.
  Step(12);
  EXPECT_EQ(database().CountCalls("get"), 1u);
  EXPECT_EQ(scene_->courts->content->childCount(), 6);
  EXPECT_EQ(scene_->downloader->versionChecks, 1);
  EXPECT_THAT(CourtEvents(), ElementsAre("qv_court_unlocked Court 1"));
}

TEST_F(CourtsControllerTest, WithoutTheBuiltInTextTheAssetsOwnListIsUsed) {
  AllCourtsData* asset = engine::Assets::Get<AllCourtsData>(AllCourtsData::kAssetName);
  ASSERT_EQ(asset->allCourts.courtsData.size(), 6u);
  // Cutting the asset to three courts makes its list different from the built-in six, so the count
  // tells which source was used.
  asset->allCourts.courtsData.resize(3);
  const std::filesystem::path real = engine::Application::contentPath();
  std::filesystem::create_directories(dataDir() / "no-content");
  // An existing but empty folder makes the built-in text impossible to find. The real path is put
  // back right after the build, before any check can fail.
  engine::Application::SetContentPath(dataDir() / "no-content");
  BuildList();
  engine::Application::SetContentPath(real);
  EXPECT_TRUE(log().ContainsError(
      "[COURTS] Error - Could not initialize all courts data locally, file doesn't exist on path "
      "Courts/CourtsData_Default"));
  EXPECT_EQ(courts().Courts().courtsData.size(), 3u);
  EXPECT_EQ(CourtsController::courtsCount, 3);
  EXPECT_EQ(courts().Cards().size(), 3u);
}

// A list read from text has no pictures, so ReplaceCourts must carry them over from the old list.
// Two old courts and three new ones give positions 0 and 1 their former pictures, and position 2
// none.
TEST_F(CourtsControllerTest, ALoadedListKeepsThePicturesByPosition) {
  AllCourtsData asset;
  CourtsData pictured;
  for (int i = 0; i < 2; ++i) {
    SingleCourtData court;
    court.courtName = "Court " + std::to_string(i + 1);
    court.thumbnail = engine::Sprite::Create(nullptr, {0.f, 0.f, 8.f, 8.f}, {0.5f, 0.5f});
    pictured.courtsData.push_back(court);
  }
  asset.allCourts = pictured;
  CourtsData loaded;
  loaded.courtsData.resize(3);
  asset.ReplaceCourts(loaded);
  ASSERT_EQ(asset.allCourts.courtsData.size(), 3u);
  EXPECT_EQ(asset.allCourts.courtsData[0].thumbnail, pictured.courtsData[0].thumbnail);
  EXPECT_EQ(asset.allCourts.courtsData[1].thumbnail, pictured.courtsData[1].thumbnail);
  EXPECT_EQ(asset.allCourts.courtsData[2].thumbnail, nullptr);
}

}  // namespace
