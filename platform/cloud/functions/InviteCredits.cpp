/*
 * Credits an inviter once for each player who accepts. Register puts the callable in place and
 * turns away a caller naming itself; Credit then makes its checks, works out the new fields in
 * memory and writes two documents. The acceptance document, keyed by the invited player, is both
 * the record and the guard against a second credit, so the two writes belong together.
 */
#include "platform/cloud/functions/InviteCredits.h"

#include "platform/cloud/documents/DocumentPath.h"
#include "platform/cloud/documents/DocumentStore.h"
#include "platform/cloud/documents/LocalDocumentDatabase.h"
#include "platform/cloud/Functions.h"

namespace engine::cloud {

namespace {

// Runs on the database's worker, inside the transaction.
FunctionResult Credit(DocumentStore& store, Timestamp now, const std::string& inviter, const std::string& invitee) {
  using Table = DocumentStore::Table;
  std::vector<DocumentStore::Entry> inviterDocuments;
  // The closing slash keeps the prefix from fitting longer ids: users/7/ does not match users/70/.
  if (auto error = store.ListUnder(Table::Server, "users/" + inviter + "/", inviterDocuments)) return ServerFunctions::Refused(*error);
  if (inviterDocuments.empty()) return ServerFunctions::Refused("NOT_FOUND: there is no user " + inviter);

  const std::string acceptance = std::string(InviteCredits::kAcceptancesCollection) + "/" + invitee;
  std::optional<Fields> accepted;
  if (auto error = store.Read(Table::Server, acceptance, accepted)) return ServerFunctions::Refused(*error);
  if (accepted) return ServerFunctions::Refused("ALREADY_EXISTS: this player has accepted an invitation already");

  const std::string social = InviteCredits::SocialDocument(inviter);
  std::optional<Fields> existing;
  if (auto error = store.Read(Table::Server, social, existing)) return ServerFunctions::Refused(*error);
  // Starts from the stored fields so that the write below carries the unrelated ones along.
  Fields fields = existing ? std::move(*existing) : Fields{};
  // A stored 4 becomes 5; a missing counter, or one that is not a whole number, gives 1.
  std::int64_t count = 1;
  if (auto found = fields.find(InviteCredits::kCounterField); found != fields.end())
    count = found->second.AsInteger().value_or(0) + 1;
  std::string ids;
  if (auto found = fields.find(InviteCredits::kAcceptedIdsField); found != fields.end())
    ids = found->second.AsText().value_or("");
  fields[InviteCredits::kCounterField] = Value(static_cast<long long>(count));
  // Each id gets a leading "#", so accepting a and then b yields "#a#b".
  fields[InviteCredits::kAcceptedIdsField] = Value(ids + "#" + invitee);

  const auto socialPath = DocumentPath::Document(social);
  const auto acceptancePath = DocumentPath::Document(acceptance);
  // Both paths are checked before the first write, so a malformed id changes nothing.
  if (!socialPath || !acceptancePath) return ServerFunctions::Refused("INVALID_ARGUMENT: bad user id");
  if (auto error = store.Write(Table::Server, social, socialPath->parent(), fields)) return ServerFunctions::Refused(*error);
  // Without this record the same player could be credited again on the next call.
  if (auto error = store.Write(Table::Server, acceptance, acceptancePath->parent(),
                               Fields{{InviteCredits::kInviterField, Value(inviter)}, {"acceptedAt", Value(now)}}))
    return ServerFunctions::Refused(*error);
  return {TaskStatus::Completed, "", nlohmann::json{{InviteCredits::kAnswerField, count}}};
}

}  // namespace

void InviteCredits::Register(Functions& functions, const ServerFunctions::DatabaseLookup& database) {
  ServerFunctions::Register(functions, kFunctionName, kInviterField, database,
                            [](DocumentStore& store, Timestamp now, const std::string& inviter, const std::string& caller) {
                              // Compared before Credit runs, so this refusal needs no read from
                              // the store.
                              if (inviter == caller)
                                return ServerFunctions::Refused("INVALID_ARGUMENT: a player cannot accept its own invitation");
                              return Credit(store, now, inviter, caller);
                            });
}

}  // namespace engine::cloud
