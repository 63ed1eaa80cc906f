#include "scenes/match/City1Tutorial.h"

#include "foundation/core/GlobalVariables.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "scenes/match/City1New.h"
#include "shell/header/HeaderController.h"
#include "shell/menus/Menu.h"
#include "tutorial/TutorialController.h"

namespace scenes {

namespace {

// The tutorial's result step: a player still before the end of the tutorial match (in the order the
// checkpoints are reached, which puts the character pick before it) has now played it, and gets the starting
// balances, once.
void SaveTutorialMatchPlayed() {
  if (!TutorialController::StartsInTutorialScene()) return;
  if (HeaderController* header = HeaderController::Instance()) {
    header->AddCoins(GlobalVariables::startingGold, "startingCurrency", 0.f, false, nullptr, true);
    header->AddDiamonds(GlobalVariables::startingGems, "startingCurrency", false, 0.f, false, nullptr);
  }
  TutorialController::SaveTutorialCheckpoint(TutorialCheckpoint::GAMEPLAY_FINISHED);
  QuorvaneGames::Packages::QuorvaneGamesCloudPrefs::UpdateDataToCloudDocument(TutorialController::kDocument);
}

}  // namespace

void BuildCity1Tutorial() {
  Menu* result = BuildCourtScene();
  result->additionalLogicOnOpen.AddListener(result, [] { SaveTutorialMatchPlayed(); });
}

}  // namespace scenes
