// A court's city that the file store refuses: the lobby stays open with a message in place of the countdown,
// the picked booster is not spent and the player can pick again; Cancel then leaves as it always does, with the
// fee kept and the line-up's booster back in place.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/core/GlobalVariables.h"
#include "foundation/values/IntVariable.h"
#include "platform/assets/PackageService.h"
#include "platform/assets/PackagesConfig.h"
#include "platform/engine/runtime/Application.h"
#include "platform/engine/objects/Assets.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/scenes/SceneManager.h"
#include "platform/ui/ScreenDriver.h"
#include "shell/courts/SingleCourtData.h"
#include "shell/menus/MenuManager.h"
#include "tests/match/lobby/LobbyFixture.h"
#include "tests/platform/net/LoopbackHttpServer.h"

namespace rackshot::testing {
namespace {

constexpr const char* kCity2 = "/v0/b/cities/o/Courts%2FAndroid%2FRelease%2Fcity2new?alt=media";

class RefusedCityTest : public LobbyFixture {
 protected:
  void SetUp() override {
    LobbyFixture::SetUp();
    SetRemote(VSController::kEstimatedTimeRangeKey, "1");
    SetRemote(VSController::kMatchingTimeRangeKey, "1");
    QuorvaneGamesCloudRemoteConfig::DataLoadedFromServer = true;
    server_.Add(kCity2, {404, "", false});
    engine::assets::PackagesConfig config;
    config.fileStoreEndpoint = server_.Url("");
    config.fileStoreBucket = "cities";
    engine::assets::PackageService::ReplaceDefault(std::make_unique<engine::assets::PackageService>(
        config, engine::Application::temporaryCachePath() / "packages"));
    GlobalVariables::currentCourtData = std::make_shared<SingleCourtData>();
    GlobalVariables::currentCourtData->index = 1;  // the second court: a downloaded city
  }
  void TearDown() override {
    QuorvaneGamesCloudRemoteConfig::DataLoadedFromServer = false;
    GlobalVariables::currentCourtData = nullptr;
    engine::assets::PackageService::ReplaceDefault(nullptr);
    LobbyFixture::TearDown();
  }

  LoopbackHttpServer server_;
};

TEST_F(RefusedCityTest, TheLobbySaysSoKeepsTheBoosterAndCancelLeavesWithTheFeeKept) {
  BuildScene();
  ASSERT_TRUE(lobby().courtsAssetDownloaderSO);
  Own(1, 2);
  WearBooster(1);
  auto* coins = engine::Assets::Get<IntVariable>("Coins");
  ASSERT_NE(coins, nullptr);
  coins->SetValue(450);  // what was left after the court's fee
  OpenMenu();
  lobby().HandleCPUPlayer();
  ASSERT_TRUE(RunUntil([&] { return lobby().cityRequested(); }, 60 * 10));
  ASSERT_TRUE(WaitFor([&] { return !lobby().cityRequested(); }, 2000));
  Step(2);

  EXPECT_EQ(server_.RequestCount(kCity2), 1);
  EXPECT_TRUE(log().ContainsError("[COURTS] Error downloading City2"));
  EXPECT_EQ(lobby().matchingText->text(), VSController::kCityDownloadFailedText);
  EXPECT_NE(engine::GameObject::Find(VSController::kMenu), nullptr);  // still open
  EXPECT_EQ(collection().GetItemDataFromID(BoosterID(1))->AmountOfCopies(), 2);  // not spent
  EXPECT_EQ(VSController::currentBoosterSelected, -1);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Lobby");  // no city, no scene switch
  EXPECT_EQ(coins->Value(), 450);

  // Cancel leaves the lobby: the fee stays paid, the line-up's booster is the pick no more.
  ASSERT_TRUE(engine::ui::TapPath("Canvas/Menus/VSMenu/AnimationHolder/Body/Cancel"));
  Step();
  engine::ui::ReleasePointer();
  Step(30);
  EXPECT_EQ(engine::GameObject::Find(VSController::kMenu), nullptr);
  EXPECT_TRUE(GlobalVariables::selectedBooster.empty());
  EXPECT_EQ(coins->Value(), 450);
  EXPECT_EQ(collection().GetItemDataFromID(BoosterID(1))->AmountOfCopies(), 2);
}

}  // namespace
}  // namespace rackshot::testing
