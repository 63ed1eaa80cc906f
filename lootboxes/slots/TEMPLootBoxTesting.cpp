/*
 * Takes the next box of the award order, leaves it with its court both in memory and in the stored
 * document, and loads the home scene last, so that both copies are in place before the slots look.
 */
#include "lootboxes/slots/TEMPLootBoxTesting.h"

#include "foundation/core/GlobalVariables.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "lootboxes/LootBoxOrderSO.h"
#include "lootboxes/LootBoxSlotsHandler.h"
#include "platform/settings/LocalSettings.h"
#include "shell/scenes/SceneController.h"

using QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;

void TEMPLootBoxTesting::ButtonClicked_AddLootBox() {
  if (!lootBoxOrder) return;
  const std::string box = lootBoxOrder->GetNextLootBox();
  // An empty answer ends the press before the order's index is saved.
  if (box.empty()) return;
  lootBoxOrder->SaveIndex();
  LootBoxSlotsHandler::lootBoxToAdd = box;
  GlobalVariables::currentCourt = kCourt;
  QuorvaneGamesCloudPrefs::SetString(LootBoxSlotsHandler::kDocument, LootBoxSlotsHandler::kHasLootBoxToAddKey,
                                     box + "#" + kCourt);
  QuorvaneGamesCloudPrefs::UpdateDataToCloudDocument(LootBoxSlotsHandler::kDocument);
  engine::LocalSettings::Save();
  if (SceneController* scenes = SceneController::Instance())
    scenes->LoadSceneWithTransitionAndLoadingScene(SceneController::kHomeScene);
}
