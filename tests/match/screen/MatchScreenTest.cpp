/*
 * Checks the screen of a running match by raising ball and launcher events, clicking buttons and
 * calling the screen directly, then reading its texts, visibility, animation plays, sounds and
 * log. A test arranges the globals, the fake shell and the tutorial links before it calls
 * LoadScreen, because names, boosters, icons and event sources are taken at load. The ordinary
 * ball events are static, so a raise reaches the screen without a reference to it. Effects outside
 * the screen, such as menus, pop-ups and toasts, are read from the records in shell.
 */
#include <string>
#include <vector>

#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "match/MatchTuning.h"
#include "match/ball/BallData.h"
#include "match/ball/BallDataCPU.h"
#include "match/launch/BallLauncher.h"
#include "match/stats/VSStatistics.h"
#include "platform/settings/LocalSettings.h"
#include "tests/match/screen/ScreenFixture.h"

namespace {

using engine::LocalSettings;
using engine::audio::AudioPlayRecorder;
using Prefs = QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;
using rackshot::testing::NewSprite;
using rackshot::testing::kLeftX;
using rackshot::testing::kRightX;
using rackshot::testing::ScreenTest;

// Counts the recorded plays of one sound. The recorder looks plays up by clip name, which is the
// enum's name behind "Match_".
std::size_t PlaysOf(SoundsGameplay sound) {
  return AudioPlayRecorder::PlaysOf("Match_" + std::string(SoundsGameplayName(sound))).size();
}

class MatchScreenTest : public ScreenTest {};

TEST_F(MatchScreenTest, HeaderAndRunningTotalsFollowTheBallEvents) {
  // Set before the load, since the header texts are compared straight after it with no event in
  // between.
  GlobalVariables::cpuName = "Rival";
  GlobalVariables::totalTrophiesCPU = 41;
  VSUIManager& screen = LoadScreen();
  EXPECT_EQ(screen.scoreValue->text(), "0");
  EXPECT_EQ(screen.scoreValueCPU->text(), "0");
  EXPECT_EQ(screen.playerName->text(), "Mika");
  EXPECT_EQ(screen.playerNameCPU->text(), "Rival");
  EXPECT_EQ(screen.trophyAmount->text(), "25");
  EXPECT_EQ(screen.trophyAmountCPU->text(), "41");

  // A money ball carries 2.
  BallData::OnHit.Raise(1, 0, 0);
  // Only the first argument moves the total: 1 + 2 gives 3, and the 4 and the 1 here add nothing.
  BallData::OnHit.Raise(2, 4, 1);
  BallDataCPU::OnHit.Raise(2, 0, 0);
  EXPECT_EQ(screen.totalScore, 3);
  EXPECT_EQ(screen.scoreValue->text(), "3");
  EXPECT_EQ(screen.totalScoreCPU, 2);
  EXPECT_EQ(screen.scoreValueCPU->text(), "2");
  EXPECT_TRUE(log().Contains("UI deo ukupno poena: 2"));

  // The tutorial's solo drill leaves the player's total alone; the opponent still counts.
  shell.soloDrill = true;
  BallData::OnHit.Raise(1, 0, 0);
  // The opponent goes from 2 to 3, so both totals stand at 3 from here on.
  BallDataCPU::OnHit.Raise(1, 0, 0);
  EXPECT_EQ(screen.totalScore, 3);
  EXPECT_EQ(screen.totalScoreCPU, 3);

  // Disabled, the screen hears nothing.
  screen.setEnabled(false);
  BallData::OnHit.Raise(5, 0, 0);
  EXPECT_EQ(screen.totalScoreCPU, 3);
  // With the drill off a player's hit would count again, so the total staying at 3 shows that
  // disabling the screen is what stops it.
  shell.soloDrill = false;
  BallData::OnHit.Raise(5, 0, 0);
  EXPECT_EQ(screen.totalScore, 3);

  // A direct call, not an event, so it works on the disabled screen too. Both totals were 3, and
  // the shown text has to follow them to zero.
  screen.Tut_ResetScore();
  EXPECT_EQ(screen.totalScore + screen.totalScoreCPU, 0);
  EXPECT_EQ(screen.scoreValueCPU->text(), "0");
  EXPECT_TRUE(log().Contains("[TUT] RESETUJEM SCORE"));
}

TEST_F(MatchScreenTest, TheTutorialHeaderShowsNoNames) {
  // The tutorial match asks this hook for its events. It has to be in place before
  // LoadScreen(true), even when it hands over none.
  MatchLinks::tutorial.tutorialShotEvents = [] { return MatchLinks::TutorialShotEvents{}; };
  VSUIManager& screen = LoadScreen(true);
  EXPECT_EQ(screen.trophyAmount->text(), "25");
  // Only the trophies are filled in; the name stays blank and no character thumbnail is even asked
  // for.
  EXPECT_EQ(screen.playerName->text(), "");
  EXPECT_EQ(shell.thumbnailKeys.size(), 0u);
}

struct BoosterCase {
  const char* name;
  int selected;
  // The opponent's missing choice is an empty optional, while the player's is -1 in selected.
  std::optional<int> opponent;
  int playerIcon;    // -1: holder hidden
  int opponentIcon;  // -1: holder hidden
  // Whether a chosen number without a sprite must be logged as an error; choosing nothing is not
  // one.
  bool error;
};

class BoosterIconTest : public MatchScreenTest, public ::testing::WithParamInterface<BoosterCase> {};

TEST_P(BoosterIconTest, ShowsTheChosenAndTheOpponentsBooster) {
  const BoosterCase& c = GetParam();
  shell.selectedBooster = c.selected;
  shell.opponentBooster = c.opponent;
  VSUIManager& screen = LoadScreen();
  // Loading resets the choice in each case, also when the number has no icon, so it can't carry
  // over into another match.
  EXPECT_EQ(shell.selectedBooster, -1) << "the lobby's choice is used up";
  EXPECT_EQ(Shown(screen.boosterHolderPlayer.get()), c.playerIcon >= 0);
  EXPECT_EQ(Shown(screen.boosterHolderCPU.get()), c.opponentIcon >= 0);
  // An expected -1 must not reach at(), which would throw for it.
  if (c.playerIcon >= 0) {
    EXPECT_EQ(screen.boosterPlayer->sprite(), screen.boostersSprites.at(c.playerIcon));
  }
  if (c.opponentIcon >= 0) {
    EXPECT_EQ(screen.boosterCPU->sprite(), screen.boostersSprites.at(c.opponentIcon));
  }
  EXPECT_EQ(log().ContainsError("no booster icon"), c.error);
}

// 0 is a real booster and must not be taken for "none". Number 2 still has a sprite while 3 has
// none, so the last case starts just past the icons: both holders hide and the error is logged.
INSTANTIATE_TEST_SUITE_P(Cases, BoosterIconTest,
                         ::testing::Values(BoosterCase{"Both", 2, 1, 2, 1, false},
                                           BoosterCase{"None", -1, std::nullopt, -1, -1, false},
                                           BoosterCase{"OpponentOnly", -1, 0, -1, 0, false},
                                           BoosterCase{"NumbersPastTheIcons", 3, 7, -1, -1, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(MatchScreenTest, CharacterIconsComeFromThumbnailsOpponentFirst) {
  const auto playerThumb = NewSprite();
  // Only the player's key gets a picture, so the opponent's lookup finds nothing and its fallback
  // is tested in the same load.
  shell.thumbnails["characters#3_small"] = playerThumb;
  VSUIManager& screen = LoadScreen();
  EXPECT_EQ(shell.thumbnailKeys, (std::vector<std::string>{"characters#4_small", "characters#3_small"}));
  EXPECT_EQ(screen.characterPlayer->sprite(), playerThumb);
  // No thumbnail: the scene's picture stays.
  EXPECT_NE(screen.characterCPU->sprite(), nullptr);
}

TEST_F(MatchScreenTest, ThePhoneHintShowsOnceAndIsStoredForGood) {
  LoadScreen();
  EXPECT_TRUE(Shown(objects.miniPhone.get()));
  EXPECT_EQ(LocalSettings::GetInt(VSUIManager::kMiniPhoneKey), 1);
  // The key must also be filed in the "global" list of int keys, beside the value in the local
  // settings.
  const auto filed = Prefs::intKeys.Keys("global");
  EXPECT_NE(std::find(filed.begin(), filed.end(), VSUIManager::kMiniPhoneKey), filed.end());

  // The next court finds the key.
  LoadScreen();
  EXPECT_FALSE(Shown(objects.miniPhone.get()));
}

TEST_F(MatchScreenTest, ThePhoneHintWaitsInTheTutorialAndSkipsTheTestScene) {
  MatchLinks::tutorial.tutorialShotEvents = [] { return MatchLinks::TutorialShotEvents{}; };
  shell.checkpoint = 0;
  LoadScreen(true);
  EXPECT_FALSE(Shown(objects.miniPhone.get()));
  LoadScreen(false, VSUIManager::kOptimizationScene);
  EXPECT_FALSE(Shown(objects.miniPhone.get()));
  // Neither load may store the key. If one did, the last load below would count the hint as seen
  // and hide it.
  EXPECT_FALSE(LocalSettings::HasKey(VSUIManager::kMiniPhoneKey));

  // Past the first checkpoint the tutorial's match shows it.
  shell.checkpoint = 1;
  LoadScreen(true);
  EXPECT_TRUE(Shown(objects.miniPhone.get()));
}

// Which notices play at a tutorial checkpoint, and the early/late texts.
class NoticeGateTest : public MatchScreenTest, public ::testing::WithParamInterface<int> {};

// Runs with checkpoint 0 (closed) and 1 (open). Perfect and lucky notices play at both, while
// brick, air, early and late need a checkpoint above 0. The screen is loaded as an ordinary match,
// so the gate depends on the checkpoint and not on the tutorial flag.
TEST_P(NoticeGateTest, MissNoticesWaitForTheFirstCheckpoint) {
  shell.checkpoint = GetParam();
  const bool open = GetParam() > 0;
  // An uneven value, so that the pitch found on the perfect sound below can be recognised as the
  // launcher's.
  BallLauncher::pitch = 1.24f;
  VSUIManager& screen = LoadScreen();
  const std::string state = VSUIManager::kNotificationState;

  BallLauncher::OnPerfectScored.Raise();
  BallLauncher::OnLuckScored.Raise();
  BallLauncher::OnBrickBall.Raise();
  BallLauncher::OnAirBall.Raise();
  // The first argument picks late or early and the second puts SLIGHTLY in front: (true, true) is
  // "SLIGHTLY LATE", (false, false) is "EARLY".
  screen.EarlyOrLateNotification(true, true);
  screen.EarlyOrLateNotification(false, false);

  using Calls = std::vector<std::pair<int, float>>;
  // One play recorded with zero for both numbers. An empty list means that the notice did not
  // play.
  const Calls once{{0, 0.f}};
  EXPECT_EQ(Plays(screen.perfectNotifHolder.get(), state), once);
  EXPECT_EQ(Plays(screen.luckyShotNotifHolder.get(), state), once);
  EXPECT_EQ(Plays(screen.brickBallNotifHolder.get(), state), open ? once : Calls{});
  EXPECT_EQ(Plays(screen.airBallNotifHolder.get(), state), open ? once : Calls{});
  EXPECT_EQ(Plays(screen.lateNotifHolder.get(), state), open ? once : Calls{});
  EXPECT_EQ(Plays(screen.earlyNotifHolder.get(), state), open ? once : Calls{});
  // The text sits on the holder's fifth child, so this lookup depends on the order of the
  // children.
  const auto label = [](const engine::Ref<engine::anim::Animator>& holder) {
    return holder->transform()->GetChild(4)->GetComponent<engine::ui::Text>()->text();
  };
  // A closed gate stops the text as well as the animation, which leaves the label empty.
  EXPECT_EQ(label(screen.lateNotifHolder), open ? "SLIGHTLY LATE" : "");
  EXPECT_EQ(label(screen.earlyNotifHolder), open ? "EARLY" : "");

  const auto perfect = AudioPlayRecorder::PlaysOf("Match_Perfect");
  // Stops the test here if the count is wrong, because the next line indexes the first play.
  ASSERT_EQ(perfect.size(), 1u);
  EXPECT_FLOAT_EQ(perfect[0].pitch, 1.24f);
  EXPECT_EQ(PlaysOf(SoundsGameplay::Lucky), 1u);
  EXPECT_TRUE(log().Contains("[SKILLS] LUCK SHOT SCORED!!!!!"));
}

INSTANTIATE_TEST_SUITE_P(Checkpoints, NoticeGateTest, ::testing::Values(0, 1));

// Covers the two argument pairs that the checkpoint test leaves out.
TEST_F(MatchScreenTest, TheOtherTextsOfTheNotices) {
  VSUIManager& screen = LoadScreen();
  const auto label = [](const engine::Ref<engine::anim::Animator>& holder) {
    return holder->transform()->GetChild(4)->GetComponent<engine::ui::Text>()->text();
  };
  screen.EarlyOrLateNotification(true, false);
  screen.EarlyOrLateNotification(false, true);
  EXPECT_EQ(label(screen.lateNotifHolder), "LATE");
  EXPECT_EQ(label(screen.earlyNotifHolder), "SLIGHTLY EARLY");
}

TEST_F(MatchScreenTest, TheTutorialsMatchListensToTheTutorialLauncher) {
  engine::Event<> perfect, brick, air, luck;
  MatchLinks::tutorial.tutorialShotEvents = [&] {
    // All four pointers have the same type, so a swapped pair would still compile. The order is
    // perfect, brick, air, luck.
    return MatchLinks::TutorialShotEvents{&perfect, &brick, &air, &luck};
  };
  VSUIManager& screen = LoadScreen(true);
  const std::string state = VSUIManager::kNotificationState;
  // The ordinary launcher must be ignored here. Without this check, a screen subscribed to both
  // sources would pass the counts below.
  BallLauncher::OnPerfectScored.Raise();
  EXPECT_TRUE(Plays(screen.perfectNotifHolder.get(), state).empty());
  perfect.Raise();
  luck.Raise();
  brick.Raise();
  EXPECT_EQ(Plays(screen.perfectNotifHolder.get(), state).size(), 1u);
  EXPECT_EQ(Plays(screen.luckyShotNotifHolder.get(), state).size(), 1u);
  EXPECT_EQ(Plays(screen.brickBallNotifHolder.get(), state).size(), 1u);
}

TEST_F(MatchScreenTest, CountdownShowsItsTextsAndRestartsItsStates) {
  VSUIManager& screen = LoadScreen();
  EXPECT_FALSE(Shown(screen.countdownHolder.get()));
  screen.ActivateCountdown();
  EXPECT_TRUE(Shown(screen.countdownHolder.get()));
  screen.CountdownCount("3");
  screen.CountdownCount("2");
  EXPECT_EQ(screen.countdown->text(), "2");
  // Both counts play the same state, each from zero, so "2" restarts the animation that "3" began.
  EXPECT_EQ(Plays(objects.countdownAnimator.get(), "Count"), (std::vector<std::pair<int, float>>{{0, 0.f}, {0, 0.f}}));
  screen.CountdownCountSpeed("GO!");
  EXPECT_EQ(Plays(objects.countdownAnimator.get(), "CountSpeed").size(), 1u);
  // An empty text is accepted and wipes the "GO!" while the departing state still plays.
  screen.CountdownDeparting("");
  EXPECT_EQ(screen.countdown->text(), "");
  EXPECT_EQ(Plays(objects.countdownAnimator.get(), "Departing").size(), 1u);

  screen.TransitionArrivalWithDelay();
  EXPECT_TRUE(Shown(objects.transitionScreen.get()));
  EXPECT_EQ(Plays(objects.transitionScreen->transform()->GetChild(0)->GetComponent<engine::anim::Animator>(), "Arrival")
                .size(),
            1u);
}

TEST_F(MatchScreenTest, SurrenderEndsTheMatchAsALossAtZeroToTwenty) {
  VSUIManager& screen = LoadScreen();
  int clockDone = 0;
  auto finished = objects.clock->OnTimerFinished.Subscribe([&] { ++clockDone; });
  // The player leads 4 to 1, so the loss below can only come from the surrender.
  BallData::OnHit.Raise(2, 0, 0);
  BallData::OnHit.Raise(2, 0, 0);
  BallDataCPU::OnHit.Raise(1, 0, 0);

  // This button only opens the pop-up; the match ends with the yes button. Each makes a click
  // sound, hence the two plays counted below.
  screen.surrenderButton->onClick.Invoke();
  EXPECT_EQ(shell.popUps, std::vector<std::string>{"SurrenderPopup"});
  screen.surrenderYesButton->onClick.Invoke();
  // Read from the tuning, so the test follows a changed forfeit score.
  const int forfeit = MatchTuning::Get().forfeitScore;
  EXPECT_EQ(screen.totalScore, 0);
  EXPECT_EQ(screen.totalScoreCPU, forfeit);
  EXPECT_EQ(objects.totalScore->text(), "0");
  EXPECT_EQ(objects.totalScoreCPU->text(), std::to_string(forfeit));
  EXPECT_EQ(screen.scoreValue->text(), "4") << "the running score stays";
  EXPECT_TRUE(VSStatistics::dontSetupScore);
  EXPECT_EQ(clockDone, 1) << "the director ended the match";
  EXPECT_EQ(PlaysOf(SoundsGameplay::Click), 2u);

  // The result has to take over the forfeited totals, not the 4 to 1 still in the running texts.
  // The badge on the opponent's side and the losing sound both follow from them.
  screen.ShowStatisticsScreenAndSetPoints();
  EXPECT_EQ(GlobalVariables::userPlayerScore, 0);
  EXPECT_EQ(GlobalVariables::CPUPlayerScore, forfeit);
  EXPECT_EQ(shell.backSteps, 1);
  EXPECT_EQ(shell.menus, std::vector<std::string>{"RoundEndMenu"});
  EXPECT_FLOAT_EQ(screen.winnerHolder->localPosition().x, kRightX);
  screen.PlaySoundWinLoseDraw();
  EXPECT_EQ(PlaysOf(SoundsGameplay::RoundEndLose), 1u);
}

TEST_F(MatchScreenTest, StatisticsButtonShowsTheToastAtTheButton) {
  VSUIManager& screen = LoadScreen();
  // Unusual coordinates, so the toast can only have taken them from the button.
  screen.statisticsButton->transform()->setPosition({12.f, 34.f, 0.f});
  screen.statisticsButton->onClick.Invoke();
  EXPECT_TRUE(log().Contains("NOT YET IMPLEMENTED"));
  ASSERT_EQ(shell.toasts.size(), 1u);
  EXPECT_FLOAT_EQ(shell.toasts[0].x, 12.f);
  EXPECT_FLOAT_EQ(shell.toasts[0].y, 34.f);
  EXPECT_EQ(PlaysOf(SoundsGameplay::Click), 1u);
}

}  // namespace
