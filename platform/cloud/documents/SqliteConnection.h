#pragma once
// A small SQLite connection: every value goes in as a bound parameter, never into the SQL text.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace engine::cloud {

class SqliteConnection {
 public:
  using Param = std::variant<std::int64_t, std::string>;
  // A row: every column read as text (NULL as an empty text).
  using Row = std::vector<std::string>;

  SqliteConnection() = default;
  ~SqliteConnection();
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  // Opens (creating) the file; answers an error text on failure. Every commit is synced to the disk before it
  // is answered (write-ahead log, full sync), so a kill or a power cut never takes back a committed write.
  std::optional<std::string> Open(const std::filesystem::path& file);
  bool isOpen() const { return database_ != nullptr; }
  void Close() {
    handle_.reset();
    database_ = nullptr;
  }

  // Runs one statement with bound parameters; rows go to onRow. Answers an error text on failure.
  std::optional<std::string> Execute(const std::string& sql, const std::vector<Param>& params = {},
                                     const std::function<void(const Row&)>& onRow = {});
  // Runs the steps inside one transaction, rolled back when a step reports an error.
  std::optional<std::string> Transaction(const std::function<std::optional<std::string>()>& steps);
  // Whether the last failure said the file is not a database or is damaged.
  bool lastErrorWasDamage() const;
  // Whether the last failure was an error in the statement against this file (such as a missing column).
  bool lastErrorWasSqlError() const;

 private:
  struct Closer {
    void operator()(sqlite3* database) const;
  };
  std::unique_ptr<sqlite3, Closer> handle_;
  sqlite3* database_ = nullptr;
  int lastError_ = 0;  // SQLite's code of the last failure
};

}  // namespace engine::cloud
