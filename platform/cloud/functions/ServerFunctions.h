#pragma once
// The local cloud's own callable functions, as a server would run them. Each takes one id argument (a user id or a
// code: 1 to 128 letters, digits, '-' or '_', since it names documents), is answered only for a signed-in caller,
// and does its work on the database's worker in one transaction with the server's rights. Refusals fault with a
// code in front of the message: UNAUTHENTICATED, INVALID_ARGUMENT, NOT_FOUND, ALREADY_EXISTS, FAILED_PRECONDITION,
// RESOURCE_EXHAUSTED, UNAVAILABLE.

#include <functional>
#include <string>

#include "platform/cloud/Functions.h"
#include "platform/cloud/documents/Value.h"

namespace engine::cloud {

class DocumentStore;
class LocalDocumentDatabase;

class ServerFunctions {
 public:
  // Answers the local database at the time of a call (none: the call faults).
  using DatabaseLookup = std::function<LocalDocumentDatabase*()>;
  // The work, on the worker inside the transaction: the checked argument and the caller's user id.
  using Work = std::function<FunctionResult(DocumentStore& store, Timestamp serverTime, const std::string& argument,
                                            const std::string& caller)>;

  // Registers every function of the local cloud.
  static void RegisterAll(Functions& functions, const DatabaseLookup& database);
  static void Register(Functions& functions, const std::string& name, const std::string& argumentField,
                       DatabaseLookup database, Work work);

  static FunctionResult Refused(const std::string& message) { return {TaskStatus::Faulted, message, nullptr}; }
};

}  // namespace engine::cloud
