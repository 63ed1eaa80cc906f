/*
 * Keeps one SQLite handle and turns its failures into error texts, while the numeric code stays in
 * lastError_ for the two queries that classify it. Open has to come first, and Transaction sends
 * its BEGIN, COMMIT and ROLLBACK through the same Execute that callers use. A later success does
 * not clear the code, only the next Open does, so it is worth reading just after a failure.
 */
#include "platform/cloud/documents/SqliteConnection.h"

#include <sqlite3.h>

namespace engine::cloud {

void SqliteConnection::Closer::operator()(sqlite3* database) const { sqlite3_close_v2(database); }

SqliteConnection::~SqliteConnection() = default;

bool SqliteConnection::lastErrorWasDamage() const {
  // Extended SQLite codes keep the primary code in the low byte: 779, a damaged index, masks to
  // 11, which is SQLITE_CORRUPT.
  const int primary = lastError_ & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool SqliteConnection::lastErrorWasSqlError() const { return (lastError_ & 0xff) == SQLITE_ERROR; }

std::optional<std::string> SqliteConnection::Open(const std::filesystem::path& file) {
  handle_.reset();
  database_ = nullptr;
  lastError_ = 0;
  std::error_code ignored;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
  sqlite3* raw = nullptr;
  const int code = sqlite3_open_v2(file.string().c_str(), &raw,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  // SQLite can hand back a handle even when opening fails, so it is owned before the code is
  // checked.
  std::unique_ptr<sqlite3, Closer> opened(raw);
  if (code != SQLITE_OK) {
    lastError_ = code;
    return std::string("cannot open ") + file.string() + ": " + sqlite3_errstr(code);
  }
  handle_ = std::move(opened);
  database_ = handle_.get();
  sqlite3_busy_timeout(database_, 2000);
  if (auto error = Execute("PRAGMA journal_mode=WAL")) return error;
  if (auto error = Execute("PRAGMA synchronous=FULL")) return error;
  return std::nullopt;
}

std::optional<std::string> SqliteConnection::Execute(const std::string& sql, const std::vector<Param>& params,
                                                     const std::function<void(const Row&)>& onRow) {
  if (!database_) return std::string("database is not open");
  sqlite3_stmt* raw = nullptr;
  auto failed = [this] {
    lastError_ = sqlite3_extended_errcode(database_);
    // The message belongs to SQLite and later calls may overwrite it, so it is copied while the
    // statement still exists.
    return std::optional<std::string>(sqlite3_errmsg(database_));
  };
  if (sqlite3_prepare_v2(database_, sql.c_str(), static_cast<int>(sql.size()), &raw, nullptr) != SQLITE_OK)
    return failed();
  std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
  for (std::size_t i = 0; i < params.size(); ++i) {
    const int index = static_cast<int>(i + 1);
    int code = SQLITE_OK;
    if (const auto* number = std::get_if<std::int64_t>(&params[i]))
      code = sqlite3_bind_int64(raw, index, *number);
    else {
      const auto& text = std::get<std::string>(params[i]);
      code = sqlite3_bind_text(raw, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    if (code != SQLITE_OK) return failed();
  }
  for (;;) {
    const int code = sqlite3_step(raw);
    if (code == SQLITE_DONE) return std::nullopt;
    if (code != SQLITE_ROW) return failed();
    if (!onRow) continue;
    Row row;
    const int columns = sqlite3_column_count(raw);
    for (int column = 0; column < columns; ++column) {
      // The text is fetched before its length, since fetching may convert the column and change
      // the byte count.
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, column));
      const int bytes = sqlite3_column_bytes(raw, column);
      row.emplace_back(text ? std::string(text, static_cast<std::size_t>(bytes)) : std::string());
    }
    onRow(row);
  }
}

std::optional<std::string> SqliteConnection::Transaction(const std::function<std::optional<std::string>()>& steps) {
  // Taking the write lock at the start keeps steps that read and then write from failing halfway
  // when they need it.
  if (auto error = Execute("BEGIN IMMEDIATE")) return error;
  std::optional<std::string> error;
  try {
    error = steps();
  } catch (const std::exception& thrown) {
    error = std::string(thrown.what());
  }
  if (error) {
    Execute("ROLLBACK");
    return error;
  }
  // A failed commit can leave the transaction open, and the next BEGIN would then be refused.
  if (auto commitError = Execute("COMMIT")) {
    Execute("ROLLBACK");
    return commitError;
  }
  return std::nullopt;
}

}  // namespace engine::cloud
