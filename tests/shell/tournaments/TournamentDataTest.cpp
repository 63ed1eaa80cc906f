// A tournament's progress record (stored "tournaments"/<tournament id>) and the tournament read from its cloud
// text, as the match books its wins and losses.

#include <gmock/gmock.h>

#include <optional>
#include <string>

#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "platform/cloud/CloudServices.h"
#include "platform/cloud/auth/LocalAuth.h"
#include "platform/cloud/documents/LocalDocumentDatabase.h"
#include "platform/settings/LocalSettings.h"
#include "shell/tournaments/TournamentData.h"
#include "shell/tournaments/TournamentsController.h"
#include "tests/support/ServicesTest.h"

namespace {

using ::testing::ElementsAre;
using engine::cloud::CloudServices;
using QuorvaneGames::Tournaments::TournamentData;
using QuorvaneGames::Tournaments::TournamentsController;
using Prefs = QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;

// Names the player whose store is opened and whose document CloudRecord reads, so both must use
// the same value.
constexpr const char* kUser = "tournament-player";

class TournamentDataTest : public rackshot::testing::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    OpenPlayerStore(kUser);
  }

  // Reads what has reached the server side. The worker is waited for before and after three
  // frames, so that a write handed over during those frames is finished too. The result is empty
  // when the document or the record's field, named "s#" plus the id, does not exist.
  std::optional<std::string> CloudRecord(const std::string& id) {
    auto& database = *CloudServices::localDatabase();
    database.WaitForWorker();
    Step(3);
    database.WaitForWorker();
    auto fields = database.ReadServerDocument(std::string("users/") + kUser + "/dataCollection/tournaments");
    if (!fields) return std::nullopt;
    auto found = fields->find("s#" + id);
    return found == fields->end() ? std::nullopt : found->second.AsText();
  }

  // The id alone is enough here, because it is the key under which the record is stored.
  static TournamentData Tournament(const std::string& id) {
    TournamentData tournament;
    tournament.tournamentID = id;
    return tournament;
  }
};

TEST_F(TournamentDataTest, WinsAndLossesAreStoredAsTheRecordAndUploaded) {
  TournamentData tournament = Tournament("spring_cup");
  // Reading gives the defaults and writes nothing, as the next check shows.
  EXPECT_EQ(tournament.TournamentSaveData().totalWins, 0);
  EXPECT_FALSE(engine::LocalSettings::HasKey("spring_cup"));  // a fresh record is written at its first change

  tournament.WonMatch();
  tournament.WonMatch();
  tournament.LostMatch();
  // The text is compared exactly, so the order of the members and the absence of spaces count too.
  const std::string expected =
      "{\"paidEntryTicket\":false,\"enrolledTimes\":0,\"totalWins\":2,\"totalLoses\":1,\"claimedRewardsIndexes\":[]}";
  EXPECT_EQ(Prefs::GetString("spring_cup"), expected);
  // The record's key is also listed under the "tournaments" group.
  EXPECT_EQ(Prefs::stringKeys.Keys("tournaments"), std::vector<std::string>{"spring_cup"});
  EXPECT_EQ(CloudRecord("spring_cup"), expected);

  // A loss booked at a pause is taken back through the record.
  tournament.TournamentSaveData().totalLoses -= 1;
  // TournamentSaveData() gives a reference, so the subtraction changes the object in memory; this
  // call puts it in the store, where a new object with the same id reads 1 - 1 = 0.
  tournament.SaveData();
  EXPECT_EQ(TournamentData(Tournament("spring_cup")).TournamentSaveData().totalLoses, 0);
}

TEST_F(TournamentDataTest, TheStoredRecordIsReadOnFirstUseAndKeptWhole) {
  Prefs::SetString("tournaments", "summer_cup",
                   "{\"paidEntryTicket\":true,\"enrolledTimes\":3,\"totalWins\":4,\"totalLoses\":1,"
                   "\"claimedRewardsIndexes\":[0,1]}");
  TournamentData tournament = Tournament("summer_cup");
  // This is the first use of the record, so the stored one has to be loaded before the loss is
  // added. Starting from defaults would overwrite the four wins; loaded properly, the losses go
  // from 1 to 2.
  tournament.LostMatch();
  auto& record = tournament.TournamentSaveData();
  EXPECT_TRUE(record.paidEntryTicket);
  EXPECT_EQ(record.enrolledTimes, 3);
  EXPECT_EQ(record.totalWins, 4);
  EXPECT_EQ(record.totalLoses, 2);
  EXPECT_THAT(record.claimedRewardsIndexes, ElementsAre(0, 1));
  EXPECT_EQ(Prefs::GetString("summer_cup"),
            "{\"paidEntryTicket\":true,\"enrolledTimes\":3,\"totalWins\":4,\"totalLoses\":2,"
            "\"claimedRewardsIndexes\":[0,1]}");

  // With nothing stored yet, every access asks the store again, so a record written meanwhile is taken.
  TournamentData later = Tournament("autumn_cup");
  EXPECT_EQ(later.TournamentSaveData().totalWins, 0);
  // Defaults handed out for want of a record do not count as loaded, which is why the next access
  // looks again.
  EXPECT_FALSE(later.saveDataLoaded());
  // A record with only some members is accepted.
  Prefs::SetString("tournaments", "autumn_cup", "{\"totalWins\":2}");
  EXPECT_EQ(later.TournamentSaveData().totalWins, 2);
  EXPECT_TRUE(later.saveDataLoaded());
}

TEST_F(TournamentDataTest, ADamagedStoredRecordIsReportedOnceAndReplacedByTheNextSave) {
  // Text cut short and a list instead of an object both give a default record. A bad member costs
  // only itself: in the last case the claimed list is dropped whole, its valid 0 included, while
  // the three wins stay.
  const struct {
    const char* stored;
    int winsRead;
    std::size_t errors;
  } cases[] = {
      {"{\"totalWins\":", 0, 1},
      {"[1,2]", 0, 1},
      {"{\"totalWins\":\"five\",\"totalLoses\":2}", 0, 1},  // the one bad member keeps its default
      {"{\"totalWins\":3,\"claimedRewardsIndexes\":[0,\"x\"]}", 3, 1},
  };
  for (const auto& c : cases) {
    log().Clear();
    Prefs::SetString("tournaments", "winter_cup", c.stored);
    TournamentData tournament = Tournament("winter_cup");
    EXPECT_EQ(tournament.TournamentSaveData().totalWins, c.winsRead) << c.stored;
    // A second access must not report the damage again, so the error count below stays at one.
    tournament.TournamentSaveData();
    EXPECT_EQ(log().errors().size(), c.errors) << c.stored;
    EXPECT_TRUE(tournament.TournamentSaveData().claimedRewardsIndexes.empty()) << c.stored;
    // Saving replaces the damaged text with a complete record that builds on what could be read: 0
    // wins become 1, and 3 become 4.
    tournament.WonMatch();
    std::string error;
    const auto stored = QuorvaneGames::Tournaments::TournamentSaveData::FromJson(Prefs::GetString("winter_cup"),
                                                                                 "winter_cup", error);
    ASSERT_TRUE(stored.has_value()) << c.stored;
    EXPECT_EQ(stored->totalWins, c.winsRead + 1) << c.stored;
  }
}

TEST_F(TournamentDataTest, TheCloudTextGivesWhatTheMatchReads) {
  std::string error;
  // Negative difficulties are kept as they are, and members this test does not look at, such as
  // rounds and startsOn, do not stop the read.
  const auto read = TournamentData::FromJson(
      "{\"tournamentID\":\"city_cup\",\"tournamentName\":\"City Cup\",\"customCity\":\"City3\","
      "\"botDifficulties\":[-2,0,3],\"rounds\":[{\"roundNumber\":1}],\"startsOn\":{\"value\":\"1/1/2026\"}}",
      error);
  ASSERT_TRUE(read.has_value()) << error;
  EXPECT_EQ(read->tournamentID, "city_cup");
  EXPECT_EQ(read->customCity, "City3");
  EXPECT_THAT(read->botDifficulties, ElementsAre(-2, 0, 3));

  // A missing city falls back to its default. One entry that is not a number empties the whole
  // difficulty list and is reported, but the tournament is still read.
  const auto defaults = TournamentData::FromJson("{\"tournamentID\":\"bare\",\"botDifficulties\":[1,\"2\"]}", error);
  ASSERT_TRUE(defaults.has_value());
  EXPECT_EQ(defaults->customCity, "City1New");
  EXPECT_TRUE(defaults->botDifficulties.empty());
  EXPECT_TRUE(log().ContainsError("botDifficulties"));
  EXPECT_FALSE(TournamentData::FromJson("not json", error).has_value());

  // The chosen tournament is one shared record: what the match books, the home scene sees.
  TournamentsController::currentlySelectedTournament = std::make_shared<TournamentData>(*read);
  // Copies the pointer, not the tournament, so the win booked below shows through both.
  auto seenAtHome = TournamentsController::currentlySelectedTournament;
  TournamentsController::currentlySelectedTournament->WonMatch();
  EXPECT_EQ(seenAtHome->TournamentSaveData().totalWins, 1);
  // Clears the static selection and the match flag; seenAtHome still holds its own share of the
  // tournament.
  engine::ProcessState::ResetAll();
  EXPECT_EQ(TournamentsController::currentlySelectedTournament, nullptr);
  EXPECT_FALSE(TournamentsController::tournamentMatchStarted);
}

}  // namespace
