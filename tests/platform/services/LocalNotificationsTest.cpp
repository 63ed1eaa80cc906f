/*
 * Follows scheduled notifications from the request through falling due, being shown and being
 * tapped, including across restarts and from a damaged state file. Time is the engine's virtual
 * clock: Clock::Advance moves it, and a frame, a restart or DeliverDue then lets the service act
 * on what has fallen due. Pending ones wait for their time, shown ones wait for a tap or a cancel,
 * and a repeating one can be in both lists. References to the service end with Restart, so tests
 * fetch it again afterwards.
 */
#include <gmock/gmock.h>

#include <cstdint>

#include "platform/engine/objects/GameObject.h"

#include "tests/platform/services/RecordersFixture.h"

namespace rackshot::testing {
namespace {

using ::testing::ElementsAre;

using LocalNotificationsTest = RecordersFixture;

// Keeps the order of the list, so the checks on its result also check how the service sorts.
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
  // Sorted by id, not by the order of the calls: 150 was scheduled first but comes last.
  EXPECT_THAT(Ids(notifications.pending()), ElementsAre(7, 150));

  Restart();
  // The reference above belongs to the destroyed services, so the service is fetched anew.
  const auto chest = services().notifications().Find(7);
  ASSERT_TRUE(chest);
  EXPECT_EQ(chest->text, "Ready now");
  // No frame has passed, so the clock still stands at its start, and the replacing call counts:
  // 1200 seconds, not the first 600.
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

  // Moving the clock alone delivers nothing; the frame after it makes the service look for due
  // notifications. Number 1 is due at 10 s, number 2 not before 100 s.
  engine::Clock::Advance(10);
  Step();
  EXPECT_EQ(log().Count("Notification 1: Chest - Your chest is open"), 1u);
  EXPECT_THAT(Ids(notifications.pending()), ElementsAre(2));
  EXPECT_THAT(delivered, ElementsAre(1));
  // More frames must not log it again, since it left the pending list when it was delivered.
  Step(5);
  EXPECT_EQ(log().Count("Notification 1: Chest - Your chest is open"), 1u);

  // One that came due while the game was closed is logged at the next start.
  services().notifications().Cancel(1);
  Restart();
  // The clock stands a little past 10 s, so number 2 is still waiting after this restart.
  EXPECT_FALSE(log().Contains("Notification 2: Tournament - It ends"));
  // Takes the clock beyond 210 s. The restart then delivers number 2 while the services are built,
  // without a frame.
  engine::Clock::Advance(200);
  Restart();
  EXPECT_TRUE(log().Contains("Notification 2: Tournament - It ends"));
  EXPECT_TRUE(services().notifications().pending().empty());
  // The delivery was saved too; otherwise each start would log the same notification again.
  Restart();
  EXPECT_EQ(log().Count("Notification 2: Tournament - It ends"), 1u);
}

TEST_F(LocalNotificationsTest, BadEntriesInTheStateFileAreSkipped) {
  {
    std::ofstream out(dataFolder_ / "notifications.json");
    // The first entry has a text as its id and the second a time beyond any date, so both are
    // skipped with an error. The third only has a number for its title: it is kept with an empty
    // one. Its time is the start of 2030, four years after the virtual clock begins, so it stays
    // pending.
    out << R"({"pending": [{"id": "x"}, {"id": 3, "fireTime": 1e300}, {"id": 4, "title": 5, "fireTime": 1893456000}]})";
  }
  Restart();
  EXPECT_EQ(log().errors().size(), 2u);
  EXPECT_THAT(Ids(services().notifications().pending()), ElementsAre(4));
  EXPECT_EQ(services().notifications().Find(4)->title, "");
}

// The plugin's 36 arguments for a notification due after the delay, changed where the case says.
nlohmann::json Arguments(int id, std::int64_t delay, bool repeating = false) {
  // The arguments go by position, so a value added or removed in the middle shifts the rest. Index
  // 28, "Open", is what comes back as the tapFunction option.
  nlohmann::json arguments = {id, "Default", delay, repeating, 3, 1, "Title", "Text", false, 0, "", "", "", "", false,
                              "", "000000", "000000", true, false, "FFFFFF", false, false, 2, false, "", 0,
                              "Menu", "Open", "p", "Go", "5", "", "", "", ""};
  return arguments;
}

TEST_F(LocalNotificationsTest, ThePluginCallChecksItsArguments) {
  auto& notifications = services().notifications();
  // The wrong-type cases start from a valid list and spoil one position, so the expected text can
  // only come from that argument.
  const struct {
    const char* label;
    nlohmann::json arguments;
    const char* failure;
  } cases[] = {
      {"too few", nlohmann::json::array({1, "Default"}), "SetNotification takes 36 arguments, not 2"},
      {"not a list", nlohmann::json::object(), "SetNotification takes 36 arguments, not no list of"},
      {"a text for the id", [] { auto a = Arguments(1, 10); a[0] = "1"; return a; }(),
       "SetNotification: argument 0 (id) is not an int"},
      {"a number for a colour", [] { auto a = Arguments(1, 10); a[16] = 0; return a; }(),
       "SetNotification: argument 16 (titleTextColor) is not a string"},
      {"a delay beyond any date", Arguments(1, 400'000'000'000LL),
       "SetNotification: the delay of 400000000000 seconds is out of range"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // The call reports a refusal by returning its text; an empty text means success.
    EXPECT_EQ(notifications.SetNotification(c.arguments), c.failure);
  }
  EXPECT_TRUE(notifications.pending().empty());
  // The untouched list is accepted, which shows that the refusals above came from the changes made
  // to it.
  EXPECT_EQ(notifications.SetNotification(Arguments(1, 10)), "");
  EXPECT_EQ(notifications.Find(1)->options["tapFunction"], "Open");

  // Failures scripted by the settings.
  notifications.script().scheduleError = "Blocked";
  // A scripted error is returned as it stands, and notification 2 isn't scheduled although its
  // arguments are valid.
  EXPECT_EQ(notifications.SetNotification(Arguments(2, 10)), "Blocked");
  notifications.script().cancelError = "Blocked too";
  EXPECT_EQ(notifications.CancelNotification(1), "Blocked too");
  // The failed cancel left notification 1 in place.
  EXPECT_THAT(Ids(notifications.pending()), ElementsAre(1));
}

TEST_F(LocalNotificationsTest, ShownNotificationsCanBeTappedAfterARestartAndRepeatingOnesComeAgain) {
  // Due at 10 s and then every 10 s, while number 2 is due once, at 20 s.
  services().notifications().SetNotification(Arguments(1, 10, true));
  services().notifications().SetNotification(Arguments(2, 20));
  engine::Clock::Advance(35);  // the game was away: the repeating one comes again once, 10 s after it was last due
  Restart();
  auto& notifications = services().notifications();
  EXPECT_THAT(Ids(notifications.shown()), ElementsAre(1, 2));
  EXPECT_THAT(Ids(notifications.pending()), ElementsAre(1));
  // At 35 s the due times 10, 20 and 30 have passed; the next one still ahead is 40, so the missed
  // ones don't queue up.
  EXPECT_EQ(engine::Clock::ToUnixSeconds(notifications.Find(1)->fireTime),
            engine::Clock::ToUnixSeconds(engine::Clock::DefaultVirtualStart()) + 40);

  // The tap reaches the callback object by name; an auto-cancelling notification goes away.
  engine::GameObject::Create("NotificationManager");  // declares neither callback
  EXPECT_TRUE(notifications.Tap(2));
  EXPECT_TRUE(log().Contains("SendMessage ActionReturnedSuccesfully has no receiver! (NotificationManager)"));
  EXPECT_THAT(Ids(notifications.shown()), ElementsAre(1));
  // The first press uses the notification up, so the second finds nothing to act on and returns
  // false.
  EXPECT_TRUE(notifications.PressAction(1, 1));
  EXPECT_FALSE(notifications.PressAction(1, 1));
  notifications.script().callbackObject = "Elsewhere";
  // With no delay it is due at once, and DeliverDue shows it without waiting for a frame.
  notifications.SetNotification(Arguments(3, 0));
  notifications.DeliverDue();
  EXPECT_TRUE(notifications.Tap(3));
  EXPECT_TRUE(log().Contains("Notifications: no object named 'Elsewhere' hears ActionReturnedSuccesfully"));
  // A cancel takes a shown one away too.
  notifications.SetNotification(Arguments(4, 0));
  notifications.DeliverDue();
  notifications.Cancel(4);
  EXPECT_TRUE(notifications.shown().empty());
}

}  // namespace
}  // namespace rackshot::testing
