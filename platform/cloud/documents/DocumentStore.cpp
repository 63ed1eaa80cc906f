/*
 * Keeps documents as JSON text in one SQLite table, where the store column separates entries that
 * share a path. Open must succeed first: it connects, checks the file and creates the schema, and
 * may replace a damaged file once. Seed then copies changed content files into the server table,
 * and the other methods read and write single rows or lists. Errors come back as text, with
 * nullopt meaning success, so an absent document is not an error.
 */
#include "platform/cloud/documents/DocumentStore.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "platform/cloud/documents/DocumentPath.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/text/JsonText.h"
#include "platform/settings/SqliteFile.h"

namespace engine::cloud {

namespace {

constexpr std::uintmax_t kMaxSeedBytes = 4 * 1024 * 1024;

// Serves only to notice a changed seed file. The digests are stored, so a different formula would
// make every seed look changed and overwrite its document on the next Seed.
std::string Digest(const std::string& bytes) {
  std::uint64_t hash = 1469598103934665603ull;
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return fmt::format("{:016x}", hash);
}

}  // namespace

std::optional<std::string> DocumentStore::Open(const std::filesystem::path& file) {
  bool damaged = false;
  auto error = Connect(file, damaged);
  if (error && damaged) {
    // A file that is not this database any more: kept aside for a look, and the server starts over from its
    // seeds (the players' documents come back from their devices).
    connection_.Close();
    auto aside = SqliteFile::MoveAside(file);
    Debug::LogError("cloud database: " + file.string() + " could not be read (" + *error + "); moved it to " +
                    aside.string() + " and started empty");
    // One retry on the now free path; a second failure is final. An error without damage never
    // gets here, so that file stays where it is.
    error = Connect(file, damaged);
  }
  if (error) {
    openError_ = *error;
    connection_.Close();
  }
  return error;
}

std::optional<std::string> DocumentStore::Connect(const std::filesystem::path& file, bool& damaged) {
  damaged = false;
  if (auto error = connection_.Open(file)) {
    damaged = connection_.lastErrorWasDamage();
    return error;
  }
  std::string verdict;
  auto error = connection_.Execute("PRAGMA quick_check(1)", {},
                                   [&](const SqliteConnection::Row& row) { verdict = row.empty() ? "" : row[0]; });
  if (!error && verdict != "ok") error = "damaged: " + verdict;
  if (error) {
    damaged = true;
    return error;
  }
  for (const char* sql :
       {"CREATE TABLE IF NOT EXISTS documents (store TEXT NOT NULL, path TEXT NOT NULL, parent TEXT NOT NULL, "
        "fields TEXT NOT NULL, PRIMARY KEY (store, path))",
        "CREATE INDEX IF NOT EXISTS documents_parent ON documents (store, parent)",
        "CREATE TABLE IF NOT EXISTS seeds (path TEXT PRIMARY KEY, digest TEXT NOT NULL)",
        // Tables of the same names from something else: every column this store uses must be there.
        "SELECT store, path, parent, fields FROM documents LIMIT 0", "SELECT path, digest FROM seeds LIMIT 0"}) {
    // IF NOT EXISTS leaves a foreign table of the same name in place, and the LIMIT 0 reads then
    // fail on a missing column. That SQL error counts as damage, so Open moves the file aside.
    if ((error = connection_.Execute(sql))) {
      damaged = connection_.lastErrorWasDamage() || connection_.lastErrorWasSqlError();
      return error;
    }
  }
  return std::nullopt;
}

// Files are gathered and checked first, then written in one transaction. Bad files are logged and
// skipped. The result counts documents written, and is 0 when the store is closed, the folder is
// missing or the transaction fails.
int DocumentStore::Seed(const std::filesystem::path& folder) {
  std::error_code failure;
  if (!isOpen() || !std::filesystem::is_directory(folder, failure)) return 0;
  struct Seed {
    std::string path, parent, digest;
    Fields fields;
  };
  std::vector<Seed> seeds;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, failure);
       !failure && it != std::filesystem::recursive_directory_iterator(); it.increment(failure)) {
    const auto& file = it->path();
    std::error_code entryFailure;
    if (!it->is_regular_file(entryFailure) || file.extension() != ".json") continue;
    auto relative = std::filesystem::relative(file, folder, entryFailure).replace_extension().generic_string();
    std::string why;
    auto path = DocumentPath::Document(relative, &why);
    if (!path) {
      Debug::LogError("cloud seed: skipped " + file.string() + ": " + why);
      continue;
    }
    // file_size gives the largest possible number on failure, so a file of unknown size is skipped
    // here as well.
    if (std::filesystem::file_size(file, entryFailure) > kMaxSeedBytes) {
      Debug::LogError("cloud seed: skipped " + file.string() + ": file too large");
      continue;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string text = bytes.str();
    auto json = engine::JsonText::Parse(text);
    if (json.is_discarded() || !json.is_object()) {
      Debug::LogError("cloud seed: skipped " + file.string() + ": not a JSON object");
      continue;
    }
    Fields fields;
    for (const auto& [name, item] : json.items()) fields[name] = Value::FromPlainJson(item);
    seeds.push_back({path->text(), path->parent(), Digest(text), std::move(fields)});
  }
  if (failure) Debug::LogError("cloud seed: cannot read " + folder.string() + ": " + failure.message());

  int written = 0;
  auto error = connection_.Transaction([&]() -> std::optional<std::string> {
    for (const auto& seed : seeds) {
      std::string known;
      auto readError = connection_.Execute("SELECT digest FROM seeds WHERE path = ?1", {seed.path},
                                           [&](const SqliteConnection::Row& row) { known = row[0]; });
      if (readError) return readError;
      // An unchanged seed leaves the stored document alone, including later edits or its deletion.
      // A changed one overwrites the whole document.
      if (known == seed.digest) continue;
      if (auto writeError = Write(Table::Server, seed.path, seed.parent, seed.fields)) return writeError;
      if (auto markError = connection_.Execute("INSERT OR REPLACE INTO seeds (path, digest) VALUES (?1, ?2)",
                                               {seed.path, seed.digest}))
        return markError;
      ++written;
    }
    return std::nullopt;
  });
  if (error) {
    Debug::LogError("cloud seed: " + *error);
    return 0;
  }
  return written;
}

// An absent document returns nullopt with out empty; a stored text that cannot be decoded is an
// error, unlike in the lists, which skip it.
std::optional<std::string> DocumentStore::Read(Table table, const std::string& path, std::optional<Fields>& out) {
  out.reset();
  std::string stored;
  bool found = false;
  auto error = connection_.Execute("SELECT fields FROM documents WHERE store = ?1 AND path = ?2",
                                   {std::string(Name(table)), path}, [&](const SqliteConnection::Row& row) {
                                     stored = row[0];
                                     found = true;
                                   });
  if (error || !found) return error;
  auto json = engine::JsonText::Parse(stored);
  auto fields = json.is_discarded() ? std::nullopt : FieldsFromStorageJson(json);
  if (!fields) return std::string("stored document is damaged: ") + path;
  out = std::move(*fields);
  return std::nullopt;
}

// Replaces the whole row, so merging is up to the caller. The parent given must be the path's own
// parent, because List finds documents by that column, not by path.
std::optional<std::string> DocumentStore::Write(Table table, const std::string& path, const std::string& parent,
                                                const Fields& fields) {
  return connection_.Execute(
      "INSERT OR REPLACE INTO documents (store, path, parent, fields) VALUES (?1, ?2, ?3, ?4)",
      {std::string(Name(table)), path, parent, FieldsToStorageJson(fields).dump()});
}

std::optional<std::string> DocumentStore::Remove(Table table, const std::string& path) {
  return connection_.Execute("DELETE FROM documents WHERE store = ?1 AND path = ?2", {std::string(Name(table)), path});
}

// Appends to out without clearing it, and expects the columns in the order path, fields.
void DocumentStore::ReadRows(const std::vector<SqliteConnection::Row>& rows, std::vector<Entry>& out) {
  for (const auto& row : rows) {
    auto json = engine::JsonText::Parse(row[1]);
    auto fields = json.is_discarded() ? std::nullopt : FieldsFromStorageJson(json);
    if (!fields) {
      Debug::LogError("cloud database: skipped damaged document " + row[0]);
      continue;
    }
    out.emplace_back(row[0], std::move(*fields));
  }
}

// Matching the parent exactly keeps deeper documents out: "users" finds users/u1 but not
// users/u1/items/i1, whose parent is "users/u1/items".
std::optional<std::string> DocumentStore::List(Table table, const std::string& collection, std::vector<Entry>& out) {
  std::vector<SqliteConnection::Row> rows;
  auto error = connection_.Execute("SELECT path, fields FROM documents WHERE store = ?1 AND parent = ?2 ORDER BY path",
                                   {std::string(Name(table)), collection},
                                   [&](const SqliteConnection::Row& row) { rows.push_back(row); });
  if (!error) ReadRows(rows, out);
  return error;
}

std::optional<std::string> DocumentStore::ListUnder(Table table, const std::string& prefix, std::vector<Entry>& out) {
  std::vector<SqliteConnection::Row> rows;
  // As BLOBs, substr counts bytes like prefix.size(), where text would count characters: "é/" is 3
  // bytes but 2 characters. Unlike with LIKE, % and _ in ids have no special meaning. A prefix
  // without the closing slash, "users/u1", also finds users/u10.
  auto error = connection_.Execute(
      "SELECT path, fields FROM documents WHERE store = ?1 AND substr(CAST(path AS BLOB), 1, ?2) = CAST(?3 AS BLOB) ORDER BY path",
      {std::string(Name(table)), static_cast<std::int64_t>(prefix.size()), prefix},
      [&](const SqliteConnection::Row& row) { rows.push_back(row); });
  if (!error) ReadRows(rows, out);
  return error;
}

}  // namespace engine::cloud
