/*
 * Runs the attribution helper and the social network component against scripted services and
 * checks them by the calls those services journal and by the log. Load places a component in a new
 * scene and steps one frame, which starts it but leaves later callbacks pending. Tests then step
 * further, or run until a log line appears, before they look at results. Both components keep a
 * single instance, so a second copy is expected to remove itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/analytics/AttributionSDKHelper.h"
#include "foundation/analytics/SocialNetworkManager.h"
#include "foundation/cloud/QuorvaneGamesCloudAuthentication.h"
#include "platform/engine/Core.h"
#include "platform/settings/LocalSettings.h"
#include "tests/support/ServicesTest.h"

namespace {

using engine::LocalSettings;

class AttributionAndSocialTest : public rackshot::testing::ServicesTest {
 protected:
  template <class T>
  T* Load(const std::string& name) {
    // Held through a Ref because the component may be destroyed during the step; the caller then
    // gets null instead of a dangling pointer.
    engine::Ref<T> component;
    LoadScene(name + std::to_string(++scenes_),
              [&] { component = engine::GameObject::Create(name)->AddComponent<T>(); });
    Step();
    return component.get();
  }

  // Reduces one service's journal to its call names, in order, since the last Clear.
  std::vector<std::string> Calls(const char* service) {
    std::vector<std::string> calls;
    for (const auto& entry : services().journal().entries(service)) calls.push_back(entry.call);
    return calls;
  }

  int scenes_ = 0;
};

TEST_F(AttributionAndSocialTest, StartedAttributionAppliesTheStoredConsentAndTriesTheTokenHandOver) {
  // The case without stored values must come first, because settings written by one case stay for
  // the next. The opt-in request follows gdpr and not optIn: {1, 0} asks for it, {0, 1} does not.
  const struct {
    bool stored;
    int gdpr;
    int optIn;
    bool optInRequested;
  } cases[] = {{false, 1, 1, true}, {true, 0, 1, false}, {true, 1, 0, true}};
  for (const auto& c : cases) {
    services().attribution().StopTracking(false);  // each case is a fresh start of the service
    if (c.stored) {
      LocalSettings::SetInt("GDPREnabled", c.gdpr);
      LocalSettings::SetInt("OptInEnabled", c.optIn);
    }
    AttributionSDKHelper* helper = Load<AttributionSDKHelper>("Attribution");
    ASSERT_NE(helper, nullptr);
    // Cleared after loading, so the counts below cover only what the service start causes.
    services().journal().Clear();
    log().Clear();

    // The sign-in starts the service, and the service's start reaches the helper.
    QuorvaneGamesCloudAuthentication::CheckAttributionPseudoID();
    services().analytics().FinishWork();  // the instance id is asked on a worker thread
    // This line is the last one logged, so once it shows, the consent calls checked below have
    // been made.
    ASSERT_TRUE(RunUntil([this] { return log().Contains("Error Contacting Android!"); }, 10)) << c.gdpr;
    EXPECT_TRUE(services().attribution().started());
    EXPECT_EQ(helper->complianceGDPR, c.gdpr);
    EXPECT_EQ(helper->complianceCCPA, c.optIn);
    const auto calls = Calls("attribution");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "RequestTrackingOptIn"), c.optInRequested ? 1 : 0) << c.gdpr;
    // A consent withdrawn in an earlier run stays withdrawn.
    EXPECT_EQ(services().attribution().trackingStopped(), c.gdpr == 0) << c.gdpr;
    EXPECT_EQ(log().texts(engine::LogType::Log).back(), "Error Contacting Android!SetAttributionMessagingToken");
    EXPECT_TRUE(log().errors().empty());
    // Removed at once, otherwise the next case's helper would be the second one and remove itself.
    engine::DestroyImmediate(helper->gameObject());
  }

  // Without a helper the service starts all the same.
  log().Clear();
  QuorvaneGamesCloudAuthentication::CheckAttributionPseudoID();
  services().analytics().FinishWork();
  ASSERT_TRUE(RunUntil([this] { return log().Contains("Pseudo id: "); }, 10));
  // Extra frames give a late hand-over message time to appear before its absence is checked.
  Step(3);
  EXPECT_FALSE(log().Contains("Error Contacting Android!"));
}

TEST_F(AttributionAndSocialTest, ConsentSwitchesReachTheServiceAndASecondHelperRemovesItself) {
  AttributionSDKHelper* helper = Load<AttributionSDKHelper>("Attribution");
  // The two switches act in opposite directions: disabling GDPR stops tracking, while enabling
  // CCPA limits sharing.
  helper->DisableGDPRCompliance();
  EXPECT_TRUE(services().attribution().trackingStopped());
  helper->EnableGDPRCompliance();
  EXPECT_FALSE(services().attribution().trackingStopped());
  helper->EnableCCPACompliance();
  EXPECT_TRUE(services().attribution().sharingLimited());
  helper->DisableCCPACompliance();
  EXPECT_FALSE(services().attribution().sharingLimited());

  engine::Ref<engine::GameObject> second = engine::GameObject::Create("Second");
  second->AddComponent<AttributionSDKHelper>();
  Step();
  EXPECT_EQ(second.get(), nullptr);
  EXPECT_EQ(AttributionSDKHelper::Instance(), helper);
}

TEST_F(AttributionAndSocialTest, SocialServiceIsInitialisedOnceAndActivationsFollow) {
  Load<SocialNetworkManager>("Social");
  // One frame has run, so initialisation is requested but its callback has not arrived yet.
  EXPECT_EQ(Calls("social"), std::vector<std::string>{"Init"});
  Step(2);
  EXPECT_TRUE(services().social().IsInitialized());
  EXPECT_EQ(Calls("social"), (std::vector<std::string>{"Init", "Initialized", "ActivateApp"}));
  // Load named the object "Social"; the component renames it.
  EXPECT_EQ(SocialNetworkManager::Instance()->gameObject()->name(), "SocialNetworkManager");

  // A later copy finds the service ready: one more activation, and the copy removes itself.
  services().journal().Clear();
  engine::Ref<engine::GameObject> second = engine::GameObject::Create("Second");
  second->AddComponent<SocialNetworkManager>();
  // Checked before any step: the activation happens while the component is being added, the
  // removal only by the next frame.
  EXPECT_EQ(Calls("social"), std::vector<std::string>{"ActivateApp"});
  Step();
  EXPECT_EQ(second.get(), nullptr);
}

TEST_F(AttributionAndSocialTest, SocialServiceThatFailsToStartOnlyWritesTheErrorLine) {
  // Must be set before Load, which already triggers Init.
  services().social().script().initFails = true;
  Load<SocialNetworkManager>("Social");
  Step(2);
  EXPECT_FALSE(services().social().IsInitialized());
  // "Initialized" is journaled on failure too, so the missing ActivateApp is what shows that the
  // component stopped there.
  EXPECT_EQ(Calls("social"), (std::vector<std::string>{"Init", "Initialized"}));
  EXPECT_EQ(log().errors(), std::vector<std::string>{"Failed to initialize the social network SDK"});
}

}  // namespace
