// Invitation links in whole runs of `rackshot run`: a friend's new installation opened with --link credits the
// player who shared it, once. The two devices share one cloud: the friend's data folder starts with a copy of
// the inviter's local cloud file, and the inviter's next run gets the friend's copy back.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/engine/runtime/ProcessState.h"
#include "tests/e2e/ScriptRun.h"

namespace {

using Json = nlohmann::json;

constexpr const char* kOnlyStartUpError = "GetTime by cloud function not supported yet";

class InvitationRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() / ("rackshot-invite-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "inviter");
    std::filesystem::create_directories(root_ / "friend");
  }
  void TearDown() override {
    engine::ProcessState::ResetAll();
    std::filesystem::remove_all(root_);
  }

  // One run on a device's data folder, opened with the links, its report at the end.
  Json Run(const char* device, const std::string& script, std::vector<std::string> links = {}) {
    engine::ProcessState::ResetAll();
    app::Options options;
    options.command = "run";
    options.dataDir = (root_ / device).string();
    options.logLevel = "none";
    options.seed = 1;
    options.links = std::move(links);
    Json report;
    {
      app::Game game(options);
      std::string error;
      EXPECT_TRUE(game.Start(error)) << error;
      app::Driver driver(game);
      std::ostringstream out;
      for (const auto& command : app::ParseScript(script).commands) driver.Execute(command, out);
      report = game.Report();
    }
    engine::ProcessState::ResetAll();
    return report;
  }

  // The local cloud's file (with its journal files) from one device's folder to the other's.
  void ShareCloud(const char* from, const char* to) {
    for (const auto& entry : std::filesystem::directory_iterator(root_ / from)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("cloud-documents.sqlite", 0) == 0)
        std::filesystem::copy_file(entry.path(), root_ / to / name, std::filesystem::copy_options::overwrite_existing);
    }
  }

  std::filesystem::path root_;
};

TEST_F(InvitationRunTest, ALinkGivenAtStartCreditsTheInviterOnce) {
  const Json first = Run("inviter", "wait 6\n");
  const std::string inviter = first["startup"]["userId"];
  ASSERT_FALSE(inviter.empty());
  const std::string link = "https://rackshot.example/?refuid=" + inviter;

  ShareCloud("inviter", "friend");
  const Json invited = Run("friend", "wait 7\n", {link});
  EXPECT_EQ(invited["errors"], Json::array({kOnlyStartUpError})) << invited["errors"].dump();
  EXPECT_EQ(invited["invitations"]["inviteRefferal"], inviter);
  EXPECT_EQ(invited["invitations"]["credit"]["state"], "credited") << invited["invitations"].dump();
  EXPECT_EQ(invited["invitations"]["credit"]["invitesAccepted"], 1);
  const std::string friendId = invited["startup"]["userId"];
  EXPECT_EQ(invited["cloud"]["users/" + friendId + "/dataCollection/social"]["s#inviteRefferal"], inviter);

  // The friend opens the link again: the cloud refuses a second credit.
  const Json again = Run("friend", "wait 7\n", {link});
  EXPECT_EQ(again["invitations"]["credit"]["state"], "notCredited");
  EXPECT_EQ(again["errors"], Json::array({kOnlyStartUpError})) << again["errors"].dump();

  // The inviter's next run sees one accepted invitation in its cloud document.
  ShareCloud("friend", "inviter");
  const Json later = Run("inviter", "wait 6\n");
  const Json& social = later["cloud"]["users/" + inviter + "/dataCollection/social"];
  EXPECT_EQ(social["i#InvitesAccepted"], 1) << later["cloud"].dump();
  EXPECT_EQ(social["s#InvitesAcceptedUserIDs"], "#" + friendId);
}

}  // namespace
