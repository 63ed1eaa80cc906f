#include <gmock/gmock.h>

#include "tests/platform/services/RecordersFixture.h"

namespace rackshot::testing {
namespace {

using ::testing::ElementsAre;

using LocalNotificationsTest = RecordersFixture;

std::vector<int> Ids(const std::vector<engine::services::Notification>& list) {
  std::vector<int> ids;
  for (const auto& notification : list) ids.push_back(notification.id);
  return ids;
}

TEST_F(LocalNotificationsTest, ScheduledNotificationsAreKeptByIdAndSurviveARestart) {
  auto& notifications = services().notifications();
  notifications.ScheduleIn(150, "Tournament", "Starts soon", 3600, {{"smallIcon", "icon_0"}});
  notifications.ScheduleIn(7, "Chest", "Ready", 600);
  notifications.ScheduleIn(8, "Other", "Gone", 60);
  notifications.ScheduleIn(7, "Chest", "Ready now", 1200);  // same id: replaces
  notifications.Cancel(8);
  notifications.Cancel(999);  // unknown: nothing to do
  EXPECT_THAT(Ids(notifications.pending()), ElementsAre(7, 150));

  Restart();
  const auto chest = services().notifications().Find(7);
  ASSERT_TRUE(chest);
  EXPECT_EQ(chest->text, "Ready now");
  EXPECT_EQ(engine::Clock::ToUnixSeconds(chest->fireTime),
            engine::Clock::ToUnixSeconds(engine::Clock::DefaultVirtualStart()) + 1200);
  EXPECT_EQ(services().notifications().Find(150)->options["smallIcon"], "icon_0");
  EXPECT_THAT(Ids(services().notifications().pending()), ElementsAre(7, 150));
}

TEST_F(LocalNotificationsTest, DueNotificationsAreLoggedAndDropped) {
  auto& notifications = services().notifications();
  notifications.ScheduleIn(1, "Chest", "Your chest is open", 10);
  notifications.ScheduleIn(2, "Tournament", "It ends", 100);
  std::vector<int> delivered;
  auto subscription = notifications.delivered.Subscribe(
      [&](const engine::services::Notification& notification) { delivered.push_back(notification.id); });
  Step();
  EXPECT_FALSE(log().Contains("Notification 1: Chest - Your chest is open"));

  engine::Clock::Advance(10);
  Step();
  EXPECT_EQ(log().Count("Notification 1: Chest - Your chest is open"), 1u);
  EXPECT_THAT(Ids(notifications.pending()), ElementsAre(2));
  EXPECT_THAT(delivered, ElementsAre(1));
  Step(5);
  EXPECT_EQ(log().Count("Notification 1: Chest - Your chest is open"), 1u);

  // One that came due while the game was closed is logged at the next start.
  services().notifications().Cancel(1);
  Restart();
  EXPECT_FALSE(log().Contains("Notification 2: Tournament - It ends"));
  engine::Clock::Advance(200);
  Restart();
  EXPECT_TRUE(log().Contains("Notification 2: Tournament - It ends"));
  EXPECT_TRUE(services().notifications().pending().empty());
  Restart();
  EXPECT_EQ(log().Count("Notification 2: Tournament - It ends"), 1u);
}

TEST_F(LocalNotificationsTest, BadEntriesInTheStateFileAreSkipped) {
  {
    std::ofstream out(dataFolder_ / "notifications.json");
    out << R"({"pending": [{"id": "x"}, {"id": 3, "fireTime": 1e300}, {"id": 4, "title": 5, "fireTime": 1893456000}]})";
  }
  Restart();
  EXPECT_EQ(log().errors().size(), 2u);
  EXPECT_THAT(Ids(services().notifications().pending()), ElementsAre(4));
  EXPECT_EQ(services().notifications().Find(4)->title, "");
}

}  // namespace
}  // namespace rackshot::testing
