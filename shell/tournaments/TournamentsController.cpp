/*
 * Defines the shared tournament state and registers a reset that puts both values back to their
 * start state.
 */
#include "shell/tournaments/TournamentsController.h"

#include "platform/engine/runtime/ProcessState.h"

namespace QuorvaneGames::Tournaments {

bool TournamentsController::tournamentMatchStarted = false;
std::shared_ptr<TournamentData> TournamentsController::currentlySelectedTournament;

void TournamentsController::ResetStatics() {
  tournamentMatchStarted = false;
  currentlySelectedTournament.reset();
}

namespace {
// Initializing this constant is what performs the registration; its value is not read afterwards.
[[maybe_unused]] const bool registered =
    engine::ProcessState::RegisterReset("TournamentsController", [] { TournamentsController::ResetStatics(); });
}  // namespace

}  // namespace QuorvaneGames::Tournaments
