/*
 * Keeps the settings in a map that answers reads at once and carries changes to a SQLite table in
 * batches written on a second thread. A change travels from values_ and dirty_ into requested_,
 * then into inFlight_, and from there into one transaction; a failed batch travels back. The
 * caller's thread owns the map and the pending batches, while the writer owns the connection from
 * hand-over until the batch is collected. That is why whatever reloads from, replaces or closes
 * the connection first waits for the commit in flight. If the database cannot be opened, the map
 * still works and saves are refused.
 */
#include "platform/settings/LocalSettingsStore.h"

#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <limits>
#include <system_error>

#include "platform/engine/runtime/Debug.h"
#include "platform/settings/SqliteFile.h"

namespace engine {

namespace {

// Keys and values only ever reach SQL as bound parameters.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS local_settings ("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  type TEXT NOT NULL,"
    "  value"
    ") WITHOUT ROWID";
constexpr const char* kSelectAll = "SELECT key, type, value FROM local_settings";
// REPLACE drops the old row, so a key that changes from int to string still has one row, with its
// new type and value together.
constexpr const char* kUpsert = "INSERT OR REPLACE INTO local_settings (key, type, value) VALUES (?1, ?2, ?3)";
constexpr const char* kDeleteOne = "DELETE FROM local_settings WHERE key = ?1";
constexpr const char* kDeleteEvery = "DELETE FROM local_settings";

// Finalizes its statement when the scope ends, also on an early return. A failed prepare leaves a
// null pointer, which sqlite3_finalize accepts.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  bool ok() const { return rc_ == SQLITE_OK && stmt_ != nullptr; }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_ = SQLITE_ERROR;
};

std::string ErrorOf(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

// Tells damage to the file from other failures, such as a lock, because only damage lets Connect
// move the file away. Extended codes carry the primary code in the low byte: 267 & 0xff is 11,
// which is SQLITE_CORRUPT.
bool IsUnreadable(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

void AppendReplacement(std::string& out) { out += "\xEF\xBF\xBD"; }

// Stored texts are outside input: the report must be writable whatever bytes they hold.
std::string ValidUtf8(std::string_view text) {
  // Decodes one sequence at a time and copies it unchanged when it is well formed. E2 82 AC has
  // 0xE in its high four bits, so length is 3 and point goes from 0x2 to 0x82 to 0x20AC.
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      out += static_cast<char>(lead);
      ++i;
      continue;
    }
    std::size_t length = 0;
    std::uint32_t point = 0;
    if ((lead >> 5) == 0x6) {
      length = 2;
      point = lead & 0x1F;
    } else if ((lead >> 4) == 0xE) {
      length = 3;
      point = lead & 0x0F;
    } else if ((lead >> 3) == 0x1E) {
      length = 4;
      point = lead & 0x07;
    }
    // A length of 0 means a stray continuation byte or an impossible lead byte. The size check
    // keeps the loop from reading past a text that ends in the middle of a sequence.
    bool valid = length != 0 && i + length <= text.size();
    for (std::size_t k = 1; valid && k < length; ++k) {
      auto next = static_cast<unsigned char>(text[i + k]);
      if ((next >> 6) != 0x2) valid = false;
      point = (point << 6) | (next & 0x3F);
    }
    if (valid) {
      // Refuses a character spelled with more bytes than it needs: C0 80 decodes to 0, below the
      // 0x80 where two-byte characters start.
      bool overlong = (length == 2 && point < 0x80) || (length == 3 && point < 0x800) ||
                      (length == 4 && point < 0x10000);
      valid = !overlong && point <= 0x10FFFF && !(point >= 0xD800 && point <= 0xDFFF);
    }
    if (!valid) {
      AppendReplacement(out);
      // Passes over one byte only, so a good character right after a broken lead byte is still
      // found: C3 41 becomes U+FFFD followed by A.
      ++i;
      continue;
    }
    out.append(text.substr(i, length));
    i += length;
  }
  return out;
}

}  // namespace

// Every statement a commit runs, prepared with the connection's first commit and kept for the next ones.
struct LocalSettingsStore::WriteStatements {
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commit = nullptr;
  sqlite3_stmt* rollback = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* removeEvery = nullptr;

  ~WriteStatements() {
    // Pointers that Prepare did not reach are still null, which sqlite3_finalize ignores.
    for (sqlite3_stmt* stmt : {begin, commit, rollback, upsert, remove, removeEvery}) sqlite3_finalize(stmt);
  }
  bool Prepare(sqlite3* db) {
    auto prepare = [db](const char* sql, sqlite3_stmt*& stmt) {
      return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) == SQLITE_OK && stmt;
    };
    // Stops at the first statement that fails, so the connection's error text still belongs to
    // that one when Write reads it.
    return prepare("BEGIN IMMEDIATE", begin) && prepare("COMMIT", commit) && prepare("ROLLBACK", rollback) &&
           prepare(kUpsert, upsert) && prepare(kDeleteOne, remove) && prepare(kDeleteEvery, removeEvery);
  }
};

// Write stores these names in the type column and ReadAll compares against them, so changing one
// would make existing rows read as an unknown type.
const char* LocalSettingTypeName(LocalSettingType type) {
  switch (type) {
    case LocalSettingType::Int:
      return "int";
    case LocalSettingType::Float:
      return "float";
    case LocalSettingType::String:
      return "string";
  }
  return "string";
}

void LocalSettingsStore::Closer::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

std::unique_ptr<LocalSettingsStore> LocalSettingsStore::OpenFile(const std::filesystem::path& file) {
  auto store = std::make_unique<LocalSettingsStore>(Private{});
  // An empty path is what marks a store as in memory, so an empty argument gets a file name here
  // and stays a file store.
  store->file_ = file.empty() ? std::filesystem::path("local-settings.db") : file;
  store->Connect();
  return store;
}

std::unique_ptr<LocalSettingsStore> LocalSettingsStore::OpenInMemory() {
  auto store = std::make_unique<LocalSettingsStore>(Private{});
  store->Connect();
  return store;
}

LocalSettingsStore::LocalSettingsStore(Private) {}

LocalSettingsStore::~LocalSettingsStore() {
  // Changes that no RequestSave took are not written here. The thread must be joined before the
  // members it uses are destroyed.
  CommitRequested();
  WaitForCommit();
  if (writer_.joinable()) {
    {
      // Set under the mutex, so the writer cannot miss it between testing its condition and going
      // to sleep.
      std::lock_guard lock(writerMutex_);
      stopping_ = true;
    }
    writerWake_.notify_all();
    writer_.join();
  }
}

bool LocalSettingsStore::ConnectOnce(std::string& error, bool& unreadable) {
  statements_.reset();
  db_.reset();
  values_.clear();
  unreadable = false;
  if (!isInMemory()) {
    std::error_code ec;
    // The error code is not examined: without the folder, the open below fails and reports it.
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
  }
  sqlite3* raw = nullptr;
  std::string name = isInMemory() ? std::string(":memory:") : file_.string();
  int rc = sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // SQLite usually hands back a handle even when the open failed, so it is owned before rc is
  // looked at. The error text is copied before the handle closes.
  db_.reset(raw);
  if (rc != SQLITE_OK) {
    error = ErrorOf(raw);
    db_.reset();
    return false;
  }
  sqlite3_extended_result_codes(raw, 1);
  // Lets a statement wait up to five seconds for another connection's lock before it fails as
  // busy.
  sqlite3_busy_timeout(raw, 5000);
  // WAL with a full sync on every commit: a saved value survives a kill of the process and a power cut.
  // The log is checkpointed every 256 pages and its file kept (also across runs), so that a commit mostly
  // overwrites blocks the log already has: its sync then costs about what a plain write and fdatasync do,
  // where a growing file would also sync its size each time. The size limit only trims a log that one big
  // commit grew past what 256 pages need (of 4 KB, as older files have), and never below it.
  // A new file gets 1 KB pages: the whole store of a session fits in one, and a commit's log frame then
  // mostly lies within one disk block, where a 4 KB page and its frame header always span two.
  int persistLog = 1;
  sqlite3_file_control(raw, "main", SQLITE_FCNTL_PERSIST_WAL, &persistLog);
  // The order counts: the page size comes before WAL because it cannot change once the database is
  // in that mode. SQLite reads the file lazily, so a file that is no database usually fails here
  // and not at the open.
  for (const char* sql : {"PRAGMA page_size=1024", "PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL",
                          "PRAGMA wal_autocheckpoint=256", "PRAGMA journal_size_limit=2097152", kSchema}) {
    rc = sqlite3_exec(raw, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      error = ErrorOf(raw);
      unreadable = IsUnreadable(rc);
      db_.reset();
      return false;
    }
  }
  if (!ReadAll(error, unreadable)) {
    db_.reset();
    return false;
  }
  return true;
}

bool LocalSettingsStore::ReadAll(std::string& error, bool& unreadable) {
  sqlite3* raw = db_.get();
  values_.clear();
  Statement select(raw, kSelectAll);
  if (!select.ok()) {
    error = ErrorOf(raw);
    unreadable = IsUnreadable(sqlite3_errcode(raw));
    return false;
  }
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    sqlite3_stmt* row = select.get();
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    // The length is asked for after sqlite3_column_text, which may convert the value and change
    // its size. Using it keeps zero bytes inside a key.
    std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
    const auto* typeText = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
    std::string type(typeText ? typeText : "");
    int valueType = sqlite3_column_type(row, 2);
    std::string problem;
    if (type == "int") {
      sqlite3_int64 number = sqlite3_column_int64(row, 2);
      // Checks the storage class as well as the range: sqlite3_column_int64 would turn a text into
      // a number, and 3000000000 would not fit the cast.
      if (valueType == SQLITE_INTEGER && number >= std::numeric_limits<std::int32_t>::min() &&
          number <= std::numeric_limits<std::int32_t>::max()) {
        values_[key] = static_cast<std::int32_t>(number);
      } else {
        problem = "not a 32-bit integer";
      }
    } else if (type == "float") {
      if (valueType == SQLITE_FLOAT || valueType == SQLITE_INTEGER) {
        values_[key] = static_cast<float>(sqlite3_column_double(row, 2));
      } else if (valueType == SQLITE_NULL) {
        values_[key] = std::numeric_limits<float>::quiet_NaN();  // SQLite keeps NaN as NULL
      } else {
        problem = "not a number";
      }
    } else if (type == "string") {
      if (valueType == SQLITE_TEXT || valueType == SQLITE_BLOB) {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(row, 2));
        values_[key] = std::string(bytes ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 2)));
      } else {
        problem = "not a text";
      }
    } else {
      problem = "unknown type";
    }
    if (!problem.empty()) {
      // The skipped row stays in the table, and the key counts as absent until it is set again or
      // deleted.
      Debug::LogError("LocalSettings: skipped the stored value of \"" + ValidUtf8(key) + "\": " + problem);
    }
  }
  // A read that broke off halfway gives no values at all, not an arbitrary part of them.
  if (rc != SQLITE_DONE) {
    error = ErrorOf(raw);
    unreadable = IsUnreadable(rc);
    values_.clear();
    return false;
  }
  return true;
}

bool LocalSettingsStore::Connect() {
  // Drops pending changes, so a caller that wants requested saves kept must finish them first, as
  // Reopen does.
  requested_.reset();
  dirty_.clear();
  wipeAll_ = false;
  saveFailureReported_ = false;
  std::string error;
  bool unreadable = false;
  if (ConnectOnce(error, unreadable)) return true;
  // A locked file or one that may not be opened does not get here and stays in place. After the
  // move there is one more attempt, which creates a new file.
  if (unreadable && !isInMemory()) {
    auto aside = SqliteFile::MoveAside(file_);
    Debug::LogError("LocalSettings: " + file_.string() + " could not be read (" + error + "); moved it to " +
                    aside.string() + " and started empty");
    if (ConnectOnce(error, unreadable)) return true;
  }
  Debug::LogError("LocalSettings: could not open " + (isInMemory() ? std::string(":memory:") : file_.string()) +
                  " (" + error + "); settings are kept in memory only");
  return false;
}

void LocalSettingsStore::Set(const std::string& key, Value value) {
  auto found = values_.find(key);
  // Another type is a change even for an equal number, so replacing int 1 with float 1.0 is
  // written.
  if (found != values_.end() && found->second.index() == value.index()) {
    // Floats are compared by their bits. With == a NaN would differ from itself and be written on
    // every set, and a change from 0.0 to -0.0 would be lost.
    bool same = std::holds_alternative<float>(value)
                    ? std::bit_cast<std::uint32_t>(std::get<float>(value)) ==
                          std::bit_cast<std::uint32_t>(std::get<float>(found->second))
                    : found->second == value;
    if (same) return;  // nothing to write
  }
  values_.insert_or_assign(key, std::move(value));
  dirty_.insert(key);
}

void LocalSettingsStore::SetInt(const std::string& key, std::int32_t value) { Set(key, value); }
void LocalSettingsStore::SetFloat(const std::string& key, float value) { Set(key, value); }
void LocalSettingsStore::SetString(const std::string& key, std::string value) { Set(key, std::move(value)); }

std::int32_t LocalSettingsStore::GetInt(const std::string& key, std::int32_t defaultValue) const {
  auto found = values_.find(key);
  if (found == values_.end()) return defaultValue;
  const auto* value = std::get_if<std::int32_t>(&found->second);
  return value ? *value : defaultValue;
}

float LocalSettingsStore::GetFloat(const std::string& key, float defaultValue) const {
  auto found = values_.find(key);
  if (found == values_.end()) return defaultValue;
  const auto* value = std::get_if<float>(&found->second);
  return value ? *value : defaultValue;
}

std::string LocalSettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
  auto found = values_.find(key);
  if (found == values_.end()) return defaultValue;
  const auto* value = std::get_if<std::string>(&found->second);
  return value ? *value : defaultValue;
}

bool LocalSettingsStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

std::optional<LocalSettingType> LocalSettingsStore::TypeOf(const std::string& key) const {
  auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  // Index 0 is Int, 1 is Float and 2 is String: the enum and the variant must keep the same order,
  // or wrong type names would be stored.
  return static_cast<LocalSettingType>(found->second.index());
}

void LocalSettingsStore::DeleteKey(const std::string& key) {
  values_.erase(key);
  dirty_.insert(key);  // also clears a stored row that was skipped as unreadable
}

void LocalSettingsStore::DeleteAll() {
  // Earlier marks go because the wipe covers them. A key set afterwards is marked again and
  // written after the wipe.
  values_.clear();
  dirty_.clear();
  wipeAll_ = true;
}

void LocalSettingsStore::Batch::Append(Batch later) {
  if (later.wipeAll) {
    *this = std::move(later);  // the wipe makes everything before it moot
    return;
  }
  // The later change wins for each key, and an earlier wipe stays. A wipe with A=1, followed by
  // A=2 and a deleted B, becomes a wipe with A=2 and B deleted.
  for (auto& [key, value] : later.changes) changes.insert_or_assign(key, std::move(value));
}

bool LocalSettingsStore::Save() {
  bool requested = RequestSave();
  // A batch requested earlier is handed over too, even when nothing has changed since.
  CommitRequested();
  bool written = WaitForCommit();
  return requested && written;
}

bool LocalSettingsStore::RequestSave() {
  if (!hasUnsavedChanges()) return true;
  // Returns before dirty_ is touched, so the changes still count as unsaved.
  if (!db_) {
    if (!saveFailureReported_) {
      Debug::LogError("LocalSettings: not saved, the settings file could not be opened");
      saveFailureReported_ = true;
    }
    return false;
  }
  Batch batch;
  batch.wipeAll = wipeAll_;
  // Copies the values, so that later sets can change the map while the writer reads the batch. A
  // marked key that is missing from the map was deleted and goes in without a value.
  for (const auto& key : dirty_) {
    auto found = values_.find(key);
    batch.changes.emplace(key, found == values_.end() ? std::nullopt : std::optional<Value>(found->second));
  }
  dirty_.clear();
  wipeAll_ = false;
  // Two requests before one commit become a single transaction.
  if (requested_) {
    requested_->Append(std::move(batch));
  } else {
    requested_ = std::move(batch);
  }
  return true;
}

void LocalSettingsStore::CommitRequested() {
  // Waiting first keeps the commits in order. If the one before failed and more was requested
  // since, its changes are now part of requested_ and are retried below.
  WaitForCommit();
  if (!requested_ || !db_) return;
  {
    std::lock_guard lock(writerMutex_);
    inFlight_ = std::move(requested_);
    written_ = false;
    writeError_.reset();
  }
  // A moved-from optional still counts as holding a value, so it is emptied by hand.
  requested_.reset();
  committing_ = true;
  if (!writer_.joinable()) writer_ = std::thread([this] { WriterLoop(); });
  writerWake_.notify_all();
}

bool LocalSettingsStore::WaitForCommit() {
  // Only the caller's thread touches committing_, so it is read without the mutex.
  if (!committing_) return true;
  std::optional<Batch> batch;
  std::optional<std::string> error;
  {
    std::unique_lock lock(writerMutex_);
    // Testing written_ covers a writer that finished before this call, and spurious wake-ups.
    writerWake_.wait(lock, [this] { return written_; });
    batch = std::move(inFlight_);
    inFlight_.reset();
    error = std::move(writeError_);
    writeError_.reset();
    written_ = false;
  }
  committing_ = false;
  if (!error) {
    saveFailureReported_ = false;
    return true;
  }
  Debug::LogError("LocalSettings: save failed (" + *error + "); the changes stay pending");
  if (requested_) {
    // The failed commit came before what was requested since: that goes on top of it.
    batch->Append(std::move(*requested_));
    requested_ = std::move(batch);
  } else {
    // Back among the unsaved changes: their keys are written again, from the values as they are now.
    if (!wipeAll_) {
      // Reached only without a newer DeleteAll, which would make the failed batch pointless. If
      // the batch held A=1 and A is 2 by now, the next save writes 2.
      wipeAll_ = batch->wipeAll;
      for (const auto& [key, value] : batch->changes) dirty_.insert(key);
    }
  }
  return false;
}

void LocalSettingsStore::WriterLoop() {
  std::unique_lock lock(writerMutex_);
  for (;;) {
    // Testing written_ keeps a finished batch from being written twice before it is collected.
    writerWake_.wait(lock, [this] { return stopping_ || (inFlight_ && !written_); });
    if (inFlight_ && !written_) {
      // The reference is used without the lock, because the other thread leaves inFlight_ alone
      // until written_ is true.
      const Batch& batch = *inFlight_;
      lock.unlock();
      auto error = Write(batch);
      lock.lock();
      writeError_ = std::move(error);
      written_ = true;
      lock.unlock();  // the waiting thread wakes to a free mutex
      writerWake_.notify_all();
      lock.lock();
      continue;
    }
    // Comes after the batch, so work handed over before the stop is still written.
    if (stopping_) return;
  }
}

std::optional<std::string> LocalSettingsStore::Write(const Batch& batch) {
  sqlite3* db = db_.get();
  if (!statements_) {
    statements_ = std::make_unique<WriteStatements>();
    if (!statements_->Prepare(db)) {
      std::string error = ErrorOf(db);
      // Dropped so that the next commit prepares all of them afresh.
      statements_.reset();
      return error;
    }
  }
  const WriteStatements& sql = *statements_;
  std::string error;
  auto run = [&](sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    // A statement must be reset before it can run again, also after an error.
    sqlite3_reset(stmt);
    if (rc == SQLITE_DONE) return true;
    error = ErrorOf(db);
    return false;
  };
  // IMMEDIATE takes the write lock now, so a conflict with another connection shows before any row
  // has changed.
  bool ok = run(sql.begin);
  bool began = ok;
  if (ok && batch.wipeAll) ok = run(sql.removeEvery);
  for (auto it = batch.changes.begin(); ok && it != batch.changes.end(); ++it) {
    const auto& [key, value] = *it;
    sqlite3_stmt* stmt = value ? sql.upsert : sql.remove;
    sqlite3_clear_bindings(stmt);
    // SQLITE_STATIC makes SQLite use these bytes without copying them, which works because the
    // batch outlives the step below.
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (value) {
      sqlite3_bind_text(stmt, 2, LocalSettingTypeName(static_cast<LocalSettingType>(value->index())), -1,
                        SQLITE_STATIC);
      if (const auto* number = std::get_if<std::int32_t>(&*value)) {
        sqlite3_bind_int(stmt, 3, *number);
      } else if (const auto* real = std::get_if<float>(&*value)) {
        sqlite3_bind_double(stmt, 3, static_cast<double>(*real));
      } else {
        const auto& text = std::get<std::string>(*value);
        sqlite3_bind_text(stmt, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
      }
    }
    ok = run(stmt);
  }
  if (ok) ok = run(sql.commit);
  if (ok) return std::nullopt;
  if (began) {
    // Ends the transaction so that the next BEGIN can succeed. The result is ignored because
    // SQLite may have rolled back by itself, and error already holds the first failure.
    sqlite3_step(sql.rollback);
    sqlite3_reset(sql.rollback);
  }
  return error;
}

void LocalSettingsStore::Reopen() {
  CommitRequested();
  WaitForCommit();
  // An in-memory database would vanish with its connection, so the connection is kept and only
  // read again.
  if (isInMemory() && db_) {
    // The in-memory database plays the part of the file: read back only what was saved.
    dirty_.clear();
    wipeAll_ = false;
    std::string error;
    bool unreadable = false;
    if (!ReadAll(error, unreadable)) Debug::LogError("LocalSettings: could not read the saved values (" + error + ")");
    return;
  }
  Connect();
}

nlohmann::json LocalSettingsStore::ReportJson() const {
  nlohmann::json report = nlohmann::json::object();
  // Goes through the values in memory, so the report includes changes that are not saved yet.
  for (const auto& [key, value] : values_) {
    nlohmann::json entry = nlohmann::json::object();
    entry["type"] = LocalSettingTypeName(static_cast<LocalSettingType>(value.index()));
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
      entry["value"] = *number;
    } else if (const auto* real = std::get_if<float>(&value)) {
      if (std::isfinite(*real)) {
        entry["value"] = static_cast<double>(*real);
      } else {
        entry["value"] = nullptr;  // JSON has no NaN or infinity
      }
    } else {
      entry["value"] = ValidUtf8(std::get<std::string>(value));
    }
    report[ValidUtf8(key)] = std::move(entry);
  }
  return report;
}

}  // namespace engine
