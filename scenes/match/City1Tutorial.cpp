#include "scenes/match/City1Tutorial.h"

#include <string>

#include "foundation/core/GlobalVariables.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "lootboxes/LootBoxSlotsHandler.h"
#include "match/director/VSGameplayManager.h"
#include "match/screen/VSUIManager.h"
#include "platform/engine/objects/Objects.h"
#include "scenes/match/City1New.h"
#include "shell/header/HeaderController.h"
#include "shell/menus/Menu.h"
#include "tutorial/TutorialController.h"

namespace scenes {

namespace {

using QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;

// The tutorial's own pack and the court it counts as won on.
constexpr const char* kTutorialPack = "lootbox_tutorial";
constexpr const char* kTutorialCourt = "Court 1";

// The tutorial's result step: a player still before the end of the tutorial match (in the order the
// checkpoints are reached, which puts the character pick before it) has now played it, and gets the starting
// balances and the tutorial pack, waiting for the first slot of the home scene, once. Both are in the store
// before the checkpoint is, so a restart in between finds them.
void SaveTutorialMatchPlayed() {
  if (!TutorialController::StartsInTutorialScene()) return;
  if (HeaderController* header = HeaderController::Instance()) {
    header->AddCoins(GlobalVariables::startingGold, "startingCurrency", 0.f, false, nullptr, true);
    header->AddDiamonds(GlobalVariables::startingGems, "startingCurrency", false, 0.f, false, nullptr);
  }
  GlobalVariables::currentCourt = kTutorialCourt;
  LootBoxSlotsHandler::lootBoxToAdd = kTutorialPack;
  QuorvaneGamesCloudPrefs::SetString(VSGameplayManager::kLootBoxDocument, VSGameplayManager::kHasLootBoxToAddKey,
                                     std::string(kTutorialPack) + "#" + kTutorialCourt);
  QuorvaneGamesCloudPrefs::UpdateDataToCloudDocument(VSGameplayManager::kLootBoxDocument);
  if (auto* screen = engine::FindObjectOfType<VSUIManager>()) screen->SetupLootBox(kTutorialPack, true);
  TutorialController::SaveTutorialCheckpoint(TutorialCheckpoint::GAMEPLAY_FINISHED);
  QuorvaneGamesCloudPrefs::UpdateDataToCloudDocument(TutorialController::kDocument);
}

}  // namespace

void BuildCity1Tutorial() {
  Menu* result = BuildCourtScene();
  result->additionalLogicOnOpen.AddListener(result, [] { SaveTutorialMatchPlayed(); });
}

}  // namespace scenes
