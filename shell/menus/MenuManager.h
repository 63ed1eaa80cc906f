#pragma once
// The scene's registry of menus and pop-ups, by object name (looked up without regard to letter case), and
// the one way screens open and close them. Opening a menu closes the current one (the new one arrives while
// the old one departs) and pushes the name on the back stack; a pop-up opens over the current menu, which
// keeps its place. Names that are not registered are reported in the log and otherwise ignored (OpenMenu and
// OpenPopUpMenu still push them).
//
//   MenuManager::Instance()->OpenMenu("ProfileMenu", true, 100, true);
//   MenuManager::Instance()->OpenPopUpMenu("SurrenderPopup");
//
// Scene set-up: menusHolder and popupsHolder (every child of the pop-up holder carries a Menu), initialMenu,
// selfInitialize (false when the home start-up builds the registry itself).

#include <map>
#include <string>
#include <vector>

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/objects/Transform.h"
#include "shell/menus/Menu.h"

class MenuManager : public engine::Behaviour {
 public:
  bool selfInitialize = true;
  engine::Ref<engine::Transform> menusHolder;
  engine::Ref<engine::Transform> popupsHolder;
  // Placed in the scenes; the generic message and dialog have no behaviour.
  engine::Ref<engine::GameObject> genericMessagePopUp;
  engine::Ref<engine::GameObject> genericDialogPopUp;
  engine::Ref<Menu> initialMenu;
  std::vector<engine::Ref<Menu>> allMenus;
  // The registry, keyed by lower-cased object name.
  std::map<std::string, engine::Ref<Menu>> dictionaryMenu;
  // The pending wait for a closing menu.
  engine::Coroutine currentFinishAnimation;
  // The last menu activated and the last pop-up opened.
  engine::Ref<Menu> currentMenu;
  engine::Ref<Menu> currentPopup;

  // The scene's manager: found among the loaded objects on first use and kept until it is disabled.
  static MenuManager* Instance();

  // Builds the registry from the holders and opens the initial menu.
  void InitializeMenus();
  // The first registration of a name wins.
  void RegisterMenu(const std::string& menuName, Menu* menu);
  bool MenuExists(const std::string& menuName) const;
  Menu* GetMenu(const std::string& menuName) const;

  void OpenMenu(const std::string& menuToOpen, bool closePreviousMenu, int percentOfDeparting,
                bool deactivatePreviousMenuAtPercent);
  void OpenMenuImmediately(const std::string& menuName);
  void OpenMenuAfterDelay(const std::string& menuName, int percentOfDepartingWhenToStart);
  void OpenMenuAfterPrevious(const std::string& menuName);
  void OpenMenuWithoutAddingToStack(const std::string& menuToOpen, bool closePreviousMenu, int percentOfDeparting,
                                    bool deactivatePreviousMenuAtPercent);
  void ActivateMenu(const std::string& menuName);
  // Shows the named menu again without pushing it (the back stack's way back to the menu under a pop-up): the
  // current menu, when it is another, departs as this one arrives. Nothing when it is current and shown, or
  // not registered.
  void ReturnToMenu(const std::string& menuName);
  void CloseMenu(const std::string& nameOfMenuToClose, const std::string& nameOfMenuToOpen, int percentOfDeparting,
                 bool deactivatePreviousMenuAtPercent);

  void OpenPopUpMenu(const std::string& nameOfPopupToOpen);
  void OpenPopUpMenuWithoutAddingToStack(const std::string& nameOfPopupToOpen);
  void ClosePopUpMenu(const std::string& nameOfPopupToClose);

  // The open pop-up's name, else the current menu's, else empty.
  std::string CurrentMenuName() const;
  // As CurrentMenuName, but a pop-up still arriving counts too.
  std::string CurrentMenuNameAndOpening() const;

  // Kept for the scenes' buttons; they do nothing.
  void OpenGenericMessageMenu(const std::string& headerText, const std::string& contentText);
  void OpenGenericDialogMenu(const std::string& headerText, const std::string& contentText);

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  engine::Routine WaitForFinishAnimation(engine::Ref<Menu> closingMenu, std::string openingMenuName,
                                         bool shouldOpenMenu);
  void Push(const std::string& name, bool popUp) const;

  static engine::Ref<MenuManager> instance;
};
