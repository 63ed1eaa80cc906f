/*
 * Builds the loot-box part of the home scene: one service object with the helper, the downloader
 * and the slots handler, then the slot buttons and pop-ups under whichever parents are passed in.
 * BuildLootBoxSlots sets the links first, then fills the handler's references and returns it.
 * Views are handed over in two ways: a slot looks its own up by the names used here, while the
 * pop-up gets pointers in its fields, so renaming an object can break a slot. SlotsReport later
 * finds the handler in the scene and reads its slots, queue and pending box.
 */
#include "scenes/LootBoxSlotsScene.h"

#include <functional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "foundation/core/DefaultValues.h"
#include "foundation/notifications/NotificationAndroid.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "lootboxes/LootBoxAssetDownloader.h"
#include "lootboxes/LootBoxIDsSO.h"
#include "lootboxes/LootBoxLinks.h"
#include "lootboxes/LootBoxOrderSO.h"
#include "lootboxes/LootBoxRewardsHelper.h"
#include "lootboxes/LootBoxSlotsHandler.h"
#include "lootboxes/LootBoxThumbsManagerSO.h"
#include "lootboxes/draw/LootBoxDataSO.h"
#include "lootboxes/slots/LootBoxPopup.h"
#include "lootboxes/slots/LootBoxSlot.h"
#include "lootboxes/slots/TEMPLootBoxTesting.h"
#include "platform/engine/objects/Assets.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Objects.h"
#include "platform/engine/runtime/ReportSections.h"
#include "platform/render/Texture2D.h"
#include "platform/settings/Settings.h"
#include "platform/ui/graphics/Text.h"
#include "platform/ui/widgets/Button.h"
#include "scenes/SceneData.h"
#include "scenes/UiBuilder.h"
#include "shell/menus/BackButtonLogic.h"
#include "shell/menus/Menu.h"
#include "shell/scenes/SceneController.h"
#include "store/ads/AdsManager.h"
#include "tutorial/TutorialController.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using Prefs = QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;

// Sets both the number of buttons built and their width: 1 / 4 = 0.25 of the holder for each.
constexpr int kSlotCount = 4;
// Heights of the pop-up's rows (local y).
constexpr float kGoldRowY = 120.f;
constexpr float kGuaranteedRowY = 40.f;
constexpr float kCharacterRowY = -20.f;
constexpr float kUnlockingRowY = -100.f;

// Returns its argument so that an object can be created and hidden in one expression.
GameObject* Hidden(GameObject* object) {
  object->SetActive(false);
  return object;
}

// The row spans its whole parent and is then shifted by y, so the anchors of its children are
// fractions of the full content and not of a narrow strip.
GameObject* Row(const std::string& name, Transform* parent, float y) {
  GameObject* row = Place(name, parent, {0.f, 0.f}, {1.f, 1.f});
  row->transform()->setLocalPosition({0.f, y, 0.f});
  return row;
}

// A slot button with the views the slot finds by name; empty at first.
void BuildSlotButton(int number, Transform* holder) {
  const float width = 1.f / kSlotCount;
  // Numbers start at 1: slot 3 begins at 2 * 0.25 = 0.5 and ends at 0.75.
  const float left = static_cast<float>(number - 1) * width;
  GameObject* slot = Place("Slot" + std::to_string(number), holder, {left, 0.f}, {left + width, 1.f});
  slot->AddComponent<engine::ui::Image>();
  slot->AddComponent<engine::ui::Button>();
  Transform* body = slot->transform();
  // Only the picture component is switched off here; the object stays active, unlike the views
  // passed to Hidden.
  Picture(LootBoxSlot::kGraphicsSlot, body, {0.1f, 0.3f}, {0.9f, 0.9f})->setEnabled(false);
  Hidden(Place(LootBoxSlot::kUnlockingImage, body, {0.f, 0.f}, {1.f, 1.f}));
  Hidden(Place(LootBoxSlot::kReadyToUnlockImage, body, {0.f, 0.f}, {1.f, 1.f}));
  Label(LootBoxSlot::kEmptySlotText, body, "Empty", {0.f, 0.4f}, {1.f, 0.6f});
  Hidden(Label(LootBoxSlot::kLevelText, body, "", {0.f, 0.85f}, {1.f, 1.f})->gameObject());
  // The icon hangs below the timer, so hiding the timer afterwards hides both and showing it
  // brings both back.
  engine::ui::Text* timer = Label(LootBoxSlot::kTimerText, body, "", {0.f, 0.f}, {1.f, 0.2f});
  Picture("Icon", timer->transform(), {0.f, 0.f}, {0.2f, 1.f});
  Hidden(timer->gameObject());
  Hidden(Label(LootBoxSlot::kOpenText, body, "Open", {0.f, 0.f}, {1.f, 0.2f})->gameObject());
  GameObject* notifications = Place("PacksNotificationHolder", body, {0.7f, 0.8f}, {1.f, 1.f});
  // The two hints are hidden through their animation holders, while PacksNotificationHolder itself
  // stays active; activating one holder is enough to show its text.
  Label("Text", Hidden(Place("AnimationHolder_TapToUnlock", notifications->transform(), {0.f, 0.f}, {1.f, 1.f}))
                    ->transform(),
        "Tap to unlock");
  Label("Text", Hidden(Place("AnimationHolder_SpeedUp", notifications->transform(), {0.f, 0.f}, {1.f, 1.f}))
                    ->transform(),
        "Speed up");
}

// A button with the named child text the pop-up fills.
engine::ui::Button* PopupButton(const std::string& name, Transform* content, const std::string& label,
                                const char* childText, engine::Vector2 anchorMin, engine::Vector2 anchorMax) {
  engine::ui::Button* button = ButtonAt(name, content, label, anchorMin, anchorMax);
  // The child covers the right half of the button; a null childText means the button has nothing
  // to fill in.
  if (childText) Label(childText, button->transform(), "", {0.5f, 0.f}, {1.f, 1.f});
  return button;
}

// A guaranteed-cards holder: child 0 the card picture, child 1 the count, child 2 the label.
GameObject* CardsHolder(const std::string& name, Transform* row, float left, float right, bool withLabel) {
  GameObject* holder = Place(name, row, {left, 0.f}, {right, 1.f});
  // Creation order fixes the child indexes, so picture, count and label must be added in this
  // order; without the label the holder ends at child 1.
  Picture("Image", holder->transform(), {0.f, 0.f}, {0.3f, 1.f});
  Label("Count", holder->transform(), "", {0.3f, 0.f}, {0.5f, 1.f});
  if (withLabel) Label("Label", holder->transform(), "", {0.5f, 0.f}, {1.f, 1.f});
  return holder;
}

void BuildSlotPopup(Transform* popups, DefaultValues* values) {
  Transform* content = Panel(LootBoxSlotsHandler::kPopupMenu, popups, true);
  // Panel returns the inner content; LootBoxPopup goes on its parent, where the Menu used further
  // down also sits.
  GameObject* panel = content->parent()->gameObject();
  auto* popup = panel->AddComponent<LootBoxPopup>();
  popup->chestTypeText = Label("ChestType", content, "", {0.f, 0.9f}, {1.f, 1.f});
  popup->arenaText = Label("Arena", content, "", {0.f, 0.85f}, {1.f, 0.9f});
  popup->lootBoxImage = Picture("LootBoxImage", content, {0.35f, 0.65f}, {0.65f, 0.85f});
  popup->smallOpeningLootBoxImage = Picture("SmallOpeningLootBoxImage", content, {0.f, 0.65f}, {0.1f, 0.75f});

  GameObject* gold = Row("GoldAndCards", content, kGoldRowY);
  popup->goldAndCardsHolder = gold;
  popup->goldText = Label("Gold", gold->transform(), "", {0.f, 0.55f}, {0.5f, 0.65f});
  popup->totalCardsText = Label("TotalCards", gold->transform(), "", {0.5f, 0.55f}, {1.f, 0.65f});

  // The optional parts from here on start hidden, the gold row does not; hiding a row takes
  // everything under it along.
  GameObject* guaranteed = Hidden(Row("ContainsAtLeast", content, kGuaranteedRowY));
  popup->containsAtLeastHolder = guaranteed;
  popup->guaranteedFirstHolder = CardsHolder("GuaranteedFirst", guaranteed->transform(), 0.f, 0.5f, true);
  popup->guaranteedSecondHolder = CardsHolder("GuaranteedSecond", guaranteed->transform(), 0.5f, 1.f, true);

  popup->contentBgWithCharacters = Hidden(Place("ContentBgWithCharacters", content, {0.f, 0.3f}, {1.f, 0.6f}));
  GameObject* characters = Hidden(Row("ChanceOf", content, kCharacterRowY));
  popup->chanceOfHolder = characters;
  popup->chanceOfOrGuaranteedText = Label("ChanceOfOrGuaranteed", characters->transform(), "", {0.f, 0.4f}, {0.5f, 0.5f});
  popup->characterCardsHolder = CardsHolder("CharacterCards", characters->transform(), 0.5f, 1.f, false);

  GameObject* seasonPass = Hidden(Place("BattlePass", content, {0.f, 0.2f}, {1.f, 0.3f}));
  popup->battlePassHolder = seasonPass;
  popup->battlePassButton = ButtonAt("BattlePassButton", seasonPass->transform(), "Season pass", {0.f, 0.f}, {1.f, 1.f});

  GameObject* unlocking = Hidden(Row("UnlockingTakes", content, kUnlockingRowY));
  popup->unlockingTakesHolder = unlocking;
  Label("Title", unlocking->transform(), "Unlock in:", {0.f, 0.2f}, {0.5f, 0.3f});
  // timerText belongs to content and not to the unlocking row, so it has to be shown and hidden on
  // its own. Hidden returns the object, hence GetComponent to get back to the text.
  popup->timerText = Hidden(Label("TimerText", content, "", {0.5f, 0.2f}, {1.f, 0.3f})->gameObject())
                         ->GetComponent<engine::ui::Text>();

  // Start unlocking, speed up and unlock in progress share one rectangle, 0.05 to 0.45 across and
  // 0.05 to 0.18 up, so no two of them should be active together. Add to queue sits right above
  // them from 0.18, and unlock now has the right side to itself.
  popup->startUnlockingButton = PopupButton("StartUnlocking", content, "Start unlocking", "AmountText",
                                            {0.05f, 0.05f}, {0.45f, 0.18f});
  popup->unlockNowButton = PopupButton("UnlockNow", content, "Unlock now", "AmountText", {0.55f, 0.05f},
                                       {0.95f, 0.18f});
  popup->speedUpButton = PopupButton("SpeedUp", content, "Speed up", "Text", {0.05f, 0.05f}, {0.45f, 0.18f});
  popup->addToQueueButton = PopupButton("AddToQueue", content, "Add to queue", nullptr, {0.05f, 0.18f}, {0.45f, 0.25f});
  popup->unlockInProgressButton =
      PopupButton("UnlockInProgress", content, "Unlock in progress", nullptr, {0.05f, 0.05f}, {0.45f, 0.18f});
  // unlockNowButton is not in this list and so starts active.
  for (engine::ui::Button* button : {popup->startUnlockingButton.get(), popup->speedUpButton.get(),
                                     popup->addToQueueButton.get(), popup->unlockInProgressButton.get()})
    Hidden(button->gameObject());
  popup->rareCardRef = NamedSprite("CardRare");
  popup->epicCardRef = NamedSprite("CardEpic");
  popup->characterCardRef = NamedSprite("CardCharacter");
  popup->defaultValuesSO = values;

  auto* menu = panel->GetComponent<Menu>();
  menu->closeButtons.emplace_back(ButtonAt("Close", content, "Close", {0.85f, 0.9f}, {1.f, 1.f}));
  // The listener keeps a Ref instead of a raw pointer and tests it on close, so nothing is called
  // when the pop-up is gone.
  Ref<LootBoxPopup> shown = popup;
  menu->additionalLogicOnClose.AddPersistentListener(popup, [shown] {
    if (shown) shown->OnPopupClosed();
  });
}

void BuildVideoNotAvailablePopup(Transform* popups) {
  Transform* content = Panel(LootBoxPopup::kVideoNotAvailablePopup, popups, true);
  Label("Text", content, "No video is available right now. Try again later.", {0.f, 0.4f}, {1.f, 0.7f});
  auto* menu = content->parent()->gameObject()->GetComponent<Menu>();
  menu->closeButtons.emplace_back(ButtonAt("Close", content, "OK", {0.35f, 0.1f}, {0.65f, 0.25f}));
}

void BuildDevelopmentButton(Transform* homePane) {
  engine::ui::Button* button = ButtonAt("TEMPLootBoxTesting", homePane, "Add box", {0.75f, 0.3f}, {0.95f, 0.4f});
  auto* testing = button->gameObject()->AddComponent<TEMPLootBoxTesting>();
  testing->lootBoxOrder = engine::Assets::Get<LootBoxOrderSO>("LootBoxOrderSO");
  Ref<TEMPLootBoxTesting> added = testing;
  button->onClick.AddPersistentListener(testing, [added] {
    if (added) added->ButtonClicked_AddLootBox();
  });
}

// Shows the rewarded video of the placement; without the ads manager it was not watched.
std::function<void(std::function<void(bool)>)> RewardVideo(Zorvatti::Ads::RewardVideoPlacement placement) {
  // The manager is looked up when the returned function is called, so the links can be set before
  // the ads exist. onFinished is moved away in whichever branch runs and must not be used after
  // that.
  return [placement](std::function<void(bool)> onFinished) {
    if (auto* ads = Zorvatti::Ads::AdsManager::Instance())
      ads->ShowRewardVideo(placement, std::move(onFinished));
    else
      LootBoxLinks::NotWatched(std::move(onFinished));
  };
}

// The links are static and outlive the scene; a second call just replaces them with equal ones.
// Where a tutorial controller or the ads manager is needed, it is fetched inside the lambda and
// may be null.
void WireLootBoxLinks() {
  LootBoxLinks::tutorial.tutorialCheckpoint = [] { return static_cast<int>(TutorialController::tutorialCheckpoint); };
  LootBoxLinks::tutorial.isFinished = [] { return TutorialController::IsFinished(); };
  LootBoxLinks::tutorial.reportExitPhase = [] { TutorialController::ReportExitPhase(); };
  LootBoxLinks::tutorial.disableEverythingExceptHandAndShowHand = [] {
    if (TutorialController* tutorial = TutorialController::Find()) tutorial->DisableEverythingExceptHandAndShowHand();
  };
  LootBoxLinks::tutorial.resetDisabledObjects = [] {
    if (TutorialController* tutorial = TutorialController::Find()) tutorial->ResetDisabledObjects();
  };
  LootBoxLinks::ads.speedUpVideoAvailable = [] {
    auto* ads = Zorvatti::Ads::AdsManager::Instance();
    return ads && ads->IsRewardVideoAvailable(Zorvatti::Ads::RewardVideoPlacement::SpeedUpPackUnlock);
  };
  LootBoxLinks::ads.showSpeedUpVideo = RewardVideo(Zorvatti::Ads::RewardVideoPlacement::SpeedUpPackUnlock);
  LootBoxLinks::ads.showPackAdditionalItemVideo = RewardVideo(Zorvatti::Ads::RewardVideoPlacement::PackAdditionalItem);
  BackButtonLogic::occupiedSlots = [] { return LootBoxSlotsHandler::occupiedSlots; };
}

nlohmann::json SlotsReport() {
  nlohmann::json section = nlohmann::json::object();
  const auto* handler = engine::FindObjectOfType<LootBoxSlotsHandler>();
  nlohmann::json slots = nlohmann::json::array();
  if (handler) {
    for (std::size_t i = 0; i < handler->slots.size(); ++i) {
      const LootBoxSlot& slot = *handler->slots[i];
      // An empty slot or one without a timer reports timeLeft as null, so it cannot be mistaken
      // for a timer that stands at 0.
      const bool counting = slot.timer && slot.state != OccupiedState::EMPTY;
      // Index 0 is reported as slot 1, matching the object names Slot1 to Slot4.
      slots.push_back({{"number", i + 1},
                       {"state", ToString(slot.state)},
                       {"box", slot.lootBoxID},
                       {"level", slot.level},
                       {"timeLeft", counting ? nlohmann::json(slot.timer->duration) : nlohmann::json(nullptr)},
                       {"price", slot.unlockPriceInGemsChangeable},
                       {"fullPrice", slot.unlockPriceInGems},
                       {"speedUpNumber", slot.speedUpNumber},
                       {"unlockedByGems", slot.unlockedByGems}});
    }
    section["initialized"] = handler->Initialized();
    section["queue"] = handler->queuedSlotNumbers;
  } else {
    // Without a handler the same keys are written with empty values, and slots stays an empty
    // array, so a reader finds the same layout.
    section["initialized"] = false;
    section["queue"] = nlohmann::json::array();
  }
  section["slots"] = std::move(slots);
  section["occupiedSlots"] = LootBoxSlotsHandler::occupiedSlots;
  // "-1" is the default for a missing key and is reported as null, so a stored "-1" and no entry
  // look the same.
  const std::string stored = Prefs::GetString(LootBoxSlotsHandler::kHasLootBoxToAddKey, "-1");
  section["pendingBox"] = {{"inMemory", LootBoxSlotsHandler::lootBoxToAdd},
                           {"stored", stored == "-1" ? nlohmann::json(nullptr) : nlohmann::json(stored)}};
  return section;
}

}  // namespace

LootBoxSlotsHandler* BuildLootBoxSlots(Transform* homePane, Transform* popups) {
  // Comes before the components are added, so the links are in place for any code they run.
  WireLootBoxLinks();
  GameObject* service = GameObject::Create(kLootBoxServiceObject);
  auto* helper = service->AddComponent<LootBoxRewardsHelper>();
  helper->lootBoxIDsSO = engine::Assets::Get<LootBoxIDsSO>("LootBoxIDsSO");
  helper->thumbsManagerSO = engine::Assets::Get<LootBoxThumbsManagerSO>("LootBoxThumbsManagerSO");
  helper->assetDownloader = service->AddComponent<LootBoxAssetDownloader>();
  helper->LoadBuiltInKinds();
  auto* handler = service->AddComponent<LootBoxSlotsHandler>();
  auto* values = engine::Assets::Get<DefaultValues>("DefaultValues");
  handler->lootBoxDefaultValues = values;
  // The slots' reminders, one per slot, and their backgrounds by box kind (rookie, pro, all-star).
  const SceneData data(SceneController::kHomeScene);
  // data must stay a named local: content is bound to one of its sections and is read by both
  // loops.
  const nlohmann::json& content = data.Section("LootBoxSlotsHandler");
  // A missing key counts as an empty list. Entries that are not strings are skipped, which moves
  // later ones up: ["a", 5, "b"] gives two entries with b at index 1, not 2.
  for (const auto& name : content.value("notificationSlots", nlohmann::json::array()))
    if (name.is_string()) handler->notificationSlots.push_back(engine::Assets::Get<NotificationAndroid>(name));
  for (const auto& name : content.value("notificationBackground", nlohmann::json::array()))
    if (name.is_string()) handler->notificationBackground.push_back(engine::Texture2D::Create(name, 0, 0));

  // With no home pane there are no buttons and lootBoxSlotsHolder keeps its initial value, yet the
  // service object still exists.
  if (homePane) {
    GameObject* holder = Place(kLootBoxSlotsHolder, homePane, {0.05f, 0.05f}, {0.95f, 0.25f});
    for (int number = 1; number <= kSlotCount; ++number) BuildSlotButton(number, holder->transform());
    handler->lootBoxSlotsHolder = holder->transform();
    if (engine::Settings::GetBool("development.enabled", false)) BuildDevelopmentButton(homePane);
  }
  if (popups) {
    BuildSlotPopup(popups, values);
    BuildVideoNotAvailablePopup(popups);
  }

  return handler;
}

// The handler is searched for when the report is made, so this may be called before or after
// BuildLootBoxSlots.
void WireLootBoxSlotsReport() { engine::ReportSections::Add("slots", SlotsReport); }

}  // namespace scenes
