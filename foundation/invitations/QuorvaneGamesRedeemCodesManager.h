#pragma once
// Redeem codes, checked against the cloud documents redeemCodes/(code): "validUntil" (a time), "codesLeft" (a
// count, or "Unlimited") and "rewards" (a text for the caller). Nothing in the game initialises or calls it yet.
//
// A code is 1 to 128 letters, digits, '-' or '_' (it names a document); anything else is not valid. A code that
// passes the checks here is redeemed through the cloud function "redeemCodeUsed", which counts its uses and
// lets each player redeem it once; only then is it added to the used list ("redeemCodesUsedList" in document
// "rewardsData", uploaded) and are the rewards handed over. A code asked for again while its first request is
// still out counts as already used, so one code never pays twice. Every request gets one answer.

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "foundation/invitations/CodeValidityStatus.h"
#include "platform/cloud/documents/Value.h"
#include "platform/cloud/Functions.h"

namespace QuorvaneGames::Packages {

class QuorvaneGamesRedeemCodesManager {
 public:
  using RewardsCallback = std::function<void(const std::string& rewards)>;
  using NotValidCallback = std::function<void(CodeValidityStatus)>;
  using FailureCallback = std::function<void()>;

  static constexpr const char* kUsedListKey = "redeemCodesUsedList";
  static constexpr const char* kDocument = "rewardsData";

  static bool IsInitialized;
  static std::vector<std::string> usedCodes;

  // Reads the used list from the local settings (empty parts and repeats skipped).
  static void Initialize();
  static void GetRedeemCodeRewards(const std::string& code, RewardsCallback onSuccess, NotValidCallback onNotValid,
                                   FailureCallback onFailure);
  // The checks of a fetched code document, in order: expired, no codes left, already used.
  static CodeValidityStatus IsRedeemCodeValid(const std::string& code, const engine::cloud::Fields& fields);
  static void RedeemCodeUsedCloudFunction(const std::string& code, engine::cloud::Functions::Callback done);

  static void Reset();  // process start state (registered with engine::ProcessState)

 private:
  static void Redeem(const std::string& code, const std::string& rewards, RewardsCallback onSuccess,
                     NotValidCallback onNotValid, FailureCallback onFailure);
  static void AddToUsedList(const std::string& code);
  static void NotValid(const std::string& code, CodeValidityStatus status, const NotValidCallback& onNotValid);

  static std::set<std::string> pending_;  // codes whose request is still out
};

}  // namespace QuorvaneGames::Packages
