/*
 * Builds the home scene in code, from panes, header, footer and pop-ups to the character and the
 * camera, and connects the parts. The order in BuildHomeScene matters, since later builders take
 * what earlier ones return: the footer needs the panes, the courts need the lobby's opponent, and
 * the home controller needs the player, courts, lobby and footer. A tap on a footer tab fires one
 * of the footer's actions, which both switches the pane and calls the matching HomeController
 * handler. Object names also serve as lookup paths, here and in the tutorial's steps, so renaming
 * or moving an object can break a lookup.
 */
#include "scenes/HomeScene.h"

#include <memory>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "foundation/events/GameEventListener.h"
#include "foundation/rating/RateController.h"
#include "foundation/values/IntVariable.h"
#include "match/lobby/VSController.h"
#include "platform/engine/objects/Assets.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Ref.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiObjects.h"
#include "platform/ui/events/GraphicRaycaster.h"
#include "platform/ui/graphics/Text.h"
#include "platform/ui/widgets/Button.h"
#include "scenes/ConnectionWiring.h"
#include "scenes/CourtsMenu.h"
#include "scenes/CustomizationScreens.h"
#include "scenes/HomeTutorial.h"
#include "scenes/DevelopmentTools.h"
#include "scenes/LootBoxSlotsScene.h"
#include "scenes/OpenLootBoxScene.h"
#include "scenes/SceneAudio.h"
#include "scenes/SceneData.h"
#include "scenes/HomeLinksWiring.h"
#include "scenes/StorePromptsWiring.h"
#include "scenes/UiBuilder.h"
#include "scenes/VersusLobbyWiring.h"
#include "shell/camera/MoveAroundCameraHelper.h"
#include "shell/courts/CourtsController.h"
#include "shell/header/FooterController.h"
#include "shell/header/HeaderController.h"
#include "shell/home/HomeController.h"
#include "shell/menus/BackButtonLogic.h"
#include "shell/menus/BaseMenuScrollController.h"
#include "shell/menus/MenuManager.h"
#include "shell/menus/RateUsMenu.h"
#include "shell/scenes/SceneController.h"
#include "shell/widgets/TextRefresher.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using State = FooterController::FooterState;

constexpr const char* kCounterController = "HeaderCounter";
constexpr const char* kTabController = "FooterTab";
constexpr const char* kBaseMenus = "BaseMenus";
constexpr int kScreenSortingOrder = 10;
constexpr int kSelectedTabSortingOrder = kScreenSortingOrder + 1;

// The base panes and the footer's tabs share one order: the tab's state is the pane's index.
struct Pane {
  State state;
  const char* name;
};
// A row's position must equal its state's number, because BuildFooter fills the tabs by position
// but picks them by state. If HOME and SHOP traded rows here alone, the footer's home button would
// be labelled Shop and its click would open the Shop pane.
constexpr Pane kPanes[BaseMenuScrollController::kPaneCount] = {{State::SOCIAL, "Social"},
                                                               {State::CUSTOMIZE, "Customize"},
                                                               {State::HOME, "Home"},
                                                               {State::SHOP, "Shop"},
                                                               {State::CHALLENGES, "Challenges"}};

// A label that shows a wallet value: its value now, then every change of it.
void ValueLabel(Transform* parent, IntVariable* value, Vector2 anchorMin, Vector2 anchorMax) {
  // A missing variable shows "0". A variable without an event shows its value at build time and
  // gets no refresher, so nothing here updates the text later.
  engine::ui::Text* label = Label("Text", parent, value ? std::to_string(value->Value()) : "0", anchorMin, anchorMax);
  if (!value || !value->gameEvent) return;
  auto* refresher = label->gameObject()->AddComponent<TextRefresher>();
  auto* listener = label->gameObject()->AddComponent<GameEventListener>();
  listener->Event = value->gameEvent;
  // The listener holds a Ref and tests it at each change, so a change that arrives once the
  // refresher is gone is ignored.
  engine::Ref<TextRefresher> shown = refresher;
  listener->ResponseWithIntParameter.AddPersistentListener(refresher, [shown](int changed) {
    if (shown) shown->RefreshText(changed);
  });
}

// A wallet counter: the holder's child 0 carries the counter's animator, the value, and for coins and gems the
// plus button "Button" and the change label "PlusAmount".
Transform* Counter(const std::string& name, Transform* bar, IntVariable* value, Vector2 anchorMin, Vector2 anchorMax,
                   const char* plusLabel) {
  GameObject* holder = Place(name + "Holder", bar, anchorMin, anchorMax);
  GameObject* counter = Place(name, holder->transform(), {0.f, 0.f}, {1.f, 1.f});
  Animated(counter, kCounterController);
  // With a plus button the value keeps the left 0.6 of the counter and the button takes the rest;
  // without one, as for the trophies, the value gets the full width.
  ValueLabel(counter->transform(), value, {0.f, 0.f}, {plusLabel ? 0.6f : 1.f, 1.f});
  if (plusLabel) {
    ButtonAt("Button", counter->transform(), plusLabel, {0.6f, 0.f}, {1.f, 1.f});
    // The negative anchors hang the change label below the counter, right under the value, so it
    // takes no room from the number. It starts out empty.
    Label("PlusAmount", counter->transform(), "", {0.f, -0.6f}, {0.6f, 0.f});
  }
  return holder->transform();
}

void BuildHeader(Transform* root) {
  GameObject* object = Place("Header", root, {0.f, 0.9f}, {1.f, 1.f});
  Transform* bar = Place("Bar", object->transform(), {0.f, 0.f}, {1.f, 1.f})->transform();
  auto* header = object->AddComponent<HeaderController>();
  // The wallet variables have to be set before the counters are made, because Counter reads the
  // current value and subscribes to the variable's event straight away.
  header->coinsSO = engine::Assets::Get<IntVariable>("Coins");
  header->diamondsSO = engine::Assets::Get<IntVariable>("Diamonds");
  header->trophiesSO = engine::Assets::Get<IntVariable>("Trophies");
  header->coinsHolder = Counter("Coins", bar, header->coinsSO.get(), {0.02f, 0.1f}, {0.27f, 0.9f}, "Add coins");
  header->diamondsHolder = Counter("Gems", bar, header->diamondsSO.get(), {0.3f, 0.1f}, {0.55f, 0.9f}, "Add gems");
  header->trophiesHolder = Counter("Trophies", bar, header->trophiesSO.get(), {0.58f, 0.1f}, {0.75f, 0.9f}, nullptr);
  header->profileButton = ButtonAt("Profile", bar, "Profile", {0.8f, 0.1f}, {0.98f, 0.9f});
}

// A footer tab: its own canvas (sorting on while selected), the animator, children 0 and 1 with images, child 2
// shown while it is selected, and its name.
engine::ui::Button* Tab(const std::string& name, Transform* row, float left, float width) {
  GameObject* tab = Place(name, row, {left, 0.f}, {left + width, 1.f});
  tab->AddComponent<engine::ui::Image>();
  // Selected, the tab draws over the bar around it; it takes taps either way.
  tab->AddComponent<engine::ui::Canvas>()->setSortingOrder(kSelectedTabSortingOrder);
  tab->AddComponent<engine::ui::GraphicRaycaster>();
  Animated(tab, kTabController);
  // The order of creation gives the child indexes: Icon 0, Frame 1, Selected 2, Label 3. A further
  // child belongs after these, or the indexes the footer relies on would shift.
  Picture("Icon", tab->transform(), {0.f, 0.3f}, {1.f, 1.f});
  Picture("Frame", tab->transform(), {0.f, 0.f}, {1.f, 1.f});
  Place("Selected", tab->transform(), {0.f, 0.f}, {1.f, 1.f})->SetActive(false);
  Label("Label", tab->transform(), name, {0.f, 0.f}, {1.f, 0.3f});
  return tab->AddComponent<engine::ui::Button>();
}

FooterController* BuildFooter(Transform* root, BaseMenuScrollController* panes) {
  GameObject* object = Place("Footer", root, {0.f, 0.f}, {1.f, 0.1f});
  Transform* bar = Place("Bar", object->transform(), {0.f, 0.f}, {1.f, 1.f})->transform();
  GameObject* row = Place("Tabs", bar, {0.f, 0.f}, {1.f, 1.f});
  auto* footer = object->AddComponent<FooterController>();
  engine::ui::Button* tabs[BaseMenuScrollController::kPaneCount] = {};
  // With five panes a tab is 0.2 wide, so Home at index 2 spans 0.4 to 0.6 of the bar.
  constexpr float kWidth = 1.f / BaseMenuScrollController::kPaneCount;
  for (int i = 0; i < BaseMenuScrollController::kPaneCount; ++i)
    tabs[i] = Tab(kPanes[i].name, row->transform(), i * kWidth, kWidth);
  footer->socialButton = tabs[static_cast<int>(State::SOCIAL)];
  footer->customizeButton = tabs[static_cast<int>(State::CUSTOMIZE)];
  footer->homeButton = tabs[static_cast<int>(State::HOME)];
  footer->shopButton = tabs[static_cast<int>(State::SHOP)];
  footer->challengesButton = tabs[static_cast<int>(State::CHALLENGES)];
  footer->baseButtons = row;
  // Back lies over the left 0.3 of the bar, where the first tabs are, so it has to start hidden
  // while the tabs are showing.
  engine::ui::Button* back = ButtonAt("Back", bar, "Back", {0.f, 0.f}, {0.3f, 1.f});
  back->gameObject()->SetActive(false);
  footer->backButton = back;
  footer->footerShadow = Picture("Shadow", bar, {0.f, 1.f}, {1.f, 1.05f});
  footer->activeButtonSprite = NamedSprite("FooterTabActive");
  footer->inactiveButtonSprite = NamedSprite("FooterTabInactive");
  footer->greenNotification = NamedSprite("NotificationGreen");
  footer->redNotification = NamedSprite("NotificationRed");
  // The badge hangs on the bar and not on a tab, so its place is tied to the tab order by numbers
  // alone: 0.3 to 0.34 falls in the Customize tab (0.2 to 0.4), and the new-offer flag at 0.7 to
  // 0.74 falls in Shop (0.6 to 0.8). Reordering the panes means moving both.
  engine::ui::Image* badge = Picture("Badge", bar, {0.3f, 0.7f}, {0.34f, 1.f});
  footer->notificationImage = badge;
  footer->customizationNotification = Label("Count", badge->transform(), "");
  badge->gameObject()->SetActive(false);
  GameObject* newOffer = Place("NewOffer", bar, {0.7f, 0.7f}, {0.74f, 1.f});
  newOffer->SetActive(false);
  footer->newOfferFlag = newOffer;

  // Each tab shows its pane.
  engine::Ref<BaseMenuScrollController> shown = panes;
  // These actions must stand in the same order as kPanes, since entry i opens pane i.
  engine::ui::Action<>* clicked[BaseMenuScrollController::kPaneCount] = {
      &footer->SocialButtonClicked, &footer->CustomizeButtonClicked, &footer->HomeButtonClicked,
      &footer->ShopButtonClicked, &footer->ChallengesButtonClicked};
  for (int i = 0; i < BaseMenuScrollController::kPaneCount; ++i) {
    // The index is captured by value, so each listener keeps its own pane number after the loop
    // has moved on.
    clicked[i]->AddPersistentListener(panes, [shown, i] {
      if (shown) shown->OpenMenu(i);
    });
  }
  return footer;
}

// The base panes: five children of the scroll controller's content, each with its animated content at child 0.
BaseMenuScrollController* BuildBaseMenus(Transform* menus) {
  // Panel returns the content object inside the menu, which gives paths such as
  // BaseMenus/Content/Panes/Home/Content. BuildHomeScene and the tutorial's targets spell that
  // path out, so the names on the way are part of the contract.
  Transform* content = Panel(kBaseMenus, menus, false);
  GameObject* panes = Place("Panes", content, {0.f, 0.f}, {1.f, 1.f});
  for (const Pane& pane : kPanes) {
    // The holders are added in the order of kPanes, which makes a pane's child index the number
    // that the footer's listeners pass to OpenMenu.
    GameObject* holder = Place(pane.name, panes->transform(), {0.f, 0.f}, {1.f, 1.f});
    GameObject* body = Place("Content", holder->transform(), {0.f, 0.f}, {1.f, 1.f});
    Animated(body, kMenuPanelController);
    Label("Title", body->transform(), pane.name, {0.f, 0.8f}, {1.f, 0.9f});
  }
  auto* scroll = panes->AddComponent<BaseMenuScrollController>();
  scroll->content = panes->transform();
  scroll->currentIndex = static_cast<int>(State::HOME);
  return scroll;
}

// The profile: its title and Close, which is the footer's Back (one back step, and the tabs back when only the
// base panes are left).
void BuildProfileMenu(Transform* menus) {
  Transform* content = Panel(HeaderController::kProfileMenu, menus, false);
  Label("Title", content, "Profile", {0.f, 0.8f}, {1.f, 0.9f});
  engine::ui::Button* close = ButtonAt("Close", content, "Close", {0.4f, 0.1f}, {0.6f, 0.2f});
  // The footer is looked up at the click because it does not exist yet: BuildHomeScene builds the
  // profile before the footer.
  close->onClick.AddPersistentListener(close, [] {
    if (FooterController* footer = FooterController::Instance()) footer->ButtonClicked_Back();
  });
}

// The rating pop-up: each of its three choices hands the choice on and closes it.
void BuildRatePopup(Transform* popups) {
  Transform* content = Panel<RateUsMenu>("RatePopup", popups, true);
  // Panel hands back the content, while the menu component sits on its parent, hence the step up.
  auto* menu = content->parent()->gameObject()->GetComponent<RateUsMenu>();
  menu->rateController = BuildRateController();
  engine::Ref<RateUsMenu> rate = menu;
  menu->additionalLogicOnOpen.AddPersistentListener(menu, [rate] {
    if (rate) rate->OnOpen();
  });
  menu->additionalLogicOnClose.AddPersistentListener(menu, [rate] {
    if (rate) rate->OnClose();
  });
  Label("Question", content, "Enjoying the game? Rate it!", {0.f, 0.5f}, {1.f, 1.f});
  struct Choice {
    const char* name;
    const char* label;
    void (RateUsMenu::*handler)();
  };
  const Choice choices[] = {{"Rate", "Rate", &RateUsMenu::RateClick},
                            {"Later", "Later", &RateUsMenu::LaterClick},
                            {"No", "No, thanks", &RateUsMenu::NoClick}};
  // Buttons are 0.28 wide and start 0.31 apart, so the three span 0.05 to 0.33, 0.36 to 0.64 and
  // 0.67 to 0.95, leaving equal margins at both sides.
  float left = 0.05f;
  for (const Choice& choice : choices) {
    engine::ui::Button* button = ButtonAt(choice.name, content, choice.label, {left, 0.1f}, {left + 0.28f, 0.3f});
    // The handler is copied into the listener because the choices array ends with this function.
    // Calling through a member pointer needs the plain pointer, which is why the Ref is unwrapped
    // with get().
    button->onClick.AddPersistentListener(menu, [rate, handler = choice.handler] {
      if (rate) (rate.get()->*handler)();
    });
    menu->closeButtons.emplace_back(button);
    left += 0.31f;
  }
}

// A plain transform at the scene's root, placed as the scene's values say (world position, rotation in degrees).
Transform* Pose(const std::string& name, const nlohmann::json& section) {
  Transform* pose = GameObject::Create(name)->transform();
  // The name is both the new object's name and its key in the section. A missing section or key
  // gives an empty object, and the pose then ends up at the origin without rotation.
  const nlohmann::json values = section.is_object() && section.contains(name) ? section[name] : nlohmann::json::object();
  auto vector = [&values](const char* key) {
    const nlohmann::json v = values.is_object() && values.contains(key) ? values[key] : nlohmann::json();
    // A vector is taken whole or not at all: anything but three numbers, for example [1, 2], gives
    // (0, 0, 0) and not a partly filled value.
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
      return engine::Vector3{0.f, 0.f, 0.f};
    return engine::Vector3{v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
  };
  pose->setPosition(vector("position"));
  pose->setEulerAngles(vector("rotation"));
  return pose;
}

// The home screen's controller with the character's holder, the court camera with its sway, the player's
// slots and the camera's poses; the footer's tabs, the base panes' opening and closing and the back key at the
// bottom of the stack reach it.
HomeController* BuildHomeController(const SceneData& data, GameObject* player, CourtsController* courts,
                                    const VersusLobby& lobby, FooterController* footer, BackButtonLogic* back,
                                    Transform* menus) {
  // The footer, the back logic and the menus are used without a check and must exist, with the
  // base panes already under the menus. The player and the lobby's controller may be null; their
  // parts are then left out.
  const nlohmann::json& section = data.Section("HomeController");
  auto* home = GameObject::Create("HomeController")->AddComponent<HomeController>();
  home->courtCameraHomePos = Pose("courtCameraHomePos", section);
  home->courtCameraCustomizePos = Pose("courtCameraCustomizePos", section);
  // The camera starts at the home pose; its sway swings about that place.
  GameObject* camera = GameObject::Create("CourtCamera");
  camera->setTag("MainCamera");
  camera->AddComponent<engine::Camera>();
  // The pose is copied once, so the home pose must be set before this, and moving the pose object
  // later does not carry the camera along.
  camera->transform()->setPosition(home->courtCameraHomePos->position());
  camera->transform()->setRotation(home->courtCameraHomePos->rotation());
  // The sway is added after the camera has been placed, so it finds the camera already at the home
  // pose.
  camera->AddComponent<MoveAroundCameraHelper>();
  home->courtCamera = camera->transform();
  home->playerSlotHomeMenu = Pose("playerSlotHomeMenu", section);
  home->playerSlotCustomizeMenu = Pose("playerSlotCustomizeMenu", section);
  // Each pair holds the address of a controller field and the name used for its pose, so the
  // assignment through the pointer fills the field itself. The child made with it is named after
  // the slot, such as "playerSlotVSMenuStand".
  for (auto [slot, name] : {std::pair{&home->playerSlotVSMenu, "playerSlotVSMenu"},
                            std::pair{&home->playerSlotVSMenuTournaments, "playerSlotVSMenuTournaments"}}) {
    *slot = Pose(name, section);
    GameObject::Create(std::string(name) + "Stand")->transform()->SetParent(slot->get(), false);
  }
  home->playerHolder = player;
  if (player) {
    // The holder becomes a child of the home slot, and the zero local position puts it exactly on
    // the slot's origin whatever position it had before.
    player->transform()->SetParent(home->playerSlotHomeMenu.get(), false);
    player->transform()->setLocalPosition({0.f, 0.f, 0.f});
  }
  // The opponent's holders come from the lobby, which is why the lobby is built first. A holder
  // that is missing leaves the matching field of the controller untouched.
  if (lobby.controller) {
    if (lobby.controller->cpuPlayerHolder) home->CPUPlayerHolder = lobby.controller->cpuPlayerHolder->gameObject();
    if (lobby.controller->cpuPlayerHolderTournaments)
      home->CPUPlayerHolderTournaments = lobby.controller->cpuPlayerHolderTournaments->gameObject();
  }
  home->courtsController = courts;

  engine::Ref<HomeController> told = home;
  // These are the same footer actions that BuildFooter tied to the panes. This second listener
  // lets the controller react to the tab, while the pane switch stays with the scroll controller.
  const std::pair<engine::ui::Action<>*, void (HomeController::*)()> tabs[] = {
      {&footer->SocialButtonClicked, &HomeController::ButtonClicked_Social},
      {&footer->CustomizeButtonClicked, &HomeController::ButtonClicked_Customize},
      {&footer->HomeButtonClicked, &HomeController::ButtonClicked_Home},
      {&footer->ShopButtonClicked, &HomeController::ButtonClicked_Shop},
      {&footer->ChallengesButtonClicked, &HomeController::ButtonClicked_Challenges}};
  for (const auto& [clicked, handler] : tabs) {
    // The init-capture copies the member pointer out of the structured binding, which C++17 does
    // not let a lambda capture by its plain name.
    clicked->AddPersistentListener(home, [told, handler = handler] {
      if (told) (told.get()->*handler)();
    });
  }
  // The panel is found by name. If it or its Menu is absent, the two hooks are skipped without a
  // message, and the controller is not told when the base panes open or close.
  if (Transform* panel = menus->Find(kBaseMenus)) {
    if (Menu* base = panel->gameObject()->GetComponent<Menu>()) {
      base->additionalLogicOnOpen.AddPersistentListener(home, [told] {
        if (told) told->OnBaseMenusOpened();
      });
      base->additionalLogicOnClose.AddPersistentListener(home, [told] {
        if (told) told->OnBaseMenusClosed();
      });
    }
  }
  // This fires when the back stack has nothing left to step back through, unlike the system back
  // event, which BuildHomeScene sends to the footer.
  back->NoMoreElementsEvent.AddPersistentListener(home, [told] {
    if (told) told->NoMoreElementsInvoke();
  });
  return home;
}

// The exit pop-up: its question, the confirm button that quits and the cancel button that closes it.
void BuildExitPopup(Transform* popups) {
  Transform* content = Panel(HomeController::kExitPopup, popups, true);
  Menu* menu = content->parent()->gameObject()->GetComponent<Menu>();
  Label("Question", content, "Do you want to leave the game?", {0.f, 0.5f}, {1.f, 1.f});
  engine::ui::Button* confirm = ButtonAt("Confirm", content, "Leave", {0.1f, 0.1f}, {0.45f, 0.3f});
  // The controller is looked up at the click, since BuildHomeScene creates it only after this
  // pop-up.
  confirm->onClick.AddPersistentListener(confirm, [] {
    if (HomeController* home = HomeController::Instance()) home->ButtonClicked_ExitGame();
  });
  // Cancel needs no listener of its own: being listed among the close buttons is what makes it
  // close the pop-up.
  menu->closeButtons.emplace_back(ButtonAt("Cancel", content, "Stay", {0.55f, 0.1f}, {0.9f, 0.3f}));
}

}  // namespace

void BuildHomeScene() {
  const SceneData data(SceneController::kHomeScene);
  BuildMenuAudio(data.Section("SoundManagerUniversal"));

  engine::ui::Canvas* canvas = engine::ui::UiObjects::CreateCanvas("Canvas", kScreenSortingOrder);
  Transform* root = canvas->transform();
  // The menus get the middle of the screen, from 0.1 to 0.9 of the height, leaving the top tenth
  // to the header and the bottom tenth to the footer.
  Transform* menus = Place("Menus", root, {0.f, 0.1f}, {1.f, 0.9f})->transform();
  BaseMenuScrollController* panes = BuildBaseMenus(menus);
  BuildProfileMenu(menus);
  // The lobby comes before the courts list, which takes its opponent, and the courts list comes
  // before the play button, which takes the list.
  const VersusLobby lobby = BuildVersusLobby(menus);
  CourtsController* courts = BuildLeaguesMenu(menus, lobby.opponent);
  // This path exists only once BuildBaseMenus has run, and it must follow any change of the names
  // used there. The loot-box slots are placed under the same object further down.
  BuildPlayButton(menus->Find(std::string(kBaseMenus) + "/Content/Panes/Home/Content"), courts);
  BuildHeader(root);
  FooterController* footer = BuildFooter(root, panes);
  // The pop-ups' parent spans the whole canvas, header and footer included, unlike the menus'
  // strip.
  Transform* popups = Place("Popups", root, {0.f, 0.f}, {1.f, 1.f})->transform();
  BuildRatePopup(popups);
  BuildNoInternetPopUp(popups);
  BuildExitPopup(popups);
  // The returned object is the character's holder; it is kept until BuildHomeController puts it on
  // the home slot.
  GameObject* player = BuildCustomizationScreens(menus, popups);
  BuildLootBoxSlots(menus->Find(std::string(kBaseMenus) + "/Content/Panes/Home/Content"), popups);
  BuildOpenLootBoxMenu(menus, popups);
  BuildHomeTutorial(menus, popups, courts);
  BuildDevelopmentTools(root, data.Section("DevelopmentTools"));

  MenuManager* registry = MenuRegistry(menus, popups, kBaseMenus);
  registry->selfInitialize = false;  // the home start-up builds the registry in each of its ways
  // The back logic is expected on the registry's own object and is used unchecked from here on,
  // also inside BuildHomeController.
  auto* back = registry->gameObject()->GetComponent<BackButtonLogic>();
  engine::Ref<FooterController> told = footer;
  back->SystemBackPressedEvent.AddPersistentListener(footer, [told] {
    if (told) told->OnSystemBackPressed();
  });
  // The home start-up runs when the scene starts: the menus, the courts list (its walk sets the header's
  // trophies), the music. The skill totals are the line-up's again once the customization screen has dressed
  // its preview.
  WireHomeLinks();
  // This has to wait for the player, courts, lobby, footer and back logic made above, and the
  // lobby's wiring below in turn needs the finished controller.
  HomeController* home = BuildHomeController(data, player, courts, lobby, footer, back, menus);
  WireVersusLobby(menus, lobby, courts, home);
}

}  // namespace scenes
