/*
 * A code is redeemed in two steps: its document is fetched and checked locally, then a cloud
 * function is asked to use it up, and only that function's success hands the rewards to the
 * caller. Initialize must run first, since it loads usedCodes, the list of codes this player has
 * spent. pending_ holds the codes with a request under way, and each path that ends a request
 * takes its code out again. Both collections are static and shared by all calls.
 */
#include "foundation/invitations/QuorvaneGamesRedeemCodesManager.h"

#include <algorithm>

#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "foundation/time/QuorvaneGamesTimeManager.h"
#include "platform/cloud/auth/LocalAuth.h"
#include "platform/cloud/documents/DocumentDatabase.h"
#include "platform/cloud/functions/RedeemCodes.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/runtime/ProcessState.h"
#include "platform/settings/LocalSettings.h"

namespace QuorvaneGames::Packages {

bool QuorvaneGamesRedeemCodesManager::IsInitialized = false;
std::vector<std::string> QuorvaneGamesRedeemCodesManager::usedCodes;
std::set<std::string> QuorvaneGamesRedeemCodesManager::pending_;

namespace {
const bool registered = engine::ProcessState::RegisterReset("QuorvaneGamesRedeemCodesManager",
                                                            [] { QuorvaneGamesRedeemCodesManager::Reset(); });

using engine::cloud::RedeemCodes;
using engine::cloud::TaskStatus;

// Searching backwards from position 0 can match only at the very start, so a prefix found later in
// the text does not count.
bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }
}  // namespace

void QuorvaneGamesRedeemCodesManager::Reset() {
  (void)registered;
  IsInitialized = false;
  usedCodes.clear();
  pending_.clear();
}

// May be called again: the list is rebuilt from the stored text, not added to.
void QuorvaneGamesRedeemCodesManager::Initialize() {
  usedCodes.clear();
  const std::string stored = engine::LocalSettings::GetString(kUsedListKey, "");
  std::size_t start = 0;
  // "AB#CD#" gives "AB" from 0 and "CD" from 3; the last round starts at 6, the end of the text,
  // finds an empty piece and stops. Empty and repeated pieces are dropped.
  while (start <= stored.size()) {
    const auto hash = stored.find('#', start);
    const std::string code = stored.substr(start, hash == std::string::npos ? std::string::npos : hash - start);
    if (!code.empty() && std::find(usedCodes.begin(), usedCodes.end(), code) == usedCodes.end()) usedCodes.push_back(code);
    if (hash == std::string::npos) break;
    start = hash + 1;
  }
  IsInitialized = true;
}

// The order of the tests decides the answer when several apply: a code that is both expired and
// already used is reported as Expired. A missing field sets no limit.
CodeValidityStatus QuorvaneGamesRedeemCodesManager::IsRedeemCodeValid(const std::string& code,
                                                                       const engine::cloud::Fields& fields) {
  if (auto validUntil = fields.find("validUntil"); validUntil != fields.end()) {
    const auto until = validUntil->second.AsTimestamp();
    // A value that is not a timestamp is ignored, and a code is still valid at the exact moment of
    // validUntil.
    if (until && *until < QuorvaneGamesTimeManager::CurrentTime()) return CodeValidityStatus::Expired;
  }
  if (auto left = fields.find("codesLeft"); left != fields.end()) {
    // Only a readable count of 0 or less refuses the code; otherwise the decision is left to the
    // cloud function.
    const auto count = RedeemCodes::CodesLeft(left->second);
    if (count && *count <= 0) return CodeValidityStatus::NoCodesLeft;
  }
  if (std::find(usedCodes.begin(), usedCodes.end(), code) != usedCodes.end()) return CodeValidityStatus::AlreadyUsed;
  return CodeValidityStatus::Valid;
}

void QuorvaneGamesRedeemCodesManager::NotValid(const std::string& code, CodeValidityStatus status,
                                               const NotValidCallback& onNotValid) {
  engine::Debug::Log("Redeem code is not valid " + code);
  if (onNotValid) onNotValid(status);
}

void QuorvaneGamesRedeemCodesManager::GetRedeemCodeRewards(const std::string& code, RewardsCallback onSuccess,
                                                           NotValidCallback onNotValid, FailureCallback onFailure) {
  // Without Initialize none of the three callbacks runs; the log line is the only answer.
  if (!IsInitialized) {
    engine::Debug::LogError("QuorvaneGamesRedeemCodes NOT INITIALIZED. Call Initialization()");
    return;
  }
  // The code names a document: only a code's characters get that far, and it is not echoed.
  if (!engine::cloud::LocalAuth::IsValidUserId(code)) {
    engine::Debug::LogError("QuorvaneGamesRedeemCodes: refused a redeem code that is not 1 to 128 letters, digits, "
                            "'-' or '_'");
    if (onNotValid) onNotValid(CodeValidityStatus::NotValid);
    return;
  }
  // A second request for the same code during the first is answered as AlreadyUsed without a
  // fetch, though the first may still fail and free the code for another try.
  if (pending_.count(code)) return NotValid(code, CodeValidityStatus::AlreadyUsed, onNotValid);
  // Entered before the request goes out, so the answer finds the entry to remove. From here on,
  // every way out has to erase the code, or it would be refused as AlreadyUsed until Reset.
  pending_.insert(code);
  engine::cloud::DocumentDatabase::DefaultInstance().Get(
      std::string(RedeemCodes::kCollection) + "/" + code,
      [code, onSuccess = std::move(onSuccess), onNotValid = std::move(onNotValid),
       onFailure = std::move(onFailure)](const engine::cloud::DocumentResult& result) {
        if (result.status != TaskStatus::Completed) {
          // Erased before the callback runs, so onFailure can ask for the same code again at once.
          pending_.erase(code);
          const char* how = result.status == TaskStatus::Cancelled ? "  canceled " : "  faulted ";
          engine::Debug::LogError("Getting document for redeem code " + code + how + result.error);
          if (onFailure) onFailure();
          return;
        }
        if (!result.document.exists) {
          pending_.erase(code);
          engine::Debug::LogError("Document for redeem code " + code + " doesnt exits or cannot be found.");
          if (onNotValid) onNotValid(CodeValidityStatus::NotValid);
          return;
        }
        engine::Debug::Log("Document for redeem code " + code + " succesfully fethed");
        // usedCodes is consulted only here, so even a code known to be spent costs one document
        // read.
        const CodeValidityStatus status = IsRedeemCodeValid(code, result.document.fields);
        if (status != CodeValidityStatus::Valid) {
          pending_.erase(code);
          return NotValid(code, status, onNotValid);
        }
        // A document without rewards is still redeemed, and onSuccess then receives an empty text.
        const engine::cloud::Value* rewards = result.document.Get("rewards");
        // The code stays in pending_ across this call; the answer handler in Redeem removes it.
        Redeem(code, rewards ? rewards->ToText() : std::string(), onSuccess, onNotValid, onFailure);
      });
}

// The rewards were read before the code was used up, so they are carried along and handed over
// only once the function has completed. The local check may be out of date by then, which is why
// the refusals are mapped to a status again here.
void QuorvaneGamesRedeemCodesManager::Redeem(const std::string& code, const std::string& rewards,
                                             RewardsCallback onSuccess, NotValidCallback onNotValid,
                                             FailureCallback onFailure) {
  RedeemCodeUsedCloudFunction(code, [code, rewards, onSuccess = std::move(onSuccess), onNotValid = std::move(onNotValid),
                                     onFailure = std::move(onFailure)](const engine::cloud::FunctionResult& result) {
    pending_.erase(code);
    if (result.status == TaskStatus::Completed) {
      // Recorded before onSuccess runs, so a new request made from that callback already finds the
      // code in usedCodes.
      AddToUsedList(code);
      if (onSuccess) onSuccess(rewards);
      return;
    }
    // The server's count decides; a code this player redeemed before is remembered as used.
    const std::string& error = result.error;
    // The start of the error text tells a refusal, which goes to onNotValid, from a failure.
    // Anything not matched below, a cancelled call for example, goes to onFailure and leaves the
    // code out of the used list, so it can be tried again.
    if (StartsWith(error, "ALREADY_EXISTS")) {
      AddToUsedList(code);
      return NotValid(code, CodeValidityStatus::AlreadyUsed, onNotValid);
    }
    if (StartsWith(error, "RESOURCE_EXHAUSTED")) return NotValid(code, CodeValidityStatus::NoCodesLeft, onNotValid);
    if (StartsWith(error, "FAILED_PRECONDITION")) return NotValid(code, CodeValidityStatus::Expired, onNotValid);
    if (StartsWith(error, "NOT_FOUND")) return NotValid(code, CodeValidityStatus::NotValid, onNotValid);
    engine::Debug::LogError("Redeeming redeem code " + code + " failed: " +
                            (result.status == TaskStatus::Cancelled ? std::string("canceled") : error));
    if (onFailure) onFailure();
  });
}

// Adding a code twice does not lengthen the list, but the text is still written and uploaded
// again.
void QuorvaneGamesRedeemCodesManager::AddToUsedList(const std::string& code) {
  if (std::find(usedCodes.begin(), usedCodes.end(), code) == usedCodes.end()) usedCodes.push_back(code);
  std::string stored;
  // Writes the form Initialize reads: "AB" and "CD" become "AB#CD#". The '#' can separate codes
  // because GetRedeemCodeRewards admits only letters, digits, '-' and '_'.
  for (const auto& used : usedCodes) stored += used + "#";
  QuorvaneGamesCloudPrefs::SetString(kDocument, kUsedListKey, stored);
  QuorvaneGamesCloudPrefs::UpdateDataToCloudDocument(kDocument);
}

// Sends the code alone; the callback receives refusals and failures as well as success and has to
// tell them apart.
void QuorvaneGamesRedeemCodesManager::RedeemCodeUsedCloudFunction(const std::string& code,
                                                                  engine::cloud::Functions::Callback done) {
  engine::cloud::Functions::DefaultInstance().Call(RedeemCodes::kFunctionName, {{RedeemCodes::kCodeField, code}},
                                                   std::move(done));
}

}  // namespace QuorvaneGames::Packages
