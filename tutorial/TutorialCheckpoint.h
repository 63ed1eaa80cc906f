#pragma once
// The tutorial's progress; its number is what is stored. PLAYER_SELECTED is numbered last but reached second:
// NONE, PLAYER_SELECTED, INITIAL_SHOTS_DONE, GAMEPLAY_FINISHED, OPENED_LOOTBOX, EQUIP_AND_UPGRADE_DONE,
// NAME_ENTERED, COMPLETED. A stored number outside the list is kept as that number.

enum class TutorialCheckpoint : int {
  NONE = 0,
  INITIAL_SHOTS_DONE = 1,
  GAMEPLAY_FINISHED = 2,
  OPENED_LOOTBOX = 3,
  EQUIP_AND_UPGRADE_DONE = 4,
  NAME_ENTERED = 5,
  COMPLETED = 6,
  PLAYER_SELECTED = 7,
};
