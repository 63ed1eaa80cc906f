#pragma once
// One box slot of the home screen: the box it holds (the eight stored fields, kept as the slot's JSON under
// "LootBoxSlot<n>" in "lootbox"), its unlock countdown "Slot<n>" on the trusted time, its gem price that falls
// as the countdown runs, and the views under its button.
//
//   slot.SetupSceneObjects(button);                   // finds the views by name
//   slot.ReadLootBoxSlot(json, error);                // a stored slot
//   slot.InitTimer("Slot1"); slot.InitGraphics(); slot.SetupBasedOnStateAtLoad();
//
// The stored JSON is one object with the eight fields in this order:
//   {"remainingTimeInSeconds":10800.0,"unlockPriceInGems":60,"lootBoxID":"lootbox_rookie","level":"Court 1",
//    "occupied":true,"state":1,"speedUpNumber":0,"unlockedByGems":false}
// remainingTimeInSeconds is the box's full unlock time (the countdown holds the time left). Reading a record
// overwrites those fields only when the whole record is usable; other keys in it are ignored.

#include <memory>
#include <string>

#include "foundation/timers/TimeLimited.h"
#include "lootboxes/slots/OccupiedState.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/objects/Transform.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/TextGraphic.h"

namespace engine {
class Sprite;
}

class LootBoxSlotsHandler;

class LootBoxSlot {
 public:
  // Views under the slot's button.
  static constexpr const char* kUnlockingImage = "UnlockingImage";
  static constexpr const char* kReadyToUnlockImage = "ReadyToUnlockImage";
  static constexpr const char* kEmptySlotText = "EmptySlotText";
  static constexpr const char* kLevelText = "LeagueText";
  static constexpr const char* kTimerText = "TimerText";
  static constexpr const char* kOpenText = "OpenText";
  static constexpr const char* kTapToUnlockHolder = "PacksNotificationHolder/AnimationHolder_TapToUnlock";
  static constexpr const char* kSpeedUpHolder = "PacksNotificationHolder/AnimationHolder_SpeedUp";
  static constexpr const char* kGraphicsSlot = "GraphicsSlot";
  // The longest unlock a stored slot may hold (ten years); anything beyond is a damaged record.
  static constexpr float kMaxUnlockSeconds = 10.f * 365.f * 86400.f;

  explicit LootBoxSlot(LootBoxSlotsHandler* handler);

  // ---- Stored.
  float remainingTimeInSeconds = 0.f;
  int unlockPriceInGems = 0;
  std::string lootBoxID;
  std::string level;
  bool occupied = false;
  OccupiedState state = OccupiedState::EMPTY;
  int speedUpNumber = 0;
  bool unlockedByGems = false;

  // ---- Run time.
  std::unique_ptr<TimeLimited> timer;
  TimeLimited* Timer() const { return timer.get(); }
  // Seconds of the countdown per gem of the price; 0 for a box that costs nothing (its price never falls).
  int timeInSecondsToReduceUnlockPrice = 0;
  int unlockPriceInGemsChangeable = 0;  // the current price
  bool popupTimerActive = false;
  engine::Ref<engine::ui::TextGraphic> popupTimerText;
  LootBoxSlotsHandler* lootBoxSlotsHandler = nullptr;
  engine::Ref<engine::Transform> slotButton;
  engine::Ref<engine::GameObject> unlockingImage;
  engine::Ref<engine::GameObject> readyToUnlockImage;
  engine::Ref<engine::GameObject> emptySlotText;
  engine::Ref<engine::ui::TextGraphic> levelText;
  engine::Ref<engine::ui::TextGraphic> timerText;
  engine::Ref<engine::GameObject> openText;
  engine::Ref<engine::GameObject> tapToUnlockHolder;
  engine::Ref<engine::GameObject> speedUpHolder;
  engine::Ref<engine::ui::Image> graphicsSlot;
  engine::Color unlockingColor{9.f / 255.f, 109.f / 255.f, 48.f / 255.f, 1.f};
  engine::Color finishedColor{110.f / 255.f, 22.f / 255.f, 14.f / 255.f, 1.f};

  void SetupSceneObjects(engine::Transform* button);
  // Counts the slot in, creates its countdown (restoring a stored one) and sets its price from the time left.
  void InitTimer(const std::string& id);
  void InitGraphics();
  void SetupBasedOnStateAtLoad();
  void UnlockingState();
  void FinishedState();
  void ClearLootBox(const std::string& saveName);
  // An occupied slot stores its JSON under the name (and uploads "lootbox"); an empty one writes nothing.
  void SerializeLootBoxSlot(const std::string& saveName) const;
  void UnsubscribeFromEvents();
  void StopTimer();
  void ResumeTimer();
  void SpeedUpTimer(int seconds);
  // A box arrives: the stored fields as the pending box fills them, IDLE, the looks; no countdown yet.
  void SetLootBox(const std::string& id, const std::string& levelName, float unlockTime, int price);
  void SetNewState(OccupiedState newState) { state = newState; }
  std::shared_ptr<engine::Sprite> GetGraphics() const;
  void RefreshTimerText(const std::string& text);
  void AttachPopupTimer(engine::ui::TextGraphic* text);
  void DetachPopupTimer();
  void AdditionalSubscribeToTimer(engine::Subscription& subscription, std::function<void()> handler);
  void AdditionalUnsubscribeToTimer(engine::Subscription& subscription);

  // The stored form, and reading it back: false (the slot unchanged, the reason in `error`) for a record that is
  // no JSON object, lacks one of the eight fields or holds one of the wrong kind, a state outside the list, a
  // negative or unbounded time, price or count, or an occupied box without an id (and the other way round).
  std::string ToJson() const;
  bool ReadLootBoxSlot(const std::string& json, std::string& error);

  // The price arithmetic, on the full time and price and the seconds left.
  // Seconds per gem: at least 1; 0 for a price of 0 or below.
  static int PriceStep(float fullTime, int fullPrice);
  // The price at a restore (rounded, halves to even), between 0 and the full price.
  static int RestoredPrice(float fullTime, int fullPrice, int step, int timeLeft);
  // The price at a tick of the decay (whole steps gone), between 0 and the full price.
  static int DecayedPrice(float fullTime, int fullPrice, int step, int timeLeft);

 private:
  engine::Subscription finished_;
  bool finishing_ = false;
  void SetTimerTextColor(const engine::Color& color);
};
