#pragma once
// The embedded document database: a SQLite file in the data folder, served by a worker thread, seeded from the
// content folder, with the server's rules enforced. Results are posted to the main thread.
//
// Test controls (main thread): offline (reads fall back to the device cache, writes fail), fail or cancel the
// next N operations, latency in frames, a server-clock offset, and the list of calls made.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/cloud/config/CloudConfig.h"
#include "platform/cloud/Delivery.h"
#include "platform/cloud/documents/DocumentDatabase.h"
#include "platform/cloud/Functions.h"

namespace engine::cloud {

class DocumentPath;
class DocumentStore;
class WorkerThread;

class LocalDocumentDatabase : public DocumentDatabase {
 public:
  static constexpr const char* kOffline = "Failed to reach the document server because the client is offline.";

  struct Call {
    std::string operation;  // "get", "set", "merge", "update", "delete", "list"
    std::string path;
    Source source = Source::Default;
  };

  // userId answers the signed-in user's id ("" when nobody is signed in); asked on the main thread per call.
  LocalDocumentDatabase(CloudConfig config, std::function<std::string()> userId);
  ~LocalDocumentDatabase() override;

  void Get(const std::string& documentPath, Source source, DocumentCallback done) override;
  void Set(const std::string& documentPath, Fields fields, SetOptions options, WriteCallback done) override;
  void Update(const std::string& documentPath, Fields fields, WriteCallback done) override;
  void Delete(const std::string& documentPath, WriteCallback done) override;
  void List(const std::string& collectionPath, Source source, QueryCallback done) override;
  using DocumentDatabase::Get;
  using DocumentDatabase::List;
  using DocumentDatabase::Set;

  // The local cloud's own server code (its callable functions): runs on the worker with the server's rights, in
  // one transaction over the server's documents (rolled back when the work answers anything but Completed), and
  // answers on the main thread in a later frame. Offline or shut down it faults without running.
  using ServerWork = std::function<FunctionResult(DocumentStore& store, Timestamp serverTime)>;
  void RunOnServer(ServerWork work, Functions::Callback done);

  // Shut down: queued writes still reach the file, answers not delivered yet are dropped, and every later
  // call is answered with a fault.
  void Close();

  // Test controls.
  void SetOffline(bool offline) { offline_ = offline; }
  bool offline() const { return offline_; }
  void FailNext(int count, std::string message = "Scripted failure");
  void CancelNext(int count);
  void SetLatencyFrames(int frames) { latencyFrames_ = frames < 0 ? 0 : frames; }
  void SetServerTimeOffset(double seconds) { serverTimeOffset_ = seconds; }
  const std::vector<Call>& calls() const { return calls_; }
  std::size_t CountCalls(const std::string& operation) const;
  void ClearCalls() { calls_.clear(); }

  // Blocking reads of the server's copy, for reports and tests (not for game code).
  // Every document under users/(userId)/ as {"users/<id>/...": {fields in plain JSON}}.
  nlohmann::json ExportUserDocuments(const std::string& userId);
  std::optional<Fields> ReadServerDocument(const std::string& documentPath);
  // Waits until the worker has finished everything queued so far.
  void WaitForWorker();

 private:
  enum class Scripted { None, Fail, Cancel };
  struct Request;
  struct Outcome;

  void Submit(Request request);
  static void Answer(const Request& request, const Outcome& outcome);
  Outcome Execute(const Request& request);
  Outcome ExecuteGet(const Request& request, const DocumentPath& path);
  Outcome ExecuteList(const Request& request, const DocumentPath& path);
  Outcome ExecuteWrite(const Request& request, const DocumentPath& path);
  Outcome ExecuteDelete(const Request& request, const DocumentPath& path);

  CloudConfig config_;
  std::function<std::string()> userId_;
  bool offline_ = false;
  bool closed_ = false;
  int latencyFrames_ = 0;
  double serverTimeOffset_ = 0;
  std::deque<std::pair<Scripted, std::string>> scripted_;
  std::vector<Call> calls_;
  Delivery::Token token_ = Delivery::MakeToken();
  std::unique_ptr<DocumentStore> store_;
  std::unique_ptr<WorkerThread> worker_;  // last: stopped first
};

}  // namespace engine::cloud
