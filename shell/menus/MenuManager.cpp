/*
 * Keeps menus and pop-ups in one name map and turns open and close requests into activation,
 * animation and back stack entries. A menu change goes from OpenMenu through
 * OpenMenuWithoutAddingToStack to CloseMenu, which starts the old menu's departure and calls
 * OpenMenu again for the new one, this time with nothing to close; ActivateMenu then makes it
 * currentMenu. Pop-ups skip the closing part and are tracked in currentPopup. Names have to be
 * registered, normally by InitializeMenus, before they can be opened.
 */
#include "shell/menus/MenuManager.h"

#include <algorithm>

#include "platform/engine/runtime/Debug.h"
#include "platform/engine/objects/Objects.h"
#include "platform/engine/text/Strings.h"
#include "shell/menus/BackButtonLogic.h"

engine::Ref<MenuManager> MenuManager::instance;

namespace {
const std::string& NameOf(const Menu* menu) { return menu->gameObject()->name(); }

// On screen and staying there (not on its way out).
bool Shown(const Menu* menu) { return menu->gameObject()->activeInHierarchy() && !menu->IsDeparting(); }
}  // namespace

MenuManager* MenuManager::Instance() { return engine::FindCachedObjectOfType(instance); }

// One manager stays live: a second one that is enabled while another is cached destroys its own
// whole game object, not just this component.
void MenuManager::OnEnable() {
  MenuManager* live = Instance();
  if (live && live != this) engine::Destroy(gameObject());
}

void MenuManager::Start() {
  if (selfInitialize) InitializeMenus();
}

void MenuManager::OnDisable() {
  // The comparison keeps a duplicate that is being disabled from clearing the reference to the
  // live manager.
  if (instance.get() == this) instance = nullptr;
}

// Can run again: the map is rebuilt from empty, and listed keeps a menu already in allMenus from
// being added twice. The initial menu is not deactivated in the first loop, and OpenMenu at the
// end animates it and puts it at the bottom of a still empty back stack.
void MenuManager::InitializeMenus() {
  dictionaryMenu.clear();
  auto listed = [this](Menu* menu) {
    return std::any_of(allMenus.begin(), allMenus.end(), [menu](const engine::Ref<Menu>& m) { return m.get() == menu; });
  };
  if (engine::Transform* holder = menusHolder.get()) {
    for (engine::Transform* child : std::vector<engine::Transform*>(holder->children())) {
      Menu* menu = child->GetComponent<Menu>();
      if (!menu) continue;
      if (!listed(menu)) allMenus.emplace_back(menu);
      if (menu != initialMenu.get()) child->gameObject()->SetActive(false);
    }
  }
  if (engine::Transform* holder = popupsHolder.get()) {
    for (engine::Transform* child : std::vector<engine::Transform*>(holder->children())) {
      Menu* menu = child->GetComponent<Menu>();
      if (menu && !listed(menu)) allMenus.emplace_back(menu);
      // Unlike in the menus' loop, a child without a Menu is hidden here too.
      child->gameObject()->SetActive(false);
    }
  }
  for (const auto& menu : allMenus) {
    if (menu) RegisterMenu(NameOf(menu.get()), menu.get());
  }
  if (Menu* initial = initialMenu.get()) OpenMenu(NameOf(initial), true, 100, true);
}

void MenuManager::RegisterMenu(const std::string& menuName, Menu* menu) {
  // Names that differ only in letter case share a key: after "Shop", registering "shop" changes
  // nothing.
  dictionaryMenu.try_emplace(engine::Strings::ToLower(menuName), menu);
}

bool MenuManager::MenuExists(const std::string& menuName) const { return GetMenu(menuName) != nullptr; }

// Null for an unknown name and also for an entry whose reference no longer holds a menu, so
// callers need just the one test.
Menu* MenuManager::GetMenu(const std::string& menuName) const {
  const auto found = dictionaryMenu.find(engine::Strings::ToLower(menuName));
  return found == dictionaryMenu.end() ? nullptr : found->second.get();
}

void MenuManager::Push(const std::string& name, bool popUp) const {
  if (BackButtonLogic* back = BackButtonLogic::Instance()) {
    back->Add(name, popUp ? BackButtonLogic::TypeOfMenu::PopUp : BackButtonLogic::TypeOfMenu::Menu);
  }
}

void MenuManager::OpenMenu(const std::string& menuToOpen, bool closePreviousMenu, int percentOfDeparting,
                           bool deactivatePreviousMenuAtPercent) {
  OpenMenuWithoutAddingToStack(menuToOpen, closePreviousMenu, percentOfDeparting, deactivatePreviousMenuAtPercent);
  // When the call above went through CloseMenu, the nested OpenMenu has already pushed this name;
  // Add then finds it on top and ignores the second push.
  Push(menuToOpen, false);
}

void MenuManager::OpenMenuImmediately(const std::string& menuName) { OpenMenu(menuName, true, 0, true); }

// The percent sets when the old menu is hidden, not when the new one starts. With 30, an animated
// current menu is deactivated once its departing clip reaches 30 percent, while a registered new
// menu is activated within this same call.
void MenuManager::OpenMenuAfterDelay(const std::string& menuName, int percentOfDepartingWhenToStart) {
  OpenMenu(menuName, true, percentOfDepartingWhenToStart, true);
}

void MenuManager::OpenMenuAfterPrevious(const std::string& menuName) { OpenMenu(menuName, true, 100, true); }

void MenuManager::OpenMenuWithoutAddingToStack(const std::string& menuToOpen, bool closePreviousMenu,
                                               int percentOfDeparting, bool deactivatePreviousMenuAtPercent) {
  if (!MenuExists(menuToOpen)) {
    engine::Debug::LogError("CUSTOM ERROR - The menu [" + menuToOpen + "] you are trying to open is not registered");
    return;
  }
  if (closePreviousMenu && currentMenu) {
    const std::string current = NameOf(currentMenu.get());
    if (current == menuToOpen) {
      // Already shown: nothing to do. A current menu that a back step is closing (or has closed) below a
      // pop-up comes back, or the stack would name a menu nobody sees.
      if (Shown(currentMenu.get())) return;
      ActivateMenu(menuToOpen);
      return;
    }
    CloseMenu(current, menuToOpen, percentOfDeparting, deactivatePreviousMenuAtPercent);
    return;
  }
  ActivateMenu(menuToOpen);
}

void MenuManager::ActivateMenu(const std::string& menuName) {
  Menu* menu = GetMenu(menuName);
  if (!menu) return;
  menu->gameObject()->SetActive(true);
  // End point 0 makes the opening count as done once the arrival state is playing, so the back key
  // is released without waiting for the clip to finish.
  menu->Animate(true, 0, true);
  currentMenu = menu;
}

void MenuManager::ReturnToMenu(const std::string& menuName) {
  Menu* menu = GetMenu(menuName);
  if (!menu) return;
  const Menu* current = currentMenu.get();
  if (current == menu && Shown(menu)) return;
  // The current menu is closed before ActivateMenu replaces currentMenu, the only record here of
  // which menu has to depart.
  if (current && current != menu) CloseMenu(NameOf(current), "", 100, true);
  ActivateMenu(menuName);
}

void MenuManager::CloseMenu(const std::string& nameOfMenuToClose, const std::string& nameOfMenuToOpen,
                            int percentOfDeparting, bool deactivatePreviousMenuAtPercent) {
  Menu* closing = GetMenu(nameOfMenuToClose);
  if (!closing) {
    engine::Debug::LogError("CUSTOM ERROR - The menu [" + nameOfMenuToClose +
                            "] you are trying to close is not registered");
    return;
  }
  // Held as a reference because the close and open actions raised below can run code that destroys
  // this menu; it is tested again after each of those calls.
  engine::Ref<Menu> closingRef(closing);
  if (closing->gameObject()->activeInHierarchy()) {
    closing->Animate(false, percentOfDeparting, deactivatePreviousMenuAtPercent);
  }
  if (!closingRef) return;

  if (closing->Animates()) {
    // A single wait is kept: a new animated close drops the earlier one together with any opening
    // it still had pending.
    currentFinishAnimation.Stop();
    const bool nextRegistered = MenuExists(nameOfMenuToOpen);
    // A registered successor opens now, alongside the departure, and the wait below then opens
    // nothing. A name not registered yet is tried again once the departure has reached its end
    // point.
    if (nextRegistered) OpenMenu(nameOfMenuToOpen, false, 100, true);
    if (!closingRef) return;
    currentFinishAnimation = StartCoroutine(WaitForFinishAnimation(closingRef, nameOfMenuToOpen, !nextRegistered));
    return;
  }
  // Without an animator the old menu is already inactive here, so the next one opens at once; an
  // unregistered name is logged by OpenMenu.
  if (!nameOfMenuToOpen.empty()) OpenMenu(nameOfMenuToOpen, false, 100, true);
}

engine::Routine MenuManager::WaitForFinishAnimation(engine::Ref<Menu> closingMenu, std::string openingMenuName,
                                                    bool shouldOpenMenu) {
  while (closingMenu && closingMenu->targetState() != Menu::NONE_HASH) co_await engine::NextFrame{};
  if (!closingMenu) co_return;
  if (shouldOpenMenu && !openingMenuName.empty()) OpenMenu(openingMenuName, false, 100, true);
}

void MenuManager::OpenPopUpMenu(const std::string& nameOfPopupToOpen) {
  OpenPopUpMenuWithoutAddingToStack(nameOfPopupToOpen);
  Push(nameOfPopupToOpen, true);
}

void MenuManager::OpenPopUpMenuWithoutAddingToStack(const std::string& nameOfPopupToOpen) {
  Menu* popup = GetMenu(nameOfPopupToOpen);
  if (!popup) {
    engine::Debug::LogError("CUSTOM ERROR - The popup [" + nameOfPopupToOpen +
                            "] you are trying to open is not registered");
    return;
  }
  // A pop-up still departing counts as closed: left alone it would vanish with its name on the stack.
  if (!popup->IsOpen() || popup->IsDeparting()) {
    popup->gameObject()->SetActive(true);
    popup->Animate(true, 0, true);
  }
  // Set even when the pop-up was already open, and currentMenu is left alone, so the menu
  // underneath is still known when the pop-up closes.
  currentPopup = popup;
}

void MenuManager::ClosePopUpMenu(const std::string& nameOfPopupToClose) {
  CloseMenu(nameOfPopupToClose, "", 100, true);
}

std::string MenuManager::CurrentMenuName() const {
  // Closing does not clear currentPopup, so IsOpen decides whether it counts. An animated pop-up
  // still counts while departing, because IsOpen turns false only at the end point.
  if (currentPopup && currentPopup->IsOpen()) return NameOf(currentPopup.get());
  if (currentMenu) return NameOf(currentMenu.get());
  return {};
}

std::string MenuManager::CurrentMenuNameAndOpening() const {
  if (const Menu* popup = currentPopup.get()) {
    // IsOpen turns true only after the animator has entered the arrival state; just after an
    // animated opening the target state is the only sign of it.
    const bool arriving = popup->targetState() == Menu::ARRIVAL_HASH || popup->targetState() == Menu::RETURNING_HASH;
    if (popup->IsOpen() || arriving) return NameOf(popup);
  }
  if (currentMenu) return NameOf(currentMenu.get());
  return {};
}

void MenuManager::OpenGenericMessageMenu(const std::string& /*headerText*/, const std::string& /*contentText*/) {}

void MenuManager::OpenGenericDialogMenu(const std::string& /*headerText*/, const std::string& /*contentText*/) {}
