/*
 * Builds the rating controller and the update prompts in code and connects them to the rest of the
 * game. The rating side gets functions that ask the menus, the tutorial, the courts and the item
 * collection for their state when called, so nothing is read early. The update side gets a canvas
 * of its own with two pop-ups, all hidden until needed, while the component in charge sits on the
 * canvas's parent.
 */
#include "scenes/StorePromptsWiring.h"

#include <string>

#include "foundation/rating/RateAnalytics.h"
#include "foundation/rating/RateController.h"
#include "foundation/update/ForceUpdatePopupHelper.h"
#include "foundation/update/QuorvaneGamesForceUpdateAndroid.h"
#include "items/collection/CustomizationItemsCollection.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Ref.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiObjects.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"
#include "platform/ui/widgets/Button.h"
#include "scenes/UiBuilder.h"
#include "shell/courts/CourtsController.h"
#include "shell/menus/MenuManager.h"
#include "tutorial/TutorialController.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::Transform;

// Above the transition screen: an update that is demanded stays in front of every scene.
constexpr int kForceUpdateSortingOrder = 110;

std::string PackageName() { return engine::Settings::GetString("appStore.packageName"); }

// A full-screen panel that catches every tap under it, inactive.
GameObject* BlockingPanel(const std::string& name, Transform* parent) {
  GameObject* panel = Place(name, parent, {0.f, 0.f}, {1.f, 1.f});
  // The image is what receives the taps; a panel without a graphic would let them through to
  // whatever lies below.
  panel->AddComponent<engine::ui::Image>()->setRaycastTarget(true);
  panel->SetActive(false);
  return panel;
}

}  // namespace

RateController* BuildRateController() {
  auto* controller = GameObject::Create("RateController")->AddComponent<RateController>();
  controller->packageName = PackageName();
  controller->storeWebAddress = engine::Settings::GetString("appStore.webAddress");
  // The menu manager is looked up at each call and not captured, so the controller never holds on
  // to one from an earlier scene. Without a manager, opening does nothing and the current menu
  // name is empty.
  controller->openPopUp = [](const std::string& name) {
    if (MenuManager* menus = MenuManager::Instance()) menus->OpenPopUpMenu(name);
  };
  controller->currentMenuName = [] {
    MenuManager* menus = MenuManager::Instance();
    return menus ? menus->CurrentMenuName() : std::string();
  };
  controller->tutorialFinished = [] { return TutorialController::IsFinished(); };
  // These hooks are static, so they serve the whole program and not just this controller; building
  // another controller sets them again.
  QuorvaneGames::Rate::RateAnalytics::highestUnlockedCourtHook = [] { return CourtsController::highestUnlockedCourtID; };
  QuorvaneGames::Rate::RateAnalytics::itemCombinationHook = [] { return CustomizationItemsCollection::GetItemCombination(); };
  return controller;
}

void BuildForceUpdate() {
  GameObject* object = GameObject::Create("QuorvaneGamesForceUpdateAndroid");
  auto* update = object->AddComponent<QuorvaneGamesForceUpdateAndroid>();
  engine::ui::Canvas* canvas =
      engine::ui::UiObjects::CreateCanvas("ForceUpdateCanvas", kForceUpdateSortingOrder, object->transform());
  Transform* screen = canvas->transform();

  GameObject* popup = BlockingPanel("ForceUpdatePopup", screen);
  auto* helper = popup->AddComponent<ForceUpdatePopupHelper>();
  helper->canvas = canvas;
  helper->packageNameAndroid = PackageName();
  helper->headerContent = "Update available";
  helper->descriptionContent = "A new version of the game is out. Update to keep playing.";
  // Both texts start empty; their wording is handed to the helper separately, in headerContent and
  // descriptionContent.
  helper->headerText = Label("Header", popup->transform(), "", {0.f, 0.7f}, {1.f, 0.9f});
  helper->descriptionText = Label("Description", popup->transform(), "", {0.f, 0.45f}, {1.f, 0.7f});
  // The immediate and flexible holders fill the same area, so only one should be active at a time.
  // The immediate one offers just "Update", while the flexible one also has "Later" and starts
  // hidden.
  GameObject* immediate = Place("Immediate", popup->transform(), {0.f, 0.f}, {1.f, 0.4f});
  helper->immediateHolder = immediate;
  helper->immediateUpdateButton = ButtonAt("Update", immediate->transform(), "Update", {0.35f, 0.2f}, {0.65f, 0.6f});
  GameObject* flexible = Place("Flexible", popup->transform(), {0.f, 0.f}, {1.f, 0.4f});
  helper->flexibleHolder = flexible;
  helper->flexibleUpdateButton = ButtonAt("Update", flexible->transform(), "Update", {0.1f, 0.2f}, {0.45f, 0.6f});
  helper->laterButton = ButtonAt("Later", flexible->transform(), "Later", {0.55f, 0.2f}, {0.9f, 0.6f});
  flexible->SetActive(false);

  // A flexible update that finished downloading is installed from here.
  GameObject* downloaded = BlockingPanel("UpdateDownloadedPopup", screen);
  Label("Message", downloaded->transform(), "The update is ready to install.", {0.f, 0.5f}, {1.f, 0.8f});
  engine::ui::Button* install = ButtonAt("Install", downloaded->transform(), "Install", {0.35f, 0.2f}, {0.65f, 0.4f});
  engine::Ref<QuorvaneGamesForceUpdateAndroid> told = update;
  // The click goes through a tested Ref, so it does nothing when the reference is empty.
  install->onClick.AddPersistentListener(update, [told] {
    if (told) told->CompleteFlexibleUpdate();
  });

  update->canvas = canvas->gameObject();
  update->forceUpdatePopup = popup;
  update->flexibleUpdateDownloadedPopup = downloaded;
  // Hidden last, once everything is connected. The canvas and each pop-up are switched off
  // separately, so a prompt appears only when both its canvas and its own panel are active.
  canvas->gameObject()->SetActive(false);
}

}  // namespace scenes
