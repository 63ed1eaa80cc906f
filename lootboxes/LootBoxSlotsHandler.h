#pragma once
// The home screen's box slots. A box won in a match waits as the pending box ("HasLootBoxToAdd", "<id>#<court>")
// until the home scene builds the slots, then goes into the first empty slot. A slot's box unlocks by a
// countdown the player starts (one at a time; more wait in a queue), or at once for gems at a price that falls
// as the countdown runs, or sooner after rewarded videos; a finished box opens on a tap, through the draw and
// the opening screen.
//
// Stored (document "lootbox", each write uploaded): "LootBoxSlot<n>" (the slot's JSON, see LootBoxSlot; absent
// for an empty slot), "QueuedSlots" (slot numbers joined by "#", "-1" for none) and "HasLootBoxToAdd"; the
// countdowns keep their own records "TL_Slot<n>" in "global". Slots are written when the app pauses and when
// the scene is left, and a newly placed box at once; never while the tutorial's checkpoint is
// GAMEPLAY_FINISHED (the tutorial pack comes back from its pending record at every home-scene load then).
//
// The countdowns run on the trusted time: while the game has not heard the server's time yet, the slots wait
// for it before they are restored, so that a device clock set ahead unlocks nothing; back from the background
// they go on once the server's time has been asked again, which counts the time away.
//
// Scene set-up: lootBoxSlotsHolder (one slot per button under it, in child order, numbered from 1),
// lootBoxDefaultValues, notificationSlots (one per slot) and notificationBackground (rookie, pro, all-star).

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/objects/Transform.h"
#include "platform/ui/widgets/Button.h"

class DefaultValues;
class LootBoxDataSO;
class LootBoxPopup;
class LootBoxSlot;
class NotificationAndroid;

namespace engine {
class Texture2D;
}

class LootBoxSlotsHandler : public engine::Behaviour {
 public:
  static constexpr const char* kDocument = "lootbox";
  static constexpr const char* kSlotKeyPrefix = "LootBoxSlot";
  static constexpr const char* kTimerPrefix = "Slot";
  static constexpr const char* kQueuedSlotsKey = "QueuedSlots";
  static constexpr const char* kHasLootBoxToAddKey = "HasLootBoxToAdd";
  static constexpr const char* kPopupMenu = "LootBoxPopup";
  static constexpr const char* kReducePriceCall = "ReduceUnlockPriceAfterRequiredTime";
  // A second finished box opens only this long (engine seconds) after the first.
  static constexpr double kOpenGuardSeconds = 3.0;

  // The slots that hold a box (0 to 4); back to 0 whenever a handler is created.
  static int occupiedSlots;
  // The id of a won box waiting for a slot; empty when none.
  static std::string lootBoxToAdd;
  // The price-decay slot's new current price.
  static engine::Event<int> UnlockPriceReducedEvent;

  static void ResetStatics();  // process start state (registered with engine::ProcessState)

  engine::Ref<engine::Transform> lootBoxSlotsHolder;
  DefaultValues* lootBoxDefaultValues = nullptr;
  std::vector<engine::Ref<engine::ui::Button>> slotButtons;
  std::vector<std::unique_ptr<LootBoxSlot>> slots;
  engine::Ref<LootBoxPopup> lootBoxPopup;
  std::vector<int> queuedSlotNumbers;  // 1-based, in queue order
  bool queueOnInit = true;
  int numberOfQueueCallsOnInit = 0;
  LootBoxSlot* temporarySlotForReducingPrice = nullptr;
  double clickedTime = 0.0;
  std::vector<NotificationAndroid*> notificationSlots;
  std::vector<std::shared_ptr<engine::Texture2D>> notificationBackground;

  LootBoxSlotsHandler();
  ~LootBoxSlotsHandler() override;

  // Builds the slots from the buttons under the slots holder, restores them and takes in the pending box. The
  // home screen calls it once the loot-box catalogue sync has succeeded. A second call does nothing.
  void Initialize();
  // The slots were built and restored.
  bool Initialized() const { return restored_; }

  // The slot button's tap (1-based).
  void ButtonClicked_Lootbox(int slot);
  // The slot pop-up's actions (1-based); the speed-up runs after its video was watched.
  void OnButtonClicked_StartUnlocking(int slot);
  void OnButtonClicked_UnlockNow(int slot);
  void OnButtonClicked_SpeedUp(int slot);
  void OnButtonClicked_AddToQueue(int slot);

  // Fewer than maxNumberOfActiveLootBoxes slots are unlocking.
  bool CanStartUnlocking() const;
  void CheckQueue();
  void LootBoxSlotFinished() { CheckQueue(); }
  void SaveQueue();
  void CheckIfSlotWasInQueueAndRemoveIt(int slot);

  LootBoxSlot* GetLootBoxSlotAtIndex(int index) const;  // 0-based; null outside the slots
  LootBoxDataSO* GetLootBoxReference(const std::string& lootBoxID) const;
  // The slot's number (1-based), 0 for a slot not of this handler.
  int NumberOf(const LootBoxSlot* slot) const;

  void SetUpNotification(int index);  // 0-based
  void CancelNotification(int index);

  // The price-decay slot: the one that most recently started unlocking; its price falls every step.
  void AssignTemporarySlotForReducingPrice(LootBoxSlot* slot);
  void ReduceUnlockPriceAfterRequiredTime();

  void SerializeLootBoxSlots(bool deactivated);
  void ResumeTimers();

  // The tutorial's steps: slot 1's box starts unlocking; slot 1's box is drawn and opened; the tutorial pack's
  // pending record is deleted.
  void Tut_StartUnlockingTutorialPack();
  void Tut_OpenTutorialPack();
  void Tut_DeleteTutorialPack();

  // The notification text and background of a box kind ("lootbox_<kind>").
  struct NotificationLook {
    std::string text;
    int background = 0;
  };
  static NotificationLook NotificationFor(const std::string& lootBoxID);

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;

 private:
  void BuildSlots();
  void InitializeSlots();
  void CheckToAddNewLootBox();
  // Draws the slot's box and, when the draw succeeded, empties the slot and opens the box. False when it failed.
  bool OpenFinishedBox(int slot);
  void ClosePopup();
  // The error lines of a save or a resume that failed at the slot of that index.
  void LogSlotsFailure(const std::string& prefix, const std::exception& error, std::size_t index) const;
  static std::string SlotKey(int slot) { return kSlotKeyPrefix + std::to_string(slot); }

  bool initializeCalled_ = false;
  bool restored_ = false;
  // Slots whose stored record could not be read: shown empty, never filled or written this visit.
  std::vector<bool> unreadable_;
  engine::Subscription timeKnown_;
  engine::Subscription timeFetched_;  // a resume waiting for the server's time
};
