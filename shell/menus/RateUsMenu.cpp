#include "shell/menus/RateUsMenu.h"

using QuorvaneGames::Rate::RateControllerAbstract;
using QuorvaneGames::Rate::RateEnum;

void RateUsMenu::OnOpen() { ignoreSystemBack = true; }

void RateUsMenu::OnClose() {
  if (closedByButtons) return;
  if (RateControllerAbstract* controller = rateController.get()) controller->OnClose();
}

void RateUsMenu::RateClick() { Choose(RateEnum::Rate); }

void RateUsMenu::LaterClick() { Choose(RateEnum::Later); }

void RateUsMenu::NoClick() { Choose(RateEnum::No); }

void RateUsMenu::Choose(RateEnum choice) {
  // Lifted before the button's own close step runs, so that the step can take the pop-up off the stack.
  ignoreSystemBack = false;
  closedByButtons = true;
  if (RateControllerAbstract* controller = rateController.get()) controller->Click(choice);
}
