#pragma once
// The storage behind the local document server: one SQLite file holding the server's documents and the
// device cache of documents the client has seen. Used from the server's worker thread only.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/cloud/documents/SqliteConnection.h"
#include "platform/cloud/documents/Value.h"

namespace engine::cloud {

class DocumentStore {
 public:
  enum class Table { Server, Cache };
  using Entry = std::pair<std::string, Fields>;  // path, fields

  // Opens (creating) the file. A file that is damaged or holds some other schema is moved aside to
  // "<file>.corrupt" with an error line and an empty database is started in its place (Seed fills it again).
  std::optional<std::string> Open(const std::filesystem::path& file);
  bool isOpen() const { return connection_.isOpen(); }
  const std::string& openError() const { return openError_; }

  // Writes every seed document (folder/<collection>/<doc>.json, nested collections as folders) that is new or
  // changed since the last seeding; answers how many were written.
  int Seed(const std::filesystem::path& folder);

  std::optional<std::string> Read(Table table, const std::string& path, std::optional<Fields>& out);
  std::optional<std::string> Write(Table table, const std::string& path, const std::string& parent,
                                   const Fields& fields);
  std::optional<std::string> Remove(Table table, const std::string& path);
  // Runs the steps in one transaction (rolled back when a step answers an error).
  std::optional<std::string> Transaction(const std::function<std::optional<std::string>()>& steps) {
    return connection_.Transaction(steps);
  }
  // The documents directly in a collection, in path order.
  std::optional<std::string> List(Table table, const std::string& collection, std::vector<Entry>& out);
  // Every document whose path starts with the prefix, in path order.
  std::optional<std::string> ListUnder(Table table, const std::string& prefix, std::vector<Entry>& out);

 private:
  static const char* Name(Table table) { return table == Table::Server ? "server" : "device"; }
  std::optional<std::string> Connect(const std::filesystem::path& file, bool& damaged);
  void ReadRows(const std::vector<SqliteConnection::Row>& rows, std::vector<Entry>& out);

  SqliteConnection connection_;
  std::string openError_;
};

}  // namespace engine::cloud
