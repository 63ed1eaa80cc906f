#pragma once
// What the items ask of the code built after them: the header's wallet and the footer's shop (the shell), the
// special offers (the store) and the tutorial's checkpoint. Each link is set by the scene wiring; unset, a link
// gives the answer written next to it. ItemsLinks::Reset (run by the process reset) unsets them all.

#include <string>

#include "platform/engine/runtime/Debug.h"
#include "platform/engine/runtime/Link.h"

struct ItemsLinks {
  template <class Signature>
  using Link = engine::Link<Signature>;

  // The shop's sections, as the footer opens them.
  enum class ShopFocus { NONE = 0, TOP = 1, GOLD = 2, GEMS = 3 };

  // The header's balances (unset: 0), paying from them (unset: an error line, nothing paid) and opening the
  // shop at a section (unset: nothing).
  struct Shell {
    Link<int()> currentCoins{0};
    Link<int()> currentDiamonds{0};
    Link<void(int price, const std::string& mechanism, const std::string& product, bool playSound)> removeCoins{
        [](int price, const std::string& mechanism, const std::string&, bool) {
          engine::Debug::LogError("CustomizationItemsCollection: no wallet; " + std::to_string(price) + " coins (" +
                                  mechanism + ") not paid");
        }};
    Link<void(int price, const std::string& mechanism, const std::string& product, bool playSound)> removeDiamonds{
        [](int price, const std::string& mechanism, const std::string&, bool) {
          engine::Debug::LogError("CustomizationItemsCollection: no wallet; " + std::to_string(price) + " gems (" +
                                  mechanism + ") not paid");
        }};
    Link<void(ShopFocus focus)> openShop;
  };

  // The out-of-coins and out-of-gems offers (answer whether one was shown; unset: none) and the note that an
  // item was upgraded.
  struct Offers {
    Link<bool()> showMoneySpecialOffer{false};
    Link<bool()> noGems{false};
    Link<void(bool useCheck)> upgradedItem;
  };

  // The tutorial's checkpoint number (unset: 6, the tutorial completed).
  struct Tutorial {
    Link<int()> tutorialCheckpoint{6};
  };

  static Shell shell;
  static Offers offers;
  static Tutorial tutorial;

  static void Reset();
};
