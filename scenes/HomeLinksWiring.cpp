/*
 * Fills the HomeLinks hooks with functions that look up the loot-box helper, the slots or the
 * static state at the time of the call. The wiring can therefore run before the helper exists, and
 * a later call uses the instance that is current then. Without a helper, the calls that would go
 * to it fall back to their hook's own Unset answer, while initializeSlots does nothing.
 */
#include "scenes/HomeLinksWiring.h"

#include <utility>

#include "lootboxes/LootBoxRewardsHelper.h"
#include "lootboxes/LootBoxSlotsHandler.h"
#include "lootboxes/opening/OpenLootBoxMenuHandler.h"
#include "platform/engine/objects/GameObject.h"
#include "shell/home/HomeLinks.h"
#include "tutorial/TutorialController.h"

namespace scenes {

using Callback = HomeLinks::Callback;

void WireHomeLinks() {
  HomeLinks::LootBoxes& boxes = HomeLinks::lootBoxes;
  boxes.checkForLoadLootBoxFromPrefs = [] {
    LootBoxRewardsHelper* helper = LootBoxRewardsHelper::Instance();
    return helper ? helper->CheckForLoadLootBoxFromPrefs() : HomeLinks::lootBoxes.checkForLoadLootBoxFromPrefs.Unset();
  };
  // Just one branch runs, so the callbacks are moved once, to the helper or to the Unset answer.
  // They must not be used here after that.
  boxes.initializeLootBoxIDs = [](Callback success, Callback failure) {
    if (LootBoxRewardsHelper* helper = LootBoxRewardsHelper::Instance())
      helper->InitializeLootBoxIDs(std::move(success), std::move(failure));
    else
      HomeLinks::lootBoxes.initializeLootBoxIDs.Unset(std::move(success), std::move(failure));
  };
  boxes.getThumbnails = [](Callback continueAction, Callback abortAction) {
    if (LootBoxRewardsHelper* helper = LootBoxRewardsHelper::Instance())
      helper->GetThumbnails(std::move(continueAction), std::move(abortAction));
    else
      HomeLinks::lootBoxes.getThumbnails.Unset(std::move(continueAction), std::move(abortAction));
  };
  // The slots sit on the service object beside the helper.
  boxes.initializeSlots = [] {
    LootBoxRewardsHelper* helper = LootBoxRewardsHelper::Instance();
    if (auto* slots = helper ? helper->GetComponent<LootBoxSlotsHandler>() : nullptr) slots->Initialize();
  };
  boxes.openedFromMatch = [] { OpenLootBoxMenuHandler::source = LootboxSource::match; };
  boxes.occupiedSlots = [] { return LootBoxSlotsHandler::occupiedSlots; };
  HomeLinks::tutorial.tutorialCheckpoint = [] { return static_cast<int>(TutorialController::tutorialCheckpoint); };
}

}  // namespace scenes
