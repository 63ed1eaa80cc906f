// The box slots over a home visit: the restore from the stored slots and countdowns, the pending box, the price
// and its decay, the queue, the speed-up, opening a finished box, unlocking for gems, saving and time away.

#include <gmock/gmock.h>

#include "foundation/time/QuorvaneGamesTimeManager.h"
#include "platform/engine/runtime/Application.h"
#include "tests/lootboxes/slots/SlotsFixture.h"
#include "tutorial/TutorialController.h"

namespace {

using slotstest::Prefs;
using State = OccupiedState;

class LootBoxSlotsTest : public slotstest::SlotsTest {
 protected:
  void SetUp() override {
    SlotsTest::SetUp();
    TutorialController::tutorialCheckpoint = TutorialCheckpoint::COMPLETED;
    Zorvatti::Analytics::AnalyticsManager::tutorialFinishedHook = [] { return true; };
  }
};

TEST(LootBoxSlotPriceTest, TheStepAndThePricesFollowTheTimeGone) {
  EXPECT_EQ(LootBoxSlot::PriceStep(10800.f, 60), 180);
  EXPECT_EQ(LootBoxSlot::PriceStep(10800.f, 0), 0);    // free: no step, no decay
  EXPECT_EQ(LootBoxSlot::PriceStep(10.f, 60), 1);      // a price above twice the time still steps by 1 s
  const struct {
    int timeLeft, restored, decayed;
  } cases[] = {{10800, 60, 60}, {10620, 59, 59}, {9900, 55, 55}, {9800, 54, 55}, {9720, 54, 54},
               {0, 0, 0},       {-50, 0, 0},     {20000, 60, 60}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.timeLeft);
    EXPECT_EQ(LootBoxSlot::RestoredPrice(10800.f, 60, 180, c.timeLeft), c.restored);
    EXPECT_EQ(LootBoxSlot::DecayedPrice(10800.f, 60, 180, c.timeLeft), c.decayed);
  }
}

TEST_F(LootBoxSlotsTest, TheRestoreTurnsStoredSlotsAndCountdownsIntoStatesAndPrices) {
  const struct {
    const char* name;
    std::string record;  // empty: nothing stored
    int timerLeft;       // -1: no countdown record
    int savedAgo;
    State state;
    int price;
    bool recordKept;
  } cases[] = {
      {"nothing stored", "", -1, 0, State::EMPTY, 0, false},
      {"a box not started", Record(State::IDLE), -1, 0, State::IDLE, 60, true},
      {"1000 s into its unlock", Record(State::UNLOCKING), 9800, 0, State::UNLOCKING, 54, true},
      {"unlocked while away", Record(State::UNLOCKING), 100, 200, State::FINISHED, 0, true},
      {"finished before", Record(State::FINISHED), -1, 0, State::FINISHED, 60, true},
      {"damaged", "{\"remainingTimeInSeconds\":10800.0,\"unlockPri", -1, 0, State::EMPTY, 0, true},
      {"a state from a later build", Record(static_cast<State>(7)), -1, 0, State::EMPTY, 0, true},
      {"a box without an id", Record(State::IDLE, ""), -1, 0, State::EMPTY, 0, true},
      {"a field of a later build", Record(State::IDLE).insert(1, "\"colour\":\"gold\","), -1, 0, State::IDLE, 60,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Forget();
    if (!c.record.empty()) StoreSlot(1, c.record);
    if (c.timerLeft >= 0) StoreTimer(1, c.timerLeft, c.savedAgo);
    log().Clear();
    Enter();
    EXPECT_EQ(slot(1).state, c.state);
    EXPECT_EQ(slot(1).unlockPriceInGemsChangeable, c.price);
    EXPECT_EQ(Stored("LootBoxSlot1") != "<none>", c.recordKept);
    const bool unreadable = c.state == State::EMPTY && !c.record.empty();
    EXPECT_EQ(log().Contains("cannot be read"), unreadable);
    if (c.state == State::FINISHED) {
      EXPECT_EQ(Stored("TL_Slot1"), "<none>");
      EXPECT_TRUE(slot(1).readyToUnlockImage->activeSelf());
    }
    if (c.state == State::UNLOCKING) {
      EXPECT_NEAR(slot(1).Timer()->duration, 9800, 3);
      EXPECT_EQ(slot(1).levelText->text(), "Court 1");
    }
    // An unreadable record is never written over, not even by a box that is waiting.
    if (unreadable) {
      EXPECT_EQ(Stored("LootBoxSlot1"), c.record);
    }
  }
}

TEST_F(LootBoxSlotsTest, AQueuedBoxStartsAfterTheRestoreAndEntriesNotWaitingArePassedOver) {
  StoreSlot(1, Record(State::UNLOCKING));
  StoreTimer(1, 100, 200);  // ran out while away
  StoreSlot(2, Record(State::FINISHED));
  StoreSlot(3, Record(State::IDLE));
  Prefs::SetString("lootbox", "QueuedSlots", "2#3#3#9#x");
  Enter();
  EXPECT_EQ(slot(1).state, State::FINISHED);
  EXPECT_EQ(slot(2).state, State::FINISHED);  // queued, but not waiting: passed over
  EXPECT_EQ(slot(3).state, State::UNLOCKING);
  EXPECT_EQ(Stored("QueuedSlots"), "-1");
  EXPECT_EQ(LootBoxSlotsHandler::occupiedSlots, 3);
  // A box started from the queue gets no reminder until the next restore.
  EXPECT_TRUE(engine::services::Services::Current().notifications().pending().empty());
}

TEST_F(LootBoxSlotsTest, APendingBoxGoesIntoTheFirstEmptySlotAndIsStoredThereBeforeItsRecordGoes) {
  StoreSlot(1, Record(State::IDLE));
  Prefs::SetString("lootbox", "HasLootBoxToAdd", std::string(kKind) + "#Court 1");
  Enter();
  EXPECT_EQ(slot(2).state, State::IDLE);
  EXPECT_EQ(slot(2).lootBoxID, kKind);
  EXPECT_EQ(slot(2).unlockPriceInGemsChangeable, 60);
  EXPECT_EQ(slot(2).timerText->text(), "3h");
  EXPECT_EQ(Stored("LootBoxSlot2"), Record(State::IDLE));
  EXPECT_EQ(Stored("HasLootBoxToAdd"), "<none>");
  EXPECT_EQ(LootBoxSlotsHandler::occupiedSlots, 2);
  EXPECT_EQ(Events("qv_lootbox_get"), 1);

  // In the tutorial's checkpoint its pack comes back at every visit: nothing of it is stored in a slot.
  Forget();
  TutorialController::tutorialCheckpoint = TutorialCheckpoint::GAMEPLAY_FINISHED;
  Prefs::SetString("lootbox", "HasLootBoxToAdd", std::string(kKind) + "#Court 1");
  Enter();
  EXPECT_EQ(slot(1).state, State::IDLE);
  EXPECT_EQ(Stored("LootBoxSlot1"), "<none>");
  EXPECT_EQ(Stored("HasLootBoxToAdd"), std::string(kKind) + "#Court 1");

  // A kind the catalogue lacks waits in its record; with every slot full a box is dropped.
  Forget();
  TutorialController::tutorialCheckpoint = TutorialCheckpoint::COMPLETED;
  Prefs::SetString("lootbox", "HasLootBoxToAdd", "lootbox_unknown#Court 1");
  Enter();
  EXPECT_EQ(slot(1).state, State::EMPTY);
  EXPECT_EQ(Stored("HasLootBoxToAdd"), "lootbox_unknown#Court 1");
  for (int n = 1; n <= 4; ++n) StoreSlot(n, Record(State::IDLE));
  Prefs::SetString("lootbox", "HasLootBoxToAdd", std::string(kKind) + "#Court 1");
  Enter();
  EXPECT_EQ(Stored("HasLootBoxToAdd"), "<none>");
  EXPECT_EQ(LootBoxSlotsHandler::occupiedSlots, 4);
}

TEST_F(LootBoxSlotsTest, ThePriceOfTheUnlockingBoxFallsAGemPerStep) {
  StoreSlot(1, Record(State::IDLE));
  Enter();
  std::vector<int> raised;
  auto subscription = LootBoxSlotsHandler::UnlockPriceReducedEvent.Subscribe([&](int price) { raised.push_back(price); });
  handler().OnButtonClicked_StartUnlocking(1);
  EXPECT_EQ(slot(1).state, State::UNLOCKING);
  RunFor(180.5);
  EXPECT_EQ(slot(1).unlockPriceInGemsChangeable, 59);
  RunFor(720.0);
  EXPECT_EQ(slot(1).unlockPriceInGemsChangeable, 55);
  EXPECT_THAT(raised, ::testing::ElementsAre(59, 58, 57, 56, 55));
  // Its reminder is due when the countdown ends.
  const auto pending = engine::services::Services::Current().notifications().pending();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].text, "Pack unlocked!");

  // A box that costs nothing stays free, with no decay under way.
  Forget();
  StoreSlot(1, "{\"remainingTimeInSeconds\":600.0,\"unlockPriceInGems\":0,\"lootBoxID\":\"lootbox_test\","
               "\"level\":\"Court 1\",\"occupied\":true,\"state\":1,\"speedUpNumber\":0,\"unlockedByGems\":false}");
  Enter();
  handler().OnButtonClicked_StartUnlocking(1);
  EXPECT_FALSE(handler().IsInvoking(LootBoxSlotsHandler::kReducePriceCall));
  RunFor(200.0);
  EXPECT_EQ(slot(1).unlockPriceInGemsChangeable, 0);
}

TEST_F(LootBoxSlotsTest, TheQueueTakesEachWaitingBoxOnceUpToItsLimit) {
  for (int n = 1; n <= 4; ++n) StoreSlot(n, Record(State::IDLE));
  values_->maxLootBoxAmountToQueue = 2;
  Enter();
  handler().OnButtonClicked_StartUnlocking(1);
  EXPECT_FALSE(handler().CanStartUnlocking());
  handler().OnButtonClicked_AddToQueue(3);
  handler().OnButtonClicked_AddToQueue(3);  // already waiting
  handler().OnButtonClicked_AddToQueue(1);  // already unlocking
  handler().OnButtonClicked_AddToQueue(2);
  handler().OnButtonClicked_AddToQueue(4);  // the queue is full
  EXPECT_THAT(handler().queuedSlotNumbers, ::testing::ElementsAre(3, 2));
  EXPECT_EQ(Stored("QueuedSlots"), "3#2");

  // A queued box unlocked for gems leaves the queue; the next finish starts the one after.
  handler().OnButtonClicked_UnlockNow(3);
  EXPECT_EQ(slot(3).state, State::FINISHED);
  EXPECT_EQ(Stored("QueuedSlots"), "2");
  handler().OnButtonClicked_UnlockNow(1);
  EXPECT_EQ(slot(1).state, State::FINISHED);
  EXPECT_EQ(slot(2).state, State::UNLOCKING);
  EXPECT_EQ(Stored("QueuedSlots"), "-1");
}

TEST_F(LootBoxSlotsTest, ASpeedUpTakesItsTimeOffAndLowersThePriceButNeverBelowAGem) {
  StoreSlot(1, Record(State::UNLOCKING));
  StoreTimer(1, 9900, 0);
  Enter();
  const int left = slot(1).Timer()->duration;
  handler().OnButtonClicked_SpeedUp(1);
  EXPECT_EQ(slot(1).Timer()->duration, left - 1800);
  EXPECT_EQ(slot(1).unlockPriceInGemsChangeable, 60 - (10800 - (left - 1800)) / 180);
  EXPECT_EQ(slot(1).speedUpNumber, 1);

  // More than the time left: the box finishes within the second, at a price of a gem at least.
  Forget();
  StoreSlot(1, Record(State::UNLOCKING));
  StoreTimer(1, 100, 0);
  Enter();
  handler().OnButtonClicked_SpeedUp(1);
  EXPECT_EQ(slot(1).unlockPriceInGemsChangeable, 1);
  RunFor(1.05);
  EXPECT_EQ(slot(1).state, State::FINISHED);
  // A box not unlocking is not sped up.
  handler().OnButtonClicked_SpeedUp(1);
  EXPECT_EQ(slot(1).speedUpNumber, 1);
}

TEST_F(LootBoxSlotsTest, AFinishedBoxOpensOnATapAndASecondOnlyThreeSecondsLater) {
  StoreSlot(1, Record(State::FINISHED));
  StoreSlot(2, Record(State::FINISHED));
  StoreSlot(3, Record(State::FINISHED, "lootbox_unknown"));
  Enter();
  Tap(1);
  EXPECT_EQ(slot(1).state, State::EMPTY);
  EXPECT_EQ(Stored("LootBoxSlot1"), "<none>");
  EXPECT_THAT(Stored("UnfinishedLootBox"), ::testing::StartsWith("lootbox_test|Court 1###"));
  EXPECT_EQ(LootBoxSlotsHandler::occupiedSlots, 2);
  Tap(2);
  EXPECT_EQ(slot(2).state, State::FINISHED);  // within 3 s of the first
  RunFor(3.1);
  Tap(2);
  EXPECT_EQ(slot(2).state, State::EMPTY);
  EXPECT_EQ(Events("qv_lootbox_clicked"), 3);

  // A box that cannot be drawn stays where it is.
  RunFor(3.1);
  Tap(3);
  EXPECT_EQ(slot(3).state, State::FINISHED);
  EXPECT_NE(Stored("LootBoxSlot3"), "<none>");
  EXPECT_EQ(LootBoxSlotsHandler::occupiedSlots, 1);
  EXPECT_TRUE(log().Contains("could not be drawn"));
}

TEST_F(LootBoxSlotsTest, UnlockingForGemsPaysOnceAndNotWithoutTheGems) {
  StoreSlot(1, Record(State::UNLOCKING));
  StoreTimer(1, 9800, 0);
  StoreSlot(2, Record(State::IDLE));
  diamonds_->SetValue(100);
  Enter();
  handler().OnButtonClicked_UnlockNow(1);
  handler().OnButtonClicked_UnlockNow(1);  // a second press pays nothing more
  EXPECT_EQ(diamonds_->Value(), 46);
  EXPECT_EQ(slot(1).state, State::FINISHED);
  EXPECT_TRUE(slot(1).unlockedByGems);
  EXPECT_EQ(Stored("TL_Slot1"), "<none>");
  handler().OnButtonClicked_UnlockNow(2);  // 60 of 46
  EXPECT_EQ(diamonds_->Value(), 46);
  EXPECT_EQ(slot(2).state, State::IDLE);
}

TEST_F(LootBoxSlotsTest, PausingSavesTheSlotsAndTheirCountdownsExceptInTheTutorialPackCheckpoint) {
  StoreSlot(2, Record(State::IDLE));
  Enter();
  handler().OnButtonClicked_StartUnlocking(2);
  Step(10);
  engine::Application::SetPaused(true);
  EXPECT_EQ(Stored("LootBoxSlot2"), Record(State::UNLOCKING));
  EXPECT_THAT(Stored("TL_Slot2"), ::testing::StartsWith(std::to_string(slot(2).Timer()->duration) + "#"));
  EXPECT_EQ(Stored("LootBoxSlot1"), "<none>");

  // Two hours away: the countdown goes on from its record, less the time gone.
  engine::Clock::Advance(7200.0);
  engine::Application::SetPaused(false);
  Step(2);
  EXPECT_NEAR(slot(2).Timer()->duration, 10800 - 7200, 3);
  EXPECT_EQ(slot(2).unlockPriceInGemsChangeable, 20);  // the price caught up with the time gone
  engine::Application::SetPaused(true);
  engine::Clock::Advance(7200.0);
  engine::Application::SetPaused(false);
  Step(2);
  EXPECT_EQ(slot(2).state, State::FINISHED);

  Forget();
  TutorialController::tutorialCheckpoint = TutorialCheckpoint::GAMEPLAY_FINISHED;
  Prefs::SetString("lootbox", "HasLootBoxToAdd", std::string(kKind) + "#Court 1");
  Enter();
  engine::Application::SetPaused(true);
  EXPECT_EQ(Stored("LootBoxSlot1"), "<none>");
  engine::Application::SetPaused(false);
}

TEST_F(LootBoxSlotsTest, LeavingTheSceneSavesAndANewVisitFindsTheBoxUnlockedHoursLater) {
  StoreSlot(1, Record(State::IDLE));
  Enter();
  handler().OnButtonClicked_StartUnlocking(1);
  Step(5);
  Enter();  // the scene is left: the slot and its countdown are saved, then restored
  EXPECT_EQ(slot(1).state, State::UNLOCKING);
  Leave();
  engine::Clock::Advance(3 * 3600.0);
  Enter();
  EXPECT_EQ(slot(1).state, State::FINISHED);
}

TEST_F(LootBoxSlotsTest, TheSlotsWaitForTheServersTimeBeforeTheirCountdownsAreRestored) {
  StoreSlot(1, Record(State::UNLOCKING));
  StoreTimer(1, 9800, 0);
  engine::Ref<QuorvaneGames::Packages::QuorvaneGamesTimeManager> time;
  beforeBuild_ = [&time] {
    time = engine::GameObject::Create("Time")->AddComponent<QuorvaneGames::Packages::QuorvaneGamesTimeManager>();
    time->useCloud = false;  // no source answers: the test says when the time came
  };
  Enter();
  EXPECT_FALSE(handler().Initialized());
  EXPECT_EQ(slot(1).state, State::EMPTY);
  Tap(1);  // nothing happens yet
  time->timeManagerInitialized.Raise();
  EXPECT_TRUE(handler().Initialized());
  EXPECT_EQ(slot(1).state, State::UNLOCKING);

  // Back from the background, the countdown waits for the server's time before it counts the time away.
  engine::Application::SetPaused(true);
  engine::Clock::Advance(3600.0);
  engine::Application::SetPaused(false);
  Step(2);
  EXPECT_GT(slot(1).Timer()->duration, 9700);
  time->eventTimeFetched.Raise();
  Step(2);
  EXPECT_NEAR(slot(1).Timer()->duration, 9800 - 3600, 5);
}

}  // namespace
