#pragma once
// A small menu scene for the menu tests: a manager with its back stack, three menus and three pop-ups, each
// animated panel with a controller whose arrival, departure and return clips last half a second (30 frames).
// "RatePopup" is the rating pop-up wired as in the game: its open and close actions and three choice buttons,
// which are its close buttons too, with a rating controller that records what it is told.

#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/Core.h"
#include "platform/ui/widgets/Button.h"
#include "shell/menus/BackButtonLogic.h"
#include "shell/menus/Menu.h"
#include "shell/menus/MenuManager.h"
#include "foundation/rating/RateController.h"
#include "shell/menus/RateUsMenu.h"

namespace menutest {

using QuorvaneGames::Rate::RateEnum;

class RecordingRateController : public RateController {
 public:
  std::vector<RateEnum> clicks;
  int closes = 0;

  void Click(RateEnum choice) override { clicks.push_back(choice); }
  void OnClose() override { ++closes; }
};

inline std::shared_ptr<const engine::anim::AnimatorController> PanelController() {
  static const auto controller = engine::anim::AnimatorController::FromJson(
      nlohmann::json::parse(R"({
        "layers": [{ "defaultState": "None", "states": [
          { "name": "None" },
          { "name": "Arrival", "clip": "PanelArrival", "length": 0.5 },
          { "name": "Departing", "clip": "PanelDeparting", "length": 0.5 },
          { "name": "Returning", "clip": "PanelReturning", "length": 0.5 }
        ]}]
      })"),
      "MenuPanel");
  return controller;
}

// A panel under the holder; animated panels get content with an animator as child 0.
template <class Panel = Menu>
Panel* MakePanel(engine::Transform* holder, const std::string& name, bool animated, bool withAnimator = true) {
  engine::GameObject* panel = engine::GameObject::Create(name, holder);
  auto* menu = panel->AddComponent<Panel>();
  menu->useAnimation = animated;
  engine::GameObject* content = engine::GameObject::Create("Content", panel->transform());
  if (animated && withAnimator) {
    content->AddComponent<engine::anim::Animator>()->setRuntimeAnimatorController(PanelController());
  }
  return menu;
}

struct Scene {
  engine::Ref<MenuManager> manager;
  engine::Ref<BackButtonLogic> back;
  engine::Ref<Menu> baseMenus, profileMenu, plainMenu, ratePopup, surrenderPopup, plainPopup;
  engine::Ref<RecordingRateController> rateController;
  // Rate, Later, No.
  std::array<engine::Ref<engine::ui::Button>, 3> rateButtons;

  // Builds the scene's objects (call inside a scene builder).
  void Build() {
    engine::GameObject* ui = engine::GameObject::Create("Menus");
    manager = ui->AddComponent<MenuManager>();
    back = ui->AddComponent<BackButtonLogic>();
    engine::GameObject* menus = engine::GameObject::Create("MenusHolder", ui->transform());
    engine::GameObject* popups = engine::GameObject::Create("PopupsHolder", ui->transform());
    manager->menusHolder = menus->transform();
    manager->popupsHolder = popups->transform();
    baseMenus = MakePanel(menus->transform(), "BaseMenus", true);
    profileMenu = MakePanel(menus->transform(), "ProfileMenu", true);
    plainMenu = MakePanel(menus->transform(), "PlainMenu", false);
    RateUsMenu* rateUs = MakePanel<RateUsMenu>(popups->transform(), "RatePopup", true);
    ratePopup = rateUs;
    rateController = ui->AddComponent<RecordingRateController>();
    rateUs->rateController = rateController.get();
    rateUs->additionalLogicOnOpen.AddPersistentListener(rateUs, [rateUs] { rateUs->OnOpen(); });
    rateUs->additionalLogicOnClose.AddPersistentListener(rateUs, [rateUs] { rateUs->OnClose(); });
    const std::array<void (RateUsMenu::*)(), 3> choices = {&RateUsMenu::RateClick, &RateUsMenu::LaterClick,
                                                          &RateUsMenu::NoClick};
    for (std::size_t i = 0; i < choices.size(); ++i) {
      engine::GameObject* object = engine::GameObject::Create("Choice", rateUs->transform()->GetChild(0));
      auto* button = object->AddComponent<engine::ui::Button>();
      button->onClick.AddPersistentListener(rateUs, [rateUs, choice = choices[i]] { (rateUs->*choice)(); });
      rateUs->closeButtons.emplace_back(button);
      rateButtons[i] = button;
    }
    surrenderPopup = MakePanel(popups->transform(), "SurrenderPopup", true);
    plainPopup = MakePanel(popups->transform(), "PlainPopup", false);
    manager->initialMenu = baseMenus.get();
  }
};

}  // namespace menutest
