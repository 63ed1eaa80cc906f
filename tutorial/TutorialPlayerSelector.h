#pragma once
// The tutorial court's first step: the new player picks one of two starting characters, each shown with its
// outfit and the skill totals of its starting items. Confirming gives the six starting items, stores the
// choice and the checkpoint, and places the two characters for the tutorial match 3.5 s later.

#include "platform/engine/objects/Behaviour.h"

class TutorialPlayerSelector : public engine::Behaviour {
 public:
  // Stored choice: document "customization", key "TutorialSelectedPlayerID".
  static constexpr const char* kDocument = "customization";
  static constexpr const char* kSelectedPlayerKey = "TutorialSelectedPlayerID";

  // Step action: prepares the two sets and their displays.
  void InitializePlayerSelect();
  void ButtonClicked_SelectPlayer0();
  void ButtonClicked_SelectPlayer1();
  void ButtonClicked_Confirm();
  // A resume at PLAYER_SELECTED or INITIAL_SHOTS_DONE: the stored choice's placement.
  void SetupPlayersOnLoadFromCheckpoint();
};
