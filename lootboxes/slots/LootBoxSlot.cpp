/*
 * Keeps one slot's box: its state, countdown, gem price, scene objects and saved form. A box
 * arrives through SetLootBox or is restored by ReadLootBoxSlot; InitTimer then creates the
 * countdown and works out the current price, UnlockingState starts it, FinishedState ends it and
 * ClearLootBox empties the slot and deletes its record. InitTimer has to run before
 * UnlockingState, since without a timer the slot looks as if it is unlocking but nothing counts
 * down. The handler is told when an unlock starts, for the price reduction, and when it ends, for
 * the queue. Scene objects that were not found are skipped.
 */
#include "lootboxes/slots/LootBoxSlot.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "foundation/localisation/GlobalLocalisationManager.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "lootboxes/LootBoxLinks.h"
#include "lootboxes/LootBoxRewardsHelper.h"
#include "lootboxes/LootBoxSlotsHandler.h"
#include "platform/engine/text/Strings.h"

using QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;

namespace {

constexpr const char* kDocument = "lootbox";

// Rounds to the nearest whole number, halves to the even neighbour.
int RoundToInt(double value) { return static_cast<int>(std::nearbyint(value)); }

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// A path that is not found gives an empty Ref, which the display code tests before use. The button
// itself must not be null.
template <class T>
engine::Ref<T> Under(engine::Transform* button, const char* path) {
  engine::Transform* found = button->Find(path);
  return found ? engine::Ref<T>(found->gameObject()->GetComponent<T>()) : engine::Ref<T>();
}

engine::Ref<engine::GameObject> ObjectUnder(engine::Transform* button, const char* path) {
  engine::Transform* found = button->Find(path);
  return found ? engine::Ref<engine::GameObject>(found->gameObject()) : engine::Ref<engine::GameObject>();
}

}  // namespace

LootBoxSlot::LootBoxSlot(LootBoxSlotsHandler* handler) : lootBoxSlotsHandler(handler) {}

void LootBoxSlot::SetupSceneObjects(engine::Transform* button) {
  slotButton = button;
  unlockingImage = ObjectUnder(button, kUnlockingImage);
  readyToUnlockImage = ObjectUnder(button, kReadyToUnlockImage);
  emptySlotText = ObjectUnder(button, kEmptySlotText);
  levelText = Under<engine::ui::TextGraphic>(button, kLevelText);
  timerText = Under<engine::ui::TextGraphic>(button, kTimerText);
  openText = ObjectUnder(button, kOpenText);
  tapToUnlockHolder = ObjectUnder(button, kTapToUnlockHolder);
  speedUpHolder = ObjectUnder(button, kSpeedUpHolder);
  graphicsSlot = Under<engine::ui::Image>(button, kGraphicsSlot);
}

// Seconds of waiting that take one gem off the price. 3600 seconds at 30 gems gives 120. A short,
// dear box such as 100 seconds at 300 gems would round to 0, so the step is held at 1 or more; 0
// is kept for a box without a price and means no decay.
int LootBoxSlot::PriceStep(float fullTime, int fullPrice) {
  if (fullPrice <= 0) return 0;
  return std::max(1, RoundToInt(static_cast<double>(fullTime) / fullPrice));
}

// Price after a load, with the steps passed rounded to the nearest. For 3600 seconds, 30 gems and
// step 120, 3030 seconds left means 570 / 120 = 4.75, taken as 5, so the price is 25.
int LootBoxSlot::RestoredPrice(float fullTime, int fullPrice, int step, int timeLeft) {
  if (step <= 0) return std::max(0, fullPrice);
  const int price = fullPrice - RoundToInt((static_cast<double>(fullTime) - timeLeft) / step);
  // If more time is left than the full time, the step count is negative and the clamp holds the
  // price at full. The clamp needs a full price of at least 0, which holds for steps from
  // PriceStep, as it gives 0 for any lower price.
  return std::clamp(price, 0, fullPrice);
}

// Counts only whole steps, unlike RestoredPrice: with the same 570 seconds passed and step 120,
// four steps are taken off and the price is 26.
int LootBoxSlot::DecayedPrice(float fullTime, int fullPrice, int step, int timeLeft) {
  if (step <= 0) return std::max(0, fullPrice);
  const int price = fullPrice - (static_cast<int>(fullTime) - timeLeft) / step;
  return std::clamp(price, 0, fullPrice);
}

void LootBoxSlot::InitTimer(const std::string& id) {
  // Raises the count shared by the slots even when a timer already exists and the rest is skipped,
  // so this should be called once per box.
  ++LootBoxSlotsHandler::occupiedSlots;
  if (timer) return;
  timer = std::make_unique<TimeLimited>(id, static_cast<int>(remainingTimeInSeconds), lootBoxSlotsHandler);
  // Despite its name, remainingTimeInSeconds serves as the full unlock time here and is not
  // lowered as the countdown runs. The time left is the timer's duration.
  timeInSecondsToReduceUnlockPrice = PriceStep(remainingTimeInSeconds, unlockPriceInGems);
  unlockPriceInGemsChangeable =
      RestoredPrice(remainingTimeInSeconds, unlockPriceInGems, timeInSecondsToReduceUnlockPrice, timer->duration);
  timer->SubscribeAndCheckIfTimerFinished(finished_, [this] { FinishedState(); });
}

void LootBoxSlot::InitGraphics() {
  Show(readyToUnlockImage, false);
  Show(emptySlotText, false);
  if (levelText) {
    levelText->gameObject()->SetActive(true);
    levelText->setText(GlobalLocalisationManager::GetTranslation("Court", "Court") + " " +
                       std::string(engine::Strings::FirstDigitRun(level)));
  }
  Show(tapToUnlockHolder, true);
  if (timerText) {
    timerText->gameObject()->SetActive(true);
    // Shows the full unlock time until a running countdown replaces the text through
    // RefreshTimerText.
    timerText->setText(TimeLimited::GetTimeFormatDisplay(static_cast<int>(remainingTimeInSeconds)));
  }
  if (graphicsSlot) {
    graphicsSlot->setSprite(GetGraphics());
    graphicsSlot->setEnabled(true);
  }
}

// Idle and empty slots need no further step. For an unlocking slot the timer must exist by now, or
// UnlockingState has nothing to start.
void LootBoxSlot::SetupBasedOnStateAtLoad() {
  if (state == OccupiedState::FINISHED)
    FinishedState();
  else if (state == OccupiedState::UNLOCKING)
    UnlockingState();
}

void LootBoxSlot::SetTimerTextColor(const engine::Color& color) {
  if (!timerText) return;
  timerText->setColor(color);
  // An image that is the text's first child takes the same colour, so the two stay matched.
  if (engine::Transform* first = timerText->transform()->GetChild(0))
    if (auto* image = first->gameObject()->GetComponent<engine::ui::Image>()) image->setColor(color);
}

void LootBoxSlot::UnlockingState() {
  Show(unlockingImage, true);
  if (levelText) levelText->setColor(unlockingColor);
  SetTimerTextColor(unlockingColor);
  Show(tapToUnlockHolder, false);
  Show(speedUpHolder, LootBoxLinks::tutorial.isFinished());
  // Set before the timer is started and the handler called, so that both find the slot already
  // unlocking.
  state = OccupiedState::UNLOCKING;
  if (timer) timer->StartTimer([this](const std::string& text) { RefreshTimerText(text); });
  if (lootBoxSlotsHandler) lootBoxSlotsHandler->AssignTemporarySlotForReducingPrice(this);
}

void LootBoxSlot::FinishedState() {
  // Stopping a running countdown raises its finish event, which lands here again: that call is the same step.
  if (finishing_) return;
  finishing_ = true;
  if (LootBoxLinks::tutorial.tutorialCheckpoint() == LootBoxLinks::kGameplayFinished)
    LootBoxLinks::tutorial.reportExitPhase();
  Show(unlockingImage, false);
  Show(readyToUnlockImage, true);
  if (levelText) levelText->setColor(finishedColor);
  if (timerText) timerText->gameObject()->SetActive(false);
  Show(tapToUnlockHolder, false);
  Show(speedUpHolder, false);
  Show(openText, true);
  state = OccupiedState::FINISHED;
  // Needed when the box is finished ahead of its countdown. A timer that never started or has
  // already finished is left alone.
  if (timer && timer->CheckIfTimerStarted() && !timer->timerFinished) timer->StopAndFinishTimer(true);
  finishing_ = false;
  // Comes last, when the state is FINISHED and the guard is down, so the handler looks at its
  // queue with this slot no longer counted as unlocking.
  if (lootBoxSlotsHandler) lootBoxSlotsHandler->CheckQueue();
}

void LootBoxSlot::ClearLootBox(const std::string& saveName) {
  lootBoxID.clear();
  level.clear();
  remainingTimeInSeconds = 0.f;
  unlockPriceInGems = 0;
  unlockPriceInGemsChangeable = 0;
  occupied = false;
  speedUpNumber = 0;
  unlockedByGems = false;
  Show(unlockingImage, false);
  Show(readyToUnlockImage, false);
  if (levelText) levelText->gameObject()->SetActive(false);
  Show(openText, false);
  Show(emptySlotText, true);
  SetTimerTextColor(engine::Color::white());
  if (graphicsSlot) {
    graphicsSlot->setEnabled(false);
    graphicsSlot->setSprite(nullptr);
  }
  // The record has to be deleted: SerializeLootBoxSlot writes nothing for an unoccupied slot, so
  // the old one would stay and bring the box back on a later load.
  QuorvaneGamesCloudPrefs::DeleteKey(kDocument, saveName);
  QuorvaneGamesCloudPrefs::UpdateDataToCloudDocument(kDocument);
}

// Writes the same eight fields that ReadLootBoxSlot requires, so a name changed in one must change
// in the other. The lowered price is not stored, because InitTimer works it out again. The state
// is saved as a number, so reordering OccupiedState would change the meaning of existing saves.
std::string LootBoxSlot::ToJson() const {
  nlohmann::ordered_json json;
  json["remainingTimeInSeconds"] = remainingTimeInSeconds;
  json["unlockPriceInGems"] = unlockPriceInGems;
  json["lootBoxID"] = lootBoxID;
  json["level"] = level;
  json["occupied"] = occupied;
  json["state"] = static_cast<int>(state);
  json["speedUpNumber"] = speedUpNumber;
  json["unlockedByGems"] = unlockedByGems;
  return json.dump();
}

// All or nothing: each check comes before the first assignment, so on false the slot is as it was
// and error holds the reason.
bool LootBoxSlot::ReadLootBoxSlot(const std::string& text, std::string& error) {
  // The last argument turns off exceptions; malformed text comes back as a discarded value
  // instead.
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    error = "not a JSON object";
    return false;
  }
  auto field = [&](const char* name, auto check) -> const nlohmann::json* {
    const auto found = json.find(name);
    if (found == json.end() || !check(*found)) {
      error = std::string("the field \"") + name + "\" is missing or of the wrong kind";
      return nullptr;
    }
    return &*found;
  };
  auto number = [](const nlohmann::json& v) { return v.is_number(); };
  auto integer = [](const nlohmann::json& v) { return v.is_number_integer(); };
  auto text_ = [](const nlohmann::json& v) { return v.is_string(); };
  auto boolean = [](const nlohmann::json& v) { return v.is_boolean(); };
  const auto* time = field("remainingTimeInSeconds", number);
  // Each lookup runs only if the one before it succeeded, so error names the first bad field and
  // byGems alone tells whether all were found. A price written as 5.0 is refused here, as it is
  // not an integer in JSON.
  const auto* price = time ? field("unlockPriceInGems", integer) : nullptr;
  const auto* id = price ? field("lootBoxID", text_) : nullptr;
  const auto* court = id ? field("level", text_) : nullptr;
  const auto* isOccupied = court ? field("occupied", boolean) : nullptr;
  const auto* storedState = isOccupied ? field("state", integer) : nullptr;
  const auto* speedUps = storedState ? field("speedUpNumber", integer) : nullptr;
  const auto* byGems = speedUps ? field("unlockedByGems", boolean) : nullptr;
  if (!byGems) return false;

  const double seconds = time->get<double>();
  if (!std::isfinite(seconds) || seconds < 0 || seconds > kMaxUnlockSeconds) {
    error = "the unlock time " + time->dump() + " is out of range";
    return false;
  }
  // Read as 64-bit values so that the range check comes before the narrowing to int. Both limits
  // are allowed values.
  const long long gems = price->get<long long>();
  const long long videos = speedUps->get<long long>();
  if (gems < 0 || gems > 1'000'000 || videos < 0 || videos > 1'000'000) {
    error = "the price or the speed-up count is out of range";
    return false;
  }
  const long long number_ = storedState->get<long long>();
  // Relies on FINISHED being the highest value of OccupiedState; a state added after it would be
  // refused.
  if (number_ < 0 || number_ > static_cast<long long>(OccupiedState::FINISHED)) {
    error = "the state " + storedState->dump() + " is not known";
    return false;
  }
  const auto readState = static_cast<OccupiedState>(number_);
  const bool holds = isOccupied->get<bool>();
  const std::string readId = id->get<std::string>();
  // A slot is occupied exactly when its state is not EMPTY and its id is not empty. Occupied with
  // an empty id is refused, and so is unoccupied with state IDLE.
  if (holds != (readState != OccupiedState::EMPTY) || holds == readId.empty()) {
    error = "the box, its id and its state do not agree";
    return false;
  }
  remainingTimeInSeconds = static_cast<float>(seconds);
  unlockPriceInGems = static_cast<int>(gems);
  lootBoxID = readId;
  level = court->get<std::string>();
  occupied = holds;
  state = readState;
  speedUpNumber = static_cast<int>(videos);
  unlockedByGems = byGems->get<bool>();
  return true;
}

void LootBoxSlot::SerializeLootBoxSlot(const std::string& saveName) const {
  if (!occupied) return;
  QuorvaneGamesCloudPrefs::SetString(kDocument, saveName, ToJson());
  QuorvaneGamesCloudPrefs::UpdateDataToCloudDocument(kDocument);
}

void LootBoxSlot::UnsubscribeFromEvents() {
  if (!occupied || !timer) return;
  timer->UnsubscribeAndStopTimer(finished_);
}

void LootBoxSlot::StopTimer() {
  if (timer) timer->StopAndSaveTimer();
}

void LootBoxSlot::ResumeTimer() {
  if (timer) timer->ResumeTimer();
}

void LootBoxSlot::SpeedUpTimer(int seconds) {
  // Counted even when there is no timer to shorten; the count is part of the saved record.
  ++speedUpNumber;
  if (timer) timer->ReduceTimeFromTimer(seconds);
}

// Leaves the box idle at its full price, without creating a timer or saving. The fields are set
// before InitGraphics, which reads the id, level and time.
void LootBoxSlot::SetLootBox(const std::string& id, const std::string& levelName, float unlockTime, int price) {
  remainingTimeInSeconds = unlockTime;
  unlockPriceInGems = price;
  lootBoxID = id;
  level = levelName;
  occupied = true;
  state = OccupiedState::IDLE;
  unlockPriceInGemsChangeable = price;
  InitGraphics();
}

std::shared_ptr<engine::Sprite> LootBoxSlot::GetGraphics() const {
  const LootBoxRewardsHelper* helper = LootBoxRewardsHelper::Instance();
  return helper ? helper->GetLootBoxThumb(lootBoxID) : nullptr;
}

void LootBoxSlot::RefreshTimerText(const std::string& text) {
  if (timerText) timerText->setText(text);
  if (popupTimerActive && popupTimerText) popupTimerText->setText(text);
}

void LootBoxSlot::AttachPopupTimer(engine::ui::TextGraphic* text) {
  popupTimerText = text;
  popupTimerActive = true;
  // Copied at once so that the pop-up does not show an old text until the next tick.
  if (text && timerText) text->setText(timerText->text());
}

void LootBoxSlot::DetachPopupTimer() {
  popupTimerActive = false;
  popupTimerText = nullptr;
}

// Assigning replaces what the caller's subscription held. Without a timer it is left as it was and
// the handler will not be called.
void LootBoxSlot::AdditionalSubscribeToTimer(engine::Subscription& subscription, std::function<void()> handler) {
  if (timer) subscription = timer->OnTimerFinished.Subscribe(std::move(handler));
}

void LootBoxSlot::AdditionalUnsubscribeToTimer(engine::Subscription& subscription) { subscription.Reset(); }
