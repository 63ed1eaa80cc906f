/*
 * Answers document reads, writes and listings from a local store with a server table and a device
 * cache table. The public operations pack a Request for Submit, which logs the call, attaches the
 * state of the moment and queues a job; Execute does the work on the worker, and Answer hands the
 * Outcome to the request's callback through Delivery. RunOnServer is a second route for server
 * code, without rules checks or scripted results. The store is used from worker jobs, while flags,
 * script and call log belong to the calling side, so jobs work from copies. Jobs hold the token
 * weakly; once it is replaced or reset, their answers are dropped.
 */
#include "platform/cloud/documents/LocalDocumentDatabase.h"

#include <algorithm>
#include <cmath>

#include "platform/cloud/documents/DocumentPath.h"
#include "platform/cloud/documents/DocumentStore.h"
#include "platform/cloud/auth/SecurityRules.h"
#include "platform/cloud/WorkerThread.h"
#include "platform/engine/time/Clock.h"
#include "platform/engine/runtime/Debug.h"

namespace engine::cloud {

namespace {

enum class Operation { Get, Set, Update, Delete, List };

// The merge flag matters for Set alone. CountCalls compares against these exact strings, so a
// merging Set counts as "merge" and not as "set".
const char* OperationName(Operation operation, bool merge) {
  switch (operation) {
    case Operation::Get: return "get";
    case Operation::Set: return merge ? "merge" : "set";
    case Operation::Update: return "update";
    case Operation::Delete: return "delete";
    case Operation::List: return "list";
  }
  return "?";
}

// The length limit counts bytes, not characters: 1 to 1500 are accepted.
bool IsValidFieldName(const std::string& name) {
  if (name.empty() || name.size() > 1500) return false;
  // The cast matters where char is signed: the first UTF-8 byte of "é", 0xC3, would otherwise
  // compare as -61 and be refused as a control character.
  for (char c : name)
    if (static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}

// Field names of a write, nested maps included; update names may be dotted paths.
bool CheckFieldNames(const Fields& fields, bool dotted, std::string& error) {
  for (const auto& [name, value] : fields) {
    bool valid = IsValidFieldName(name);
    if (valid && dotted) {
      std::size_t start = 0;
      for (;;) {
        const auto dot = name.find('.', start);
        // An empty part between dots makes the name invalid. In "a..b" the second search starts at
        // 2 and finds a dot at 2; in "a." the last part starts at 2, which is also the size.
        if ((dot == std::string::npos ? name.size() : dot) == start) valid = false;
        if (dot == std::string::npos) break;
        start = dot + 1;
      }
    }
    if (!valid) {
      error = "Invalid field name \"" + name + "\"";
      return false;
    }
    // Dots split names at the top level of an update only. Inside a nested map a dot is an
    // ordinary character, hence the false.
    if (const auto* map = value.AsMap())
      if (!CheckFieldNames(*map, false, error)) return false;
  }
  return true;
}

// Builds a copy in which server-time markers, at any depth of maps and arrays, are replaced by
// now. The same instant is passed down throughout, so all markers of one write get equal times.
Value ResolveServerTime(const Value& value, Timestamp now) {
  if (value.isServerTimestamp()) return Value(now);
  if (const auto* map = value.AsMap()) {
    Fields resolved;
    for (const auto& [name, item] : *map) resolved[name] = ResolveServerTime(item, now);
    return Value(std::move(resolved));
  }
  if (const auto* array = value.AsArray()) {
    std::vector<Value> resolved;
    for (const auto& item : *array) resolved.push_back(ResolveServerTime(item, now));
    return Value(std::move(resolved));
  }
  return value;
}

// Merges maps key by key and lets any other value replace the old one, arrays included. Merging
// {a: {y: 3}} into {a: {x: 1, y: 2}} gives {a: {x: 1, y: 3}}; an empty map in the changes leaves
// an existing map as it was.
void MergeInto(Fields& target, const Fields& changes) {
  for (const auto& [name, value] : changes) {
    auto existing = target.find(name);
    if (existing != target.end() && existing->second.AsMap() && value.AsMap()) {
      Fields merged = *existing->second.AsMap();
      MergeInto(merged, *value.AsMap());
      existing->second = Value(std::move(merged));
    } else {
      target[name] = value;
    }
  }
}

// Sets one value deep inside nested maps and keeps the siblings along the way. Setting "a.b.c" to
// 5 in {a: {b: 1, d: 2}} copies the map under a, finds that b is not a map, starts an empty one
// for it, and ends with {a: {b: {c: 5}, d: 2}}.
void SetDotted(Fields& target, const std::string& dottedName, const Value& value) {
  const auto dot = dottedName.find('.');
  if (dot == std::string::npos) {
    target[dottedName] = value;
    return;
  }
  const std::string head = dottedName.substr(0, dot);
  Fields inner;
  if (auto existing = target.find(head); existing != target.end() && existing->second.AsMap())
    inner = *existing->second.AsMap();
  SetDotted(inner, dottedName.substr(dot + 1), value);
  target[head] = Value(std::move(inner));
}

std::string IdOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// Every member has its default here, so that a call names only what it sets.
struct LocalDocumentDatabase::Request {
  Operation operation = Operation::Get;
  std::string path{};
  Source source = Source::Default;
  Fields fields{};
  bool merge = false;
  std::string userId{};
  Timestamp serverTime{};
  Scripted scripted = Scripted::None;
  std::string scriptedMessage{};
  // Copied from offline_ when the call is made, so switching the flag later does not change
  // requests already queued.
  bool offline = false;
  DocumentCallback onDocument{};
  WriteCallback onWrite{};
  QueryCallback onQuery{};

  // Reads answer from the device cache when asked to, or by default while offline.
  bool readsCache() const { return source == Source::Cache || (source == Source::Default && offline); }
};

// Carries all three result shapes so that Execute has a single return type; Answer passes on the
// one that fits the callback. A default-constructed Outcome is what a successful write or delete
// returns.
struct LocalDocumentDatabase::Outcome {
  DocumentResult document;
  WriteResult write;
  QueryResult query;

  // One answer for whichever callback the request has.
  static Outcome Faulted(std::string message) {
    Outcome outcome;
    outcome.document.status = outcome.write.status = outcome.query.status = TaskStatus::Faulted;
    // The chain assigns from right to left: query takes the moved string and the other two copy it
    // from there.
    outcome.document.error = outcome.write.error = outcome.query.error = std::move(message);
    return outcome;
  }
  static Outcome Cancelled() {
    Outcome outcome;
    outcome.document.status = outcome.write.status = outcome.query.status = TaskStatus::Cancelled;
    return outcome;
  }
};

// The members after config_ read from config_, not from the parameter, which has been moved from
// by then. This relies on config_ being declared before them.
LocalDocumentDatabase::LocalDocumentDatabase(CloudConfig config, std::function<std::string()> userId)
    : config_(std::move(config)),
      userId_(std::move(userId)),
      offline_(config_.offline),
      latencyFrames_(config_.databaseLatencyFrames),
      store_(std::make_unique<DocumentStore>()),
      worker_(std::make_unique<WorkerThread>("cloud database", config_.waitForWorkers)) {
  const auto file = config_.DataFile(config_.databaseFile, "cloud-documents.sqlite");
  const auto seeds = config_.ContentFile(config_.seedFolder);
  // Queued before any operation can be, so later jobs find the store opened and seeded. If opening
  // fails, the store stays closed and each operation reports openError instead. The raw store
  // pointer stays valid because the destructor stops the worker before store_ is destroyed.
  worker_->Run([store = store_.get(), file, seeds] {
    if (auto error = store->Open(file)) {
      Debug::LogError("cloud database: " + *error);
      return;
    }
    store->Seed(seeds);
  });
}

LocalDocumentDatabase::~LocalDocumentDatabase() {
  token_.reset();   // nothing more reaches callers
  worker_->Stop();  // queued writes still reach the file
}

void LocalDocumentDatabase::Close() {
  // Replacing the token expires the weak references held by queued jobs, so they still run but
  // post nothing. A fresh token, not an empty one, is needed because Submit and RunOnServer go on
  // posting shutdown faults with it.
  token_ = Delivery::MakeToken();
  worker_->Stop();
  closed_ = true;
}

// Scripted results queue up behind earlier ones and are used in order: FailNext(2) followed by
// CancelNext(1) faults two operations and cancels the third. A count of zero or less adds nothing.
void LocalDocumentDatabase::FailNext(int count, std::string message) {
  for (int i = 0; i < count; ++i) scripted_.emplace_back(Scripted::Fail, message);
}

void LocalDocumentDatabase::CancelNext(int count) {
  for (int i = 0; i < count; ++i) scripted_.emplace_back(Scripted::Cancel, std::string());
}

std::size_t LocalDocumentDatabase::CountCalls(const std::string& operation) const {
  std::size_t count = 0;
  for (const auto& call : calls_)
    if (call.operation == operation) ++count;
  return count;
}

void LocalDocumentDatabase::Get(const std::string& documentPath, Source source, DocumentCallback done) {
  Submit({.operation = Operation::Get, .path = documentPath, .source = source, .onDocument = std::move(done)});
}

void LocalDocumentDatabase::Set(const std::string& documentPath, Fields fields, SetOptions options, WriteCallback done) {
  Submit({.operation = Operation::Set,
          .path = documentPath,
          .fields = std::move(fields),
          .merge = options.merge,
          .onWrite = std::move(done)});
}

void LocalDocumentDatabase::Update(const std::string& documentPath, Fields fields, WriteCallback done) {
  Submit({.operation = Operation::Update, .path = documentPath, .fields = std::move(fields), .onWrite = std::move(done)});
}

void LocalDocumentDatabase::Delete(const std::string& documentPath, WriteCallback done) {
  Submit({.operation = Operation::Delete, .path = documentPath, .onWrite = std::move(done)});
}

void LocalDocumentDatabase::List(const std::string& collectionPath, Source source, QueryCallback done) {
  Submit({.operation = Operation::List, .path = collectionPath, .source = source, .onQuery = std::move(done)});
}

void LocalDocumentDatabase::Submit(Request request) {
  calls_.push_back({OperationName(request.operation, request.merge), request.path, request.source});
  // After shutdown the worker takes no part: the fault is posted directly, without the latency
  // setting and without using up a scripted result. The call has already been logged.
  if (closed_) {
    Delivery::Post(token_, 0, [request = std::move(request)] { Answer(request, Outcome::Faulted(kClientShutDown)); });
    return;
  }
  if (!scripted_.empty()) {
    request.scripted = scripted_.front().first;
    request.scriptedMessage = scripted_.front().second;
    scripted_.pop_front();
  }
  // From here the state that may change on the calling side is fixed into the request. The worker
  // then acts for the user who was signed in, and at the time that applied, when the call was
  // made.
  request.offline = offline_;
  request.userId = userId_ ? userId_() : std::string();
  const auto offset = std::chrono::duration_cast<Timestamp::duration>(std::chrono::duration<double>(serverTimeOffset_));
  request.serverTime = Clock::UtcNow() + offset;
  const int frames = latencyFrames_;
  // Everything goes through the worker, so answers keep the order of the calls.
  worker_->Run([this, request = std::move(request), frames, owner = std::weak_ptr<int>(token_)]() mutable {
    Outcome outcome;
    try {
      outcome = Execute(request);
    } catch (const std::exception& error) {  // text that is not valid UTF-8, say: still one answer
      outcome = Outcome::Faulted(std::string("Invalid data: ") + error.what());
    }
    // The weak reference is checked after the work is done, so a write reaches the file even when
    // nobody is left to be told.
    auto token = owner.lock();
    if (!token) return;
    Delivery::Post(token, frames, [request = std::move(request), outcome = std::move(outcome)] { Answer(request, outcome); });
  });
}

void LocalDocumentDatabase::Answer(const Request& request, const Outcome& outcome) {
  if (request.onDocument) request.onDocument(outcome.document);
  if (request.onWrite) request.onWrite(outcome.write);
  if (request.onQuery) request.onQuery(outcome.query);
}

// Runs on the worker thread: the server side of every operation.
LocalDocumentDatabase::Outcome LocalDocumentDatabase::Execute(const Request& request) {
  // Scripted results come before the path check, the rules and the store, so they leave both
  // tables untouched and hide whatever error the request would have met.
  if (request.scripted == Scripted::Fail) return Outcome::Faulted(request.scriptedMessage);
  if (request.scripted == Scripted::Cancel) return Outcome::Cancelled();
  if (!store_->isOpen()) return Outcome::Faulted("Document database unavailable: " + store_->openError());

  std::string error;
  const bool isCollection = request.operation == Operation::List;
  // A listing needs a collection path and every other operation a document path; a path of the
  // wrong form ends here with the reason in error.
  auto path = isCollection ? DocumentPath::Collection(request.path, &error) : DocumentPath::Document(request.path, &error);
  if (!path) return Outcome::Faulted(error);

  switch (request.operation) {
    case Operation::Get: {
      // A read answers with the document's path and id, failed or not.
      Outcome outcome = ExecuteGet(request, *path);
      // Filled in here because the fault returns inside ExecuteGet build a fresh Outcome without
      // them.
      outcome.document.document.path = path->text();
      outcome.document.document.id = path->id();
      return outcome;
    }
    case Operation::List: return ExecuteList(request, *path);
    case Operation::Set:
    case Operation::Update: return ExecuteWrite(request, *path);
    case Operation::Delete: return ExecuteDelete(request, *path);
  }
  return Outcome{};
}

LocalDocumentDatabase::Outcome LocalDocumentDatabase::ExecuteGet(const Request& request, const DocumentPath& path) {
  using Table = DocumentStore::Table;
  Outcome outcome;
  const bool useCache = request.readsCache();
  // Offline, this is reached when the caller asked for the server explicitly; a default read has
  // already been turned to the cache by readsCache.
  if (!useCache && request.offline) return Outcome::Faulted(kOffline);
  std::optional<Fields> fields;
  if (useCache) {
    if (auto readError = store_->Read(Table::Cache, path.text(), fields)) return Outcome::Faulted(*readError);
    // A missing cache row is a fault, not a document with exists = false: the cache cannot tell a
    // document that does not exist from one the client has not seen. A default read that fell back
    // here reports being offline instead.
    if (!fields)
      return Outcome::Faulted(request.offline && request.source == Source::Default
                                  ? std::string(kOffline)
                                  : "Document is not in the device cache: " + path.text());
    outcome.document.document.fromCache = true;
  } else {
    if (auto denied = SecurityRules::Check(SecurityRules::Operation::Read, path, nullptr, request.userId))
      return Outcome::Faulted(*denied);
    if (auto readError = store_->Read(Table::Server, path.text(), fields)) return Outcome::Faulted(*readError);
    // The device cache keeps what the client last saw.
    if (fields)
      store_->Write(Table::Cache, path.text(), path.parent(), *fields);
    else
      store_->Remove(Table::Cache, path.text());
  }
  // On the server route a missing document is a successful answer with exists = false and no
  // fields.
  outcome.document.document.exists = fields.has_value();
  if (fields) outcome.document.document.fields = std::move(*fields);
  return outcome;
}

LocalDocumentDatabase::Outcome LocalDocumentDatabase::ExecuteList(const Request& request, const DocumentPath& path) {
  using Table = DocumentStore::Table;
  const bool useCache = request.readsCache();
  if (!useCache && request.offline) return Outcome::Faulted(kOffline);
  std::vector<DocumentStore::Entry> entries;
  if (useCache) {
    if (auto listError = store_->List(Table::Cache, path.text(), entries)) return Outcome::Faulted(*listError);
  } else {
    if (auto denied = SecurityRules::Check(SecurityRules::Operation::List, path, nullptr, request.userId))
      return Outcome::Faulted(*denied);
    if (auto listError = store_->List(Table::Server, path.text(), entries)) return Outcome::Faulted(*listError);
    // The device cache of the collection becomes what the server answered.
    std::vector<DocumentStore::Entry> cached;
    store_->List(Table::Cache, path.text(), cached);
    // With a and b cached and b and c on the server, a is removed and b and c are written. One
    // transaction covers the whole exchange.
    store_->Transaction([&]() -> std::optional<std::string> {
      for (const auto& [cachedPath, fields] : cached) {
        const bool onServer = std::any_of(entries.begin(), entries.end(),
                                          [&](const DocumentStore::Entry& entry) { return entry.first == cachedPath; });
        if (!onServer) store_->Remove(Table::Cache, cachedPath);
      }
      for (const auto& [entryPath, fields] : entries) store_->Write(Table::Cache, entryPath, path.text(), fields);
      return std::nullopt;
    });
  }
  Outcome outcome;
  outcome.query.fromCache = useCache;
  for (auto& [entryPath, fields] : entries) {
    DocumentSnapshot snapshot;
    snapshot.path = entryPath;
    snapshot.id = IdOf(entryPath);
    snapshot.exists = true;
    snapshot.fromCache = useCache;
    // The fields are moved out of entries, so this loop has to come after the cache update, which
    // still reads them.
    snapshot.fields = std::move(fields);
    outcome.query.documents.push_back(std::move(snapshot));
  }
  return outcome;
}

// Set, merge and update: checked, then read, changed and written back in one transaction; the device cache keeps
// the written copy.
LocalDocumentDatabase::Outcome LocalDocumentDatabase::ExecuteWrite(const Request& request, const DocumentPath& path) {
  using Table = DocumentStore::Table;
  if (request.offline) return Outcome::Faulted(kOffline);
  const bool update = request.operation == Operation::Update;
  // Names are checked before the rules and the store are consulted. Only an update treats dots as
  // path separators.
  if (std::string error; !CheckFieldNames(request.fields, update, error)) return Outcome::Faulted(error);
  // The rules see the fields as the caller sent them: server-time markers are not yet resolved,
  // dotted names not expanded, and nothing is merged with the stored document.
  if (auto denied = SecurityRules::Check(SecurityRules::Operation::Write, path, &request.fields, request.userId))
    return Outcome::Faulted(*denied);
  Fields resolved;
  for (const auto& [name, value] : request.fields) resolved[name] = ResolveServerTime(value, request.serverTime);
  auto writeError = store_->Transaction([&]() -> std::optional<std::string> {
    Fields stored;
    if (update || request.merge) {
      std::optional<Fields> existing;
      if (auto readError = store_->Read(Table::Server, path.text(), existing)) return readError;
      // An update needs an existing document, whereas a merge into a missing one starts from empty
      // fields and creates it.
      if (!existing && update) return "No document to update: " + path.text();
      if (existing) stored = std::move(*existing);
      if (update)
        for (const auto& [name, value] : resolved) SetDotted(stored, name, value);
      else
        MergeInto(stored, resolved);
    } else {
      // A plain set does not read the old document: whatever fields are not in the request are
      // gone afterwards.
      stored = std::move(resolved);
    }
    // Both tables are written in the same transaction, so an error from either write rolls back
    // the other and the cache does not show a write the server lacks.
    if (auto serverError = store_->Write(Table::Server, path.text(), path.parent(), stored)) return serverError;
    return store_->Write(Table::Cache, path.text(), path.parent(), stored);
  });
  if (writeError) return Outcome::Faulted(*writeError);
  return Outcome{};
}

LocalDocumentDatabase::Outcome LocalDocumentDatabase::ExecuteDelete(const Request& request, const DocumentPath& path) {
  using Table = DocumentStore::Table;
  if (request.offline) return Outcome::Faulted(kOffline);
  if (auto denied = SecurityRules::Check(SecurityRules::Operation::Delete, path, nullptr, request.userId))
    return Outcome::Faulted(*denied);
  // Removing both copies together means that a failure on the cache side also leaves the server's
  // document in place.
  auto removeError = store_->Transaction([&]() -> std::optional<std::string> {
    if (auto serverError = store_->Remove(Table::Server, path.text())) return serverError;
    return store_->Remove(Table::Cache, path.text());
  });
  if (removeError) return Outcome::Faulted(*removeError);
  return Outcome{};
}

// Logged under "server" with an empty path, so CountCalls("server") counts these. Results scripted
// with FailNext or CancelNext are left for the next document operation.
void LocalDocumentDatabase::RunOnServer(ServerWork work, Functions::Callback done) {
  calls_.push_back({"server", "", Source::Server});
  if (closed_ || offline_) {
    // When the client is both shut down and offline, the shutdown message wins. Unlike in Submit,
    // this fault waits the latency frames.
    Delivery::Post(token_, latencyFrames_, [done = std::move(done), error = closed_ ? kClientShutDown : kOffline] {
      if (done) done(FunctionResult{TaskStatus::Faulted, error, nullptr});
    });
    return;
  }
  const auto offset = std::chrono::duration_cast<Timestamp::duration>(std::chrono::duration<double>(serverTimeOffset_));
  const Timestamp serverTime = Clock::UtcNow() + offset;
  const int frames = latencyFrames_;
  worker_->Run([this, work = std::move(work), serverTime, frames, done = std::move(done),
                owner = std::weak_ptr<int>(token_)]() mutable {
    FunctionResult result;
    if (!store_->isOpen()) {
      result = {TaskStatus::Faulted, "Document database unavailable: " + store_->openError(), nullptr};
    } else {
      try {
        auto failed = store_->Transaction([&]() -> std::optional<std::string> {
          // The result is kept outside the transaction because the steps can only answer an error
          // text, while the caller needs the full result with its status.
          result = work(*store_, serverTime);
          if (result.status == TaskStatus::Completed) return std::nullopt;
          return result.error.empty() ? std::string("rolled back") : result.error;
        });
        // Work that completed must not be reported as a success when the transaction itself
        // failed, since its changes were not kept. A result that already failed keeps its own
        // status and error.
        if (failed && result.status == TaskStatus::Completed) result = {TaskStatus::Faulted, *failed, nullptr};
      } catch (const std::exception& error) {
        // An exception from the work becomes an ordinary fault, so the callback still gets its one
        // answer.
        result = {TaskStatus::Faulted, std::string("INTERNAL: ") + error.what(), nullptr};
      }
    }
    auto token = owner.lock();
    if (!token) return;
    Delivery::Post(token, frames, [done = std::move(done), result = std::move(result)] {
      if (done) done(result);
    });
  });
}

// Blocks until the worker has run the job, which is why the lambda may capture locals by
// reference. An invalid id, a closed store and a failed listing all give an empty object.
nlohmann::json LocalDocumentDatabase::ExportUserDocuments(const std::string& userId) {
  nlohmann::json report = nlohmann::json::object();
  if (!DocumentPath::IsValidSegment(userId)) return report;
  worker_->RunAndWait([&] {
    if (!store_->isOpen()) return;
    std::vector<DocumentStore::Entry> entries;
    // The trailing slash keeps other users out: "users/ab/" does not match "users/abc/x". It also
    // leaves out the document "users/ab" itself.
    if (auto error = store_->ListUnder(DocumentStore::Table::Server, "users/" + userId + "/", entries)) {
      Debug::LogError("cloud database: " + *error);
      return;
    }
    for (const auto& [path, fields] : entries) report[path] = FieldsToPlainJson(fields);
  });
  return report;
}

// Reads the server table directly, without the rules and without touching the device cache. An
// empty answer can mean a missing document, a failed read or a store that is not open.
std::optional<Fields> LocalDocumentDatabase::ReadServerDocument(const std::string& documentPath) {
  std::optional<Fields> fields;
  worker_->RunAndWait([&] {
    if (store_->isOpen()) store_->Read(DocumentStore::Table::Server, documentPath, fields);
  });
  return fields;
}

// The empty job runs after those queued before it, so its end marks theirs. Their answers are
// posted separately and may still be waiting for delivery when this returns.
void LocalDocumentDatabase::WaitForWorker() {
  worker_->RunAndWait([] {});
}

}  // namespace engine::cloud
