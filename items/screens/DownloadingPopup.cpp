/*
 * Opens and closes a pop-up by its menu name through the menu manager, doing nothing without one.
 */
#include "items/screens/DownloadingPopup.h"

#include "shell/menus/BackButtonLogic.h"
#include "shell/menus/Menu.h"
#include "shell/menus/MenuManager.h"

namespace DownloadingPopup {

void Open(const std::string& menuName) {
  if (MenuManager* menus = MenuManager::Instance()) menus->OpenPopUpMenu(menuName);
}

void Close(const std::string& menuName) {
  MenuManager* menus = MenuManager::Instance();
  Menu* popup = menus ? menus->GetMenu(menuName) : nullptr;
  if (!popup || !popup->IsOpen()) return;
  // The flag is lifted for this one back step, which the pop-up would otherwise ignore.
  popup->ignoreSystemBack = false;
  if (BackButtonLogic* back = BackButtonLogic::Instance()) back->RemoveByBackSystem();
  popup->ignoreSystemBack = true;
}

}  // namespace DownloadingPopup
