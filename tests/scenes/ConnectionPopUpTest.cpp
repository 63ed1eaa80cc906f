// The no-internet pop-up over the home scene: a failed check opens it over everything and holds the back key;
// a later successful check (the Reconnect control's, here) lets the key go and closes it. A lock that someone
// else holds stays theirs, and a scene that goes never leaves the key locked.

#include <gmock/gmock.h>

#include <string>

#include "foundation/connection/ConnectionCheckIntegration.h"
#include "foundation/connection/QuorvaneConnectionCheck.h"
#include "platform/engine/Core.h"
#include "platform/engine/Input.h"
#include "platform/ui/ScreenDriver.h"
#include "scenes/ConnectionWiring.h"
#include "scenes/HomeScene.h"
#include "scenes/ScreenView.h"
#include "shell/header/HeaderController.h"
#include "shell/menus/BackButtonLogic.h"
#include "shell/menus/MenuManager.h"
#include "tests/platform/net/LoopbackHttpServer.h"
#include "tests/support/ServicesTest.h"

namespace {

using Quorvane::ConnectionCheck::ConnectionCheckIntegration;
using Quorvane::ConnectionCheck::EndpointCheckMethod;
using Quorvane::ConnectionCheck::QuorvaneConnectionCheck;
using rackshot::testing::LoopbackHttpServer;

constexpr const char* kReconnect = "Canvas/Popups/NoInternetPopUp/Content/Reconnect";

class ConnectionPopUpTest : public rackshot::testing::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    server_.Add("/net", {503, "down"});
    failed_ = QuorvaneConnectionCheck::InternetConnectionResolutionFailed.Subscribe([this] { ++failures_; });
    LoadScene("HomeScene", [this] {
      auto* check = engine::GameObject::Create("QuorvaneConnectionCheck")->AddComponent<QuorvaneConnectionCheck>();
      check->endpointsToCheck = {{server_.Url("/net"), EndpointCheckMethod::GET, 1.f, false, ""}};
      scenes::BuildHomeScene();
    });
  }

  static bool PopUpOpen() {
    const auto open = scenes::ScreenView()["open"];
    return std::find(open.begin(), open.end(), scenes::kNoInternetPopUp) != open.end();
  }
  static int StackCount() { return BackButtonLogic::Instance()->GetStackCount(); }

  void Tap(const std::string& path) {
    ASSERT_TRUE(engine::ui::TapPath(path)) << path;
    Step();
    engine::ui::ReleasePointer();
    Step();
  }
  void PressBack() {
    engine::Input::KeyDown(engine::KeyCode::Escape);
    Step();
    engine::Input::KeyUp(engine::KeyCode::Escape);
    Step();
  }
  // The start-up check of the scene has failed and the pop-up has come in.
  void WaitForThePopUp() {
    ASSERT_TRUE(WaitFor([this] { return failures_ > 0; }));
    RunFor(0.5);
    ASSERT_TRUE(PopUpOpen());
  }

  LoopbackHttpServer server_;
  int failures_ = 0;
  engine::Subscription failed_;
};

TEST_F(ConnectionPopUpTest, AFailedCheckBlocksTheGameUntilALaterCheckSucceeds) {
  WaitForThePopUp();
  auto* integration = ConnectionCheckIntegration::Instance();
  ASSERT_NE(integration, nullptr);
  EXPECT_TRUE(BackButtonLogic::disableGlobalBackButton);
  EXPECT_TRUE(integration->backButtonDisabled);
  EXPECT_EQ(scenes::ScreenView()["menus"].back(), scenes::kNoInternetPopUp);
  EXPECT_TRUE(log().ContainsError("LogEventNoInternetPopUpShown"));

  // The back key is held: it is told, and nothing moves.
  int whileDisabled = 0;
  auto told = BackButtonLogic::OnBackPressedWhileDisabled.Subscribe([&] { ++whileDisabled; });
  const int stacked = StackCount();
  PressBack();
  EXPECT_EQ(whileDisabled, 1);
  EXPECT_EQ(StackCount(), stacked);
  // Taps do not reach the screen below.
  Tap("Canvas/Header/Bar/Profile");
  RunFor(0.5);
  EXPECT_EQ(MenuManager::Instance()->CurrentMenuName(), scenes::kNoInternetPopUp);
  EXPECT_FALSE(MenuManager::Instance()->GetMenu(HeaderController::kProfileMenu)->gameObject()->activeSelf());

  // Still down: Reconnect fails again and the pop-up stays, once on the stack.
  Tap(kReconnect);
  ASSERT_TRUE(WaitFor([this] { return failures_ == 2; }));
  RunFor(0.5);
  EXPECT_TRUE(PopUpOpen());
  EXPECT_EQ(StackCount(), stacked);

  // Back up: the key is free again and the pop-up goes.
  server_.Add("/net", {200, "OK"});
  bool succeeded = false;
  auto success = QuorvaneConnectionCheck::InternetConnectionResolutionSuccess.Subscribe([&] { succeeded = true; });
  Tap(kReconnect);
  ASSERT_TRUE(WaitFor([&] { return succeeded; }));
  EXPECT_FALSE(BackButtonLogic::disableGlobalBackButton);
  EXPECT_FALSE(integration->backButtonDisabled);
  RunFor(0.5);
  EXPECT_FALSE(PopUpOpen());
  EXPECT_FALSE(MenuManager::Instance()->GetMenu(scenes::kNoInternetPopUp)->gameObject()->activeSelf());
  EXPECT_EQ(StackCount(), stacked - 1);
  Tap("Canvas/Header/Bar/Profile");
  RunFor(0.5);
  EXPECT_EQ(MenuManager::Instance()->CurrentMenuName(), HeaderController::kProfileMenu);
}

TEST_F(ConnectionPopUpTest, ALockHeldBySomeoneElseStaysAndAGoingSceneFreesItsOwn) {
  // Held by someone else before the check failed: the pop-up shows, the lock is still theirs after success.
  BackButtonLogic::disableGlobalBackButton = true;
  WaitForThePopUp();
  EXPECT_FALSE(ConnectionCheckIntegration::Instance()->backButtonDisabled);
  server_.Add("/net", {200, "OK"});
  Tap(kReconnect);
  ASSERT_TRUE(WaitFor([] { return !QuorvaneConnectionCheck::Instance()->startedConnectionCheck; }));
  RunFor(0.5);
  EXPECT_FALSE(PopUpOpen());
  EXPECT_TRUE(BackButtonLogic::disableGlobalBackButton);

  // The pop-up's own lock goes with its scene.
  BackButtonLogic::disableGlobalBackButton = false;
  server_.Add("/net", {503, "down"});
  const int before = failures_;
  QuorvaneConnectionCheck::Instance()->CheckConnection();
  ASSERT_TRUE(WaitFor([&] { return failures_ > before; }));
  EXPECT_TRUE(BackButtonLogic::disableGlobalBackButton);
  LoadScene("Elsewhere", [] {});
  Step(2);
  EXPECT_FALSE(BackButtonLogic::disableGlobalBackButton);
}

// The check kept from an earlier scene runs after the home scene loads and fails before the scene's first
// frame: the pop-up still comes, once the scene's menus know it.
TEST_F(ConnectionPopUpTest, ACheckThatFailsAsTheHomeSceneLoadsStillShowsThePopUp) {
  WaitForThePopUp();
  QuorvaneConnectionCheck* check = QuorvaneConnectionCheck::Instance();
  check->endpointsToCheck = {{"rackshot.example", EndpointCheckMethod::Ping, 1.f, false, ""}};
  check->pingAnswer = engine::net::PingAnswer::Refuse;
  check->checkConnectionOnSceneLoad = true;
  check->specificScenesToCheckConnectionOnLoad = {"HomeScene"};
  const int before = failures_;
  LoadScene("HomeScene", scenes::BuildHomeScene);
  Step(2);
  EXPECT_EQ(failures_, before + 1);
  RunFor(0.5);
  EXPECT_TRUE(PopUpOpen());
  EXPECT_TRUE(BackButtonLogic::disableGlobalBackButton);
}

}  // namespace
