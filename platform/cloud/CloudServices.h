#pragma once
// The running program's cloud services: the embedded defaults, started from the settings' "cloud" section.
// DocumentDatabase::DefaultInstance() and the other DefaultInstance calls answer these (started with the
// default settings on first use when the program has not started them). The database asks the sign-in
// service for the signed-in user on every call. Once stopped they stay stopped: every request then fails
// (kClientShutDown) until an explicit Start.

#include <memory>

#include <nlohmann/json.hpp>

#include "platform/cloud/config/CloudConfig.h"

namespace engine::cloud {

class Auth;
class DeepLinks;
class DocumentDatabase;
class FileStore;
class Functions;
class LocalAuth;
class LocalDocumentDatabase;
class LocalRemoteConfig;
class RemoteConfig;

class CloudServices {
 public:
  // Starts every service (stopping running ones first).
  static void Start(const CloudConfig& config);
  // Stops them: queued database writes are finished, pending answers are dropped, and from then on every
  // request fails at once with an error. The embedded defaults stay (closed) with what they hold: the signed-in
  // user, the configuration values. Stopping services that never started changes nothing.
  static void Stop();
  static bool started();
  // The game's shut-down of its cloud client (at quit and at exit). While the engine runs its quit, the stop
  // waits until every component has had its quit, disable and destroy calls (so their final saves are queued),
  // then finishes the queued writes; otherwise it stops at once. From then on every request fails at once with
  // an error and nothing starts the services again but an explicit Start.
  static void Shutdown();
  // Stopped (by Stop or a finished Shutdown) and not started again.
  static bool shutDown();

  static Auth& auth();
  static DocumentDatabase& database();
  static RemoteConfig& remoteConfig();
  static Functions& functions();
  static DeepLinks& deepLinks();
  static FileStore& fileStore();

  // The embedded defaults with their test controls (null when a test put its own fake in place).
  static LocalAuth* localAuth();
  static LocalDocumentDatabase* localDatabase();
  static LocalRemoteConfig* localRemoteConfig();

  // Puts a separate fake in place of an embedded default (tests).
  static void Replace(std::unique_ptr<Auth> auth);
  static void Replace(std::unique_ptr<DocumentDatabase> database);
  static void Replace(std::unique_ptr<RemoteConfig> remoteConfig);

  // For the program's report: the signed-in user's documents, {"users/<id>/dataCollection/global": {...}, ...};
  // an empty object when nobody is signed in or the database is not the embedded one. Blocks until the
  // database's queued work is done.
  static nlohmann::json UserDocumentsReport();
};

}  // namespace engine::cloud
