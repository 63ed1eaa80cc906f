/*
 * Owns one process-wide set of cloud services and hands out references to it, building the set
 * with default settings on first access. Start discards the old set and builds a new one in
 * dependency order. Stop closes the services but keeps the objects, so references handed out
 * earlier still point at something that can refuse a request. Shutdown is a Stop that waits while
 * the engine is quitting.
 */
#include "platform/cloud/CloudServices.h"

#include "platform/cloud/auth/Auth.h"
#include "platform/cloud/DeepLinks.h"
#include "platform/cloud/documents/DocumentDatabase.h"
#include "platform/cloud/documents/FileStore.h"
#include "platform/cloud/Functions.h"
#include "platform/cloud/functions/ServerFunctions.h"
#include "platform/cloud/auth/LocalAuth.h"
#include "platform/cloud/documents/LocalDocumentDatabase.h"
#include "platform/cloud/config/LocalRemoteConfig.h"
#include "platform/engine/Engine.h"
#include "platform/engine/runtime/ProcessState.h"
#include "platform/engine/runtime/ReportSections.h"

namespace engine::cloud {

namespace {

// The two flags are never both true. Both false means the next access starts the set; closed alone
// means the objects exist but refuse work.
struct Services {
  bool started = false;
  bool closed = false;         // stopped: every request fails until an explicit Start
  bool stopAfterQuit = false;  // a shut-down waits for the engine's quit to be over
  // Declared in start order; stopped in reverse (the database asks the sign-in service for the user).
  std::unique_ptr<Auth> auth;
  std::unique_ptr<DocumentDatabase> database;
  std::unique_ptr<RemoteConfig> remoteConfig;
  std::unique_ptr<Functions> functions;
  std::unique_ptr<DeepLinks> deepLinks;
  std::unique_ptr<FileStore> fileStore;
};

Services& TheServices() {
  static Services services;
  return services;
}

// Destroys the services (their destructors finish queued writes) and forgets any stop: the next use starts them.
void Discard() {
  auto& services = TheServices();
  services.started = false;
  services.closed = false;
  services.stopAfterQuit = false;
  // Reverse of the order in Start: the database goes while the sign-in service still exists, since
  // its user lookup reads auth.
  services.fileStore.reset();
  services.deepLinks.reset();
  services.functions.reset();
  services.remoteConfig.reset();
  services.database.reset();
  services.auth.reset();
}

const bool registered = ProcessState::RegisterReset("engine::cloud::CloudServices", [] { Discard(); });

// Reads auth directly instead of through Running, so asking for the user never starts the
// services. Nobody signed in and no service both give an empty string.
std::string SignedInUserId() {
  auto& services = TheServices();
  if (!services.auth) return {};
  auto user = services.auth->currentUser();
  return user ? user->userId : std::string();
}

Services& Running() {
  auto& services = TheServices();
  // A closed set is returned as it is. Stop closes only a started set, so the pointers the
  // accessors dereference are filled in that case too.
  if (!services.started && !services.closed) CloudServices::Start(CloudConfig{});
  return services;
}

}  // namespace

void CloudServices::Start(const CloudConfig& config) {
  (void)registered;
  // The old set must finish its queued writes before a new database is built. This also cancels a
  // stop still waiting for the quit.
  Discard();
  auto& services = TheServices();
  // Until started is set below, a service constructor must not use a DefaultInstance call: Running
  // would enter Start again.
  services.auth = std::make_unique<LocalAuth>(config);
  services.database = std::make_unique<LocalDocumentDatabase>(config, SignedInUserId);
  services.remoteConfig = std::make_unique<LocalRemoteConfig>(config);
  services.functions = std::make_unique<Functions>(SignedInUserId);
  // The functions get a lookup rather than a pointer, so they follow a later Replace; with a fake
  // in place the lookup gives null.
  ServerFunctions::RegisterAll(*services.functions,
                               [] { return dynamic_cast<LocalDocumentDatabase*>(TheServices().database.get()); });
  services.deepLinks = std::make_unique<DeepLinks>(config);
  services.fileStore = std::make_unique<FileStore>(config);
  services.started = true;
  ReportSections::Add("cloud", [] { return UserDocumentsReport(); });
}

void CloudServices::Stop() {
  auto& services = TheServices();
  // Cleared even when nothing runs, so a postponed stop does not fire after a direct one.
  services.stopAfterQuit = false;
  if (!services.started) return;
  // The services stay, closed, so that late calls fail instead of starting them again; in reverse start order.
  services.started = false;
  services.closed = true;
  services.fileStore->Close();
  services.deepLinks->Close();
  services.functions->Close();
  // Close is reached through the embedded types, so a fake put in by Replace is not closed here.
  // The database closes before auth, which it asks for the user.
  if (auto* remoteConfig = dynamic_cast<LocalRemoteConfig*>(services.remoteConfig.get())) remoteConfig->Close();
  if (auto* database = dynamic_cast<LocalDocumentDatabase*>(services.database.get())) database->Close();
  if (auto* auth = dynamic_cast<LocalAuth*>(services.auth.get())) auth->Close();
}

bool CloudServices::started() { return TheServices().started; }

void CloudServices::Shutdown() {
  auto& services = TheServices();
  Engine* engine = Engine::TryCurrent();
  if (!engine || !engine->quitting()) {
    Stop();
    return;
  }
  // Repeated calls during one quit queue a single callback.
  if (services.stopAfterQuit) return;
  services.stopAfterQuit = true;
  engine->AfterQuit([] {
    // Checked again because a Stop, a Start or a process reset since then withdraws the request.
    if (TheServices().stopAfterQuit) Stop();
  });
}

bool CloudServices::shutDown() { return TheServices().closed; }

Auth& CloudServices::auth() { return *Running().auth; }
DocumentDatabase& CloudServices::database() { return *Running().database; }
RemoteConfig& CloudServices::remoteConfig() { return *Running().remoteConfig; }
Functions& CloudServices::functions() { return *Running().functions; }
DeepLinks& CloudServices::deepLinks() { return *Running().deepLinks; }
FileStore& CloudServices::fileStore() { return *Running().fileStore; }

// Like the other accessors, this starts the services when they have neither been started nor
// stopped.
LocalAuth* CloudServices::localAuth() { return dynamic_cast<LocalAuth*>(Running().auth.get()); }
LocalDocumentDatabase* CloudServices::localDatabase() {
  return dynamic_cast<LocalDocumentDatabase*>(Running().database.get());
}
LocalRemoteConfig* CloudServices::localRemoteConfig() {
  return dynamic_cast<LocalRemoteConfig*>(Running().remoteConfig.get());
}

// Null keeps the current service. Going through Running first builds the embedded set, so the fake
// is not discarded by a later first access; an explicit Start does discard it. References to the
// replaced service become invalid.
void CloudServices::Replace(std::unique_ptr<Auth> auth) {
  if (auth) Running().auth = std::move(auth);
}
void CloudServices::Replace(std::unique_ptr<DocumentDatabase> database) {
  if (database) Running().database = std::move(database);
}
void CloudServices::Replace(std::unique_ptr<RemoteConfig> remoteConfig) {
  if (remoteConfig) Running().remoteConfig = std::move(remoteConfig);
}

// Avoids Running so that making a report does not start anything. After a Stop the result is
// empty, although the closed database still exists.
nlohmann::json CloudServices::UserDocumentsReport() {
  auto& services = TheServices();
  const std::string userId = SignedInUserId();
  auto* database = dynamic_cast<LocalDocumentDatabase*>(services.database.get());
  if (!services.started || userId.empty() || !database) return nlohmann::json::object();
  return database->ExportUserDocuments(userId);
}

Auth& Auth::DefaultInstance() { return CloudServices::auth(); }
DocumentDatabase& DocumentDatabase::DefaultInstance() { return CloudServices::database(); }
RemoteConfig& RemoteConfig::DefaultInstance() { return CloudServices::remoteConfig(); }
Functions& Functions::DefaultInstance() { return CloudServices::functions(); }
DeepLinks& DeepLinks::DefaultInstance() { return CloudServices::deepLinks(); }
FileStore& FileStore::DefaultInstance() { return CloudServices::fileStore(); }

const char* SourceName(Source source) {
  switch (source) {
    case Source::Default: return "default";
    case Source::Server: return "server";
    case Source::Cache: return "cache";
  }
  return "?";
}

}  // namespace engine::cloud
