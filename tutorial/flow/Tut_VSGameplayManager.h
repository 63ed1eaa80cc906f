#pragma once
// The tutorial court's match manager: it places the two picked characters, runs the solo drill and the match
// against the scripted opponent with its countdown, sends the player on after a win or into a replay after a
// loss or a draw, and shows the result with the starting balances and the queued tutorial pack.

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Transform.h"

class Tut_VSGameplayManager : public engine::Behaviour {
 public:
  // The scene's manager; none once the app quits; an error line when the scene has none.
  static Tut_VSGameplayManager* Instance();

  // The pick's placement: the chosen character becomes the player, the other the opponent.
  void SetupPlayersAfterPlayerSelection(engine::Transform& player, engine::Transform& opponent);
  // A resume after the drill: both characters out of view.
  void DisablePlayersOnStart();

  // Step actions.
  void ShowPlayer();
  void EnablePlayerToShoot();
  void DisablePlayerToShoot();
  void StartTutorialWithOpponent();
  void StartMatch(float initialDelay);
  void ResetGameplayMatch();
  void ShowStatistics();
  void OnRoundEndOpened();
  void PlaySoundWinLoseDraw();
  // The match summary's end of the tutorial match.
  void TutorialPhaseBranch();
};
