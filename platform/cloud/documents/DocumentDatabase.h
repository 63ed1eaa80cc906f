#pragma once
// The cloud document database as game code sees it. Documents are addressed by path
// (collection/doc/collection/doc). Every call answers exactly once, on the main thread, in a later frame; a
// null callback means nobody waits for the answer.

#include <functional>
#include <string>

#include "platform/cloud/CloudResults.h"
#include "platform/cloud/documents/Value.h"

namespace engine::cloud {

// Where a read looks: Default asks the server and falls back to the device cache when the server cannot be
// reached; Server asks only the server; Cache only the device cache.
enum class Source { Default, Server, Cache };

const char* SourceName(Source source);

struct SetOptions {
  bool merge = false;  // keep fields the write does not name (maps are merged field by field)
};

class DocumentDatabase {
 public:
  using DocumentCallback = std::function<void(const DocumentResult&)>;
  using WriteCallback = std::function<void(const WriteResult&)>;
  using QueryCallback = std::function<void(const QueryResult&)>;

  virtual ~DocumentDatabase() = default;

  // The instance the running program uses (see CloudServices).
  static DocumentDatabase& DefaultInstance();

  virtual void Get(const std::string& documentPath, Source source, DocumentCallback done) = 0;
  void Get(const std::string& documentPath, DocumentCallback done) { Get(documentPath, Source::Default, std::move(done)); }
  // Replaces the document (or merges into it with options.merge); creates it when missing.
  virtual void Set(const std::string& documentPath, Fields fields, SetOptions options, WriteCallback done) = 0;
  void Set(const std::string& documentPath, Fields fields, WriteCallback done) {
    Set(documentPath, std::move(fields), SetOptions{}, std::move(done));
  }
  // Changes the named fields of an existing document; "a.b" names field b of map a. Faults when it is missing.
  virtual void Update(const std::string& documentPath, Fields fields, WriteCallback done) = 0;
  virtual void Delete(const std::string& documentPath, WriteCallback done) = 0;
  // Every document directly in the collection (sub-collections are not included).
  virtual void List(const std::string& collectionPath, Source source, QueryCallback done) = 0;
  void List(const std::string& collectionPath, QueryCallback done) { List(collectionPath, Source::Default, std::move(done)); }
};

}  // namespace engine::cloud
