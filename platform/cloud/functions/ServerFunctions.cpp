/*
 * Puts the same gate in front of each registered piece of work: the caller's id, the argument and
 * the database are checked in that order, and the first failure replies with a fault. What passes
 * goes to RunOnServer together with the reply, so the work's result is answered from there.
 */
#include "platform/cloud/functions/ServerFunctions.h"

#include "platform/cloud/auth/LocalAuth.h"
#include "platform/cloud/documents/LocalDocumentDatabase.h"
#include "platform/cloud/functions/InviteCredits.h"
#include "platform/cloud/functions/RedeemCodes.h"

namespace engine::cloud {

void ServerFunctions::RegisterAll(Functions& functions, const DatabaseLookup& database) {
  InviteCredits::Register(functions, database);
  RedeemCodes::Register(functions, database);
}

void ServerFunctions::Register(Functions& functions, const std::string& name, const std::string& argumentField,
                               DatabaseLookup database, Work work) {
  functions.RegisterServer(name, [name, argumentField, database = std::move(database), work = std::move(work)](
                                     const nlohmann::json& data, const CallContext& caller, Functions::Callback reply) {
    if (!LocalAuth::IsValidUserId(caller.userId))
      return reply(Refused("UNAUTHENTICATED: sign in to call " + name));
    // A body that is no object, a missing field and a number all end as an empty argument, which
    // the id check below refuses.
    const auto field = data.is_object() ? data.find(argumentField) : data.end();
    const bool isText = data.is_object() && field != data.end() && field->is_string();
    const std::string argument = isText ? field->get<std::string>() : std::string();
    // The same characters as a user id: the argument names documents.
    if (!LocalAuth::IsValidUserId(argument))
      return reply(Refused("INVALID_ARGUMENT: " + argumentField + " must be 1 to 128 letters, digits, '-' or '_'"));
    // Looked up at each call, not at registration; an empty lookup counts as no database.
    LocalDocumentDatabase* server = database ? database() : nullptr;
    if (!server) return reply(Refused("UNAVAILABLE: the document server is not the local one"));
    // The work gets its own copies of the argument and user id, because data and caller are only
    // references.
    server->RunOnServer(
        [work, argument, userId = caller.userId](DocumentStore& store, Timestamp now) {
          return work(store, now, argument, userId);
        },
        std::move(reply));
  });
}

}  // namespace engine::cloud
