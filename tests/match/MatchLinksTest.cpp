// The match's links: what each group answers while nothing answers it, and the process reset unsetting them.

#include <gtest/gtest.h>

#include "match/MatchLinks.h"
#include "tests/support/EngineTest.h"

namespace {

using MatchLinksTest = rackshot::testing::EngineTest;

// Each link is called straight away, without asking whether one is set, so a default has to be
// callable and give a neutral answer. The log check at the end adds that none of these defaults
// reports an error, unlike those of the next test.
TEST_F(MatchLinksTest, UnsetLinksAnswerNoItemNoCourtNoBoxNoSeasonNoVideoAndTheTutorialFinished) {
  EXPECT_EQ(MatchLinks::items.playerBallItem(), nullptr);
  EXPECT_FALSE(MatchLinks::items.opponentBoosterNumber());
  EXPECT_FALSE(MatchLinks::items.playerCharacterNumber());
  EXPECT_EQ(MatchLinks::items.itemCombination(), "");
  bool thumbnailAnswered = false;
  // The callback has not run when the call returns, not even with a null sprite, so a caller
  // cannot count on being answered.
  MatchLinks::items.thumbnail("characters#1_small", [&](std::shared_ptr<engine::Sprite>) { thumbnailAnswered = true; });
  EXPECT_FALSE(thumbnailAnswered);

  EXPECT_FALSE(MatchLinks::courts.currentCourt());
  EXPECT_FALSE(MatchLinks::courts.IsTournamentMatch());
  EXPECT_EQ(MatchLinks::courts.increaseCourtTrophies(0, 5, 100), 0);
  EXPECT_FALSE(MatchLinks::courts.decreaseCourtTrophies(0, 5));
  // No booster is told by -1 here, while opponentBoosterNumber above gives a value that tests
  // false: the two need different checks.
  EXPECT_EQ(MatchLinks::courts.takeSelectedBooster(), -1);

  EXPECT_EQ(MatchLinks::shell.currentTrophies(), 0);
  EXPECT_EQ(MatchLinks::shell.playerName(), "");

  EXPECT_EQ(MatchLinks::lootBoxes.nextLootBox(), "");
  EXPECT_EQ(MatchLinks::lootBoxes.occupiedLootBoxSlots(), 0);
  EXPECT_FALSE(MatchLinks::lootBoxes.lootBoxThumb("box_a"));
  // The name falls back to the id it was asked for, so a label made from it is not blank.
  EXPECT_EQ(MatchLinks::lootBoxes.lootBoxName("box_a"), "box_a");

  EXPECT_FALSE(MatchLinks::seasonPass.seasonRunning());

  EXPECT_FALSE(MatchLinks::ads.showContinueReward(1, true));
  EXPECT_FLOAT_EQ(MatchLinks::ads.missoutDelay(true), MatchLinks::Ads::kDefaultMissoutDelay);
  EXPECT_EQ(MatchLinks::ads.rewardMultiplier(1), MatchLinks::Ads::kDefaultRewardMultiplier);

  EXPECT_EQ(MatchLinks::tutorial.tutorialCheckpoint(), 6);
  // The one yes among the defaults checked here: with no tutorial linked, code that asks goes on
  // as for a player who is past it.
  EXPECT_TRUE(MatchLinks::tutorial.tutorialFinished());
  EXPECT_FALSE(MatchLinks::tutorial.soloTutorialPhase());
  EXPECT_TRUE(log().errors().empty());
}

// Here a silent default would hide a lost payment, scene change or video, so each logs an error,
// the payments with amount and reason: 30 and "win" become "30 coins (win) not paid".
TEST_F(MatchLinksTest, UnsetLinksThatLoseSomethingSayWhat) {
  MatchLinks::shell.addCoins(30, "win");
  MatchLinks::shell.addDiamonds(5, "startingCurrency");
  MatchLinks::shell.loadSceneWithTransition("HomeScene");
  bool videoAnswered = false;
  MatchLinks::ads.showRewardVideo(true, [&](bool) { videoAnswered = true; });
  const MatchLinks::TutorialShotEvents events = MatchLinks::tutorial.tutorialShotEvents();
  EXPECT_TRUE(log().ContainsError("VSUIManager: no wallet; 30 coins (win) not paid"));
  EXPECT_TRUE(log().ContainsError("VSUIManager: no wallet; 5 gems (startingCurrency) not paid"));
  EXPECT_TRUE(log().ContainsError("VSUIManager: no scene service; \"HomeScene\" is not loaded"));
  EXPECT_TRUE(log().ContainsError("VSUIManager: no ads service; the reward video is not shown"));
  EXPECT_TRUE(log().ContainsError("VSUIManager: no tutorial launcher events; the tutorial's shot notices stay silent"));
  // The callback does not get false either, so code that waits for the video's result hears
  // nothing.
  EXPECT_FALSE(videoAnswered);
  EXPECT_EQ(events.perfectScored, nullptr);
}

// One link in each group gets an answer of its own, and the same links are asked again after the
// reset.
TEST_F(MatchLinksTest, TheProcessResetUnsetsEveryGroup) {
  MatchLinks::items.itemCombination = [] { return std::string("ball_1"); };
  MatchLinks::courts.tournamentMatch = [] { return TournamentBots{{1}, 0, 0, "cup"}; };
  MatchLinks::shell.playerName = [] { return std::string("Mika"); };
  MatchLinks::lootBoxes.lootBoxName = [](const std::string& box) { return box + " Box"; };
  MatchLinks::seasonPass.seasonRunning = [] { return true; };
  MatchLinks::ads.rewardMultiplier = [](int) { return 3; };
  MatchLinks::tutorial.tutorialFinished = [] { return false; };
  // IsTournamentMatch draws its answer from the tournamentMatch link. Without this check, the
  // false after the reset could also mean that the link was never asked.
  EXPECT_TRUE(MatchLinks::courts.IsTournamentMatch());

  // The reset has to put the defaults back, not just empty the links, since the calls below are
  // made without a check.
  engine::ProcessState::ResetAll();

  EXPECT_EQ(MatchLinks::items.itemCombination(), "");
  EXPECT_FALSE(MatchLinks::courts.IsTournamentMatch());
  EXPECT_EQ(MatchLinks::shell.playerName(), "");
  EXPECT_EQ(MatchLinks::lootBoxes.lootBoxName("box_a"), "box_a");
  EXPECT_FALSE(MatchLinks::seasonPass.seasonRunning());
  EXPECT_EQ(MatchLinks::ads.rewardMultiplier(1), MatchLinks::Ads::kDefaultRewardMultiplier);
  EXPECT_TRUE(MatchLinks::tutorial.tutorialFinished());
}

}  // namespace
