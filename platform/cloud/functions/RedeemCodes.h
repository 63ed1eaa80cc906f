#pragma once
// The local cloud's server side of redeem codes: the callable function "redeemCodeUsed" redeems a code for the
// signed-in caller, since only the server can count a code's uses. Called with {"redeemCode": code}, it reads
// redeemCodes/(code) and refuses a code that is missing (NOT_FOUND), past its "validUntil" (FAILED_PRECONDITION),
// already redeemed by this caller (ALREADY_EXISTS) or with no "codesLeft" (RESOURCE_EXHAUSTED: a number, or a
// text holding one, of 0 or less or unreadable; "Unlimited" never runs out). Otherwise, in one transaction, it
// takes one off "codesLeft" (keeping its kind), records the caller in redeemCodes/(code)/redeemedBy/(caller) and
// answers {"rewards": the code's "rewards" text}.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/cloud/functions/ServerFunctions.h"

namespace engine::cloud {

class RedeemCodes {
 public:
  static constexpr const char* kFunctionName = "redeemCodeUsed";
  static constexpr const char* kCodeField = "redeemCode";
  static constexpr const char* kCollection = "redeemCodes";
  static constexpr const char* kUnlimited = "Unlimited";

  static void Register(Functions& functions, const ServerFunctions::DatabaseLookup& database);

  // The uses left of a "codesLeft" value: nothing for "Unlimited", 0 for a value that is not a count.
  static std::optional<std::int64_t> CodesLeft(const Value& value);
};

}  // namespace engine::cloud
