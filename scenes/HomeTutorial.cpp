#include "scenes/HomeTutorial.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>

#include "foundation/analytics/AnalyticsManager.h"
#include "items/screens/CustomizationController.h"
#include "items/screens/ItemUpgradePopupHandler.h"
#include "lootboxes/LootBoxSlotsHandler.h"
#include "lootboxes/opening/OpenLootBoxMenuHandler.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Objects.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/objects/Resources.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/runtime/ReportSections.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiObjects.h"
#include "platform/ui/events/GraphicRaycaster.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/InputField.h"
#include "scenes/LootBoxSlotsScene.h"
#include "scenes/TutorialChain.h"
#include "scenes/UiBuilder.h"
#include "shell/courts/CourtsController.h"
#include "shell/header/FooterController.h"
#include "shell/menus/BackButtonLogic.h"
#include "shell/menus/MenuManager.h"
#include "shell/profile/InputNameHelper.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialPhase.h"
#include "tutorial/TutorialPhaseWithHand.h"
#include "tutorial/TutorialPlayerSelector.h"
#include "tutorial/flow/Tut_UIManager.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::Transform;
using Controller = engine::Ref<TutorialController>;
using Action = std::function<void()>;
using Chain = TutorialChain;

constexpr const char* kMessages = "Tutorial/HomeTutorial";
constexpr const char* kCanvas = "TutorialCanvas";
constexpr const char* kNamePopup = "TutorialNamePopup";
// On the lifted targets' layer: above the scene's UI, under a lifted target (2) and the hand's frame.
constexpr int kGuidanceOrder = 1;
constexpr int kHandOrder = 2;

// What the steps point at.
constexpr const char* kFirstSlot = "Canvas/Menus/BaseMenus/Content/Panes/Home/Content/LootBoxSlots/Slot1";
constexpr const char* kCustomizeTab = "Canvas/Footer/Bar/Tabs/Customize";
constexpr const char* kCategoryCards = "Canvas/Menus/ItemCategoryMenu/Content/Items";
constexpr const char* kEquip = "Canvas/Popups/ItemUpgradePopup/Content/Equip";
constexpr const char* kUpgrade = "Canvas/Popups/ItemUpgradePopup/Content/Upgrade";
constexpr const char* kNameField = "Canvas/Popups/TutorialNamePopup/Content/NameField";
constexpr const char* kNameOk = "Canvas/Popups/TutorialNamePopup/Content/OK";
constexpr const char* kPlay = "Canvas/Menus/BaseMenus/Content/Panes/Home/Content/Play";
constexpr const char* kFirstCourt = "Canvas/Menus/LeaguesMenu/Content/Scroll/Courts/Court1/Entry";

// The tutorial pack unlocks in a few seconds; a slot that never reports its end (the slots were never built,
// since the box catalogue could not be read) is passed by a tap after this.
constexpr float kUnlockWaitSeconds = 7.f;
// The opening screen is up by then, or it never opens (no slot to open, or the box's thumbnails failed).
constexpr float kOpeningWaitSeconds = 1.5f;
// A pop-up has arrived by then.
constexpr float kPopupArrivalSeconds = 0.8f;

LootBoxSlotsHandler* Slots() {
  GameObject* service = GameObject::Find(kLootBoxServiceObject);
  return service ? service->GetComponent<LootBoxSlotsHandler>() : nullptr;
}

CustomizationController* Customization() {
  GameObject* object = GameObject::Find("CustomizationController");
  return object ? object->GetComponent<CustomizationController>() : nullptr;
}

ItemUpgradePopupHandler* UpgradePopup() {
  CustomizationController* customization = Customization();
  return customization ? customization->itemUpgradePopupHandler.get() : nullptr;
}

// The name pop-up: the field (its end of edit sets and saves the name) and OK.
InputNameHelper* BuildNamePopup(Transform* popups) {
  Transform* content = Panel(kNamePopup, popups, true);
  Label("Title", content, "What should we call you?", {0.f, 0.75f}, {1.f, 0.95f});
  engine::ui::Image* box = Picture("NameField", content, {0.1f, 0.45f}, {0.9f, 0.65f});
  box->setRaycastTarget(true);
  auto* field = box->gameObject()->AddComponent<engine::ui::InputField>();
  field->setTextComponent(Label("Text", box->transform(), ""));
  auto* helper = content->gameObject()->AddComponent<InputNameHelper>();
  helper->inputField = field;
  engine::Ref<InputNameHelper> name = helper;
  field->onEndEdit.AddPersistentListener(helper, [name](const std::string& value) {
    if (name) name->OnEndEdit(value);
  });
  engine::ui::Button* ok = ButtonAt("OK", content, "OK", {0.3f, 0.1f}, {0.7f, 0.3f});
  ok->onClick.AddPersistentListener(helper, [name] {
    if (name) name->ButtonClicked_OK();
  });
  return helper;
}

// A call of a component's step hook, when the component is there.
template <class Component>
Action Hook(Component* (*find)(), void (Component::*hook)()) {
  return [find, hook] {
    if (Component* component = find()) (component->*hook)();
  };
}

// The home scene's steps.
void BuildChain(TutorialController* controller, InputNameHelper* nameField, CourtsController* courts) {
  Chain chain(controller);
  const Controller c = controller;
  const engine::Ref<InputNameHelper> name = nameField;
  const engine::Ref<CourtsController> list = courts;

  // The pack: it waits in the first slot, unlocks and opens.
  chain.MessageStep("PackWon", 0.5f, "0,2");
  chain.HandStep("PackStartUnlocking", "2", kFirstSlot, true,
                 Hook(&Slots, &LootBoxSlotsHandler::Tut_StartUnlockingTutorialPack));

  // The slot's end of unlocking ends this step.
  TutorialPhase* step = chain.Step("PackUnlocking", 0.2f);
  step->OnEnterPhaseAfterDelay = {chain.Hint("3"), chain.BlockScreen(),
                                  chain.TapAllowedAfter(step, kUnlockWaitSeconds)};
  step->OnExitPhase = {chain.Next()};

  chain.HandStep("PackOpen", "4", kFirstSlot, true, Hook(&Slots, &LootBoxSlotsHandler::Tut_OpenTutorialPack));

  // The opening screen's close ends this step; the screen takes the taps meanwhile.
  step = chain.Step("PackOpening");
  step->OnEnterPhaseAfterDelay = {
      chain.Hint("5"),
      [c] {
        if (c) c->DisableUIObjects();
      },
      chain.TapAllowedAfter(step, kOpeningWaitSeconds, [] {
        MenuManager* menus = MenuManager::Instance();
        return menus && menus->CurrentMenuNameAndOpening() == OpenLootBoxMenuHandler::kMenu;
      })};
  step->OnExitPhase = {Hook(&Slots, &LootBoxSlotsHandler::Tut_DeleteTutorialPack), chain.Next()};
  Chain::Saves(step, TutorialCheckpoint::OPENED_LOOTBOX);

  // The first equip and upgrade.
  chain.MessageStep("GearIntro", 0.5f, "6");
  chain.HandStep("CustomizeTab", "7", kCustomizeTab, true, Hook(&FooterController::Instance, &FooterController::OpenCustomize));
  step = chain.HandStep(
      "BallCard", "8",
      [] {
        Transform* cards = Chain::At(kCategoryCards);
        return cards && cards->childCount() > 0 ? cards->GetChild(0) : nullptr;
      },
      true, Hook(&Customization, &CustomizationController::Tut_OpenItemUpgradePopup));
  step->delayBeforeEnter = 1.f;  // the grid fills first
  step->OnEnterPhaseImmediately = {Hook(&Customization, &CustomizationController::Tut_OpenCategoryForTutorial)};
  chain.HandStep("Equip", "9", kEquip, true, Hook(&UpgradePopup, &ItemUpgradePopupHandler::Tut_ButtonClickedEquip));
  chain.HandStep("Upgrade", "10", kUpgrade, true, Hook(&UpgradePopup, &ItemUpgradePopupHandler::Tut_ButtonClickedUpgrade));
  step = chain.MessageStep("GearDone", 0.5f, "11");
  step->OnExitPhase.insert(step->OnExitPhase.begin(), Hook(&UpgradePopup, &ItemUpgradePopupHandler::Tut_CloseUpgradePopup));
  Chain::Saves(step, TutorialCheckpoint::EQUIP_AND_UPGRADE_DONE);

  // Back on the home pane; a restart after the save starts there anyway and skips this step.
  step = chain.Step("BackHome", 0.3f);
  step->OnEnterPhaseAfterDelay = {[c] {
    if (!c) return;
    Chain::ShowTapToContinue(c.get(), false);
    if (FooterController* footer = FooterController::Instance()) footer->OpenHome();
    c->InvokeOnExitPhaseAfterDelay(0.5f);
  }};
  step->OnExitPhase = {chain.Next()};

  // The name: the pop-up arrives, the field's end of edit ends the next step, OK the one after.
  step = chain.Step("NamePopup", 0.1f);
  step->OnEnterPhaseAfterDelay = {[c] {
    if (!c) return;
    Chain::ShowTapToContinue(c.get(), false);
    if (MenuManager* menus = MenuManager::Instance()) menus->OpenPopUpMenu(kNamePopup);
    c->InvokeOnExitPhaseAfterDelay(kPopupArrivalSeconds);
  }};
  step->OnExitPhase = {chain.Next()};
  step = chain.HandStep("NameField", "12", kNameField, false);
  step->OnEnterPhaseAfterDelay.push_back([name] {
    if (name) name->ActivateInputField();
  });
  step = chain.HandStep("NameOk", "13", kNameOk, true, [name] {
    if (auto* ok = GameObject::Find(kNameOk)) {
      if (auto* button = ok->GetComponent<engine::ui::Button>()) button->onClick.Invoke();
    }
    if (name) name->Tut_ClosePopup();
  });
  Chain::Saves(step, TutorialCheckpoint::NAME_ENTERED);

  // Play (its own tap ends the step), the courts shown from the last to the first, and the first court.
  chain.HandStep("Play", "14", kPlay, false);
  step = chain.Step("CourtsScroll", 1.f);
  step->OnEnterPhaseAfterDelay = {chain.Hint("15"), [list] {
                                    if (list) list->Tut_ScrollFromLastToFirstCourt();
                                  }};
  step->OnExitPhase = {chain.Next()};
  step = chain.HandStep("FirstCourt", "16", kFirstCourt, true, [list] {
    BackButtonLogic::disableGlobalBackButton = false;
    if (list) list->Tut_GoToPlayMatch();
  });
  step->OnExitPhase.push_back([c] {
    if (c) c->DestroyTutorialObjects();
  });
  Chain::Saves(step, TutorialCheckpoint::COMPLETED);
}

// What the home scene's parts ask of the tutorial.
void WireHomeTutorialHooks() {
  InputNameHelper::tutorialCheckpoint = [] { return static_cast<int>(TutorialController::tutorialCheckpoint); };
  InputNameHelper::tutorialStepDone = [] { TutorialController::ReportExitPhase(); };
  CustomizationController::handHolderTarget = []() -> GameObject* {
    TutorialController* controller = TutorialController::Find();
    Transform* target = controller ? controller->HandHolderTarget() : nullptr;
    return target ? target->gameObject() : nullptr;
  };
  // Play during the tutorial: the back key stays off, the step ends and the tap is counted, nothing else.
  CourtsController::tutorialPlay = [] {
    if (static_cast<int>(TutorialController::tutorialCheckpoint) > static_cast<int>(TutorialCheckpoint::NAME_ENTERED))
      return false;
    BackButtonLogic::disableGlobalBackButton = true;
    TutorialController::ReportExitPhase();
    TutorialController::LogCloudEvent("qv_tutorial_play_click");
    return true;
  };
  CourtsController::tutorialStepDone = [] { TutorialController::ReportExitPhase(); };
}

const char* CheckpointName(int checkpoint) {
  switch (static_cast<TutorialCheckpoint>(checkpoint)) {
    case TutorialCheckpoint::NONE: return "NONE";
    case TutorialCheckpoint::INITIAL_SHOTS_DONE: return "INITIAL_SHOTS_DONE";
    case TutorialCheckpoint::GAMEPLAY_FINISHED: return "GAMEPLAY_FINISHED";
    case TutorialCheckpoint::OPENED_LOOTBOX: return "OPENED_LOOTBOX";
    case TutorialCheckpoint::EQUIP_AND_UPGRADE_DONE: return "EQUIP_AND_UPGRADE_DONE";
    case TutorialCheckpoint::NAME_ENTERED: return "NAME_ENTERED";
    case TutorialCheckpoint::COMPLETED: return "COMPLETED";
    case TutorialCheckpoint::PLAYER_SELECTED: return "PLAYER_SELECTED";
  }
  return "";
}

std::string PathOf(const Transform* transform) {
  std::string path;
  for (const Transform* at = transform; at; at = at->parent())
    path = path.empty() ? at->gameObject()->name() : at->gameObject()->name() + "/" + path;
  return path;
}

// The tutorial's progress and, while a scene's chain runs, its current step and guidance.
nlohmann::json TutorialReport() {
  const int checkpoint = static_cast<int>(TutorialController::tutorialCheckpoint);
  nlohmann::json report{{"checkpoint", checkpoint},
                        {"checkpointName", CheckpointName(checkpoint)},
                        {"finished", TutorialController::IsFinished()},
                        {"step", nullptr},
                        {"message", nullptr},
                        {"tapToContinue", false},
                        {"handTarget", nullptr}};
  TutorialController* controller = TutorialController::Find();
  if (!controller) return report;
  if (TutorialPhase* step = controller->currentPhase.get()) report["step"] = step->gameObject()->name();
  if (controller->tutorialMessageHolder && controller->tutorialMessageHolder->activeInHierarchy())
    report["message"] = controller->MessageShown();
  report["tapToContinue"] = controller->buttonTapToContinue &&
                            controller->buttonTapToContinue->gameObject()->activeInHierarchy() &&
                            controller->ClickEnabled();
  if (controller->HandActive() && controller->HandHolderTarget())
    report["handTarget"] = PathOf(controller->HandHolderTarget());
  // The tutorial court: the picked character, and the drill's balls while the drill's screen counts them.
  if (auto* pick = controller->gameObject()->GetComponent<TutorialPlayerSelector>()) {
    report["pick"] = pick->selectedPlayer ? nlohmann::json(pick->selectedPlayer->name()) : nlohmann::json();
  }
  if (auto* drill = controller->gameObject()->GetComponent<Tut_UIManager>()) {
    report["drill"] = {{"scored", drill->ScoredBalls()}, {"shots", drill->TotalShots()}};
  }
  return report;
}

}  // namespace

void WireTutorialReportSection() { engine::ReportSections::Add("tutorial", TutorialReport); }

void BuildTutorialGuidance(TutorialController* controller, const std::string& messagesResource) {
  engine::ui::Canvas::SetSortingLayers({"Default", TutorialController::kAboveOtherUI});
  engine::ui::Canvas* canvas = engine::ui::UiObjects::CreateCanvas(kCanvas, kGuidanceOrder);
  canvas->setSortingLayerName(TutorialController::kAboveOtherUI);
  Transform* root = canvas->transform();

  // The overlay: the dark background, the blocker of taps on everything behind, the hand's frame.
  GameObject* overlay = Place("TutorialUI", root, {0.f, 0.f}, {1.f, 1.f});
  GameObject* animated = Place("AnimationHolder", overlay->transform(), {0.f, 0.f}, {1.f, 1.f});
  Animated(animated, kMenuPanelController);
  Picture("BlackBg", animated->transform(), {0.f, 0.f}, {1.f, 1.f});
  Picture("ClickBlocker", animated->transform(), {0.f, 0.f}, {1.f, 1.f})->setRaycastTarget(true);
  GameObject* frame = Place("HandHolder", animated->transform(), {0.5f, 0.5f}, {0.5f, 0.5f});
  auto* frameCanvas = frame->AddComponent<engine::ui::Canvas>();
  frameCanvas->setOverrideSorting(true);
  frameCanvas->setSortingLayerName(TutorialController::kAboveOtherUI);
  frameCanvas->setSortingOrder(kHandOrder);
  frame->AddComponent<engine::ui::GraphicRaycaster>();
  frame->AddComponent<engine::ui::Image>();
  frame->AddComponent<engine::ui::Button>();
  GameObject* hand = Place("AnimationHolder", frame->transform(), {0.f, 0.f}, {1.f, 1.f});
  Picture("Hand", hand->transform(), {0.5f, 0.f}, {1.f, 0.5f});
  overlay->SetActive(false);

  // Tap-to-continue covers the screen while a message waits for its tap; the message panel sits on top.
  engine::ui::Button* tap = ButtonAt("TapToContinue", root, "", {0.f, 0.f}, {1.f, 1.f});
  tap->gameObject()->SetActive(false);
  GameObject* message = Place("TutorialMessage", root, {0.05f, 0.8f}, {0.95f, 0.9f});
  Picture("Panel", message->transform(), {0.f, 0.f}, {1.f, 1.f});
  Label("MessageText", message->transform(), "", {0.f, 0.3f}, {1.f, 1.f});
  Label("TapToContinueText", message->transform(), "Tap to continue", {0.f, 0.f}, {1.f, 0.3f})
      ->gameObject()
      ->SetActive(false);
  message->SetActive(false);

  controller->buttonTapToContinue = tap;
  controller->tutorialMessageHolder = message;
  controller->tutorialUIObjectsHolder = overlay;
  if (std::optional<std::string> text = engine::Resources::LoadText(messagesResource)) {
    controller->txtFile = std::move(*text);
  } else {
    engine::Debug::LogError("[TUTC] The tutorial's messages are missing: " + messagesResource);
  }
}

void BuildHomeTutorial(Transform* /*menus*/, Transform* popups, CourtsController* courts) {
  WireHomeTutorialHooks();
  const int checkpoint = static_cast<int>(TutorialController::tutorialCheckpoint);
  if (checkpoint < static_cast<int>(TutorialCheckpoint::GAMEPLAY_FINISHED) ||
      checkpoint > static_cast<int>(TutorialCheckpoint::COMPLETED))
    return;
  InputNameHelper* nameField = BuildNamePopup(popups);
  auto* controller = GameObject::Create(TutorialController::kObjectName)->AddComponent<TutorialController>();
  BuildTutorialGuidance(controller, kMessages);
  BuildChain(controller, nameField, courts);
}

}  // namespace scenes
