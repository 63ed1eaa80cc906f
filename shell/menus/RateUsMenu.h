#pragma once
// The rating pop-up: while it is open neither the back key nor a close step removes it; each of its three
// choices lifts that, hands the choice to the rating controller and (as a close button) closes it. Closed
// without a choice, it tells the controller so.
//
// Scene set-up: as Menu, plus rateController; OnOpen and OnClose bound to the panel's open and close actions,
// RateClick, LaterClick and NoClick to its buttons.

#include "foundation/rating/RateControllerAbstract.h"
#include "platform/engine/objects/Ref.h"
#include "shell/menus/Menu.h"

class RateUsMenu : public Menu {
 public:
  bool closedByButtons = false;
  engine::Ref<QuorvaneGames::Rate::RateControllerAbstract> rateController;

  void OnOpen();
  void OnClose();
  void RateClick();
  void LaterClick();
  void NoClick();

 private:
  void Choose(QuorvaneGames::Rate::RateEnum choice);
};
