// The local cloud's crediting of invitations: the invited player calls "inviteAccepted" and the server, not the
// client, writes the inviter's document, once per invited player.

#include <optional>
#include <string>

#include "platform/cloud/auth/LocalAuth.h"
#include "platform/cloud/CloudServices.h"
#include "platform/cloud/documents/LocalDocumentDatabase.h"
#include "platform/cloud/Functions.h"
#include "platform/cloud/functions/InviteCredits.h"
#include "tests/platform/cloud/CloudTest.h"

namespace rackshot::testing {
namespace {

using namespace engine::cloud;

class InviteCreditsTest : public CloudTest {
 protected:
  // The services start from config_, so the base fixture is set up first; TearDown undoes the two
  // in reverse order.
  void SetUp() override {
    CloudTest::SetUp();
    CloudServices::Start(config_);
  }
  void TearDown() override {
    CloudServices::Stop();
    CloudTest::TearDown();
  }

  void SignIn(const std::string& id) { CloudServices::localAuth()->SetSignedInUser(User{id, "", true}); }

  // Writes as a client, under whichever user is signed in, and waits for the answer. Tests
  // therefore sign in as the document's owner before calling it. A failed ASSERT here leaves only
  // this helper, not the test that called it.
  void Write(const std::string& path, Fields fields) {
    std::optional<WriteResult> written;
    CloudServices::database().Set(path, std::move(fields), [&](const WriteResult& r) { written = r; });
    ASSERT_TRUE(WaitFor([&] { return written.has_value(); }));
    ASSERT_TRUE(written->ok()) << written->error;
  }

  // Turns the callback into a return value by waiting for the answer. ASSERT cannot be used in a
  // function that returns a value, so a missing answer is recorded by EXPECT and handed back as
  // Cancelled, which no test here accepts.
  FunctionResult Accept(const nlohmann::json& data) {
    std::optional<FunctionResult> answer;
    CloudServices::functions().Call(InviteCredits::kFunctionName, data, [&](const FunctionResult& r) { answer = r; });
    EXPECT_TRUE(WaitFor([&] { return answer.has_value(); }));
    return answer.value_or(FunctionResult{TaskStatus::Cancelled, "no answer", nullptr});
  }
  FunctionResult AcceptFrom(const std::string& inviter) { return Accept({{InviteCredits::kInviterField, inviter}}); }

  // Reads the server's copy directly and not through the client's database, so it shows what the
  // server really stored. It is empty when the document does not exist.
  std::optional<Fields> Social(const std::string& id) {
    return CloudServices::localDatabase()->ReadServerDocument(InviteCredits::SocialDocument(id));
  }
};

TEST_F(InviteCreditsTest, CreditsTheInviterOncePerInvitedPlayerKeepingItsOtherFields) {
  SignIn("ana");
  Write("users/ana/dataCollection/social", {{"i#InvitesAccepted", 3}, {"s#InvitesAcceptedUserIDs", "#x"}, {"s#other", "keep"}});
  SignIn("ben");
  const FunctionResult first = AcceptFrom("ana");
  ASSERT_EQ(first.status, TaskStatus::Completed) << first.error;
  // The answer carries the new total: the stored 3 plus this one.
  EXPECT_EQ(first.data[InviteCredits::kAnswerField], 4);
  auto social = Social("ana");
  ASSERT_TRUE(social);
  EXPECT_EQ((*social)["i#InvitesAccepted"].AsInteger(), 4);
  // Ids are appended behind a "#", so "#x" becomes "#x#ben".
  EXPECT_EQ((*social)["s#InvitesAcceptedUserIDs"].AsText(), "#x#ben");
  EXPECT_EQ((*social)["s#other"].AsText(), "keep");

  // The same player again (a second link, or its account on a second device), even for another inviter.
  SignIn("cleo");
  // Gives cleo a document of her own, though no social one. An id without any, such as "nobody" in
  // the next test, is answered with NOT_FOUND instead.
  Write("users/cleo/dataCollection/global", {{"i#x", 1}});
  SignIn("ben");
  for (const char* inviter : {"ana", "cleo"}) {
    const FunctionResult again = AcceptFrom(inviter);
    EXPECT_EQ(again.status, TaskStatus::Faulted);
    // rfind with position 0 can match only at the start, so this tests that the error begins with
    // the code.
    EXPECT_EQ(again.error.rfind("ALREADY_EXISTS", 0), 0u) << again.error;
  }
  EXPECT_EQ((*Social("ana"))["i#InvitesAccepted"].AsInteger(), 4);
  // The refusal came before anything was written for the second inviter.
  EXPECT_FALSE(Social("cleo"));

  // An inviter without a social document gets one.
  SignIn("dan");
  ASSERT_EQ(AcceptFrom("cleo").status, TaskStatus::Completed);
  EXPECT_EQ((*Social("cleo"))["i#InvitesAccepted"].AsInteger(), 1);
  EXPECT_EQ((*Social("cleo"))["s#InvitesAcceptedUserIDs"].AsText(), "#dan");

  // Clients cannot forge an acceptance or write the inviter's counter themselves.
  std::optional<WriteResult> forged;
  CloudServices::database().Set("users/ana/dataCollection/social", {{"i#InvitesAccepted", 99}},
                                [&](const WriteResult& r) { forged = r; });
  CloudServices::database().Set("invitations/eve", {{"inviterId", "ana"}}, [&](const WriteResult& r) { forged = r; });
  ASSERT_TRUE(WaitFor([&] { return forged.has_value(); }));
  EXPECT_FALSE(forged->ok());
  // Still 4: neither ben's repeated calls nor the forged 99 reached the counter.
  EXPECT_EQ((*Social("ana"))["i#InvitesAccepted"].AsInteger(), 4);
}

TEST_F(InviteCreditsTest, RefusesCallsThatCannotCreditAnyone) {
  SignIn("ana");
  Write("users/ana/dataCollection/social", {{"i#InvitesAccepted", 1}});
  // The bad arguments are an id with a slash, a relative path, an empty text, a number, no object
  // at all and the caller's own id. "nobody" is well formed, but there is nobody to credit.
  const struct {
    const char* caller;  // "" signs out
    nlohmann::json data;
    const char* code;
  } cases[] = {
      {"", {{"inviterId", "ana"}}, "UNAUTHENTICATED"},
      {"ben", {{"inviterId", "ana/dataCollection/social"}}, "INVALID_ARGUMENT"},
      {"ben", {{"inviterId", "../ana"}}, "INVALID_ARGUMENT"},
      {"ben", {{"inviterId", ""}}, "INVALID_ARGUMENT"},
      {"ben", {{"inviterId", 7}}, "INVALID_ARGUMENT"},
      {"ben", nullptr, "INVALID_ARGUMENT"},
      {"ana", {{"inviterId", "ana"}}, "INVALID_ARGUMENT"},  // its own link
      {"ben", {{"inviterId", "nobody"}}, "NOT_FOUND"},
  };
  for (const auto& c : cases) {
    if (*c.caller)
      SignIn(c.caller);
    else
      CloudServices::localAuth()->SignOut();
    Step(1);
    // The calls go one after another against the same server state, so a credit given by mistake
    // in one of them would still show in the counter read after the loop.
    const FunctionResult answer = Accept(c.data);
    EXPECT_EQ(answer.status, TaskStatus::Faulted) << c.data.dump();
    EXPECT_EQ(answer.error.rfind(c.code, 0), 0u) << c.data.dump() << ": " << answer.error;
  }
  // Unchanged from the 1 written above, after all eight refusals.
  EXPECT_EQ((*Social("ana"))["i#InvitesAccepted"].AsInteger(), 1);

  // A server that cannot be reached credits nothing, and the player may try again later.
  SignIn("ben");
  CloudServices::localDatabase()->SetOffline(true);
  EXPECT_EQ(AcceptFrom("ana").error, LocalDocumentDatabase::kOffline);
  CloudServices::localDatabase()->SetOffline(false);
  // The same player succeeds now, so the offline attempt did not use up the one acceptance each
  // player has. The counter goes from 1 to 2.
  EXPECT_EQ(AcceptFrom("ana").status, TaskStatus::Completed);
  EXPECT_EQ((*Social("ana"))["i#InvitesAccepted"].AsInteger(), 2);
}

}  // namespace
}  // namespace rackshot::testing
