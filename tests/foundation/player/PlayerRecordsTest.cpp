/*
 * Saves player records, loads them into fresh objects and compares the two. UserPlayerData splits
 * a user into basic info, items and progress, each stored under a key built from the guest number,
 * while competitions share one joined text under a single key. Constructing with true gives a new
 * user with defaults; constructing with false is followed by Load, which reads the stored texts.
 * Broken stored text costs the affected entries or part, not the rest of the load.
 */
#include <gtest/gtest.h>

#include "foundation/core/GlobalVariables.h"
#include "foundation/player/UserPlayerData.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "platform/settings/LocalSettings.h"
#include "tests/support/EngineTest.h"

namespace {

using Prefs = QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;

class PlayerRecordsTest : public rackshot::testing::EngineTest {};

TEST_F(PlayerRecordsTest, ANewUserRecordSavesAndLoadsBackUnderItsKeys) {
  UserPlayerData user(true, 7);
  EXPECT_EQ(user.basicInfoData.playerName, "Player");
  EXPECT_EQ(user.basicInfoData.moneyballsPosition, 5);
  ASSERT_EQ(user.itemsData.boosterBallList.size(), 1u);
  EXPECT_EQ(user.itemsData.boosterBallList[0].ballParams, "1");
  EXPECT_EQ(user.progressData.allCities, std::vector<std::string>{"0#0_0#0_0#0"});
  EXPECT_EQ(user.GetPlayerLevel(), 1);
  // Searching backwards from position 0 can match at the start only, so this is a prefix check;
  // what follows "0#" is left open.
  EXPECT_EQ(user.progressData.currentDailyMissionIndexForGuestUserWithDate.rfind("0#", 0), 0u);

  user.basicInfoData.playerName = "Mila";
  user.basicInfoData.speedBoost = 0.5f;
  user.itemsData.SetBooster({3, 2, true, false});
  user.itemsData.SetBooster({3, 4, false, true});  // one entry per booster id
  user.itemsData.customizationSetUpData.setID = "set9";
  user.progressData.highscore = 42;
  user.progressData.nightModeUnlocked = true;
  user.Save();
  EXPECT_TRUE(Prefs::stringKeys.Contains("player", "Guest7_basicInfo"));
  EXPECT_TRUE(Prefs::stringKeys.Contains("player", "Guest7_items"));
  EXPECT_TRUE(Prefs::stringKeys.Contains("player", "Guest7_progress"));

  // The avatar is read from a local key of its own: the saved user never held this text, yet the
  // loaded one does.
  engine::LocalSettings::SetString(PlayerBasicInfoData::kAvatarKey, "picture-text");
  UserPlayerData loaded(false, 7);
  loaded.Load();
  EXPECT_EQ(loaded.basicInfoData.playerName, "Mila");
  EXPECT_FLOAT_EQ(loaded.basicInfoData.speedBoost, 0.5f);
  EXPECT_EQ(loaded.basicInfoData.avatar, "picture-text");
  // Both SetBooster calls used id 3, so the second replaced the first: amount 4 instead of 2, and
  // timerInterruptable true.
  ASSERT_EQ(loaded.itemsData.boosterList.size(), 1u);
  EXPECT_EQ(loaded.itemsData.boosterList[0].amount, 4);
  EXPECT_TRUE(loaded.itemsData.boosterList[0].timerInterruptable);
  EXPECT_EQ(loaded.itemsData.customizationSetUpData.setID, "set9");
  EXPECT_EQ(loaded.progressData.highscore, 42);
  EXPECT_TRUE(loaded.progressData.nightModeUnlocked);
  EXPECT_EQ(loaded.progressData.allCities, user.progressData.allCities);

  // Changed without a Save, so the 23 below shows that the globals are filled from the object and
  // not from storage.
  loaded.basicInfoData.playerNumber = 23;
  loaded.CopyToGlobalVariables();
  EXPECT_EQ(GlobalVariables::playerName, "Mila");
  EXPECT_EQ(GlobalVariables::playerNumber, 23);
}

TEST_F(PlayerRecordsTest, CompetitionsAreStoredAsOneJoinedTextAndBadEntriesAreSkipped) {
  UserPlayerData user(true, 1);
  user.SaveCompetitionInfoData(CompetitionType::League, "L1");
  user.SaveCompetitionInfoData(CompetitionType::Tournament, "T2");
  // The same type and id again adds no second entry.
  user.SaveCompetitionInfoData(CompetitionType::League, "L1");
  // '_' separates the entries in the stored text, so an id containing it would be torn apart on
  // reading.
  user.SaveCompetitionInfoData(CompetitionType::Tournament, "bad_id");
  // Each entry is the type's number, '#' and the id: League is 0 and Tournament is 1.
  EXPECT_EQ(Prefs::GetString(UserPlayerData::kCompetitionDataKey), "0#L1_1#T2");
  EXPECT_TRUE(log().ContainsError("competition id \"bad_id\" refused"));

  UserPlayerData loaded(false, 1);
  loaded.Load();
  ASSERT_EQ(loaded.competitionInfoData.size(), 2u);
  EXPECT_TRUE(loaded.allCompetitionsLoaded);
  ASSERT_TRUE(loaded.GetCompetitionInfoData(CompetitionType::Tournament, "T2"));
  loaded.UpdateCompetitionInfoData(CompetitionType::Tournament, "T2", 3, 11);
  EXPECT_EQ(loaded.GetCompetitionInfoData(CompetitionType::Tournament, "T2")->scoreInMatch, 11);

  loaded.RemoveCompetitionInfoData(CompetitionType::League, "L1");
  // Removing rewrites the stored text at once, without a separate Save.
  EXPECT_EQ(Prefs::GetString(UserPlayerData::kCompetitionDataKey), "1#T2");
  loaded.RemoveCompetitionInfoData(CompetitionType::Tournament, "T2");
  // Removing the last competition deletes the key itself.
  EXPECT_FALSE(engine::LocalSettings::HasKey(UserPlayerData::kCompetitionDataKey));

  // Outside text: a stored list with broken entries loads what it can.
  engine::LocalSettings::SetString(UserPlayerData::kCompetitionDataKey, "0#L1__9#X_1#_#Y_1#T3");
  engine::LocalSettings::SetString(PlayerProgressData::Key(1), "not json");
  UserPlayerData broken(false, 1);
  broken.Load();
  // Splitting at '_' gives 0#L1, an empty part, 9#X, 1#, #Y and 1#T3. Just the first and the last
  // have both a known type and an id.
  EXPECT_EQ(broken.competitionInfoData.size(), 2u);
  // The unreadable progress text leaves that part at its defaults and does not keep the
  // competitions from loading.
  EXPECT_EQ(broken.progressData.playerSkillLevel, 1);
  EXPECT_TRUE(log().ContainsError("Player record \"Guest1_progress\" is not a JSON object"));
}

}  // namespace
