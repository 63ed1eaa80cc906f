/*
 * Holds the player's name for the process and keeps the input field and the cloud preferences in
 * step with it. Awake loads the saved name once the tutorial is past the name step; OnEndEdit
 * checks an edit, stores and saves it, and during that step reports the step done.
 */
#include "shell/profile/InputNameHelper.h"

#include <functional>

#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/runtime/ProcessState.h"
#include "shell/menus/BackButtonLogic.h"

using QuorvaneGames::Packages::QuorvaneGamesCloudPrefs;

std::string InputNameHelper::playerName = InputNameHelper::kDefaultName;
engine::Link<int()> InputNameHelper::tutorialCheckpoint{6};
engine::Link<void()> InputNameHelper::tutorialStepDone;

namespace {
// The tutorial's checkpoints the field tells apart: past the name step, and completed.
constexpr int kEquipAndUpgradeDone = 4;
constexpr int kCompleted = 6;

const bool registered = engine::ProcessState::RegisterReset("InputNameHelper", [] {
  InputNameHelper::playerName = InputNameHelper::kDefaultName;
  InputNameHelper::tutorialCheckpoint = std::function<int()>{};
  InputNameHelper::tutorialStepDone = std::function<void()>{};
});
}  // namespace

void InputNameHelper::SaveName() { QuorvaneGamesCloudPrefs::SetString(kDocument, kPlayerNameKey, playerName); }

// Counts characters, not bytes: "é" is the two bytes C3 A9 in UTF-8, and only C3 is counted
// because A9 is a continuation byte. An empty name passes.
bool InputNameHelper::IsAcceptableName(const std::string& name) {
  std::size_t characters = 0;
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7f) return false;
    if ((c & 0xC0) != 0x80) ++characters;  // a character's first byte in UTF-8
  }
  return characters <= kMaxNameLength;
}

void InputNameHelper::Awake() {
  // At checkpoint 4 or below the saved name is not read and playerName stays as it is; from 5 on
  // it is loaded.
  if (tutorialCheckpoint() <= kEquipAndUpgradeDone) return;
  playerName = QuorvaneGamesCloudPrefs::GetString(kPlayerNameKey, kDefaultName);
  if (inputField) inputField->setText(playerName);
}

void InputNameHelper::OnEndEdit(const std::string& value) {
  if (!IsAcceptableName(value)) {
    engine::Debug::LogError("[NAME] A name of at most " + std::to_string(kMaxNameLength) +
                            " characters without control characters is needed; the name stays " + playerName);
    if (inputField) inputField->setText(playerName);
    return;
  }
  // An empty entry becomes the default name, and the field is rewritten so that it shows what is
  // saved.
  playerName = value.empty() ? kDefaultName : value;
  if (value.empty() && inputField) inputField->setText(playerName);
  SaveName();
  // Reported after the save, so the step's handler finds the new name already stored.
  if (tutorialCheckpoint() <= kEquipAndUpgradeDone) tutorialStepDone();
}

void InputNameHelper::ActivateInputField() {
  if (!inputField) return;
  inputField->Select();
  inputField->ActivateInputField();
}

void InputNameHelper::ButtonClicked_OK() {
  // The event is logged only while the tutorial is still running.
  if (tutorialCheckpoint() == kCompleted) return;
  if (auto* analytics = Zorvatti::Analytics::AnalyticsManager::Instance())
    analytics->LogEvent("qv_tutorial_enter_name_ok", false);
}

void InputNameHelper::Tut_ClosePopup() {
  // Saves playerName as it stands without reading the field, so the default is stored when no edit
  // was accepted.
  SaveName();
  if (BackButtonLogic* back = BackButtonLogic::Instance()) back->RemoveByBackSystem();
}
