// Whole matches in the built-in city, loaded by name: the director's countdown, both shooters, the end two
// seconds after both sides finished, the result screen with the rewards, trophies and the won box, and the
// match-end analytics; surrender and a pause that ends the match at the interrupt pop-up. What the screen
// shows of it: the bars, the shot notices while they play, the fire bar and a streak of perfect releases.

#include <gmock/gmock.h>

#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/analytics/QuorvaneGamesCloudAnalytics.h"
#include "foundation/values/IntVariable.h"
#include "platform/engine/objects/Assets.h"
#include "foundation/core/GlobalVariables.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "match/MatchTuning.h"
#include "match/ball/BallData.h"
#include "match/ball/HotBarController.h"
#include "match/director/VSGameplayManager.h"
#include "match/launch/BallLauncher.h"
#include "match/screen/VSUIManager.h"
#include "match/shooter/PlayerController.h"
#include "match/stats/VSStatisticsPlayer.h"
#include "platform/cloud/CloudServices.h"
#include "platform/cloud/auth/LocalAuth.h"
#include "platform/engine/runtime/Application.h"
#include "platform/engine/Core.h"
#include "platform/engine/Input.h"
#include "platform/engine/scenes/SceneManager.h"
#include "platform/engine/time/Time.h"
#include "platform/settings/LocalSettings.h"
#include "platform/services/Services.h"
#include "platform/ui/ScreenDriver.h"
#include "scenes/match/City1New.h"
#include "scenes/SceneCatalog.h"
#include "shell/menus/Menu.h"
#include "shell/menus/MenuManager.h"
#include "tests/scenes/PlayerHand.h"
#include "tests/support/ServicesTest.h"
#include "tutorial/TutorialController.h"

namespace {

using Prefs = QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;
using Phase = VSGameplayManager::MatchPhase;
using Json = nlohmann::json;
constexpr double kFrame = 1.0 / 60.0;  // the fixture's frame time

class City1NewTest : public rackshot::testing::ServicesTest {
 protected:
  void TearDown() override {
    Zorvatti::Analytics::AnalyticsManager::tutorialFinishedHook = {};
    ServicesTest::TearDown();
  }

  void SetUp() override {
    ServicesTest::SetUp();
    OpenPlayerStore("city-player");
    // A player past the tutorial.
    TutorialController::tutorialCheckpoint = TutorialCheckpoint::COMPLETED;
    scenes::RegisterAll();
    // The analytics object lives from the first scene on.
    engine::GameObject* analytics = engine::GameObject::Create("AnalyticsManager");
    auto* manager = analytics->AddComponent<Zorvatti::Analytics::AnalyticsManager>();
    manager->cloudAnalytics = analytics->AddComponent<QuorvaneGamesCloudAnalytics>();
    manager->coinsSO = engine::Assets::Get<IntVariable>("Coins");
    manager->diamondsSO = engine::Assets::Get<IntVariable>("Diamonds");
    manager->trophiesSO = engine::Assets::Get<IntVariable>("Trophies");
    engine::DontDestroyOnLoad(analytics);
    Zorvatti::Analytics::AnalyticsManager::tutorialFinishedHook = [] { return TutorialController::IsFinished(); };
    LoadScene("City1New", scenes::BuildCity1New);
    ASSERT_TRUE(WaitFor([] { return engine::FindObjectOfType<PlayerController>() != nullptr; }, 4 * 60));
    director = VSGameplayManager::Instance();
    ASSERT_NE(director, nullptr);
    screen = engine::FindObjectOfType<VSUIManager>();
  }

  // A player who presses a moment after taking a ball and lets go around the top of the bar, until the
  // result menu opens.
  void PlayToTheResult(unsigned seed) {
    rackshot::testing::PlayerHand hand(seed, {400.f, 300.f});
    PlayerController* player = director->playerController.get();
    const bool ended = RunUntil(
        [&] {
          if (director->matchPhase == Phase::GAME_OVER) return true;
          if (player->CanPlay && !player->gameOver) hand.Play(*player);
          return false;
        },
        80 * 60);
    ASSERT_TRUE(ended);
    Step(30);
  }

  // The value of the first text or fill bar on the screen whose object path ends with the suffix.
  static std::optional<Json> Shown(const std::string& pathEnd) {
    for (const auto& canvas : engine::ui::ScreenReport())
      for (const auto& item : canvas["items"]) {
        const std::string path = item["path"];
        if (path.size() >= pathEnd.size() && path.compare(path.size() - pathEnd.size(), pathEnd.size(), pathEnd) == 0)
          return item.contains("text") ? item["text"] : item["fill"];
      }
    return std::nullopt;
  }

  bool StartOfPlay() {
    return RunUntil([&] { return director->playerController && director->playerController->CanPlay; }, 10 * 60);
  }

  // A player who watches the power bar and lets go as it nears the top: the release counts one frame later,
  // when the bar has moved on by a frame's share of its rise.
  void ReleaseAtTheTop() {
    PlayerController* player = director->playerController.get();
    ASSERT_TRUE(RunUntil([&] { return player->hasBall && !player->shooting; }, 5 * 60));
    engine::Input::PointerDown({400.f, 300.f});
    const double step = kFrame / player->timeForPerfectShot;
    ASSERT_TRUE(RunUntil([&] { return Shown("PowerBar/Back/Fill").value_or(0.0).get<double>() >= 0.97 - step; }, 3 * 60));
    engine::Input::PointerUp();
    ASSERT_TRUE(RunUntil([&] { return !player->shooting; }, 60));
  }

  VSGameplayManager* director = nullptr;
  VSUIManager* screen = nullptr;
};

TEST_F(City1NewTest, AWholeMatchEndsOnTheResultScreenWithItsRewards) {
  int resultOpened = 0;
  MenuManager::Instance()->GetMenu("RoundEndMenu")->additionalLogicOnOpen.AddListener([&] { ++resultOpened; });
  PlayToTheResult(5);
  EXPECT_EQ(resultOpened, 1);
  // The result comes from the running totals, copied once into the game-wide scores.
  EXPECT_EQ(GlobalVariables::userPlayerScore, screen->totalScore);
  EXPECT_EQ(GlobalVariables::CPUPlayerScore, screen->totalScoreCPU);
  EXPECT_GT(screen->totalScore + screen->totalScoreCPU, 0);
  MenuManager* menus = MenuManager::Instance();
  ASSERT_NE(menus, nullptr);
  EXPECT_EQ(menus->CurrentMenuName(), "RoundEndMenu");
  const auto& analytics = services().analytics().events();
  int ends = 0;
  for (const auto& event : analytics) ends += event.name == "qv_match_end" ? 1 : 0;
  EXPECT_EQ(ends, 1);
  const std::string trophies = Prefs::GetString("TrophiesByCourt", "(absent)");
  const int difference = screen->totalScore - screen->totalScoreCPU;
  if (difference > 0) {
    EXPECT_NE(Prefs::GetString(VSGameplayManager::kHasLootBoxToAddKey, "(absent)"), "(absent)");
    EXPECT_NE(trophies, "(absent)");
  } else {
    EXPECT_EQ(Prefs::GetString(VSGameplayManager::kHasLootBoxToAddKey, "(absent)"), "(absent)");
  }
  EXPECT_TRUE(log().errors().empty()) << ::testing::PrintToString(log().errors());
}

TEST_F(City1NewTest, SurrenderEndsTheMatchAsALoss) {
  ASSERT_TRUE(RunUntil([&] { return director->playerController && director->playerController->CanPlay; }, 10 * 60));
  RunFor(3.0);
  screen->ButtonClicked_SurrenderMatch();
  screen->ButtonClicked_SurrenderYes();
  ASSERT_TRUE(RunUntil([&] { return director->matchPhase == Phase::GAME_OVER; }, 4 * 60));
  EXPECT_EQ(GlobalVariables::userPlayerScore, 0);
  EXPECT_EQ(GlobalVariables::CPUPlayerScore, MatchTuning::Get().forfeitScore);
  EXPECT_EQ(Prefs::GetString(VSGameplayManager::kHasLootBoxToAddKey, "(absent)"), "(absent)");
}

}  // namespace

TEST_F(City1NewTest, TheBarsAreOnTheScreenWithTheirFill) {
  ASSERT_TRUE(StartOfPlay());
  // Every booster of the catalogue has its icon on the screen, by number.
  ASSERT_EQ(screen->boostersSprites.size(), 4u);
  EXPECT_EQ(screen->boostersSprites[3]->texture()->name(), "boosters#3");
  EXPECT_EQ(Shown("PowerBar/Back/Fill"), Json(0.0));
  EXPECT_EQ(Shown("Stamina/Back/Fill"), Json(1.0));
  EXPECT_EQ(Shown("StaminaCPU/Back/Fill"), Json(1.0));
  EXPECT_EQ(Shown("FireBar/Fill"), Json(0.0));
  // Holding the press: the bar rises frame by frame as the jump goes up.
  PlayerController* player = director->playerController.get();
  ASSERT_TRUE(RunUntil([&] { return player->hasBall; }, 5 * 60));
  engine::Input::PointerDown({400.f, 300.f});
  ASSERT_TRUE(RunUntil([&] { return Shown("PowerBar/Back/Fill").value_or(0.0).get<double>() > 0.0; }, 2 * 60));
  const double first = Shown("PowerBar/Back/Fill")->get<double>();
  Step(3);
  EXPECT_GT(Shown("PowerBar/Back/Fill")->get<double>(), first);
  engine::Input::PointerUp();
  RunFor(2.0);
  EXPECT_LT(Shown("Stamina/Back/Fill")->get<double>(), 1.0) << "a shot costs stamina";
}

// Each notice by what raises it: seen from the frame it plays for as long as its one-second animation runs.
struct NoticeCase {
  const char* holder;
  const char* text;
  std::function<void(VSUIManager&)> raise;
};

TEST_F(City1NewTest, ShotNoticesShowOnlyWhileTheyPlay) {
  const std::vector<NoticeCase> cases = {
      {"PerfectNotification/Text", "PERFECT", [](VSUIManager&) { BallLauncher::OnPerfectScored.Raise(); }},
      {"BrickNotification/Text", "BRICK", [](VSUIManager&) { BallLauncher::OnBrickBall.Raise(); }},
      {"AirBallNotification/Text", "AIR BALL", [](VSUIManager&) { BallLauncher::OnAirBall.Raise(); }},
      {"LuckyNotification/Text", "LUCKY", [](VSUIManager&) { BallLauncher::OnLuckScored.Raise(); }},
      {"EarlyNotification/Text", "SLIGHTLY EARLY", [](VSUIManager& ui) { ui.EarlyOrLateNotification(false, true); }},
      {"LateNotification/Text", "LATE", [](VSUIManager& ui) { ui.EarlyOrLateNotification(true, false); }},
  };
  Step();
  for (const NoticeCase& notice : cases) EXPECT_EQ(Shown(notice.holder), std::nullopt) << notice.text << " at rest";
  for (const NoticeCase& notice : cases) {
    SCOPED_TRACE(notice.text);
    notice.raise(*screen);
    // Frame by frame: up while less than the animation's second has played, gone in the frame it ends.
    std::string timeline, expected;
    for (int n = 1; n <= 70; ++n) {
      Step();
      timeline += Shown(notice.holder) == Json(notice.text) ? '#' : '.';
      expected += n * kFrame < 1.0 - 1e-9 ? '#' : '.';
    }
    EXPECT_EQ(timeline, expected);
  }
}

TEST_F(City1NewTest, AStreakOfPerfectReleasesStartsTheFireball) {
  int perfects = 0, hits = 0, fireballs = 0, perfectsBeforeTheFireball = -1;
  engine::Subscription perfect = BallLauncher::OnPerfectScored.Subscribe([&] { ++perfects; });
  engine::Subscription hit = BallData::OnHit.Subscribe([&](int, int, int) { ++hits; });
  engine::Subscription fire = HotBarController::OnFireballStart.Subscribe([&] {
    ++fireballs;
    perfectsBeforeTheFireball = perfects;
  });
  ASSERT_TRUE(StartOfPlay());
  for (int shot = 0; shot < 3; ++shot) {
    ReleaseAtTheTop();
    ASSERT_TRUE(RunUntil([&] { return perfects == shot + 1; }, 30)) << "release " << shot + 1 << " is perfect";
    Step();
    EXPECT_EQ(Shown("PerfectNotification/Text"), Json("PERFECT"));
    ASSERT_TRUE(RunUntil([&] { return hits == shot + 1; }, 4 * 60)) << "perfect shot " << shot + 1 << " scores";
  }
  // A new player's table holds the perfects at the top of the bar; three hits in a row light the fireball.
  EXPECT_EQ(perfectsBeforeTheFireball, 3);
  EXPECT_EQ(fireballs, 1);
  EXPECT_TRUE(HotBarController::fireEffectActive);
  EXPECT_EQ(Shown("Fireball/Text"), Json("ON FIRE"));
  ASSERT_NE(BallLauncher::Instance(), nullptr);
  EXPECT_TRUE(BallLauncher::Instance()->tempCheatOn) << "during the fireball every shot is perfect";
  // A timed fireball: half a second of its look, then its time drains away.
  RunFor(11.0);
  EXPECT_FALSE(HotBarController::fireEffectActive);
  EXPECT_EQ(Shown("Fireball/Text"), std::nullopt);
  EXPECT_TRUE(log().errors().empty()) << ::testing::PrintToString(log().errors());
}

TEST_F(City1NewTest, TheInterruptPopUpsOkGoesHome) {
  ASSERT_TRUE(StartOfPlay());
  RunFor(2.0);
  engine::Application::SetFocused(false);
  engine::Application::SetPaused(true);
  Step();
  engine::Application::SetPaused(false);
  engine::Application::SetFocused(true);
  const std::string ok = "Canvas/Popups/MatchInterruptedPopup/Content/Ok";
  ASSERT_TRUE(RunUntil([&] { return engine::ui::ScreenPointOf(ok).has_value(); }, 3 * 60));
  RunFor(0.5);  // the pop-up's arrival
  ASSERT_TRUE(engine::ui::TapPath(ok));
  Step();
  engine::ui::ReleasePointer();
  // The city was loaded on its own, without a switcher: home comes straight, and nothing of the match plays on.
  ASSERT_TRUE(RunUntil([] { return engine::SceneManager::activeSceneName() == "HomeScene"; }, 3 * 60));
  Step(2);
  EXPECT_EQ(VSGameplayManager::Instance(), nullptr);
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_EQ(MenuManager::Instance()->CurrentMenuName(), "BaseMenus");
  int ends = 0;
  for (const auto& event : services().analytics().events()) ends += event.name == "qv_match_end" ? 1 : 0;
  EXPECT_EQ(ends, 0) << "the interrupted match booked no result";
}

namespace {

// The city loaded without the items: neither side has anything to dress from, so each plays the plain match
// character, says so, and the match still starts with both shooters.
TEST_F(City1NewTest, WithoutItemsBothSidesPlayThePlainCharacterAndSaySo) {
  ASSERT_TRUE(StartOfPlay());
  EXPECT_NE(director->playerControllerCPU.get(), nullptr);
  EXPECT_THAT(log().texts(engine::LogType::Warning),
              ::testing::IsSupersetOf({"MatchCharacterSpawner: no line-up; the player plays the plain match character",
                                       "MatchCharacterSpawner: no collection; the opponent plays the plain match character"}));
}

}  // namespace
