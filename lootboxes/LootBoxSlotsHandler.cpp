/*
 * Keeps won boxes in numbered slots and takes them from locked through a timed or paid unlock to
 * their opening. Initialize builds the slots from the scene, restores the queue and the stored
 * slots once the time is known, and only then places a newly won box. Taps show the pop-up or draw
 * a finished box through LootBoxRewardsHelper, while the pop-up's actions change state, queue and
 * price. Keys, queue entries and taps use numbers from 1, the vectors use indexes from 0. Pausing
 * and disabling write the slots back, and returning resumes their timers.
 */
#include "lootboxes/LootBoxSlotsHandler.h"

#include <algorithm>
#include <exception>

#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/audio/SoundManagerUniversal.h"
#include "foundation/core/DefaultValues.h"
#include "foundation/core/GlobalVariables.h"
#include "foundation/notifications/NotificationAndroid.h"
#include "foundation/notifications/NotificationManager.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "foundation/time/QuorvaneGamesTimeManager.h"
#include "foundation/timers/SaveLoadTimeLimited.h"
#include "lootboxes/LootBoxLinks.h"
#include "lootboxes/LootBoxRewardsHelper.h"
#include "lootboxes/draw/LootBoxDataSO.h"
#include "lootboxes/opening/OpenLootBoxMenuHandler.h"
#include "lootboxes/slots/LootBoxPopup.h"
#include "lootboxes/slots/LootBoxSlot.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/runtime/ProcessState.h"
#include "platform/engine/text/Strings.h"
#include "platform/engine/time/Time.h"
#include "shell/header/FooterController.h"
#include "shell/header/HeaderController.h"
#include "shell/menus/BackButtonLogic.h"
#include "shell/menus/MenuManager.h"
#include "shell/widgets/ParticlesMoveTo.h"

using QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;
using QuorvaneGames::Packages::QuorvaneGamesTimeManager;

// Shared by all instances and sent along with the analytics events. Awake sets it to zero before
// the slots are restored, and opening a box lowers it.
int LootBoxSlotsHandler::occupiedSlots = 0;
// The id of a won box that has no slot yet. Empty means none is known in memory, and the stored
// record is then consulted.
std::string LootBoxSlotsHandler::lootBoxToAdd;
// Carries the new price in gems, raised after a speed-up, a decay tick or a catch-up on resuming.
engine::Event<int> LootBoxSlotsHandler::UnlockPriceReducedEvent;

namespace {

// An empty text gives one empty part, so the first element exists in any case. "3#1" gives "3" and
// "1".
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

void PlayButtonClick() {
  if (auto* sounds = SoundManagerUniversal::Instance()) sounds->PlayButtonClick();
}

// While this holds, slots are not written to the prefs, neither after placing a box nor when the
// game pauses.
bool InTutorialPackCheckpoint() {
  return LootBoxLinks::tutorial.tutorialCheckpoint() == LootBoxLinks::kGameplayFinished;
}

void LogBoxEvent(const char* name, AnalyticsParameters parameters) {
  if (auto* analytics = Zorvatti::Analytics::AnalyticsManager::Instance())
    analytics->LogEvent(name, parameters, false, true);
}

void GotThumbnails_Continue() {
  // Set before the menu opens, so that the opening screen finds the source already in place.
  OpenLootBoxMenuHandler::source = LootboxSource::match;
  if (MenuManager* menus = MenuManager::Instance()) menus->OpenMenu(OpenLootBoxMenuHandler::kMenu, true, 100, true);
}

void GotThumbnails_Abort() {}

}  // namespace

LootBoxSlotsHandler::LootBoxSlotsHandler() = default;
LootBoxSlotsHandler::~LootBoxSlotsHandler() = default;

// Statics outlive an instance of the handler, so they are cleared through the reset registered at
// the end.
void LootBoxSlotsHandler::ResetStatics() {
  occupiedSlots = 0;
  lootBoxToAdd.clear();
  UnlockPriceReducedEvent.Clear();
}

void LootBoxSlotsHandler::Awake() { occupiedSlots = 0; }

// ---- Set-up.

void LootBoxSlotsHandler::Initialize() {
  // Guards the whole set-up, including the wait for the time: a second call during that wait must
  // not build the slots and their listeners again. restored_ becomes true later, once the stored
  // slots are being read.
  if (initializeCalled_) return;
  initializeCalled_ = true;
  BuildSlots();
  // Before the server's time has come, the countdowns would take the device's clock for it.
  QuorvaneGamesTimeManager* time = QuorvaneGamesTimeManager::Instance();
  if (time && !QuorvaneGamesTimeManager::IsInitialized() && !SaveLoadTimeLimited::useLocalTime()) {
    engine::Debug::Log("[LOOTBOX] The box slots wait for the server's time");
    timeKnown_ = time->timeManagerInitialized.Subscribe([this] {
      // The event may be raised more than once, but the slots may be restored only once.
      if (restored_) return;
      restored_ = true;
      InitializeSlots();
      CheckToAddNewLootBox();
    });
    return;
  }
  // From here on taps are accepted; ButtonClicked_Lootbox ignores them before.
  restored_ = true;
  // This order is needed: a new box looks for a free slot, and which slots are occupied or
  // unreadable is known only after the restore.
  InitializeSlots();
  CheckToAddNewLootBox();
}

// Only children with a button become slots, and they are numbered in scene order: of three
// children where the second has no button, the first is slot 1 and the third is slot 2. The
// numbers are part of the storage keys, so reordering the children would move stored boxes to
// other slots.
void LootBoxSlotsHandler::BuildSlots() {
  slots.clear();
  slotButtons.clear();
  if (!lootBoxSlotsHolder) {
    engine::Debug::LogError("[LOOTBOX] The box slots have no holder");
    return;
  }
  for (int i = 0; i < lootBoxSlotsHolder->childCount(); ++i) {
    engine::Transform* child = lootBoxSlotsHolder->GetChild(i);
    auto* button = child->gameObject()->GetComponent<engine::ui::Button>();
    if (!button) continue;
    const int number = static_cast<int>(slots.size()) + 1;
    auto slot = std::make_unique<LootBoxSlot>(this);
    slot->SetupSceneObjects(child);
    slots.push_back(std::move(slot));
    slotButtons.emplace_back(button);
    // The number is captured by value, as the loop variable is gone by the time of a tap.
    button->onClick.AddPersistentListener(this, [this, number] { ButtonClicked_Lootbox(number); });
  }
  // One flag for each slot, under the same index, so it has to be sized after the last slot is
  // added.
  unreadable_.assign(slots.size(), false);
}

// Reads the queue before the slots, because restoring a slot may already ask for the next queued
// box.
void LootBoxSlotsHandler::InitializeSlots() {
  queuedSlotNumbers.clear();
  const std::string queue = QuorvaneGamesCloudPrefs::GetString(kQueuedSlotsKey, "-1");
  if (queue != "-1" && !queue.empty()) {
    for (const std::string& part : Split(queue, '#')) {
      const auto number = engine::Strings::ParseInt<int>(engine::Strings::Trim(part));
      // A number outside the slots or already queued is dropped: with four slots, "2#3#2#9"
      // becomes 2 and 3.
      if (!number || *number < 1 || *number > static_cast<int>(slots.size()) ||
          std::find(queuedSlotNumbers.begin(), queuedSlotNumbers.end(), *number) != queuedSlotNumbers.end()) {
        engine::Debug::LogError("[LOOTBOX] The queued slot \"" + part + "\" is left out of the queue");
        continue;
      }
      queuedSlotNumbers.push_back(*number);
    }
  }

  for (std::size_t i = 0; i < slots.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    const std::string stored = QuorvaneGamesCloudPrefs::GetString(SlotKey(number), "-1");
    // "-1" is the mark for a slot with nothing stored.
    if (stored == "-1") continue;
    LootBoxSlot& slot = *slots[i];
    std::string error;
    if (!slot.ReadLootBoxSlot(stored, error)) {
      // Kept as it is stored: nothing is placed into this slot or written over it in this visit.
      engine::Debug::LogError("[LOOTBOX] The stored " + SlotKey(number) + " cannot be read (" + error +
                              "); the slot stays empty and its record is kept");
      unreadable_[i] = true;
      continue;
    }
    if (!slot.occupied) continue;
    slot.InitTimer(kTimerPrefix + std::to_string(number));
    slot.InitGraphics();
    slot.SetupBasedOnStateAtLoad();
    // The notification is set again from the countdown as restored, replacing the one from the
    // last visit.
    if (slot.state == OccupiedState::UNLOCKING) SetUpNotification(static_cast<int>(i));
  }

  // While this flag was set, CheckQueue only counted its calls. It has to be cleared before they
  // are made up for, or they would just be counted again. By now all slots are restored, so the
  // number of running countdowns is right when a queued box asks to start.
  queueOnInit = false;
  const int calls = numberOfQueueCallsOnInit;
  numberOfQueueCallsOnInit = 0;
  for (int call = 0; call < calls; ++call) CheckQueue();
}

// Takes the won box from memory or, failing that, from its stored record, and puts it into the
// first free slot. The stored form is the id and the court joined by '#', and without a court part
// the current court stays as it is.
void LootBoxSlotsHandler::CheckToAddNewLootBox() {
  if (lootBoxToAdd.empty()) {
    const std::string stored = QuorvaneGamesCloudPrefs::GetString(kHasLootBoxToAddKey, "-1");
    if (stored != "-1") {
      const std::vector<std::string> parts = Split(stored, '#');
      lootBoxToAdd = parts[0];
      if (parts.size() > 1) GlobalVariables::currentCourt = parts[1];
    }
  }
  if (lootBoxToAdd.empty()) return;

  LootBoxSlot* free = nullptr;
  int number = 0;
  for (std::size_t i = 0; i < slots.size() && !free; ++i) {
    // A slot with an unreadable record looks empty but must not be used, or its record would be
    // overwritten.
    if (!slots[i]->occupied && !unreadable_[i]) {
      free = slots[i].get();
      number = static_cast<int>(i) + 1;
    }
  }
  // Logged whether or not a slot is free.
  LogBoxEvent("qv_lootbox_get", {{"lootbox_source", std::string("match")}, {"full_lootbox", occupiedSlots}});

  if (free) {
    LootBoxDataSO* entry = GetLootBoxReference(lootBoxToAdd);
    if (!entry) {
      // The record stays stored: the box is placed once its kind is in the catalogue.
      engine::Debug::LogError("[LOOTBOX] The won box " + lootBoxToAdd +
                              " is not in the catalogue; it waits for a later visit");
      lootBoxToAdd.clear();
      return;
    }
    const LootBoxData& data = *entry->lootBoxData;
    free->SetLootBox(lootBoxToAdd, GlobalVariables::currentCourt, data.unlockTimeInSeconds, data.priceForUnlock);
    free->InitTimer(kTimerPrefix + std::to_string(number));
  } else {
    engine::Debug::Log("[LOOTBOX] Every slot holds a box; the won box " + lootBoxToAdd + " is dropped");
  }
  lootBoxToAdd.clear();
  // During this tutorial step the box lives in memory only. Its pending record stays, so after a
  // restart it is placed again.
  if (InTutorialPackCheckpoint()) return;
  // The box is stored in its slot before its pending record goes, so that no moment is without either.
  if (free) free->SerializeLootBoxSlot(SlotKey(number));
  QuorvaneGamesCloudPrefs::DeleteKey(kDocument, kHasLootBoxToAddKey);
  QuorvaneGamesCloudPrefs::UpdateDataToCloudDocument(kDocument);
}

// ---- Look-ups.

LootBoxSlot* LootBoxSlotsHandler::GetLootBoxSlotAtIndex(int index) const {
  // An index out of range gives null, so callers can pass number - 1 unchecked: number 0 becomes
  // -1 and finds nothing.
  return index >= 0 && index < static_cast<int>(slots.size()) ? slots[static_cast<std::size_t>(index)].get() : nullptr;
}

// Null means either that there is no helper or that the kind is not in the catalogue. Callers
// treat both alike.
LootBoxDataSO* LootBoxSlotsHandler::GetLootBoxReference(const std::string& lootBoxID) const {
  const LootBoxRewardsHelper* helper = LootBoxRewardsHelper::Instance();
  return helper ? helper->GetLootBoxDataReference(lootBoxID) : nullptr;
}

// Gives 0 for a slot that is not in the list, which no real slot uses because the numbers start at
// 1.
int LootBoxSlotsHandler::NumberOf(const LootBoxSlot* slot) const {
  for (std::size_t i = 0; i < slots.size(); ++i)
    if (slots[i].get() == slot) return static_cast<int>(i) + 1;
  return 0;
}

// ---- Taps.

void LootBoxSlotsHandler::ButtonClicked_Lootbox(int number) {
  LootBoxSlot* slot = GetLootBoxSlotAtIndex(number - 1);
  if (!restored_ || !slot) return;
  // A failure while logging must not keep the tap from working.
  try {
    LogBoxEvent("qv_lootbox_clicked", {{"lootbox_state", std::string(ToString(slot->state))},
                                       {"lootbox_source", std::string("match")},
                                       {"full_lootbox", occupiedSlots}});
  } catch (const std::exception&) {
    engine::Debug::LogError("AnalyticsLootboxClicked");
  }

  switch (slot->state) {
    case OccupiedState::IDLE:
    case OccupiedState::UNLOCKING: {
      MenuManager* menus = MenuManager::Instance();
      // The pop-up is looked up on the first tap that needs it and then kept.
      if (!lootBoxPopup && menus)
        if (Menu* menu = menus->GetMenu(kPopupMenu)) lootBoxPopup = menu->gameObject()->GetComponent<LootBoxPopup>();
      LootBoxDataSO* entry = GetLootBoxReference(slot->lootBoxID);
      if (!menus || !lootBoxPopup || !entry) {
        engine::Debug::LogError("[LOOTBOX] The pop-up of slot " + std::to_string(number) + " cannot be shown");
        return;
      }
      lootBoxPopup->lootBoxSlotsHandler = this;
      // Filled in before it opens, so that it does not appear with the contents of another slot.
      lootBoxPopup->SetupGraphics(*entry, *slot, number);
      menus->OpenPopUpMenu(kPopupMenu);
      PlayButtonClick();
      return;
    }
    case OccupiedState::FINISHED: {
      const double now = engine::Time::time();
      // Keeps a double tap from opening the box twice. Zero means no tap so far, so the first one
      // passes even when the game has run for less than the guard time.
      if (clickedTime != 0.0 && now - clickedTime <= kOpenGuardSeconds) return;
      clickedTime = now;
      engine::Transform* button = slot->slotButton.get();
      // Set before the draw: the opening screen may open as soon as the thumbnails are asked for.
      OpenLootBoxMenuHandler::gems = slot->unlockedByGems;
      OpenLootBoxMenuHandler::speedUpNumber = slot->speedUpNumber;
      // A failed draw leaves the box where it is, so its notification is left alone too.
      if (!OpenFinishedBox(number)) return;
      if (HeaderController* header = HeaderController::Instance())
        if (auto* particles = dynamic_cast<ParticlesMoveTo*>(header->goldParticle.get()))
          particles->setStartPosition(button);
      CancelNotification(number - 1);
      return;
    }
    case OccupiedState::EMPTY:
      return;
  }
}

// Draws the box first and empties the slot only when cards exist, so a failed draw costs the
// player nothing. It returns true only when the box has left its slot.
bool LootBoxSlotsHandler::OpenFinishedBox(int number) {
  LootBoxSlot* slot = GetLootBoxSlotAtIndex(number - 1);
  LootBoxRewardsHelper* helper = LootBoxRewardsHelper::Instance();
  if (!slot || !slot->occupied || !helper) return false;
  // Cleared so that the comparison after the draw means something: an id left from an earlier box
  // of the same kind would make a failed draw look like a success.
  helper->lootBoxIDToOpen.clear();
  helper->DetermineRewards(slot->lootBoxID, slot->level);
  if (helper->lootBoxIDToOpen != slot->lootBoxID || helper->allCards.empty()) {
    engine::Debug::LogError("[LOOTBOX] The box " + slot->lootBoxID + " of slot " + std::to_string(number) +
                            " could not be drawn; it stays in its slot");
    return false;
  }
  slot->ClearLootBox(SlotKey(number));
  slot->SetNewState(OccupiedState::EMPTY);
  --occupiedSlots;
  // Comes after the slot is emptied, since the continue action opens the next menu and may run
  // within this call.
  helper->GetThumbnails(GotThumbnails_Continue, GotThumbnails_Abort);
  PlayButtonClick();
  return true;
}

void LootBoxSlotsHandler::ClosePopup() {
  if (BackButtonLogic* back = BackButtonLogic::Instance()) back->RemoveByBackSystem();
}

// ---- The pop-up's actions.

void LootBoxSlotsHandler::OnButtonClicked_StartUnlocking(int number) {
  LootBoxSlot* slot = GetLootBoxSlotAtIndex(number - 1);
  // Only an IDLE box can start, so a running countdown is not started over.
  if (!slot || slot->state != OccupiedState::IDLE) return;
  SetUpNotification(number - 1);
  ClosePopup();
  slot->UnlockingState();
}

void LootBoxSlotsHandler::OnButtonClicked_UnlockNow(int number) {
  LootBoxSlot* slot = GetLootBoxSlotAtIndex(number - 1);
  // Only a box still locked can be paid for: a second tap while the pop-up closes pays nothing.
  if (!slot || (slot->state != OccupiedState::IDLE && slot->state != OccupiedState::UNLOCKING)) return;
  HeaderController* header = HeaderController::Instance();
  // The current price is charged, which may have fallen below the original one while the countdown
  // ran.
  const int price = slot->unlockPriceInGemsChangeable;
  if (header && header->CurrentDiamonds() >= price) {
    header->RemoveDiamonds(price, "unlock_lootbox", "unlock_lootbox", true);
    ClosePopup();
    // Otherwise the number would keep a place in the queue and count against its limit.
    CheckIfSlotWasInQueueAndRemoveIt(number);
    // Kept on the slot until the box is opened, when it is handed to the opening screen.
    slot->unlockedByGems = true;
    slot->FinishedState();
    return;
  }
  // With too few gems the offer comes first, and the shop opens only when noGems() returns false.
  if (auto* sounds = SoundManagerUniversal::Instance()) sounds->PlaySound(SoundsUniversal::NoGems);
  if (!LootBoxLinks::offers.noGems())
    if (FooterController* footer = FooterController::Instance()) footer->OpenShop(FooterController::ShopFocus::GEMS);
}

// The pop-up closes whatever the outcome. A full queue, a number already in it or a box that is
// not IDLE changes nothing, and without default values the limit is 0, so nothing can be queued.
void LootBoxSlotsHandler::OnButtonClicked_AddToQueue(int number) {
  ClosePopup();
  const int limit = lootBoxDefaultValues ? lootBoxDefaultValues->maxLootBoxAmountToQueue : 0;
  if (static_cast<int>(queuedSlotNumbers.size()) >= limit) return;
  if (std::find(queuedSlotNumbers.begin(), queuedSlotNumbers.end(), number) != queuedSlotNumbers.end()) return;
  const LootBoxSlot* slot = GetLootBoxSlotAtIndex(number - 1);
  if (!slot || slot->state != OccupiedState::IDLE) return;
  queuedSlotNumbers.push_back(number);
  SaveQueue();
}

void LootBoxSlotsHandler::OnButtonClicked_SpeedUp(int number) {
  LootBoxSlot* slot = GetLootBoxSlotAtIndex(number - 1);
  if (!slot || slot->state != OccupiedState::UNLOCKING || !slot->timer) return;
  const int seconds = lootBoxDefaultValues ? lootBoxDefaultValues->lootBoxSpeedUpTimeInSeconds : 0;
  const int step = slot->timeInSecondsToReduceUnlockPrice;
  // The formula subtracts the speed-up itself, so it has to use the duration from before
  // SpeedUpTimer. With 3600 seconds at the start, 3000 left, a speed-up of 600 and a step of 900,
  // 1200 seconds are gone, which is one full step, and a price of 10 becomes 9.
  const int gone = static_cast<int>(slot->remainingTimeInSeconds) - (slot->timer->duration - seconds);
  slot->SpeedUpTimer(seconds);
  // The price goes with the box that was sped up; a free box stays free, any other costs at least a gem.
  if (step > 0) slot->unlockPriceInGemsChangeable = std::max(1, slot->unlockPriceInGems - gone / step);
  UnlockPriceReducedEvent.Raise(slot->unlockPriceInGemsChangeable);
  // The box will be ready sooner, so the notification has to be set again.
  SetUpNotification(number - 1);
}

// ---- The queue.

bool LootBoxSlotsHandler::CanStartUnlocking() const {
  // Without default values the limit is 0 and no queued box starts. With a limit of 1, one running
  // countdown is enough to refuse the next.
  const int limit = lootBoxDefaultValues ? lootBoxDefaultValues->maxNumberOfActiveLootBoxes : 0;
  const auto unlocking = std::count_if(slots.begin(), slots.end(),
                                       [](const auto& slot) { return slot->state == OccupiedState::UNLOCKING; });
  return static_cast<int>(unlocking) < limit;
}

// Starts at most one box for each call, taking numbers from the front.
void LootBoxSlotsHandler::CheckQueue() {
  if (!queuedSlotNumbers.empty()) {
    // During the restore the call is only counted, since slots not read yet would be missing from
    // the count of running countdowns. InitializeSlots makes up for the calls afterwards.
    if (queueOnInit) {
      ++numberOfQueueCallsOnInit;
      return;
    }
    if (CanStartUnlocking()) {
      // An entry whose box is gone or already under way is passed over.
      while (!queuedSlotNumbers.empty()) {
        const int number = queuedSlotNumbers.front();
        // Removed before its slot is looked at, so that an entry that cannot start does not block
        // those behind it.
        queuedSlotNumbers.erase(queuedSlotNumbers.begin());
        LootBoxSlot* slot = GetLootBoxSlotAtIndex(number - 1);
        if (slot && slot->state == OccupiedState::IDLE) {
          slot->UnlockingState();
          break;
        }
      }
    }
  }
  // Saved even when nothing was taken, so an empty queue is stored as well.
  SaveQueue();
}

// Writes 2 and 3 as "2#3" and an empty queue as "-1", the two forms that InitializeSlots reads
// back.
void LootBoxSlotsHandler::SaveQueue() {
  std::string value;
  for (int number : queuedSlotNumbers) value += (value.empty() ? "" : "#") + std::to_string(number);
  QuorvaneGamesCloudPrefs::SetString(kDocument, kQueuedSlotsKey, value.empty() ? "-1" : value);
  QuorvaneGamesCloudPrefs::UpdateDataToCloudDocument(kDocument);
}

// Saves only when the number was really in the queue, so a box paid for without queueing causes no
// upload.
void LootBoxSlotsHandler::CheckIfSlotWasInQueueAndRemoveIt(int number) {
  if (queuedSlotNumbers.empty()) return;
  const auto removed = std::remove(queuedSlotNumbers.begin(), queuedSlotNumbers.end(), number);
  if (removed == queuedSlotNumbers.end()) return;
  queuedSlotNumbers.erase(removed, queuedSlotNumbers.end());
  SaveQueue();
}

// ---- The price decay.

void LootBoxSlotsHandler::AssignTemporarySlotForReducingPrice(LootBoxSlot* slot) {
  // One slot at a time has its price lowered by ticks. Passing null ends this: a tick still
  // pending finds no slot and does not schedule another.
  temporarySlotForReducingPrice = slot;
  if (!slot || slot->timeInSecondsToReduceUnlockPrice <= 0) return;  // a free box has no price to lower
  Invoke(kReducePriceCall, static_cast<float>(slot->timeInSecondsToReduceUnlockPrice),
         [this] { ReduceUnlockPriceAfterRequiredTime(); });
}

void LootBoxSlotsHandler::ReduceUnlockPriceAfterRequiredTime() {
  LootBoxSlot* slot = temporarySlotForReducingPrice;
  // Returning here ends the chain of ticks, because the next one is scheduled only on the last
  // line.
  if (!slot || !slot->timer || slot->state != OccupiedState::UNLOCKING) return;
  const int step = slot->timeInSecondsToReduceUnlockPrice;
  // A price of 1 is the lowest the ticks reach, so there is nothing left to do below 2.
  if (step <= 0 || slot->unlockPriceInGemsChangeable < 2) return;
  // Worked out from the time left and the original price instead of taking one off the last price,
  // so a late or missed tick leaves no lasting error.
  slot->unlockPriceInGemsChangeable =
      LootBoxSlot::DecayedPrice(slot->remainingTimeInSeconds, slot->unlockPriceInGems, step, slot->timer->duration);
  UnlockPriceReducedEvent.Raise(slot->unlockPriceInGemsChangeable);
  Invoke(kReducePriceCall, static_cast<float>(step), [this] { ReduceUnlockPriceAfterRequiredTime(); });
}

// ---- Notifications.

LootBoxSlotsHandler::NotificationLook LootBoxSlotsHandler::NotificationFor(const std::string& lootBoxID) {
  // The second part of the id picks the text and the background: "box_pro_1" gives "pro" and
  // background 1. An id without an underscore has no second part and gets the general text.
  const std::vector<std::string> parts = Split(lootBoxID, '_');
  const std::string kind = parts.size() > 1 ? parts[1] : std::string();
  if (kind == "rookie") return {"Rookie pack unlocked!", 0};
  if (kind == "pro") return {"Pro pack unlocked!", 1};
  if (kind == "allstar") return {"All star pack unlocked!", 2};
  return {"Pack unlocked!", 0};
}

void LootBoxSlotsHandler::SetUpNotification(int index) {
  const LootBoxSlot* slot = GetLootBoxSlotAtIndex(index);
  // Also turns away a negative index, which is why only the upper bound is tested below.
  if (!slot || slot->lootBoxID.find("tutorial") != std::string::npos) return;
  NotificationAndroid* asset =
      index < static_cast<int>(notificationSlots.size()) ? notificationSlots[static_cast<std::size_t>(index)] : nullptr;
  NotificationManager* manager = NotificationManager::Instance();
  if (!asset || !manager) return;
  const NotificationLook look = NotificationFor(slot->lootBoxID);
  if (look.background < static_cast<int>(notificationBackground.size()))
    asset->settings.notificationBackground = notificationBackground[static_cast<std::size_t>(look.background)];
  // The old notification goes first, so that after a speed-up the player is not told twice.
  manager->CancelNotification(asset);
  // Without a timer the slot's own remaining time is used.
  const int left = slot->timer ? slot->timer->duration : static_cast<int>(slot->remainingTimeInSeconds);
  if (left > 0) manager->SetNotification(asset, left, look.text);  // a box done within the second needs none
}

// Works from the index alone without looking at the slot, as the box may already be gone, and
// therefore tests both bounds itself.
void LootBoxSlotsHandler::CancelNotification(int index) {
  NotificationAndroid* asset =
      index >= 0 && index < static_cast<int>(notificationSlots.size()) ? notificationSlots[static_cast<std::size_t>(index)]
                                                                       : nullptr;
  if (NotificationManager* manager = NotificationManager::Instance(); asset && manager) manager->CancelNotification(asset);
}

// ---- Saving and resuming.

void LootBoxSlotsHandler::LogSlotsFailure(const std::string& prefix, const std::exception& error,
                                          std::size_t index) const {
  engine::Debug::LogError(prefix + "slots: " + error.what());
  engine::Debug::LogError(prefix + "slots.length: " + std::to_string(slots.size()));
  // The index equals the size when the failure was not at one slot, and then only the general
  // lines are logged.
  if (index >= slots.size()) return;
  const LootBoxSlot& slot = *slots[index];
  engine::Debug::LogError(prefix + "slots[" + std::to_string(index) + "]: " + slot.ToJson());
  engine::Debug::LogError(prefix + "slots[" + std::to_string(index) + "] timer: " +
                          (slot.timer ? std::to_string(slot.timer->duration) : std::string("none")));
}

void LootBoxSlotsHandler::SerializeLootBoxSlots(bool deactivated) {
  if (InTutorialPackCheckpoint()) return;
  // Declared outside the try block so that the handler can tell which slot failed.
  std::size_t i = 0;
  try {
    for (; i < slots.size(); ++i) {
      // Writing this slot would replace the record that could not be read with an empty one. It
      // got no timer in this visit, so there is none to stop either.
      if (unreadable_[i]) continue;
      slots[i]->SerializeLootBoxSlot(SlotKey(static_cast<int>(i) + 1));
      // A pause stops the timers, which ResumeTimers starts again later. Disabling drops the event
      // subscriptions instead.
      if (deactivated)
        slots[i]->UnsubscribeFromEvents();
      else
        slots[i]->StopTimer();
    }
  } catch (const std::exception& error) {
    LogSlotsFailure("[LOOTBOX][SerializeLootBoxSlots] Error - ", error, i);
  }
}

void LootBoxSlotsHandler::ResumeTimers() {
  std::size_t i = 0;
  try {
    for (; i < slots.size(); ++i) {
      LootBoxSlot& slot = *slots[i];
      slot.ResumeTimer();
      // The decay ticks run on game time, which stood still while the game was away: the price catches up with
      // the time left at once, so that a box is never sold above its price.
      const int step = slot.timeInSecondsToReduceUnlockPrice;
      if (slot.state != OccupiedState::UNLOCKING || !slot.timer || step <= 0) continue;
      // The smaller price wins, so catching up never takes back a reduction already granted: a
      // price of 4 stays 4 when the calculation gives 6.
      const int price = std::min(slot.unlockPriceInGemsChangeable,
                                 LootBoxSlot::DecayedPrice(slot.remainingTimeInSeconds, slot.unlockPriceInGems, step,
                                                           slot.timer->duration));
      if (price == slot.unlockPriceInGemsChangeable) continue;
      slot.unlockPriceInGemsChangeable = price;
      // The event carries no slot number, so it is raised only for the slot whose price the ticks
      // are lowering. Other slots change without it.
      if (&slot == temporarySlotForReducingPrice) UnlockPriceReducedEvent.Raise(price);
    }
  } catch (const std::exception& error) {
    LogSlotsFailure("[LOOTBOX][ResumeTimers] Error - ", error, i);
  }
}

// The subscriptions go first because their handlers use this object. The slots are then stored,
// since the handler may not be enabled again.
void LootBoxSlotsHandler::OnDisable() {
  timeKnown_.Reset();
  timeFetched_.Reset();
  SerializeLootBoxSlots(true);
}

void LootBoxSlotsHandler::OnApplicationPause(bool paused) {
  if (paused) {
    SerializeLootBoxSlots(false);
    return;
  }
  // The trusted clock stood still in the background and asks the server again: the countdowns go on once the
  // fresh time is in, so that the time away is counted.
  QuorvaneGamesTimeManager* time = QuorvaneGamesTimeManager::Instance();
  if (time && !SaveLoadTimeLimited::useLocalTime()) {
    timeFetched_ = time->eventTimeFetched.Subscribe([this] {
      // Dropped at the first answer, so that later time fetches do not resume the timers again.
      // The next return from the background subscribes anew.
      timeFetched_.Reset();
      ResumeTimers();
    });
    return;
  }
  // With the device's clock, or without a time manager, there is nothing to wait for.
  ResumeTimers();
}

// ---- The tutorial's steps.

void LootBoxSlotsHandler::Tut_StartUnlockingTutorialPack() {
  // The tutorial pack is expected in the first slot, index 0 here and number 1 in
  // Tut_OpenTutorialPack.
  LootBoxSlot* slot = GetLootBoxSlotAtIndex(0);
  if (slot && slot->state == OccupiedState::IDLE) slot->UnlockingState();
}

void LootBoxSlotsHandler::Tut_OpenTutorialPack() { OpenFinishedBox(1); }

void LootBoxSlotsHandler::Tut_DeleteTutorialPack() {
  // Removes the pending record that CheckToAddNewLootBox leaves in place during the tutorial, so
  // the pack is not placed again on the next start.
  QuorvaneGamesCloudPrefs::DeleteKey(kDocument, kHasLootBoxToAddKey);
  QuorvaneGamesCloudPrefs::UpdateDataToCloudDocument(kDocument);
}

namespace {
// The variable exists only so that its initialiser registers the reset at program start; nothing
// reads it.
[[maybe_unused]] const bool registered =
    engine::ProcessState::RegisterReset("LootBoxSlotsHandler", [] { LootBoxSlotsHandler::ResetStatics(); });
}  // namespace
