/*
 * Checks what follows the end of a match: the payment, the trophies, the badge, the offer of a
 * reward video and the way home. EndMatch brings up the result for a given score, and payments,
 * videos, pop-ups and scene changes are then read from the fake shell, analytics events from the
 * service. Delayed steps come due only while RunFor advances the time, so the order of clicks,
 * video answers and RunFor calls decides what a check sees. Shell records pile up within a test,
 * while analytics records are cleared where only the next events matter.
 */
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/match/screen/ScreenFixture.h"

namespace {

using engine::audio::AudioPlayRecorder;
using engine::services::Parameter;
using rackshot::testing::kLeftX;
using rackshot::testing::kRightX;
using rackshot::testing::ScreenTest;
using Coins = std::vector<std::pair<int, std::string>>;
using Values = std::map<std::string, Parameter::Value>;

// Widens to the 64-bit integer that the events carry, so that comparing against a recorded
// parameter meets the same type; Text does the same with std::string.
Parameter::Value Int(int value) { return std::int64_t{value}; }
Parameter::Value Text(const char* value) { return std::string(value); }

class ResultScreenTest : public ScreenTest {
 protected:
  void SetUp() override {
    // The base set-up goes first, so that the opponent's values below are the ones that remain.
    ScreenTest::SetUp();
    GlobalVariables::cpuName = "Rival";
    GlobalVariables::totalTrophiesCPU = 12;
  }

  // The buttons of the offer that are showing.
  std::vector<std::string> ShownButtons() {
    // The result follows the fixed order continue, miss-out, win video, lose video, whatever order
    // they appeared in. Expected lists must keep it, as in {"Missout", "WatchWin"}.
    std::vector<std::string> shown;
    VSUIManager& screen = *objects.screen;
    for (engine::ui::Button* button : {screen.continueButton.get(), screen.missoutButton.get(),
                                       screen.watchRewardButtonWin.get(), screen.watchRewardButtonLose.get()})
      if (Shown(button)) shown.push_back(button->gameObject()->name());
    return shown;
  }

  // Plays the part of the video's end, with or without the reward. The callback is taken out of
  // the shell before it runs, so each request is answered once and a new request made inside it
  // would not be wiped.
  void AnswerVideo(bool success) {
    ASSERT_TRUE(shell.pendingVideo);
    std::exchange(shell.pendingVideo, nullptr)(success);
  }
};

struct RewardCase {
  const char* name;
  int player, opponent;
  // Amount and reason of each payment, in the order paid; empty when nothing is paid.
  Coins coins;
  // The first court's trophies after the result, not the change.
  int courtTrophies;
  // Each entry reads as total, reason and court, and a result that moves no trophies leaves the
  // list empty.
  std::vector<std::string> trophySets;
  int opponentTrophies;
  std::string prize, prizeCPU;
  bool prizeRowCPU;
  float badgeX;
  bool drawMark;
};

class RewardTableTest : public ResultScreenTest, public ::testing::WithParamInterface<RewardCase> {};

// Runs one finished match per row and follows the result through the globals, the shell's records
// and the screen's texts.
TEST_P(RewardTableTest, PaysAndMovesTrophiesByTheResult) {
  const RewardCase& c = GetParam();
  VSUIManager& screen = EndMatch(c.player, c.opponent);
  EXPECT_EQ(GlobalVariables::userPlayerScore, c.player);
  EXPECT_EQ(GlobalVariables::CPUPlayerScore, c.opponent);
  EXPECT_EQ(screen.leftPlayerHolder->GetChild(0)->GetChild(0)->GetComponent<engine::ui::Text>()->text(), "Mika");
  EXPECT_EQ(screen.rightPlayerHolder->GetChild(0)->GetChild(0)->GetComponent<engine::ui::Text>()->text(), "Rival");

  EXPECT_EQ(shell.coins, c.coins);
  EXPECT_EQ(shell.courtTrophies[0], c.courtTrophies);
  EXPECT_EQ(shell.headerTrophies, c.courtTrophies);
  EXPECT_EQ(shell.trophySets, c.trophySets);
  // Saved once per result, also after a draw; a win gives "30#0".
  EXPECT_EQ(shell.savedCourtTrophies, std::vector<std::string>{std::to_string(c.courtTrophies) + "#0"});
  EXPECT_EQ(GlobalVariables::totalTrophiesCPU, c.opponentTrophies);
  EXPECT_EQ(screen.totalTrophiesText->text(), std::to_string(c.courtTrophies));
  EXPECT_EQ(screen.totalTrophiesTextCPU->text(), std::to_string(c.opponentTrophies));
  EXPECT_EQ(screen.coinsPrizeText->text(), c.prize);
  EXPECT_EQ(screen.coinsPrizeTextCPU->text(), c.prizeCPU);
  // The player's row shows even after a loss, with "0" in it; only the opponent's row depends on
  // the result.
  EXPECT_TRUE(Shown(objects.prizeRow.get()));
  EXPECT_EQ(Shown(objects.prizeRowCPU.get()), c.prizeRowCPU);

  EXPECT_TRUE(Shown(screen.winnerHolder.get()));
  EXPECT_FLOAT_EQ(screen.winnerHolder->localPosition().x, c.badgeX);
  EXPECT_FLOAT_EQ(screen.winnerHolder->localPosition().y, 120.f);
  EXPECT_EQ(Shown(objects.drawMark.get()), c.drawMark);
  EXPECT_EQ(Shown(objects.winMark.get()), !c.drawMark);
}

// The player starts with 25 trophies and the opponent with 12. A win moves them to 30 and 7, five
// each way; a loss to 20 and 22, so the winning opponent gains ten while the player loses five. A
// draw moves none and shows half the prize, 50, on both sides.
INSTANTIATE_TEST_SUITE_P(
    Results, RewardTableTest,
    ::testing::Values(RewardCase{"Win", 5, 2, {{100, "win"}}, 30, {"30 match_win Court 1"}, 7, "100", "", false,
                                 rackshot::testing::kLeftX, false},
                      RewardCase{"Loss", 2, 5, {}, 20, {"20 match_lose Court 1"}, 22, "0", "100", true,
                                 rackshot::testing::kRightX, false},
                      RewardCase{"Draw", 4, 4, {{50, "draw"}}, 25, {}, 12, "50", "50", true, 0.f, true}),
    [](const auto& param) { return std::string(param.param.name); });

// The first court already holds its most, 30, so the win adds nothing. The change is still
// reported, with the header's total of 34 (30 + 4) and not the court's 30. The opponent's 3 minus
// 5 stops at 0, and the coins are paid as usual.
TEST_F(ResultScreenTest, AWinAtTheCourtsCapKeepsTheTrophiesAndTheOpponentStopsAtZero) {
  shell.courtTrophies = {30, 4};
  shell.headerTrophies = 34;
  GlobalVariables::totalTrophiesCPU = 3;
  EndMatch(6, 1);
  EXPECT_EQ(shell.courtTrophies, (std::vector<int>{30, 4}));
  EXPECT_EQ(shell.trophySets, std::vector<std::string>{"34 match_win Court 1"});
  EXPECT_EQ(GlobalVariables::totalTrophiesCPU, 0);
  EXPECT_EQ(shell.coins, (Coins{{100, "win"}}));
}

TEST_F(ResultScreenTest, ATournamentMatchShowsOnlyTheBadge) {
  shell.tournament = true;
  for (const auto& [player, opponent] : {std::pair{2, 7}, std::pair{3, 3}}) {
    // A new screen for each result, so that nothing shown by the first can satisfy the checks of
    // the second.
    LoadScreen();
    VSUIManager& screen = EndMatch(player, opponent);
    EXPECT_FALSE(Shown(objects.trophyRow.get()));
    EXPECT_FALSE(Shown(objects.trophyRowCPU.get()));
    EXPECT_FALSE(Shown(objects.prizeRow.get()));
    EXPECT_FALSE(Shown(objects.prizeRowCPU.get()));
    EXPECT_TRUE(Shown(screen.winnerHolder.get()));
    if (player == opponent) {
      EXPECT_TRUE(Shown(objects.drawMark.get()));
    } else {
      EXPECT_FLOAT_EQ(screen.winnerHolder->localPosition().x, kRightX);
    }
    EXPECT_EQ(ShownButtons(), std::vector<std::string>{"Continue"});
  }
  // Checked after the loop because the shell's records span both matches, the loss and the draw.
  EXPECT_TRUE(shell.coins.empty());
  EXPECT_TRUE(shell.trophySets.empty());
  EXPECT_TRUE(shell.savedCourtTrophies.empty());
  EXPECT_TRUE(shell.offersAsked.empty());
}

TEST_F(ResultScreenTest, TheWonBoxShowsItsPictureAndNameOrThatThereIsNoRoom) {
  for (const bool room : {true, false}) {
    VSUIManager& screen = LoadScreen();
    screen.SetupLootBox("Gold", room);
    auto* image = screen.lootBoxHolder->GetChild(1)->GetComponent<engine::ui::Image>();
    EXPECT_EQ(image->sprite(), shell.boxThumb);
    EXPECT_TRUE(image->enabled());
    EXPECT_EQ(objects.boxNameObject->GetComponent<engine::ui::Text>()->text(), "Gold Box");
    EXPECT_EQ(Shown(objects.boxDecoration.get()), room);
    EXPECT_EQ(Shown(objects.boxNameObject.get()), room);
    EXPECT_EQ(Shown(objects.boxSlotsFull.get()), !room);
    // Without room the same picture is tinted black at 60 percent opacity, while the name and
    // decoration give way to the full-slots sign.
    EXPECT_EQ(image->color(), room ? engine::Color::white() : engine::Color(0.f, 0.f, 0.f, 0.6f));
    screen.DisableLootBox();
    EXPECT_FALSE(Shown(screen.lootBoxHolder.get()));
  }
}

TEST_F(ResultScreenTest, AWatchedVideoAfterAWinPaysThePrizeTimesTheMultiplier) {
  // The number is what gets paid and the string is what the prize text shows, so both are changed
  // together.
  shell.court->prize = 500;
  shell.court->prizeString = "500";
  VSUIManager& screen = EndMatch(5, 2);
  // True asks for a win's video, false for a loss's.
  EXPECT_EQ(shell.offersAsked, std::vector<bool>{true});
  EXPECT_EQ(ShownButtons(), std::vector<std::string>{"WatchWin"});
  EXPECT_EQ(screen.multiplierText->text(), "x3");
  EXPECT_EQ(Events("qv_rw_popup_shown"),
            (std::vector<Values>{{{"placement", Text("AdditionalCoinsOnWin")},
                                  {"court", Int(1)},
                                  {"miss_out_time", 3.0},
                                  {"multipier", Int(3)}}}));

  // The response is reported at the click, before the video has an outcome.
  screen.watchRewardButtonWin->onClick.Invoke();
  EXPECT_EQ(Events("qv_rw_missout_popup_response"),
            (std::vector<Values>{{{"placement", Text("AdditionalCoinsOnWin")},
                                  {"court", Int(1)},
                                  {"multipier", Int(3)},
                                  {"response", Text("watch")}}}));
  AnswerVideo(true);
  // The prize of 500 was paid with the result, so the video adds only the rest of the triple: 500
  // x (3 - 1) = 1000.
  EXPECT_EQ(shell.coins, (Coins{{500, "win"}, {1000, "rewardvideo_win"}}));
  EXPECT_TRUE(screen.watchedRewardVideo);
  EXPECT_TRUE(ShownButtons().empty());

  // The coin animation: the prize text at its first moment, home half a second after its end.
  RunFor(0.5);
  EXPECT_EQ(screen.coinsPrizeText->text(), "1,500");
  EXPECT_TRUE(shell.scenes.empty());
  // 1.6 s after the reward the animation and its half second are over. A watched video leads home
  // without asking for an interstitial.
  RunFor(1.1);
  EXPECT_EQ(shell.scenes, std::vector<std::string>{"HomeScene"});
  EXPECT_EQ(shell.interstitials, 0);
  RunFor(0.3);
  EXPECT_EQ(AudioPlayRecorder::PlaysOf("Match_TransitionBallBounce").size(), 1u);
  // The miss-out button that was due at 3 s never comes.
  RunFor(2.0);
  // By now 0.5 + 1.1 + 0.3 + 2.0 = 3.9 s have passed, well beyond the moment the button was due.
  EXPECT_TRUE(ShownButtons().empty());
}

// A loss pays nothing by itself. The video returns the fee of 50 unmultiplied, which is why its
// events carry a multiplier of 1, and the miss-out button waits 4 s instead of 3.
TEST_F(ResultScreenTest, AWatchedVideoAfterALossGivesTheEntryFeeBackOnce) {
  VSUIManager& screen = EndMatch(1, 4);
  EXPECT_TRUE(shell.coins.empty());
  EXPECT_EQ(ShownButtons(), std::vector<std::string>{"WatchLose"});
  EXPECT_EQ(screen.coinsText->text(), "50");
  EXPECT_EQ(Events("qv_rw_popup_shown"),
            (std::vector<Values>{{{"placement", Text("GetBackCoinsOnLose")},
                                  {"court", Int(1)},
                                  {"miss_out_time", 4.0},
                                  {"multipier", Int(1)}}}));
  // Hidden by hand, so that finding it shown below proves the reward brings the row back.
  objects.prizeRow->SetActive(false);
  screen.watchRewardButtonLose->onClick.Invoke();
  AnswerVideo(true);
  EXPECT_EQ(shell.coins, (Coins{{50, "rewardvideo_lose"}}));
  EXPECT_TRUE(Shown(objects.prizeRow.get()));
  RunFor(0.5);
  EXPECT_EQ(screen.coinsPrizeText->text(), "50");
  RunFor(1.1);
  EXPECT_EQ(shell.scenes.size(), 1u);
  // Counted again after the animation and the change of scene, which must not pay a second time.
  EXPECT_EQ(shell.coins.size(), 1u);
}

TEST_F(ResultScreenTest, AVideoWithoutItsRewardPaysNothingAndKeepsTheOffer) {
  VSUIManager& screen = EndMatch(5, 2);
  screen.watchRewardButtonWin->onClick.Invoke();
  AnswerVideo(false);
  EXPECT_TRUE(log().ContainsError("Error finishing video for reward"));
  EXPECT_EQ(shell.coins, (Coins{{100, "win"}}));
  EXPECT_FALSE(screen.watchedRewardVideo);
  EXPECT_EQ(ShownButtons(), std::vector<std::string>{"WatchWin"});
  // Just past the 3 s. A failed video leaves the miss-out button's timer running, whereas a
  // rewarded one ends it.
  RunFor(3.05);
  EXPECT_EQ(ShownButtons(), (std::vector<std::string>{"Missout", "WatchWin"}));
  // The player can try again.
  screen.watchRewardButtonWin->onClick.Invoke();
  EXPECT_EQ(shell.videos, 2);
}

struct OfferCase {
  const char* name;
  int player, opponent;
  // Changes the shell before the match ends, since the offer is decided with the result.
  std::function<void(rackshot::testing::FakeShell&)> arrange;
  // The questions the shell should receive: empty when an earlier condition already rules the
  // offer out.
  std::vector<bool> asked;
};

class OfferGateTest : public ResultScreenTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(OfferGateTest, OnlyContinueWithoutAnOffer) {
  GetParam().arrange(shell);
  EndMatch(GetParam().player, GetParam().opponent);
  EXPECT_EQ(ShownButtons(), std::vector<std::string>{"Continue"});
  EXPECT_EQ(shell.offersAsked, GetParam().asked);
  EXPECT_TRUE(Events("qv_rw_popup_shown").empty());
  // Longer than both waits, 3 s after a win and 4 s after a loss, so a late miss-out button would
  // show up.
  RunFor(5.0);
  EXPECT_EQ(ShownButtons(), std::vector<std::string>{"Continue"});
}

// Only NoVideo gets as far as asking the shell, with false because 1 to 4 is a loss. The other
// rows are turned down before that question.
INSTANTIATE_TEST_SUITE_P(
    Cases, OfferGateTest,
    ::testing::Values(OfferCase{"Draw", 3, 3, [](auto&) {}, {}},
                      OfferCase{"Tournament", 5, 2, [](auto& shell) { shell.tournament = true; }, {}},
                      OfferCase{"TutorialNotFinished", 5, 2, [](auto& shell) { shell.tutorialFinished = false; }, {}},
                      OfferCase{"NoVideo", 1, 4, [](auto& shell) { shell.offer = false; }, {false}},
                      OfferCase{"NoCourt", 5, 2, [](auto& shell) { shell.court.reset(); }, {}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ResultScreenTest, WithoutACourtTheResultPaysNothingAndSaysSo) {
  shell.court.reset();
  EndMatch(5, 2);
  EXPECT_TRUE(shell.coins.empty());
  EXPECT_TRUE(shell.trophySets.empty());
  EXPECT_TRUE(log().ContainsError("no court data"));
  // The badge depends on the score alone, so the winner is still marked.
  EXPECT_FLOAT_EQ(objects.screen->winnerHolder->localPosition().x, kLeftX);
}

// Follows one run over two results. The first miss-out opens a confirmation, which is tried with
// the video and then declined; the second result's miss-out skips it.
TEST_F(ResultScreenTest, TheFirstMissOutOfTheRunAsksAndLaterOnesGoHome) {
  VSUIManager& screen = EndMatch(5, 2);
  RunFor(2.9);
  EXPECT_EQ(ShownButtons(), std::vector<std::string>{"WatchWin"});
  // 2.9 + 0.15 = 3.05 s, so the two checks close in on the 3 s from both sides.
  RunFor(0.15);
  ASSERT_EQ(ShownButtons(), (std::vector<std::string>{"Missout", "WatchWin"}));
  // Drops the event sent when the offer appeared, since the next check compares the complete list
  // of names.
  services().analytics().ClearRecords();

  screen.missoutButton->onClick.Invoke();
  EXPECT_EQ(EventNames(), (std::vector<std::string>{"qv_rw_popup_response", "qv_rw_missout_popup_shown"}));
  EXPECT_EQ(Events("qv_rw_popup_response"), (std::vector<Values>{{{"placement", Text("AdditionalCoinsOnWin")},
                                                                   {"court", Int(1)},
                                                                   {"miss_out_time", 3.0},
                                                                   {"multipier", Int(3)},
                                                                   {"response", Text("miss_out")},
                                                                   {"miss_out_popup", Int(1)}}}));
  EXPECT_EQ(Events("qv_rw_missout_popup_shown"),
            (std::vector<Values>{
                {{"placement", Text("AdditionalCoinsOnWin")}, {"court", Int(1)}, {"multipier", Int(3)}}}));
  EXPECT_EQ(shell.popUps, std::vector<std::string>{"ConfirmMissout"});
  // A static flag, so it outlives this screen and makes the next result skip the confirmation.
  EXPECT_TRUE(VSUIManager::missoutOnce);
  EXPECT_TRUE(shell.scenes.empty());

  // The confirmation offers the win's video with the multiplier.
  screen.MissoutReferences(objects.missoutPanel.get());
  engine::Transform* winButton = objects.missoutPanel->Find("WinButton");
  EXPECT_TRUE(Shown(winButton->gameObject()));
  EXPECT_FALSE(Shown(objects.missoutPanel->Find("LoseButton")->gameObject()));
  EXPECT_EQ(winButton->GetChild(0)->GetChild(3)->GetComponent<engine::ui::Text>()->text(), "x3");
  services().analytics().ClearRecords();
  winButton->GetComponent<engine::ui::Button>()->onClick.Invoke();
  // The video chosen in the confirmation is reported as a plain "watch" with miss_out_popup 0; the
  // 1 belongs to the miss-out that opened the pop-up.
  EXPECT_EQ(Events("qv_rw_popup_response"), (std::vector<Values>{{{"placement", Text("AdditionalCoinsOnWin")},
                                                                   {"court", Int(1)},
                                                                   {"miss_out_time", 3.0},
                                                                   {"multipier", Int(3)},
                                                                   {"response", Text("watch")},
                                                                   {"miss_out_popup", Int(0)}}}));
  // Ends the video unrewarded, which keeps the player on the result and leaves the decline below
  // to be tested.
  AnswerVideo(false);

  // Declined in the confirmation: home, with the interstitial's pacing asked.
  screen.MissoutPopup();
  EXPECT_EQ(Events("qv_rw_missout_popup_response"),
            (std::vector<Values>{{{"placement", Text("AdditionalCoinsOnWin")},
                                  {"court", Int(1)},
                                  {"multipier", Int(3)},
                                  {"response", Text("miss_out")}}}));
  EXPECT_EQ(shell.scenes, std::vector<std::string>{"HomeScene"});
  EXPECT_EQ(shell.interstitials, 1);

  // The next result of the run goes home at once.
  LoadScreen();
  VSUIManager& next = EndMatch(1, 4);
  // The loss has the longer wait of 4 s, and its miss-out button must be there before the click.
  RunFor(4.05);
  services().analytics().ClearRecords();
  next.missoutButton->onClick.Invoke();
  EXPECT_EQ(EventNames(), std::vector<std::string>{"qv_rw_popup_response"});
  EXPECT_EQ(std::get<std::int64_t>(Events("qv_rw_popup_response")[0].at("miss_out_popup")), 0);
  EXPECT_EQ(std::get<std::string>(Events("qv_rw_popup_response")[0].at("placement")), "GetBackCoinsOnLose");
  // Still the one pop-up of the first result, while scenes and interstitials have gone up to two.
  EXPECT_EQ(shell.popUps.size(), 1u);
  EXPECT_EQ(shell.scenes.size(), 2u);
  EXPECT_EQ(shell.interstitials, 2);
  EXPECT_TRUE(ShownButtons().empty());
}

TEST_F(ResultScreenTest, TheLossConfirmationOffersTheEntryFee) {
  VSUIManager& screen = EndMatch(1, 4);
  screen.MissoutReferences(objects.missoutPanel.get());
  engine::Transform* loseButton = objects.missoutPanel->Find("LoseButton");
  EXPECT_TRUE(Shown(loseButton->gameObject()));
  EXPECT_FALSE(Shown(objects.missoutPanel->Find("WinButton")->gameObject()));
  // The label shows the 50 coins of the fee, where the win's button shows the multiplier.
  EXPECT_EQ(loseButton->GetChild(0)->GetChild(3)->GetComponent<engine::ui::Text>()->text(), "50");
}

TEST_F(ResultScreenTest, ContinueGoesHomeOnceAndAsksForTheInterstitial) {
  VSUIManager& screen = EndMatch(3, 3);
  screen.continueButton->onClick.Invoke();
  // The second click is swallowed whole: no further scene, interstitial or click sound.
  screen.continueButton->onClick.Invoke();
  EXPECT_EQ(shell.scenes, std::vector<std::string>{"HomeScene"});
  EXPECT_EQ(shell.interstitials, 1);
  EXPECT_EQ(AudioPlayRecorder::PlaysOf("Match_Click").size(), 1u);
  // The bounce falls between 0.2 and 0.3 s after the click, so it is checked on both sides.
  RunFor(0.2);
  EXPECT_TRUE(AudioPlayRecorder::PlaysOf("Match_TransitionBallBounce").empty());
  RunFor(0.1);
  EXPECT_EQ(AudioPlayRecorder::PlaysOf("Match_TransitionBallBounce").size(), 1u);
}

TEST_F(ResultScreenTest, TheTutorialsResultPaysTheStartingBalances) {
  GlobalVariables::startingGold = 250;
  GlobalVariables::startingGems = 15;
  // Keeps the video offer away, which is why ShowRewardVideo below brings up only the continue
  // button.
  shell.tutorialFinished = false;
  MatchLinks::tutorial.tutorialShotEvents = [] { return MatchLinks::TutorialShotEvents{}; };
  VSUIManager& screen = LoadScreen(true);
  // Totals are set directly, since this test is about the result and not about how points are
  // counted.
  screen.totalScore = 7;
  screen.totalScoreCPU = 2;
  // Copies the totals to the globals without opening a menu; the next call opens it and pays.
  screen.Tut_SetPointsOnly();
  EXPECT_TRUE(log().Contains("[TUT] DAJ MI SCORE, player: 7"));
  EXPECT_EQ(GlobalVariables::userPlayerScore, 7);

  screen.Tut_ShowStatisticsScreenAndSetPoints();
  EXPECT_EQ(shell.menus, std::vector<std::string>{"RoundEndMenu"});
  // The starting gold takes the place of the court's prize, in the payment as well as in the prize
  // text, and no trophies move.
  EXPECT_EQ(shell.coins, (Coins{{250, "startingCurrency"}}));
  EXPECT_EQ(shell.diamonds, (Coins{{15, "startingCurrency"}}));
  EXPECT_EQ(screen.coinsPrizeText->text(), "250");
  EXPECT_FALSE(Shown(objects.prizeRowCPU.get()));
  EXPECT_FLOAT_EQ(screen.winnerHolder->localPosition().x, kLeftX);
  EXPECT_TRUE(shell.trophySets.empty());

  screen.ShowRewardVideo();
  EXPECT_EQ(ShownButtons(), std::vector<std::string>{"Continue"});
  screen.continueButton->onClick.Invoke();
  EXPECT_EQ(EventNames(), std::vector<std::string>{"qv_tutorial_win_screen_continue"});
  EXPECT_EQ(shell.scenes, std::vector<std::string>{"HomeScene"});
  // Continuing from the tutorial sends its own event and, unlike an ordinary result, asks for no
  // interstitial.
  EXPECT_EQ(shell.interstitials, 0);
}

}  // namespace
