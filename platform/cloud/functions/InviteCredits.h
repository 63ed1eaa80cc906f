#pragma once
// The local cloud's server side of friend invitations: the callable function "inviteAccepted" credits the player
// who shared an invitation link, since a client may write only its own documents. Called by the invited player
// with {"inviterId": id}, it checks that the caller is signed in, that the inviter is another user who has
// documents in the cloud, and that the caller never accepted an invitation before; then, in one transaction, it
// raises "i#InvitesAccepted" of users/(inviter)/dataCollection/social by one (1 when absent), appends "#" and
// the caller's id to "s#InvitesAcceptedUserIDs", keeps the document's other fields, and records the acceptance in
// invitations/(caller) (inviterId, acceptedAt), which clients cannot write. It answers {"invitesAccepted": n}.
//
// Refusals (see ServerFunctions): UNAUTHENTICATED, INVALID_ARGUMENT (also for the caller's own id), NOT_FOUND,
// ALREADY_EXISTS.

#include <string>

#include "platform/cloud/functions/ServerFunctions.h"

namespace engine::cloud {

class InviteCredits {
 public:
  static constexpr const char* kFunctionName = "inviteAccepted";
  static constexpr const char* kInviterField = "inviterId";
  static constexpr const char* kAnswerField = "invitesAccepted";
  static constexpr const char* kAcceptancesCollection = "invitations";
  static constexpr const char* kCounterField = "i#InvitesAccepted";
  static constexpr const char* kAcceptedIdsField = "s#InvitesAcceptedUserIDs";

  static void Register(Functions& functions, const ServerFunctions::DatabaseLookup& database);

  static std::string SocialDocument(const std::string& userId) { return "users/" + userId + "/dataCollection/social"; }
};

}  // namespace engine::cloud
