// The notification manager against the notification stand-in: scheduling and cancelling by id, the plugin's
// arguments, the tournament reminders and their stored ids, plugin failures, the plugin's callbacks and the
// reminders of a player who leaves the game.

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/notifications/NotificationHelper.h"
#include "foundation/notifications/NotificationManager.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "platform/engine/objects/Assets.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/runtime/Application.h"
#include "platform/engine/time/Clock.h"
#include "tests/support/ServicesTest.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Prefs = QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;
using Json = nlohmann::json;

// A chest reminder as authored: every field set, a tap action and two buttons.
constexpr const char* kChestAsset = R"({
  "name": "ChestReady", "ID": 7, "channelID": "Chests", "timeInSeconds": 3600, "repeating": true,
  "title": "Chest", "content": "Your chest is open!",
  "clickedAction": {"scriptAttachedOnSceneObject": "HomeMenu", "functionName": "OpenChest", "parameter": "2"},
  "customAction1": {"actionBtnText": "Open", "IDOfAction": 11},
  "customAction3": {"actionBtnText": "Later", "IDOfAction": 13},
  "settings": {"importance": 4, "visibility": 0, "autoCancel": false, "expandable": true, "hasDuration": true,
               "timeDuration": 90, "expandableType": 1, "bigTextContent": "Open it now", "bigPicture": "chest_big",
               "largeIcon": "icon_large", "smallIcon": "icon_small", "hasBackgroundImage": true,
               "notificationBackground": "court_bg", "titleTextColor": "#ff8000", "contentTextColor": "#102030",
               "usesLedIndicatior": true, "ledIndicatorColor": "#00ff00", "vibrate": true, "hasSound": true,
               "sound": 4, "usesCustomSound": true, "soundResource": "whistle"}})";

// Gives each test an open player store and two assets with different ids: chest_ (7) sets the
// optional fields, bare_ (3) has just an id, a delay, a title and a text, so that defaults become
// visible. Tests call LoadManager themselves, because some must prepare stored ids first and one
// needs two managers.
class NotificationManagerTest : public rackshot::testing::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // The manager files its tournament ids through Prefs, so a player's store must be open before
    // a manager is loaded.
    OpenPlayerStore("player-one");
    chest_ = MakeAsset("ChestReady", Json::parse(kChestAsset));
    bare_ = MakeAsset("Bare", {{"ID", 3}, {"timeInSeconds", 60}, {"title", "Bare"}, {"content", "Plain"}});
  }

  NotificationAndroid* MakeAsset(const std::string& name, const Json& data) {
    auto asset = std::make_unique<NotificationAndroid>();
    // Ownership moves to engine::Assets; the fixture keeps plain pointers and must not delete
    // them.
    NotificationAndroid* raw = engine::Assets::Add(name, std::move(asset));
    raw->Load(data);
    return raw;
  }

  // The manager and the leaving player's reminders, as the intro scene holds them.
  void LoadManager() {
    // The changing name makes a second call within a test load a further scene with a further
    // manager.
    LoadScene("Notifications" + std::to_string(++scenes_), [this] {
      engine::GameObject* object = engine::GameObject::Create("Notifications");
      manager_ = object->AddComponent<NotificationManager>();
      helper_ = object->AddComponent<NotificationHelper>();
      // Set inside the load callback, so the helper has both reminders before its first frame
      // runs.
      helper_->notification24h = chest_;
      helper_->notification72h = bare_;
    });
    Step();
  }

  engine::services::LocalNotifications& plugin() { return services().notifications(); }
  // Keeps the plugin's own order, which the expectations compare too.
  std::vector<int> Pending() {
    std::vector<int> ids;
    for (const auto& notification : plugin().pending()) ids.push_back(notification.id);
    return ids;
  }
  // The id must be scheduled, since the result of Find is dereferenced; the table test asserts
  // that beforehand. The distance is taken from the engine clock at the time of the call, so it
  // shrinks as frames run.
  double SecondsUntil(int id) {
    return engine::Clock::ToUnixSeconds(plugin().Find(id)->fireTime) -
           engine::Clock::ToUnixSeconds(engine::Clock::UtcNow());
  }

  NotificationAndroid* chest_ = nullptr;
  NotificationAndroid* bare_ = nullptr;
  // These references turn false once their object is destroyed, which the test with a second
  // manager relies on.
  engine::Ref<NotificationManager> manager_;
  engine::Ref<NotificationHelper> helper_;
  int scenes_ = 0;
};

TEST_F(NotificationManagerTest, NotificationsAreScheduledAndCancelledById) {
  LoadManager();
  // In each row, pending is the complete list of ids left after the call, while id, delay and text
  // describe the one notification looked at closely.
  const struct {
    const char* label;
    std::function<void(NotificationManager&)> call;
    std::vector<int> pending;
    int id;
    double delay;
    const char* text;
  } cases[] = {
      {"own delay and text", [this](NotificationManager& m) { m.SetNotification(chest_, -1, ""); }, {7}, 7, 3600,
       "Your chest is open!"},
      {"given delay and text", [this](NotificationManager& m) { m.SetNotification(chest_, 600, "Soon"); }, {7}, 7, 600,
       "Soon"},
      {"under another id", [this](NotificationManager& m) { m.SetNotificationWithID(bare_, 42, 90, ""); }, {42}, 42,
       90, "Plain"},
      {"the same id again replaces",
       [this](NotificationManager& m) {
         // Both calls use id 7, so one notification is left, with the later delay and text.
         m.SetNotification(chest_, 100, "First");
         m.SetNotification(chest_, 200, "Second");
       },
       {7}, 7, 200, "Second"},
      {"cancelled by asset",
       [this](NotificationManager& m) {
         // Without a delay and text the asset's own values apply, so the remaining bare_ is due in
         // 60 seconds with "Plain".
         m.SetNotification(chest_);
         m.SetNotification(bare_);
         m.CancelNotification(chest_);
       },
       {3}, 3, 60, "Plain"},
      {"cancelled by id",
       [this](NotificationManager& m) {
         m.SetNotification(chest_);
         // The id passed in takes the place of bare_'s own 3; delay and text still come from the
         // asset.
         m.SetNotificationWithID(bare_, 42);
         m.CancelNotificationWithID(7);
       },
       {42}, 42, 60, "Plain"},
      {"cancelled by name from the list",
       [this](NotificationManager& m) {
         // The name is looked up in this list, so the assets have to be in it before the cancel.
         m.listOfNotifications = {chest_, bare_};
         m.SetNotification(chest_);
         m.SetNotification(bare_);
         m.CancelNotification(std::string("ChestReady"));
       },
       {3}, 3, 60, "Plain"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // The rows share one manager and one plugin, so both are emptied to keep a row from seeing the
    // schedule of the row before.
    plugin().CancelAll();
    manager_->listOfNotifications.clear();
    c.call(*manager_);
    EXPECT_EQ(Pending(), c.pending);
    ASSERT_TRUE(plugin().Find(c.id));
    // No frame runs between scheduling and this check, so the clock has not moved and the delay
    // can be compared exactly.
    EXPECT_DOUBLE_EQ(SecondsUntil(c.id), c.delay);
    EXPECT_EQ(plugin().Find(c.id)->text, c.text);
  }
  EXPECT_TRUE(log().Contains("SetTestNotification android ChestReady"));

  // The test delays replace the assets' own 3600 and 60 seconds.
  manager_->listOfNotifications = {chest_, bare_};
  manager_->SetTestNotification();  // 30, 40 seconds in list order
  EXPECT_DOUBLE_EQ(SecondsUntil(7), 30);
  EXPECT_DOUBLE_EQ(SecondsUntil(3), 40);
  manager_->CancelAllNotifications();
  EXPECT_THAT(Pending(), IsEmpty());
}

TEST_F(NotificationManagerTest, ThePluginGetsEveryFieldInItsOrder) {
  // Called on the class, so the argument list can be checked without a scene or a manager.
  const Json full = NotificationManager::PluginArguments(*chest_, 7, -1, "");
  // Compared by position, so a swapped or inserted field fails here. Colours lose their '#' and
  // become upper case ("#ff8000" turns into "FF8000"), button ids become text (11 turns into
  // "11"), and the missing second button still takes its two places.
  const Json expected = {7,       "Chests",  3600,          true,     4,         0,       "Chest", "Your chest is open!",
                         true,    1,         "Open it now", "chest_big", "icon_large", "icon_small", true, "court_bg",
                         "FF8000", "102030", false,         true,     "00FF00",  true,    true,    4,
                         true,    "whistle", 90,            "HomeMenu", "OpenChest", "2",  "Open",  "11",
                         "",      "",        "Later",       "13"};
  EXPECT_EQ(full, expected);

  // A bare asset: the settings' defaults, no duration, empty texts for the tap action and the buttons.
  const Json bare = NotificationManager::PluginArguments(*bare_, 3, 600, "Given");
  // Asserted because the index reads below need the full length: unset fields are filled in, not
  // left out.
  ASSERT_EQ(bare.size(), 36u);
  EXPECT_EQ(bare[1], "Default");
  // The given 600 wins over the asset's 60, as "Given" does over "Plain" further down.
  EXPECT_EQ(bare[2], 600);
  EXPECT_EQ(bare[4], 3);  // DEFAULT importance
  EXPECT_EQ(bare[5], 1);  // PUBLIC
  EXPECT_EQ(bare[7], "Given");
  EXPECT_EQ(bare[11], "");
  // Position 18 is autoCancel: false for the chest asset, true when the asset says nothing.
  EXPECT_EQ(bare[18], true);
  // Position 26 is the duration, 90 for the chest asset.
  EXPECT_EQ(bare[26], 0);
  // Three places for the tap action and a text and an id for each of three buttons: 3 + 6 = 9,
  // positions 27 to 35. An absent button id is an empty text here, not 0.
  for (int i = 27; i < 36; ++i) EXPECT_EQ(bare[i], "") << "argument " << i;

  // Whatever the plugin keeps of them, a tap action and buttons included, reaches the stand-in.
  LoadManager();
  manager_->SetNotification(chest_);
  EXPECT_EQ(plugin().Find(7)->options["tapFunction"], "OpenChest");
  EXPECT_EQ(plugin().Find(7)->options["smallIcon"], "icon_small");
}

TEST_F(NotificationManagerTest, TournamentRemindersTakeIdsFrom150AndAreStored) {
  LoadManager();
  manager_->CancelTournamentNotifications();  // none yet: nothing to do
  // Until a reminder is set or stored ids are read, the id list is unset, which differs from an
  // empty list.
  EXPECT_FALSE(manager_->tournamentNotifications);

  // The assets' own ids 3 and 7 play no part; reminders are numbered in the order of the calls.
  manager_->SetTournamentNotification(bare_, 600);
  manager_->SetTournamentNotification(chest_, 1200);
  EXPECT_EQ(*manager_->tournamentNotifications, (std::vector<int>{150, 151}));
  // The ids are joined with '#' in list order, the form in which a later run reads them back.
  EXPECT_EQ(Prefs::GetString("tournamentNotifications"), "150#151");
  EXPECT_THAT(Pending(), ElementsAre(150, 151));
  EXPECT_EQ(plugin().Find(151)->text, "Your chest is open!");
  EXPECT_DOUBLE_EQ(SecondsUntil(151), 1200);
  EXPECT_THAT(Prefs::UnsyncedDocuments(), ::testing::Contains("global"));  // filed, not uploaded

  manager_->CancelTournamentNotifications();
  EXPECT_THAT(Pending(), IsEmpty());
  // The fallback "absent" would show that the key is gone; cancelling keeps the key and empties
  // its text.
  EXPECT_EQ(Prefs::GetString("tournamentNotifications", "absent"), "");
  // Cancelling also restarts the numbering, so this reminder gets 150 again and not 152.
  manager_->SetTournamentNotification(bare_, 60);
  EXPECT_THAT(Pending(), ElementsAre(150));
}

TEST_F(NotificationManagerTest, TheStoredIdsOfAnEarlierRunAreCancelledWithThisRunsOnes) {
  plugin().ScheduleIn(150, "Tournament", "Starts", 600);
  plugin().ScheduleIn(152, "Tournament", "Ends", 900);
  plugin().ScheduleIn(3, "Chest", "Ready", 900);
  // Must be stored before LoadManager, since the manager reads it while starting. The text splits
  // into 150, x, 3 and 152; the bad parts in the middle do not stop the reading of 152.
  Prefs::SetString("global", "tournamentNotifications", "150#x#3#152");
  LoadManager();
  EXPECT_EQ(*manager_->tournamentNotifications, (std::vector<int>{150, 152}));
  EXPECT_EQ(log().Count("Error parsing Tournament Notification ids"), 2u);  // not a number; not a tournament id

  manager_->CancelTournamentNotifications();
  // The chest reminder stays although its id was in the stored text, because a refused id is not
  // cancelled either.
  EXPECT_THAT(Pending(), ElementsAre(3));
  EXPECT_EQ(Prefs::GetString("tournamentNotifications", "absent"), "");
}

TEST_F(NotificationManagerTest, AFailingPluginIsLoggedAndTheGameGoesOn) {
  LoadManager();
  // For each row, script makes the plugin fail and call is the manager method that runs into the
  // failure.
  const struct {
    const char* label;
    std::function<void()> script;
    std::function<void()> call;
    std::vector<int> pending;
  } cases[] = {
      {"schedule", [this] { plugin().script().scheduleError = "No permission to post"; },
       [this] { manager_->SetNotification(chest_); }, {3}},
      {"cancel", [this] { plugin().script().cancelError = "No permission to post"; },
       [this] { manager_->CancelNotification(bare_); }, {3}},
      {"tournament", [this] { plugin().script().scheduleError = "No permission to post"; },
       [this] { manager_->SetTournamentNotification(chest_, 60); }, {3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    plugin().CancelAll();
    // Removes the failure set by the row before; a leftover scheduleError would stop bare_ from
    // being scheduled on the next line.
    plugin().script() = {};
    manager_->SetNotification(bare_);
    // Cleared after the setup, so the last two lines checked below come from the failing call.
    log().Clear();
    c.script();
    c.call();
    // Id 3 is left in each row: a failed schedule adds nothing and a failed cancel removes
    // nothing.
    EXPECT_EQ(Pending(), c.pending);
    const auto lines = log().texts(engine::LogType::Log);
    // Guards the size() - 2 index below.
    ASSERT_GE(lines.size(), 2u);
    // The plugin's own message comes first and the fixed line last, both as ordinary Log lines, so
    // a plugin failure does not count as an error.
    EXPECT_EQ(lines[lines.size() - 2], "No permission to post");
    EXPECT_EQ(lines.back(), "Error Contacting Android!");
    EXPECT_THAT(log().errors(), IsEmpty());
  }
  // Only the Android form can be scheduled.
  plugin().script() = {};
  auto* plain = engine::Assets::Add("Plain", std::make_unique<Notification>());
  manager_->SetNotification(plain);
  // A base Notification is refused with an error line, unlike a plugin failure; id 3 is still
  // pending from the last row.
  EXPECT_EQ(log().errors().size(), 1u);
  EXPECT_THAT(Pending(), ElementsAre(3));
}

TEST_F(NotificationManagerTest, TapsAndActionButtonsReachTheManagerByName) {
  LoadManager();
  // LoadManager created the object as "Notifications", so the manager has renamed it. The plugin's
  // callbacks are addressed to this name.
  EXPECT_EQ(manager_->gameObject()->name(), "NotificationManager");
  manager_->SetNotification(chest_, 10, "");
  manager_->SetNotification(bare_, 10, "");
  EXPECT_FALSE(plugin().Tap(7));  // not shown yet
  // Moves the clock by the whole delay of both notifications; the frame after it lets them be
  // shown.
  engine::Clock::Advance(10);
  Step();

  EXPECT_TRUE(plugin().Tap(7));
  EXPECT_TRUE(log().Contains(" IT WORKS!!!!!"));
  // The tap action travels as one text joined with '#' and is logged again after being split into
  // its three parts.
  EXPECT_TRUE(log().Contains("HomeMenu#OpenChest#2"));
  EXPECT_TRUE(log().Contains("HomeMenu OpenChest 2"));
  // The argument is the button's position, 3 for customAction3, while the callback receives that
  // button's IDOfAction, 13.
  EXPECT_TRUE(plugin().PressAction(7, 3));  // it does not cancel itself: still shown
  EXPECT_TRUE(log().Contains("CustomActionCallBack 13"));
  EXPECT_FALSE(plugin().PressAction(7, 2));  // no second button

  EXPECT_TRUE(plugin().Tap(3));  // an asset without a tap action; it goes away when tapped
  // Three empty parts joined with '#' leave just the two separators.
  EXPECT_TRUE(log().Contains("##"));
  EXPECT_FALSE(plugin().Tap(3));

  // The callback text splits into at most three parts.
  manager_->ActionReturnedSuccesfully("Menu#Open#a#b");
  // Splitting stops after the second '#', so a parameter may contain that sign itself.
  EXPECT_TRUE(log().Contains("Menu Open a#b"));
}

TEST_F(NotificationManagerTest, LeavingTheGameSchedulesBothRemindersAndComingBackCancelsThem) {
  LoadManager();
  engine::Application::SetPaused(true);
  Step();
  // Id 7 is the helper's notification24h and id 3 its notification72h; one pause schedules both.
  EXPECT_THAT(Pending(), ElementsAre(3, 7));
  // The delay is the asset's own 3600 seconds; the field name notification24h does not set it.
  EXPECT_NEAR(SecondsUntil(7), 3600, 0.1);  // scheduled during the frame
  EXPECT_EQ(plugin().Find(3)->text, "Plain");
  engine::Application::SetPaused(false);
  Step();
  EXPECT_THAT(Pending(), IsEmpty());
}

TEST_F(NotificationManagerTest, ASecondManagerRemovesItsOwnObject) {
  LoadManager();
  // LoadManager overwrites manager_, so the first manager needs a reference of its own.
  engine::Ref<NotificationManager> first = manager_;
  LoadManager();
  Step();
  // The first manager outlives the load of the second scene and stays the Instance; the newcomer
  // is the one that goes.
  EXPECT_TRUE(first);
  EXPECT_FALSE(manager_);
  EXPECT_EQ(NotificationManager::Instance(), first.get());
}

}  // namespace
