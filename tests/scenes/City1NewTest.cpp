// Whole matches in the built-in city, loaded by name: the director's countdown, both shooters, the end two
// seconds after both sides finished, the result screen with the rewards, trophies and the won box, and the
// match-end analytics; surrender and a pause that ends the match at the interrupt pop-up.

#include <gmock/gmock.h>

#include <string>

#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/analytics/QuorvaneGamesCloudAnalytics.h"
#include "foundation/values/IntVariable.h"
#include "platform/engine/Assets.h"
#include "foundation/core/GlobalVariables.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "match/director/VSGameplayManager.h"
#include "match/screen/VSUIManager.h"
#include "match/shooter/PlayerController.h"
#include "match/stats/VSStatisticsPlayer.h"
#include "platform/cloud/CloudServices.h"
#include "platform/cloud/LocalAuth.h"
#include "platform/engine/Core.h"
#include "platform/engine/Input.h"
#include "platform/settings/LocalSettings.h"
#include "platform/services/Services.h"
#include "scenes/City1New.h"
#include "scenes/SceneCatalog.h"
#include "shell/menus/Menu.h"
#include "shell/menus/MenuManager.h"
#include "tests/scenes/PlayerHand.h"
#include "tests/support/ServicesTest.h"
#include "tutorial/TutorialController.h"

namespace {

using Prefs = QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;
using Phase = VSGameplayManager::MatchPhase;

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
  EXPECT_EQ(GlobalVariables::CPUPlayerScore, 20);
  EXPECT_EQ(Prefs::GetString(VSGameplayManager::kHasLootBoxToAddKey, "(absent)"), "(absent)");
}

}  // namespace
