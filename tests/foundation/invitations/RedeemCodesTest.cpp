// Redeem codes against the local cloud: the checks of a code document, and the redeem path, where the cloud counts
// a code's uses and each player redeems a code once, however often and from however many devices it asks.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "foundation/invitations/QuorvaneGamesRedeemCodesManager.h"
#include "foundation/time/QuorvaneGamesTimeManager.h"
#include "platform/cloud/documents/DocumentStore.h"
#include "platform/cloud/documents/LocalDocumentDatabase.h"
#include "tests/foundation/invitations/DeviceTest.h"

namespace {

using engine::cloud::CloudServices;
using engine::cloud::Fields;
using engine::cloud::Value;
using QuorvaneGames::Packages::CodeValidityStatus;
using Codes = QuorvaneGames::Packages::QuorvaneGamesRedeemCodesManager;

// The manager answers through callbacks on later frames, so the helpers here split asking from
// waiting: Ask returns at once, while Redeem and Publish run the loop until their answer is in.
class RedeemCodesTest : public rackshot::testing::DeviceTest {
 protected:
  // A code document as the game's operators publish it (clients cannot write these).
  void Publish(const std::string& code, Fields fields) {
    bool done = false;
    // The write runs as a server function because clients have no right to write these documents.
    // The lambdas hold fields, code and done by reference, so the wait below has to finish before
    // this method returns.
    CloudServices::localDatabase()->RunOnServer(
        [&](engine::cloud::DocumentStore& store, engine::cloud::Timestamp) {
          auto error = store.Write(engine::cloud::DocumentStore::Table::Server, "redeemCodes/" + code, "redeemCodes", fields);
          return engine::cloud::FunctionResult{error ? engine::cloud::TaskStatus::Faulted : engine::cloud::TaskStatus::Completed,
                                               error.value_or(""), nullptr};
        },
        [&](const engine::cloud::FunctionResult&) { done = true; });
    // An ASSERT in a helper leaves only the helper, not the test that called it.
    ASSERT_TRUE(WaitFor([&] { return done; }));
  }

  // Each callback of a request fills its own member, so a test can tell a payment, a refusal and a
  // failed cloud call apart. Rewards count as an answer by being present, even when the text is
  // empty.
  struct Outcome {
    std::optional<std::string> rewards;
    std::optional<CodeValidityStatus> notValid;
    bool failed = false;
    bool answered() const { return rewards || notValid || failed; }
  };
  // Asks for the code's rewards; the answer fills the outcome later.
  void Ask(const std::string& code, Outcome& outcome) {
    // The callbacks keep a reference to the outcome, so the caller's object has to outlive the
    // request.
    Codes::GetRedeemCodeRewards(
        code, [&outcome](const std::string& r) { outcome.rewards = r; },
        [&outcome](CodeValidityStatus s) { outcome.notValid = s; }, [&outcome] { outcome.failed = true; });
  }
  Outcome Redeem(const std::string& code) {
    Outcome outcome;
    Ask(code, outcome);
    EXPECT_TRUE(WaitFor([&] { return outcome.answered(); })) << code;
    return outcome;
  }
  // Reads the server's copy and not the manager's view. The result is empty when there is no
  // document or when codesLeft does not read as an integer.
  std::optional<std::int64_t> CodesLeftOnServer(const std::string& code) {
    auto fields = CloudServices::localDatabase()->ReadServerDocument("redeemCodes/" + code);
    return fields ? (*fields)["codesLeft"].AsInteger() : std::nullopt;
  }
};

TEST_F(RedeemCodesTest, ChecksAreMadeInOrderExpiredNoCodesLeftAlreadyUsed) {
  const auto now = QuorvaneGames::Packages::QuorvaneGamesTimeManager::CurrentTime();
  // An hour either way keeps the time the test itself takes from changing a result.
  const Value past(now - std::chrono::hours(1));
  const Value future(now + std::chrono::hours(1));
  Codes::usedCodes = {"USED"};
  // Each row that breaks several rules shows which check wins: the first is expired, empty and
  // used, and answers Expired. The count may be a number or text, so "0" and -3 both mean none
  // left, as does "many", which is no number. "Unlimited" passes the count check but not the used
  // check, and a missing field passes its own check, so an empty document is valid.
  const struct {
    Fields fields;
    const char* code;
    CodeValidityStatus status;
  } cases[] = {
      {{{"validUntil", past}, {"codesLeft", 0}}, "USED", CodeValidityStatus::Expired},
      {{{"validUntil", future}, {"codesLeft", "0"}}, "USED", CodeValidityStatus::NoCodesLeft},
      {{{"codesLeft", "many"}}, "NEW", CodeValidityStatus::NoCodesLeft},
      {{{"codesLeft", -3}}, "NEW", CodeValidityStatus::NoCodesLeft},
      {{{"codesLeft", "Unlimited"}}, "USED", CodeValidityStatus::AlreadyUsed},
      {{{"codesLeft", "Unlimited"}}, "NEW", CodeValidityStatus::Valid},
      {{{"validUntil", future}, {"codesLeft", "4"}}, "NEW", CodeValidityStatus::Valid},
      {{}, "NEW", CodeValidityStatus::Valid},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Codes::IsRedeemCodeValid(c.code, c.fields), c.status) << c.code << " " << engine::cloud::FieldsToPlainJson(c.fields).dump();
}

TEST_F(RedeemCodesTest, ACodePaysEachPlayerOnceAndTheCloudCountsItsUses) {
  // Two uses for three players: ben takes the count from 2 to 1, cleo from 1 to 0, and dan finds
  // nothing left.
  Publish("SPRING", {{"codesLeft", 2}, {"rewards", "Coins:100"}});
  NewDevice("ben");

  Outcome early;
  // A request made before Initialize is logged and dropped: no callback comes, even after a few
  // frames.
  Ask("SPRING", early);
  EXPECT_TRUE(log().ContainsError("QuorvaneGamesRedeemCodes NOT INITIALIZED. Call Initialization()"));
  Step(3);
  EXPECT_FALSE(early.answered());

  Codes::Initialize();
  Outcome first;
  Outcome second;
  // Both requests leave before either is answered, so the used list on the device cannot yet
  // refuse the second one. It must still come back as AlreadyUsed and take no second use from the
  // count.
  Ask("SPRING", first);
  Ask("SPRING", second);  // while the first is still out
  ASSERT_TRUE(WaitFor([&] { return first.answered() && second.answered(); }));
  EXPECT_EQ(first.rewards, "Coins:100");
  EXPECT_EQ(second.notValid, CodeValidityStatus::AlreadyUsed);
  // The list is stored as one string with a # after each code.
  EXPECT_EQ(Prefs::GetString(Codes::kUsedListKey), "SPRING#");
  EXPECT_EQ(CodesLeftOnServer("SPRING"), 1);
  EXPECT_EQ(Redeem("SPRING").notValid, CodeValidityStatus::AlreadyUsed);

  // The same player on a new device, whose used list is empty: the cloud remembers.
  NewDevice("ben");
  Codes::Initialize();
  EXPECT_EQ(Redeem("SPRING").notValid, CodeValidityStatus::AlreadyUsed);
  // The refusal by the cloud also puts the code on this device's list, although it paid nothing
  // here.
  EXPECT_EQ(Prefs::GetString(Codes::kUsedListKey), "SPRING#");
  EXPECT_EQ(CodesLeftOnServer("SPRING"), 1);

  NewDevice("cleo");
  Codes::Initialize();
  EXPECT_EQ(Redeem("SPRING").rewards, "Coins:100");
  EXPECT_EQ(CodesLeftOnServer("SPRING"), 0);
  NewDevice("dan");
  Codes::Initialize();
  EXPECT_EQ(Redeem("SPRING").notValid, CodeValidityStatus::NoCodesLeft);
  EXPECT_TRUE(log().Contains("Redeem code is not valid SPRING"));
}

TEST_F(RedeemCodesTest, UnknownHostileAndUnreachableCodesPayNothing) {
  NewDevice("ben");
  // Empty pieces and repeats are dropped on loading, so the seven pieces around these separators
  // come down to A and B in their first order.
  engine::LocalSettings::SetString(Codes::kUsedListKey, "#A##B#A#");
  Codes::Initialize();
  EXPECT_EQ(Codes::usedCodes, (std::vector<std::string>{"A", "B"}));

  // A well-formed code without a document is refused as NotValid and not reported as a failure.
  EXPECT_EQ(Redeem("NOPE").notValid, CodeValidityStatus::NotValid);
  EXPECT_TRUE(log().ContainsError("Document for redeem code NOPE doesnt exits or cannot be found."));

  // Emptying the record of calls lets the check after the loop prove that these codes were turned
  // away before a request was sent. The code becomes part of a document path, where a slash would
  // point to another place.
  CloudServices::localDatabase()->ClearCalls();
  for (const char* code : {"a/b", "../users", "", "x y"}) {
    // Cleared for each code, so that the count of one error belongs to this code alone.
    log().Clear();
    EXPECT_EQ(Redeem(code).notValid, CodeValidityStatus::NotValid) << code;
    EXPECT_EQ(log().errors().size(), 1u) << code;
  }
  EXPECT_TRUE(CloudServices::localDatabase()->calls().empty());

  Publish("SUMMER", {{"codesLeft", "Unlimited"}, {"rewards", "Gems:5"}});
  // Only the next database call fails, so the second request for the same code goes through.
  CloudServices::localDatabase()->FailNext(1, "unreachable");
  const Outcome failed = Redeem("SUMMER");
  EXPECT_TRUE(failed.failed);
  EXPECT_TRUE(log().ContainsError("Getting document for redeem code SUMMER  faulted unreachable"));
  EXPECT_EQ(Redeem("SUMMER").rewards, "Gems:5");  // a failure leaves the code free to ask again
  // Redeeming an unlimited code must leave the word in place; a countdown would have replaced it
  // with a number.
  auto stored = CloudServices::localDatabase()->ReadServerDocument("redeemCodes/SUMMER");
  EXPECT_EQ((*stored)["codesLeft"].AsText(), "Unlimited");
}

}  // namespace
