#pragma once
// The home scene's tournament controller. What the match and the scene flow read of it lives here: whether the
// current match was started from a tournament, and the tournament chosen in the list (the same record lives on
// through the match scene and back home).

#include <memory>

#include "platform/engine/objects/Behaviour.h"
#include "shell/tournaments/TournamentData.h"

namespace QuorvaneGames::Tournaments {

class TournamentsController : public engine::Behaviour {
 public:
  // Set by the tournament details' Play, cleared when the home scene starts.
  static bool tournamentMatchStarted;
  // The tournament last opened from the list; none before.
  static std::shared_ptr<TournamentData> currentlySelectedTournament;

  static void ResetStatics();  // process start state (registered with engine::ProcessState)
};

}  // namespace QuorvaneGames::Tournaments
