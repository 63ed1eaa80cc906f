// Invitation links through the real frame loop and the local cloud: a short link shared by one player, opened by a
// friend's new installation, credits the first player once; links with hostile or missing inviter ids credit
// nobody; short-link failures reach the caller.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "foundation/invitations/QuorvaneGamesCloudDynamicLinks.h"
#include "platform/cloud/DeepLinks.h"
#include "platform/cloud/Functions.h"
#include "platform/cloud/documents/LocalDocumentDatabase.h"
#include "platform/cloud/functions/InviteCredits.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/runtime/Application.h"
#include "tests/foundation/invitations/DeviceTest.h"

namespace {

using engine::cloud::CloudServices;
using engine::cloud::InviteCredits;
using Links = QuorvaneGames::Packages::QuorvaneGamesCloudDynamicLinks;

// Gives every test one links component bound to the current installation. The local cloud outlives
// a change of device, so what one player uploads can be credited by the next player and read back
// here.
class DynamicLinksTest : public rackshot::testing::DeviceTest {
 protected:
  // A fresh installation with the links component started.
  void NewDevice(const std::string& userId) {
    // The former installation's component goes first; otherwise it would still be alive beside the
    // new one. The new one is created only after the store is swapped and the user signed in, and
    // the single step lets it start.
    if (links_) engine::DestroyImmediate(links_->gameObject());
    DeviceTest::NewDevice(userId);
    links_ = engine::GameObject::Create("QuorvaneGamesCloudDynamicLinks")->AddComponent<Links>();
    Step(1);
  }

  // Reads the cloud's copy, because the device's own store belongs to the invited player by the
  // time this is asked. Empty when the document does not exist.
  std::optional<engine::cloud::Fields> InviterSocial(const std::string& id) {
    return CloudServices::localDatabase()->ReadServerDocument(InviteCredits::SocialDocument(id));
  }
  std::size_t CreditCalls() const {
    std::size_t count = 0;
    for (const auto& name : CloudServices::functions().calls()) count += name == InviteCredits::kFunctionName;
    return count;
  }

  engine::Ref<Links> links_;
};

TEST_F(DynamicLinksTest, AnInvitationRoundTripCreditsTheInviterOnce) {
  NewDevice("ana");
  // Starts from 3 rather than zero and adds an unrelated key, so the later checks show that a
  // credit adds to the document (3 becomes 4) instead of replacing it. The upload matters: ana's
  // local store is gone once ben's device is made.
  Prefs::SetInt("social", "InvitesAccepted", 3);
  Prefs::SetString("social", "other", "keep");
  Upload("social");

  std::optional<engine::cloud::ShortLinkResult> shortLink;
  engine::cloud::ShortLinkRequest components;
  components.link = "https://rackshot.example/?refuid=ana";
  components.domainUriPrefix = "https://rackshot.example/invite";
  links_->GetShortInviteDynamicLink(components, [&](const engine::cloud::ShortLinkResult& r) { shortLink = r; });
  ASSERT_TRUE(WaitFor([&] { return shortLink.has_value(); }));
  EXPECT_TRUE(log().Contains("Generated short link " + shortLink->shortLink));

  // A friend's new installation is opened through the shared link.
  NewDevice("ben");
  engine::Application::ReceiveLink(shortLink->shortLink);
  Step(2);
  EXPECT_TRUE(log().Contains("Received dynamic link https://rackshot.example/?refuid=ana"));
  EXPECT_EQ(links_->lastCredit().state, Links::CreditState::Waiting);
  // Pins the delay from both sides: nothing is stored after 4.4 seconds, and the inviter is stored
  // by 4.6. The cloud call comes after that, so the state stays Waiting until its answer arrives.
  RunFor(4.4);
  EXPECT_EQ(Prefs::GetString("inviteRefferal"), "");
  EXPECT_EQ(CreditCalls(), 0u);
  RunFor(0.2);
  EXPECT_EQ(Prefs::GetString("inviteRefferal"), "ana");
  RunFor(0.5);
  ASSERT_TRUE(WaitFor([&] { return links_->lastCredit().state != Links::CreditState::Waiting; }));
  EXPECT_EQ(links_->lastCredit().state, Links::CreditState::Credited);
  EXPECT_EQ(links_->lastCredit().invitesAccepted, 4);
  auto social = InviterSocial("ana");
  ASSERT_TRUE(social);
  // Cloud keys carry a type prefix, i# for integers and s# for strings, so the local "other" is
  // found as "s#other". The list of accepted users puts a # before the id.
  EXPECT_EQ((*social)["i#InvitesAccepted"].AsInteger(), 4);
  EXPECT_EQ((*social)["s#InvitesAcceptedUserIDs"].AsText(), "#ben");
  EXPECT_EQ((*social)["s#other"].AsText(), "keep");
  EXPECT_EQ(CloudServices::localDatabase()->ReadServerDocument("users/ben/dataCollection/social").value()
                ["s#inviteRefferal"].AsText(),
            "ana");

  // The link opened again, and the same player on a second device: refused by the cloud.
  for (bool secondDevice : {false, true}) {
    // The first pass reuses the installation that was already credited. The second has an empty
    // store that knows nothing of the invitation, so only the cloud can refuse it.
    if (secondDevice) NewDevice("ben");
    engine::Application::ReceiveLink("https://rackshot.example/?refuid=ana");
    // Needed before the wait: lastCredit still holds the previous outcome, which is not Waiting,
    // so waiting at once could end on the old result.
    RunFor(5.1);
    ASSERT_TRUE(WaitFor([&] { return links_->lastCredit().state != Links::CreditState::Waiting; }));
    EXPECT_EQ(links_->lastCredit().state, Links::CreditState::NotCredited);
    // rfind from position 0 is a prefix test; the rest of the message is left open.
    EXPECT_EQ(links_->lastCredit().error.rfind("ALREADY_EXISTS", 0), 0u) << links_->lastCredit().error;
  }
  EXPECT_EQ((*InviterSocial("ana"))["i#InvitesAccepted"].AsInteger(), 4);
  EXPECT_TRUE(log().errors().empty());
}

TEST_F(DynamicLinksTest, TheInviterIdIsTheFirstRefuidValueAndOnlyAUserIdGoesFurther) {
  // Extraction and validation are separate: "refuid=a/b" yields "a/b", which is then rejected. The
  // parameter name must match whole, so "xrefuid" gives nothing, and escapes are not decoded, so
  // "a%2Fb" stays as written and fails on its own.
  const struct {
    const char* query;
    const char* id;
    bool valid;
  } cases[] = {
      {"refuid=abc", "abc", true},
      {"?refuid=abc", "abc", true},
      {"utm=1&refuid=abc", "abc", true},
      {"x&refuid=abc", "abc", true},
      {"refuid=abc&refuid=def", "abc", true},
      {"xrefuid=abc", "", false},
      {"other=1", "", false},
      {"refuid=", "", false},
      {"refuid=a/b", "a/b", false},
      {"refuid=a%2Fb", "a%2Fb", false},
      {"refuid=..", "..", false},
      {"refuid=a#b", "a#b", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Links::getReferallUserId(c.query), c.id) << c.query;
    EXPECT_EQ(Links::IsValidInviterId(c.id), c.valid) << c.query;
  }

  // A hostile id reaches neither the store nor the cloud.
  NewDevice("ben");
  for (const char* link : {"https://rackshot.example/?refuid=ana%2FdataCollection%2Fsocial",
                           "https://rackshot.example/?refuid=..", "https://rackshot.example/?refuid=a,b!c"}) {
    log().Clear();
    engine::Application::ReceiveLink(link);
    // Longer than the delay before a credit, so one that was wrongly scheduled would show up in
    // the checks below.
    RunFor(6);
    EXPECT_EQ(log().errors().size(), 1u) << link;
  }
  EXPECT_EQ(CreditCalls(), 0u);
  EXPECT_EQ(Prefs::GetString("inviteRefferal"), "");
  // None, not NotCredited: a rejected id never starts a credit at all.
  EXPECT_EQ(links_->lastCredit().state, Links::CreditState::None);
}

TEST_F(DynamicLinksTest, OnlyANewInstallationsFirstRunCredits) {
  NewDevice("ben");
  // Marks the installation as opened before. It is set after the component has started, so the
  // value has to be looked up later than that. The link is still received and logged, but no
  // credit follows.
  Prefs::SetInt("global", "gameOpen", 1);
  engine::Application::ReceiveLink("https://rackshot.example/?refuid=ana");
  RunFor(6);
  EXPECT_TRUE(log().Contains("Received dynamic link https://rackshot.example/?refuid=ana"));
  EXPECT_EQ(CreditCalls(), 0u);
  EXPECT_EQ(Prefs::GetString("inviteRefferal"), "");
}

TEST_F(DynamicLinksTest, ShortLinkFailuresReachTheFailureCallback) {
  NewDevice("ana");
  auto& deepLinks = engine::cloud::DeepLinks::DefaultInstance();
  engine::cloud::ShortLinkRequest components;
  components.link = "https://rackshot.example/?refuid=ana";
  components.domainUriPrefix = "https://rackshot.example/invite";
  int failures = 0;
  int successes = 0;
  // Each outcome is armed just before the request it is meant for, so the three requests end as
  // cancelled, failed and failed.
  deepLinks.CancelNext(1);
  links_->GetShortInviteDynamicLink(components, [&](const auto&) { ++successes; }, [&] { ++failures; });
  deepLinks.FailNext(1, "offline");
  links_->GetShortInviteDynamicLink(components, [&](const auto&) { ++successes; }, [&] { ++failures; });
  deepLinks.FailNext(1, "offline");
  links_->GetShortInviteDynamicLink(components, [&](const auto&) { ++successes; });  // nobody listens for failures
  // Waits on the log rather than the counters, since the third request has no failure callback to
  // count. The extra steps give a late or repeated callback time to appear before the totals are
  // compared.
  ASSERT_TRUE(WaitFor([&] { return log().errors().size() == 3; }));
  Step(2);
  EXPECT_EQ(failures, 2);
  EXPECT_EQ(successes, 0);
  EXPECT_TRUE(log().ContainsError("GetShotInviteDynamicLink async was canceled."));
  // Two lines but only one matching callback: the failure is logged even when no one listens.
  EXPECT_EQ(log().Count("GetShortInviteDynamicLink async encountered an error: offline"), 2u);
}

}  // namespace
