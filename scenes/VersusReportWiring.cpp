/*
 * Supplies two JSON sections for the engine's report, "courts" and "versus". Each section function
 * looks up its scene objects anew when it is called and combines them with the static values in
 * GlobalVariables, CourtsController and VSController. The static values are reported even when no
 * matching object is found; the object-based parts then become an empty array, a null or a
 * left-out key. The code only reads game state and changes none of it.
 */
#include "scenes/VersusReportWiring.h"

#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

#include "foundation/core/GlobalVariables.h"
#include "items/model/CustomizationItem.h"
#include "lootboxes/CardItemTemplateSetup.h"
#include "match/lobby/CpuVisualConfig.h"
#include "match/lobby/VSController.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Objects.h"
#include "platform/engine/runtime/ReportSections.h"
#include "platform/ui/graphics/TextGraphic.h"
#include "shell/courts/CourtTemplateSetup.h"
#include "shell/courts/CourtsController.h"
#include "shell/courts/TrophiesProgress.h"

namespace scenes {

namespace {

// Any number outside the three known states becomes "unknown", so an unexpected value still yields
// a readable report.
const char* StateName(int state) {
  switch (state) {
    case CourtsController::kUnlocked: return "unlocked";
    case CourtsController::kInitial: return "initial";
    case CourtsController::kLocked: return "locked";
    default: return "unknown";
  }
}

// A bounds-checked read: a null list or an index past its end gives null. With three values, index
// 2 gives a pointer and index 3 gives null. The pointer refers into the vector, so it is for
// immediate use.
template <class T>
const T* At(const std::vector<T>* values, std::size_t index) {
  return values && index < values->size() ? &(*values)[index] : nullptr;
}

// The courts as the home scene's courts list has them (none outside the home scene).
nlohmann::json CourtsList(const CourtsController& controller) {
  nlohmann::json courts = nlohmann::json::array();
  const std::vector<int>* trophies = controller.trophiesProgress && controller.trophiesProgress->trophiesByCourt
                                         ? &*controller.trophiesProgress->trophiesByCourt
                                         : nullptr;
  const std::vector<int>* neverUnlocked = controller.notYetUnlockedArray ? &*controller.notYetUnlockedArray : nullptr;
  const auto& list = controller.Courts().courtsData;
  // Stops at the shorter of the list and courtsCount: six courts in the list with a count of five
  // give five entries.
  for (std::size_t i = 0; i < list.size() && i < static_cast<std::size_t>(CourtsController::courtsCount); ++i) {
    const SingleCourtData& court = list[i];
    nlohmann::json entry = {{"name", court.courtName},  {"entryFee", court.entryFee},
                            {"prize", court.prize},     {"unlocksAt", court.unlocksAt},
                            {"trophiesMax", court.trophiesMax}};
    // The per-court lists may be missing or shorter than the court list. The key is then left out,
    // which keeps "not known" apart from a real 0 or false.
    if (const int* held = At(trophies, i)) entry["trophies"] = *held;
    if (const int* state = At(&controller.courtState, i)) entry["state"] = StateName(*state);
    if (const int* never = At(neverUnlocked, i)) entry["neverUnlocked"] = *never == 1;
    if (const CourtTemplateSetup* card = i < controller.Cards().size() ? controller.Cards()[i].get() : nullptr) {
      const bool relocked = card->relockedBg && card->relockedBg->activeSelf();
      // An unlocked card is "open" whatever its relock background shows; that background only
      // decides between "relocked" and "locked".
      entry["card"] = !card->IsLocked() ? "open" : relocked ? "relocked" : "locked";
      if (relocked && card->unlocksAtRelockText) entry["trophiesMissing"] = card->unlocksAtRelockText->text();
    }
    courts.push_back(std::move(entry));
  }
  return courts;
}

nlohmann::json CourtsReport() {
  nlohmann::json report = {{"courtsCount", CourtsController::courtsCount},
                           {"highestUnlockedCourtID", CourtsController::highestUnlockedCourtID},
                           {"currentCourt", GlobalVariables::currentCourt}};
  const auto* controller = engine::FindObjectOfType<CourtsController>(true);
  // Without an initialized controller the section still has its three static values, with an empty
  // "courts" array and none of the keys set further down.
  if (!controller || !controller->isInitialized) {
    report["courts"] = nlohmann::json::array();
    return report;
  }
  report["courts"] = CourtsList(*controller);
  report["entryUnderWay"] = controller->courtSelected;
  report["unlockAnimationPending"] = controller->indexOfUnlockedCourtToAnimate;
  report["currentPosIndex"] = controller->CurrentPosIndex();
  return report;
}

// The lobby's booster cards while it is open: the item of each slot, its copies and which one is picked.
nlohmann::json LobbyReport(const VSController& lobby) {
  nlohmann::json cards = nlohmann::json::array();
  const auto& built = lobby.cards();
  for (std::size_t slot = 0; slot < built.size(); ++slot) {
    const CardItemTemplateSetup* card = built[slot].get();
    // Empty slots are skipped, but "slot" keeps the original index: with slot 1 empty, the entries
    // read 0 and 2. That index is also what the picked button is compared with.
    if (!card || !card->item) continue;
    cards.push_back({{"slot", slot},
                     {"item", card->item->ItemID()},
                     {"copies", card->item->AmountOfCopies()},
                     {"starter", card->item->starter},
                     {"picked", lobby.currentSelectedButtonIndex == static_cast<int>(slot)}});
  }
  return {{"cards", cards},
          {"matchingText", lobby.matchingText ? lobby.matchingText->text() : std::string()},
          {"cityRequested", lobby.cityRequested()}};
}

nlohmann::json VersusReport() {
  nlohmann::json opponent = {{"name", GlobalVariables::cpuName},
                             {"trophies", GlobalVariables::totalTrophiesCPU},
                             {"speed", GlobalVariables::cpuGameplayValueSpeed},
                             {"stamina", GlobalVariables::cpuGameplayValueStamina},
                             {"boosterModifier", GlobalVariables::cpuBoosterDifficultyModifier}};
  const auto* config = engine::FindObjectOfType<CpuVisualConfig>(true);
  // The outfit appears only when a config exists and has one.
  if (config && !config->Outfit().empty()) opponent["outfit"] = config->Outfit();
  nlohmann::json report = {{"opponent", opponent},
                           {"selectedBooster", GlobalVariables::selectedBooster},
                           {"boosterForMatch", VSController::currentBoosterSelected}};
  const auto* lobby = engine::FindObjectOfType<VSController>();
  // A lobby object alone does not count as open; its menu body must also be active, parents
  // included.
  const bool open = lobby && lobby->menuBody && lobby->menuBody->gameObject()->activeInHierarchy();
  // The key is always written: null means closed, while an open lobby without cards gives an
  // object with an empty "cards" array.
  report["lobby"] = open ? LobbyReport(*lobby) : nlohmann::json(nullptr);
  return report;
}

}  // namespace

// Registers the functions themselves, not their results, so the data is gathered whenever a
// section is called for.
void WireVersusReportSections() {
  engine::ReportSections::Add("courts", CourtsReport);
  engine::ReportSections::Add("versus", VersusReport);
}

}  // namespace scenes
