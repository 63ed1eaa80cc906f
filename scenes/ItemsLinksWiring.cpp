/*
 * Fills the static links through which the items reach the wallet, the shop and the tutorial, and
 * gives the header its item combination from the collection. WireItemsLinks only stores lambdas;
 * the header or footer is looked up at each call, so neither has to exist when the links are set.
 * Without a header both balances read 0 and a removal goes to the link's own Unset.
 */
#include "scenes/ItemsLinksWiring.h"

#include "items/collection/CustomizationItemsCollection.h"
#include "items/collection/ItemsLinks.h"
#include "shell/header/FooterController.h"
#include "shell/header/HeaderController.h"
#include "tutorial/TutorialController.h"

namespace scenes {

void WireItemsLinks() {
  ItemsLinks::shell.currentCoins = [] {
    HeaderController* header = HeaderController::Instance();
    return header ? header->CurrentCoins() : 0;
  };
  ItemsLinks::shell.currentDiamonds = [] {
    HeaderController* header = HeaderController::Instance();
    return header ? header->CurrentDiamonds() : 0;
  };
  ItemsLinks::shell.removeCoins = [](int price, const std::string& mechanism, const std::string& product, bool sound) {
    if (HeaderController* header = HeaderController::Instance())
      header->RemoveCoins(price, mechanism, product, sound);
    else
      ItemsLinks::shell.removeCoins.Unset(price, mechanism, product, sound);
  };
  ItemsLinks::shell.removeDiamonds = [](int price, const std::string& mechanism, const std::string& product,
                                        bool sound) {
    if (HeaderController* header = HeaderController::Instance())
      header->RemoveDiamonds(price, mechanism, product, sound);
    else
      ItemsLinks::shell.removeDiamonds.Unset(price, mechanism, product, sound);
  };
  ItemsLinks::shell.openShop = [](ItemsLinks::ShopFocus focus) {
    // Without a footer the request is dropped and no shop opens.
    if (FooterController* footer = FooterController::Instance()) footer->OpenShop(focus);
  };
  ItemsLinks::tutorial.tutorialCheckpoint = [] { return static_cast<int>(TutorialController::tutorialCheckpoint); };
  HeaderController::itemCombination = [] { return CustomizationItemsCollection::GetItemCombination(); };
}

}  // namespace scenes
