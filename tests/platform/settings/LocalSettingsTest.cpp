/*
 * Checks the key-value store behind LocalSettings, both through its process-wide functions and
 * through separate LocalSettingsStore objects opened on a file. Writes and deletes are visible to
 * readers at once but outlast Reopen() only after Save(). Tests that need a file open one in their
 * own temporary folder; the others use the in-memory store. The last tests look at durability:
 * they read the file through a second store, or fork a child that keeps saving, kill it, and
 * compare the file with what the child reported.
 */
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <limits>
#include <string>

#include "platform/engine/runtime/Application.h"
#include "platform/settings/LocalSettings.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::LocalSettings;
using engine::LocalSettingsStore;
using engine::LocalSettingType;

// The process id keeps test programs running side by side apart, and the counter separates calls
// within one program. Process ids are reused, so a folder left by an earlier run is removed before
// the new one is created.
std::filesystem::path FreshFolder(const std::string& name) {
  static std::atomic<int> counter{0};
  auto folder = std::filesystem::temp_directory_path() /
                ("rackshot-local-settings-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" + name);
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

class LocalSettingsTest : public rackshot::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    folder_ = FreshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  void TearDown() override {
    EngineTest::TearDown();  // puts an in-memory store back, closing any file
    std::error_code ec;
    // The error_code form keeps a failed removal from throwing out of TearDown.
    std::filesystem::remove_all(folder_, ec);
  }
  std::filesystem::path folder_;
};

// Asks SQLite over a separate read-only connection, so the answer comes from the file and not from
// the store's own state. If the query cannot be prepared or gives no row, the result is an empty
// text.
std::string JournalMode(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  std::string mode;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
    mode = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
  }
  // The statement has to go first: sqlite3_close refuses to close a connection that still has one.
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return mode;
}

TEST_F(LocalSettingsTest, EachKeyHoldsOneValueAndOtherTypesReadAsTheDefault) {
  LocalSettings::SetInt("coins", 500);
  LocalSettings::SetFloat("speed", 30.25f);
  LocalSettings::SetString("language", "_sr");

  struct Case {
    const char* key;
    LocalSettingType type;
  };
  for (const Case& c : {Case{"coins", LocalSettingType::Int}, Case{"speed", LocalSettingType::Float},
                        Case{"language", LocalSettingType::String}}) {
    SCOPED_TRACE(c.key);
    EXPECT_TRUE(LocalSettings::HasKey(c.key));
    EXPECT_EQ(LocalSettings::TypeOf(c.key), c.type);
    // Every key is read through all three getters. For "coins" GetInt gives 500, while GetFloat
    // gives -7.5 and GetString gives "none": a number is not converted to another type.
    EXPECT_EQ(LocalSettings::GetInt(c.key, -7), c.type == LocalSettingType::Int ? 500 : -7);
    EXPECT_EQ(LocalSettings::GetFloat(c.key, -7.5f), c.type == LocalSettingType::Float ? 30.25f : -7.5f);
    EXPECT_EQ(LocalSettings::GetString(c.key, "none"), c.type == LocalSettingType::String ? "_sr" : "none");
  }

  // A write of another type replaces the value: the key never holds two.
  LocalSettings::SetString("coins", "many");
  EXPECT_EQ(LocalSettings::GetInt("coins", 1), 1);
  EXPECT_EQ(LocalSettings::GetString("coins"), "many");

  EXPECT_FALSE(LocalSettings::HasKey("missing"));
  EXPECT_EQ(LocalSettings::GetInt("missing"), 0);
  EXPECT_EQ(LocalSettings::GetFloat("missing"), 0.0f);
  EXPECT_EQ(LocalSettings::GetString("missing"), "");
  EXPECT_EQ(LocalSettings::TypeOf("missing"), std::nullopt);
}

TEST_F(LocalSettingsTest, DeletesAreSeenAtOnceAndLastOnlyOnceSaved) {
  for (const char* key : {"a", "b", "c"}) LocalSettings::SetInt(key, 1);
  ASSERT_TRUE(LocalSettings::Save());

  LocalSettings::DeleteKey("b");
  EXPECT_FALSE(LocalSettings::HasKey("b"));
  EXPECT_TRUE(LocalSettings::HasKey("a"));
  LocalSettings::Reopen();  // a restart before the save: the delete is lost
  EXPECT_TRUE(LocalSettings::HasKey("b"));

  // The reopen brought "b" back, so it is deleted again, this time with a save.
  LocalSettings::DeleteKey("b");
  ASSERT_TRUE(LocalSettings::Save());
  LocalSettings::Reopen();
  EXPECT_FALSE(LocalSettings::HasKey("b"));
  EXPECT_TRUE(LocalSettings::HasKey("c"));

  // The wipe and the write after it go out in one save, and their order matters: applied the other
  // way round, the wipe would take "afterWipe" with it.
  LocalSettings::DeleteAll();
  LocalSettings::SetInt("afterWipe", 2);
  EXPECT_FALSE(LocalSettings::HasKey("a"));
  ASSERT_TRUE(LocalSettings::Save());
  LocalSettings::Reopen();
  EXPECT_FALSE(LocalSettings::HasKey("a"));
  EXPECT_FALSE(LocalSettings::HasKey("c"));
  EXPECT_EQ(LocalSettings::GetInt("afterWipe"), 2);
  EXPECT_TRUE(log().errors().empty());
}

TEST_F(LocalSettingsTest, SavedValuesComeBackFromTheFileAndUnsavedOnesDoNot) {
  // Must come before Open(), which without an argument places its file in the current data folder.
  engine::Application::SetDataPaths(folder_, folder_ / "cache");
  LocalSettings::Open();
  auto file = folder_ / LocalSettings::kFileName;
  EXPECT_EQ(LocalSettings::file(), file);

  // Keys and texts are stored as given, whatever characters they hold.
  const std::string hostileKey = "x'); DROP TABLE local_settings; --";
  // The length 7 covers the six written characters and the literal's own closing null. The text
  // therefore has a null inside and one at its end; without a length it would stop after "a".
  const std::string binaryText("a\0b\xff\"'", 7);
  LocalSettings::SetInt(hostileKey, std::numeric_limits<int>::min());
  LocalSettings::SetInt("max", std::numeric_limits<int>::max());
  LocalSettings::SetFloat("third", 1.0f / 3.0f);
  LocalSettings::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  LocalSettings::SetFloat("inf", -std::numeric_limits<float>::infinity());
  LocalSettings::SetString("binary", binaryText);
  LocalSettings::SetString("name", "Đorđe Šćepanović");
  LocalSettings::SetString("", "empty key");
  ASSERT_TRUE(LocalSettings::Save());
  EXPECT_FALSE(LocalSettings::hasUnsavedChanges());
  LocalSettings::SetInt("unsaved", 1);
  // Overwrites a saved key without saving, so the check below must find the old maximum and not 0.
  LocalSettings::SetInt("max", 0);

  auto check = [&](const std::string& where) {
    SCOPED_TRACE(where);
    EXPECT_EQ(LocalSettings::GetInt(hostileKey), std::numeric_limits<int>::min());
    EXPECT_EQ(LocalSettings::GetInt("max"), std::numeric_limits<int>::max());
    // Exact equality is intended: a float has to come back with the same value, without rounding
    // through a shorter text form.
    EXPECT_EQ(LocalSettings::GetFloat("third"), 1.0f / 3.0f);
    // NaN is unequal even to itself, so isnan is the test. A lost key would give the fallback 0
    // and fail.
    EXPECT_TRUE(std::isnan(LocalSettings::GetFloat("nan", 0.0f)));
    EXPECT_EQ(LocalSettings::GetFloat("inf"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(LocalSettings::GetString("binary"), binaryText);
    EXPECT_EQ(LocalSettings::GetString("name"), "Đorđe Šćepanović");
    EXPECT_EQ(LocalSettings::GetString(""), "empty key");
    EXPECT_FALSE(LocalSettings::HasKey("unsaved"));
  };
  LocalSettings::Reopen();
  check("reopened");
  // Reopen keeps the file it already knows; this second round closes the store and names the path
  // explicitly.
  LocalSettings::Close();
  LocalSettings::Open(file);
  check("opened again");
  EXPECT_EQ(JournalMode(file), "wal");
  EXPECT_TRUE(log().errors().empty());
}

TEST_F(LocalSettingsTest, AnUnreadableFileIsMovedAsideAndANewOneStarted) {
  auto file = folder_ / "settings.db";
  {
    // The inner block closes the stream, so all 4096 bytes are in the file before the store opens
    // it. They do not start with an SQLite header, which makes the file unreadable as a database.
    std::ofstream out(file, std::ios::binary);
    out << std::string(4096, 'x');
  }
  LocalSettings::Open(file);
  EXPECT_EQ(log().errors().size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(folder_ / "settings.db.corrupt"));
  EXPECT_FALSE(LocalSettings::HasKey("x"));

  // The replacement must be a working file and not just an empty store in memory, hence the save
  // and reopen.
  LocalSettings::SetString("after", "works");
  EXPECT_TRUE(LocalSettings::Save());
  LocalSettings::Reopen();
  EXPECT_EQ(LocalSettings::GetString("after"), "works");
}

TEST_F(LocalSettingsTest, ReportListsEveryValueWithItsType) {
  LocalSettings::SetInt("coins", 3);
  LocalSettings::SetFloat("speed", 0.5f);
  LocalSettings::SetString("bad", "ok\xC3(\xff");
  LocalSettings::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());

  auto report = LocalSettings::ReportJson();
  EXPECT_EQ(report["coins"], (nlohmann::json{{"type", "int"}, {"value", 3}}));
  EXPECT_EQ(report["speed"], (nlohmann::json{{"type", "float"}, {"value", 0.5}}));
  EXPECT_EQ(report["bad"]["type"], "string");
  // Each invalid byte becomes U+FFFD, which is EF BF BD in UTF-8. C3 starts a two-byte character,
  // but "(" cannot continue it, so C3 alone is replaced and "(" stays; FF is never valid.
  EXPECT_EQ(report["bad"]["value"], "ok\xEF\xBF\xBD(\xEF\xBF\xBD");
  // JSON has no NaN, so the value is null while the key remains listed.
  EXPECT_EQ(report["nan"]["value"], nullptr);
  // dump() throws on text that is not valid UTF-8, which is why the report has to repair such
  // strings first.
  EXPECT_NO_THROW((void)report.dump());
}

constexpr int kKeysPerSave = 20;
std::string IntKey(std::int32_t i, int k) { return "int" + std::to_string(i) + "." + std::to_string(k); }

// Save number i: its keys, in whichever store the child writes to.
template <typename Store>
void WriteSave(Store&& store, std::int32_t i) {
  std::string n = std::to_string(i);
  // The value depends on both numbers, so a mix-up between saves shows: save 3 stores 7 under
  // "int3.4".
  for (int k = 0; k < kKeysPerSave; ++k) store.SetInt(IntKey(i, k), i + k);
  store.SetFloat("float" + n, static_cast<float>(i) + 0.5f);
  store.SetString("text" + n, "value " + n);
  // Every save overwrites this one key, so after a kill it tells which save was the newest to
  // reach the file.
  store.SetInt("last", i);
}

// The process-wide store, spelled as a store for WriteSave.
struct ProcessStore {
  void SetInt(const std::string& key, int value) { LocalSettings::SetInt(key, value); }
  void SetFloat(const std::string& key, float value) { LocalSettings::SetFloat(key, value); }
  void SetString(const std::string& key, const std::string& value) { LocalSettings::SetString(key, value); }
};

// A child runs saves 0, 1, ... through `save`. It tells the parent when it starts a save (-(i + 1)) and when
// the save is durable (i); the parent kills it right after a "starting" message, so the kill lands inside a
// save, and then checks that everything the child reported durable is in the file and nothing of the cut
// save is.
void ExpectNothingSavedLostByAKill(const std::filesystem::path& file, const std::function<bool(std::int32_t)>& save,
                                   engine::LogCapture& log) {
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pipeFds[0]);
    auto tell = [&](std::int32_t message) {
      // The child leaves through _exit, which skips the exit handlers and static destructors it
      // inherited from the test program. The codes 3 and 4 tell a failed save from a failed write
      // to the pipe.
      if (::write(pipeFds[1], &message, sizeof message) != static_cast<ssize_t>(sizeof message)) ::_exit(4);
    };
    for (std::int32_t i = 0; i < 1000000; ++i) {
      // The shift by one keeps save 0 apart from its "durable" message: starting it sends -1,
      // finishing it sends 0.
      tell(-(i + 1));
      if (!save(i)) ::_exit(3);
      tell(i);
    }
    ::_exit(0);
  }
  ::close(pipeFds[1]);

  // -1 means that no such message has arrived yet.
  std::int32_t saved = -1;
  std::int32_t saving = -1;
  auto readMessage = [&] {
    std::int32_t message = 0;
    // A short read also covers the end of the pipe, which comes once the child is gone and its
    // messages are used up.
    if (::read(pipeFds[0], &message, sizeof message) != static_cast<ssize_t>(sizeof message)) return false;
    if (message >= 0) {
      saved = message;
    } else {
      saving = -message - 1;
    }
    return true;
  };
  // Ends on message -102, the start of save 101, so at least saves 0 to 100 have been reported
  // durable by then.
  while (saving <= 100 && readMessage()) {
  }
  ASSERT_GT(saving, 100) << "the child stopped before it was killed";
  ::kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Rules out a child that had already left by itself with code 3 or 4.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
  // Messages written before the kill are still in the pipe. The loop can end only because the
  // parent closed its own write end; otherwise read would wait forever.
  while (readMessage()) {  // saves the child finished before it died
  }
  ::close(pipeFds[0]);
  ASSERT_GE(saved, 100);

  auto store = LocalSettingsStore::OpenFile(file);
  ASSERT_TRUE(store->isOpen());
  std::int32_t last = store->GetInt("last", -1);
  // last may be ahead of saved: the kill can fall after the commit but before the message, for
  // example with 101 in the file and 100 reported.
  EXPECT_GE(last, saved);
  for (std::int32_t i = 0; i <= last; ++i) {
    std::string n = std::to_string(i);
    for (int k = 0; k < kKeysPerSave; ++k) ASSERT_EQ(store->GetInt(IntKey(i, k), -1), i + k) << n;
    ASSERT_EQ(store->GetFloat("float" + n, -1.0f), static_cast<float>(i) + 0.5f) << n;
    ASSERT_EQ(store->GetString("text" + n), "value " + n) << n;
  }
  // Each save is one transaction: nothing of the write that was cut short is there.
  for (int k = 0; k < kKeysPerSave; ++k) EXPECT_FALSE(store->HasKey(IntKey(last + 1, k)));
  EXPECT_FALSE(store->HasKey("text" + std::to_string(last + 1)));
  EXPECT_TRUE(log.errors().empty());
}

TEST_F(LocalSettingsTest, NothingSavedIsLostWhenTheProcessIsKilled) {
  auto file = folder_ / "killed.db";
  std::unique_ptr<LocalSettingsStore> store;
  ExpectNothingSavedLostByAKill(
      file,
      [&](std::int32_t i) {
        // Opened on the first save, which runs in the child, because an SQLite connection must not
        // be carried across fork. The parent's pointer stays null.
        if (!store) store = LocalSettingsStore::OpenFile(file);
        WriteSave(*store, i);
        return store->Save();
      },
      log());
}

// While the engine runs, a save is committed by the writer thread once its frame ended, and is on the disk by
// the end of the next frame; quitting and Flush wait for it.
TEST_F(LocalSettingsTest, ASaveInAFrameIsOnTheDiskByTheEndOfTheNextFrame) {
  auto file = folder_ / "frames.db";
  LocalSettings::Open(file);
  // Opens another store on the same file for each question, so it sees what was committed and not
  // what the running store holds in memory. -1 stands for an absent key.
  auto onDisk = [&](const std::string& key) { return LocalSettingsStore::OpenFile(file)->GetInt(key, -1); };

  LocalSettings::SetInt("coins", 1);
  LocalSettings::SetInt("coins", 2);
  ASSERT_TRUE(LocalSettings::Save());
  LocalSettings::SetInt("gems", 3);
  ASSERT_TRUE(LocalSettings::Save());
  LocalSettings::SetInt("after", 4);  // not saved
  EXPECT_EQ(LocalSettings::GetInt("coins"), 2);
  // The first step ends the frame of both saves, and the second gives their commit the frame it is
  // allowed.
  Step(2);
  EXPECT_EQ(onDisk("coins"), 2);
  EXPECT_EQ(onDisk("gems"), 3);
  EXPECT_EQ(onDisk("after"), -1);

  LocalSettings::DeleteKey("gems");
  ASSERT_TRUE(LocalSettings::Save());
  // No Step() here: Flush alone has to wait until the delete is committed.
  ASSERT_TRUE(LocalSettings::Flush());
  EXPECT_EQ(onDisk("gems"), -1);

  LocalSettings::SetInt("coins", 5);
  ASSERT_TRUE(LocalSettings::Save());
  // Quit is called with the save still pending, and no frame runs before the file is read.
  engine::Application::Quit();
  EXPECT_EQ(onDisk("coins"), 5);
  EXPECT_TRUE(log().errors().empty());
}

// The same kill with saves made as game code makes them while the engine runs: the child reports a save
// durable once the frame after the one it was asked in has ended.
TEST_F(LocalSettingsTest, NothingSavedIsLostWhenKilledAfterTheNextFrameEnded) {
  auto file = folder_ / "killed-frames.db";
  ExpectNothingSavedLostByAKill(
      file,
      [&](std::int32_t i) {
        // Opened inside the child, since neither an SQLite connection nor a running thread can be
        // carried across fork.
        if (i == 0) LocalSettings::Open(file);
        WriteSave(ProcessStore{}, i);
        if (!LocalSettings::Save()) return false;
        Step();  // the save's frame ends: its commit starts
        Step();  // the next frame ends: it is on the disk
        return true;
      },
      log());
}

}  // namespace
