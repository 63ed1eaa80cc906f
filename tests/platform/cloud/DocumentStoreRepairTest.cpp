/*
 * Damages the SQLite file behind the local document database in three ways and checks that the
 * next open recovers from each. A case fills a store, closes it, harms the file on disk and opens
 * a second store on the same path. That store has to log one error, keep the bad file under
 * another name and serve the seeded document. A third open then shows that the replacement file
 * keeps what is written to it.
 */
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "platform/cloud/documents/LocalDocumentDatabase.h"
#include "tests/platform/cloud/CloudTest.h"

namespace rackshot::testing {
namespace {

using namespace engine::cloud;

class DocumentStoreRepairTest : public CloudTest {
 protected:
  void SetUp() override {
    CloudTest::SetUp();
    // The seed. Reading City1 back as 3 later shows that the fresh store was seeded again and not
    // merely left empty.
    WriteContent("cloud/Courts/Versions_Android.json", R"({"City1": 3})");
  }
  std::unique_ptr<LocalDocumentDatabase> Open() {
    return std::make_unique<LocalDocumentDatabase>(config_, [] { return std::string("u1"); });
  }
  std::filesystem::path file() const { return config_.dataFolder / "cloud-documents.sqlite"; }
};

void ExecuteOn(const std::filesystem::path& file, const char* sql) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

// A damaged file used to leave every later start with the cloud failing; it is put aside and the server starts
// again from its seeds.
TEST_F(DocumentStoreRepairTest, ADamagedFileIsMovedAsideAndTheServerStartsAgainFromItsSeeds) {
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> damage;
  };
  const Case cases[] = {
      {"garbage", [](const std::filesystem::path& at) { std::ofstream(at, std::ios::trunc) << std::string(8192, 'x'); }},
      {"truncated", [](const std::filesystem::path& at) {
         std::filesystem::resize_file(at, std::filesystem::file_size(at) / 2);
       }},
      {"wrong schema", [](const std::filesystem::path& at) {
         std::filesystem::remove(at);
         ExecuteOn(at, "CREATE TABLE documents (id INTEGER PRIMARY KEY, body BLOB)");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the .corrupt file of the previous case would satisfy the check for the moved
    // file.
    std::filesystem::remove_all(config_.dataFolder);
    log().Clear();
    {
      // The inner block closes the store before its file is damaged.
      auto database = Open();
      for (int i = 0; i < 40; ++i)
        database->Set("users/u1/dataCollection/d" + std::to_string(i), {{"text", std::string(2000, 'a' + i % 26)}},
                      nullptr);
    }
    ASSERT_TRUE(std::filesystem::exists(file()));
    c.damage(file());

    auto database = Open();
    database->WaitForWorker();
    ASSERT_EQ(log().errors().size(), 1u);
    EXPECT_NE(log().errors()[0].find("moved it to"), std::string::npos) << log().errors()[0];
    EXPECT_TRUE(std::filesystem::exists(file().string() + ".corrupt"));
    auto seeded = database->ReadServerDocument("Courts/Versions_Android");
    ASSERT_TRUE(seeded.has_value());
    EXPECT_EQ(seeded->at("City1").AsInteger(), 3);

    database->Set("users/u1/dataCollection/after", {{"i#coins", 5}}, nullptr);
    // Reset first: assigning Open() directly would build the new store while the old one still
    // held the file.
    database.reset();
    database = Open();
    auto after = database->ReadServerDocument("users/u1/dataCollection/after");
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(after->at("i#coins").AsInteger(), 5);
    EXPECT_EQ(log().errors().size(), 1u);
  }
}

}  // namespace
}  // namespace rackshot::testing
