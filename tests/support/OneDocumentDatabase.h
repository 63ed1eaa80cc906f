#pragma once
// A document database that answers every read with one document holding the given fields, a frame later, and
// every write with success: for cloud documents whose text a test makes up.

#include <string>
#include <utility>
#include <vector>

#include "platform/cloud/documents/DocumentDatabase.h"
#include "platform/engine/runtime/MainThread.h"

namespace rackshot::testing {

class OneDocumentDatabase : public engine::cloud::DocumentDatabase {
 public:
  explicit OneDocumentDatabase(engine::cloud::Fields fields) : fields_(std::move(fields)) {}
  void Get(const std::string& path, engine::cloud::Source, DocumentCallback done) override {
    reads.push_back(path);
    engine::cloud::DocumentResult result;
    result.document.path = path;
    result.document.exists = true;
    result.document.fields = fields_;
    engine::MainThread::Post([done = std::move(done), result] { if (done) done(result); });
  }
  void Set(const std::string&, engine::cloud::Fields, engine::cloud::SetOptions, WriteCallback done) override { Answer(done); }
  void Update(const std::string&, engine::cloud::Fields, WriteCallback done) override { Answer(done); }
  void Delete(const std::string&, WriteCallback done) override { Answer(done); }
  void List(const std::string&, engine::cloud::Source, QueryCallback done) override {
    engine::MainThread::Post([done = std::move(done)] { if (done) done({}); });
  }
  std::vector<std::string> reads;

 private:
  static void Answer(const WriteCallback& done) {
    engine::MainThread::Post([done] { if (done) done({}); });
  }
  engine::cloud::Fields fields_;
};

}  // namespace rackshot::testing
